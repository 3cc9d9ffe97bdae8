// AppLifecycle: the game around going to the background and coming back. Going to the
// background stops the frame loop, saves the airport being played, schedules at most one
// reminder for the longest building work or crash clean-up still running, and pauses the music.
// Coming back restarts the frame loop and the music, cancels a reminder not yet shown, and
// catches the airport up on the time since its last save, then saves it again. Without an
// airport (the splash and the other front screens) only the frame loop and the music change.
#pragma once

#include <functional>
#include <optional>
#include <string>

class SoundSystem;

// What the lifecycle needs of the airport being played.
class BackgroundAirport {
public:
    virtual ~BackgroundAirport() = default;
    virtual void saveGame() = 0;
    // Longest time left of an engineer's work on a building, s.
    virtual float getMAxTimeLeftToFinishUpradinBuilding() const = 0;
    // Largest clean-up time of the wrecks queued at one emergency building, s.
    virtual float getMaxTimeLeftToCleanPlanesOnQuee() const = 0;
    // The offline catch-up of the time since the last save, then a save (nothing while
    // another player's airport is viewed).
    virtual void catchUpAndSave() = 0;
};

class AppLifecycle {
public:
    static constexpr float REMINDER_MIN_SECONDS = 5; // shorter work gets no reminder

    struct ReminderChoice {
        int delaySeconds = 0; // whole seconds
        std::string textKey;  // language key of the text
    };
    // The reminder for the work left: the building work when it is the larger, else the crash
    // queue; none unless one of them exceeds REMINDER_MIN_SECONDS.
    static std::optional<ReminderChoice> chooseReminder(float buildingWork, float crashQueue);

    // `findAirport` gives the airport of the running scene, or null; `sound` the sound system,
    // or null (asked each time: the splash screen creates it).
    AppLifecycle(std::function<BackgroundAirport*()> findAirport,
                 std::function<SoundSystem*()> sound);

    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    bool isInBackground() const { return inBackground; }

private:
    std::function<BackgroundAirport*()> findAirport;
    std::function<SoundSystem*()> sound;
    bool inBackground = false; // a second call of either side changes nothing
};
