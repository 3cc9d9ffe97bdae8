// SoundSystem: turns game events into sound effects and starts the background music, over the
// engine's audio. One instance per process; the airport's session hands it every event as its
// sound sink, the options screen changes the settings' volumes and calls updateVolume(), and the
// application pauses and resumes the music around backgrounding.
//
// Landing and take-off sounds are long recordings cut off when the manoeuvre ends, so the effects
// started for them wait in two queues. The queues pair sounds with manoeuvres by order only: the
// first landing sound started is the first one stopped, whichever airplane lands.
#pragma once

#include "sim/GameSession.h"

#include <deque>

class Settings;

class SoundSystem : public EventSink {
public:
    // The instance, created on first use over the player's settings. Make it once the engine's
    // audio device is attached, so that the preloading reaches the device.
    static SoundSystem& getInstance();

    // Two empty queues, then preload() and updateVolume(). Tests make their own instances.
    explicit SoundSystem(const Settings& settings);
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Loads the music, then the eleven effects, ahead of their first use.
    void preload();
    // Music volume = the settings' "music" / 100, effects volume = "sfx" / 100.
    void updateVolume();
    // Plays what the event calls for; most events call for nothing.
    void onEvent(const bb::Event& event) override;

    // Around backgrounding: the music stops where it is and continues from there.
    void pauseMusic();
    void resumeMusic();

    const std::deque<int>& getLandingSounds() const { return landingSounds; }
    const std::deque<int>& getTakeoffSounds() const { return takeoffSounds; }

private:
    // Plays the effect once; returns its effect id.
    int play(const char* file);
    void stopOldest(std::deque<int>& sounds);
    void startMusic();
    void dropManoeuvreSounds();

    std::deque<int> landingSounds; // effect ids of landing sounds still playing, oldest first
    std::deque<int> takeoffSounds; // the same for take-off sounds
    const Settings& settings;      // the volumes' source
};
