/*
 * Pauses the game and saves the airport on the way to the background, leaving at most one
 * reminder, and undoes this on return. Both handlers share the inBackground flag, so a repeated
 * call does nothing and saves or schedules nothing twice. Airport and sound are looked up at each
 * switch, and either may be absent.
 */
#include "platform/AppLifecycle.h"

#include "engine/Director.h"
#include "platform/AndroidNative.h"
#include "platform/LocalNotifications.h"
#include "platform/SoundSystem.h"
#include "progression/Messages.h"

std::optional<AppLifecycle::ReminderChoice> AppLifecycle::chooseReminder(float buildingWork,
                                                                         float crashQueue) {
    // A wait of exactly the minimum earns no reminder; one longer wait is enough.
    if (!(buildingWork > REMINDER_MIN_SECONDS) && !(crashQueue > REMINDER_MIN_SECONDS)) {
        return std::nullopt;
    }
    ReminderChoice choice;
    // The longer wait wins, so the single reminder comes when both are over. If 900 and 1200
    // seconds pass the minimum, it is due after 1200 with the planes text, which a tie also gets.
    if (buildingWork > crashQueue) {
        choice.delaySeconds = static_cast<int>(buildingWork);
        choice.textKey = "ntfctn_buildingdone";
    } else {
        choice.delaySeconds = static_cast<int>(crashQueue);
        choice.textKey = "ntfctn_planesdone";
    }
    return choice;
}

AppLifecycle::AppLifecycle(std::function<BackgroundAirport*()> findAirport,
                           std::function<SoundSystem*()> sound)
    : findAirport(std::move(findAirport)), sound(std::move(sound)) {}

void AppLifecycle::applicationDidEnterBackground() {
    if (inBackground) {
        return;
    }
    inBackground = true;
    eng::Director::getInstance().pause();
    if (BackgroundAirport* airport = findAirport ? findAirport() : nullptr) {
        airport->saveGame();
        const std::optional<ReminderChoice> reminder =
            chooseReminder(airport->getMAxTimeLeftToFinishUpradinBuilding(),
                           airport->getMaxTimeLeftToCleanPlanesOnQuee());
        if (reminder) {
            AndroidNative::showNotificationAfterDelay(reminder->delaySeconds,
                                                      localizedText(reminder->textKey));
        }
    }
    if (SoundSystem* music = sound ? sound() : nullptr) {
        music->pauseMusic();
    }
}

void AppLifecycle::applicationWillEnterForeground() {
    if (!inBackground) {
        return;
    }
    inBackground = false;
    eng::Director::getInstance().resume();
    if (SoundSystem* music = sound ? sound() : nullptr) {
        music->resumeMusic();
    }
    // The player is back, so a reminder not yet shown is dropped.
    LocalNotifications::getInstance().cancelPending();
    if (BackgroundAirport* airport = findAirport ? findAirport() : nullptr) {
        airport->catchUpAndSave();
    }
}
