// AndroidNative: the game's call for a local notification. On the desktop it goes to the local
// notifications layer, which records the reminder and shows it when it is due.
#pragma once

#include <string>

class AndroidNative {
public:
    // A notification with `text` after `delaySeconds`.
    static void showNotificationAfterDelay(int delaySeconds, std::string text);
};
