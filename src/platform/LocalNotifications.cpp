/*
 * Holds one reminder in memory and mirrors it to a file after each change. schedule() sets it,
 * deliverDue() has to be called repeatedly to notice that its time has come, and cancelPending()
 * clears it when undelivered.
 */
#include "platform/LocalNotifications.h"

#include "core/Time.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "persistence/FileIO.h"
#include "persistence/JsonArray.h"
#include "persistence/JsonObject.h"

LocalNotifications& LocalNotifications::getInstance() {
    static LocalNotifications instance;
    return instance;
}

void LocalNotifications::schedule(int delaySeconds, const std::string& text) {
    Reminder next;
    next.text = text;
    // An absolute time: at clock 1000 a delay of 300 gives 1300, and deliverDue() first succeeds
    // when the clock reads 1300.
    next.due = static_cast<long long>(bb::Time::getCurrentTimeInSec()) + delaySeconds;
    reminder = next;
    write();
    eng::log("reminder in " + std::to_string(delaySeconds) + " s: " + text);
}

bool LocalNotifications::deliverDue() {
    if (!reminder || reminder->delivered ||
        static_cast<long long>(bb::Time::getCurrentTimeInSec()) < reminder->due) {
        return false;
    }
    // Marked before showing, so later calls return false and the reminder appears once, even when
    // there is no backend to show it.
    reminder->delivered = true;
    write();
    eng::log("reminder: " + reminder->text);
    if (eng::Backend* backend = eng::Director::getInstance().backend()) {
        backend->setTitle(std::string(TITLE) + " - " + reminder->text);
        backend->requestAttention();
    }
    return true;
}

void LocalNotifications::cancelPending() {
    if (reminder && !reminder->delivered) {
        reminder.reset();
        write();
    }
    // Runs even when nothing was pending, since a delivered reminder stays recorded but its text
    // must leave the title.
    if (eng::Backend* backend = eng::Director::getInstance().backend()) {
        backend->setTitle(TITLE);
    }
}

std::string LocalNotifications::fileText(const std::optional<Reminder>& reminder) {
    JsonArray list("notifications");
    if (reminder) {
        JsonObject entry;
        entry.addNameValue("text", reminder->text);
        entry.addNameValue("due", static_cast<long>(reminder->due));
        entry.addNameValue("delivered", reminder->delivered ? 1 : 0);
        list.add(entry);
    }
    return "{" + list.getString() + "}";
}

void LocalNotifications::write() const {
    if (!FileIO::writeToFile(FILE_NAME, fileText(reminder))) {
        eng::log(std::string("cannot write ") + FILE_NAME);
    }
}
