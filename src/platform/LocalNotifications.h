// LocalNotifications: the desktop's stand-in for the phone's local notifications. A reminder is
// recorded (text and due time on the game's clock) in "notifications.json" in the data
// directory; while the game is in the background, a due reminder is delivered: the window's
// title shows it, the window asks for the player's attention, and a log line says it. Coming
// back cancels a reminder not yet delivered. One reminder at a time: a new one replaces the last.
#pragma once

#include <optional>
#include <string>

struct Reminder {
    std::string text;       // what the player reads
    long long due = 0;      // s of the game's clock (bb::Time::getCurrentTimeInSec)
    bool delivered = false; // shown to the player
};

class LocalNotifications {
public:
    static constexpr const char* FILE_NAME = "notifications.json";
    static constexpr const char* TITLE = "Orvalis"; // the window's title when nothing is shown

    static LocalNotifications& getInstance();

    // Records a reminder due `delaySeconds` from now and writes the file.
    void schedule(int delaySeconds, const std::string& text);
    // Delivers the reminder when it is due and not yet delivered; true when it was delivered.
    bool deliverDue();
    // Drops a reminder not yet delivered (the file then holds none), and gives the window its
    // title back.
    void cancelPending();
    const std::optional<Reminder>& getReminder() const { return reminder; }

    // The file's text for a reminder, or for none.
    static std::string fileText(const std::optional<Reminder>& reminder);

private:
    void write() const;

    std::optional<Reminder> reminder; // the last one scheduled, while kept
};
