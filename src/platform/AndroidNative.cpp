/*
 * Forwards the reminder to the shared LocalNotifications instance, which does the scheduling.
 */
#include "platform/AndroidNative.h"

#include "platform/LocalNotifications.h"

void AndroidNative::showNotificationAfterDelay(int delaySeconds, std::string text) {
    LocalNotifications::getInstance().schedule(delaySeconds, text);
}
