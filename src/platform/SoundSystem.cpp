#include "platform/SoundSystem.h"

#include "core/EventTypes.h"
#include "engine/Audio.h"
#include "model/Airplane.h"
#include "persistence/Settings.h"

#include <cmath>

namespace {

const char* const MUSIC = "res_core/sounds/music.mp3";
const char* const LEVEL_UP = "res_core/sounds/level_up.mp3";
const char* const MISSION_COMPLETE = "res_core/sounds/mission_complete.mp3";
const char* const APPEAR2 = "res_core/sounds/appear2.wav";
const char* const APPEAR = "res_core/sounds/appear.mp3";
const char* const LAND_JET = "res_core/sounds/land_jet.mp3";
const char* const LAND_PROPELLER = "res_core/sounds/land_propeller.mp3";
const char* const TAKEOFF_JET = "res_core/sounds/takeoff_jet.mp3";
const char* const TAKEOFF_PROPELLER = "res_core/sounds/takeoff_propeller.mp3";
const char* const CRASH = "res_core/sounds/crash.mp3";
const char* const TASK_COMPLETE = "res_core/sounds/task_complete.mp3";
const char* const PICKUP3 = "res_core/sounds/pickup3.wav";

// Airplane types above this one are jets; the rest have propellers.
constexpr int LAST_PROPELLER_TYPE = 3;

// A settings volume (0 to 100) as the engine's 0 to 1; the engine clamps the range. A value that
// is not a number (a hand-edited file) reads as silence rather than reaching the mixer.
float fraction(float percent) {
    return std::isfinite(percent) ? percent / 100 : 0;
}

// The event's airplane, or null when the event carries none.
const Airplane* airplaneOf(const bb::Event& event) {
    return dynamic_cast<const Airplane*>(event.packet);
}

// An event without its airplane counts as a propeller airplane: the sound still plays and still
// takes its place in the queue, so later manoeuvres stay paired.
bool isJet(const bb::Event& event) {
    const Airplane* plane = airplaneOf(event);
    return plane != nullptr && plane->type > LAST_PROPELLER_TYPE;
}

} // namespace

SoundSystem& SoundSystem::getInstance() {
    static SoundSystem instance(Settings::getInstance());
    return instance;
}

SoundSystem::SoundSystem(const Settings& settings) : settings(settings) {
    preload();
    updateVolume();
}

void SoundSystem::preload() {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.preloadBackgroundMusic(MUSIC);
    for (const char* effect :
         {LEVEL_UP, MISSION_COMPLETE, APPEAR2, APPEAR, LAND_JET, LAND_PROPELLER, TAKEOFF_JET,
          TAKEOFF_PROPELLER, CRASH, TASK_COMPLETE, PICKUP3}) {
        audio.preloadEffect(effect);
    }
}

void SoundSystem::updateVolume() {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(fraction(settings.musicVolume));
    audio.setEffectsVolume(fraction(settings.sfxVolume));
}

void SoundSystem::onEvent(const bb::Event& event) {
    switch (event.type) {
    case EVENT_UPGRADE_FINISHED:
    case EVENT_REPAIR_FINISHED:
        play(TASK_COMPLETE);
        break;
    case EVENT_INCOME_READY:
    case EVENT_PASSENGERS_READY:
        play(APPEAR2);
        break;
    case EVENT_TAKEOFF_STARTED:
        takeoffSounds.push_back(play(isJet(event) ? TAKEOFF_JET : TAKEOFF_PROPELLER));
        break;
    case EVENT_PLANE_DEPARTED:
        stopOldest(takeoffSounds);
        break;
    case EVENT_PLANE_APPROACHING:
        play(APPEAR);
        break;
    case EVENT_PLANE_LANDING:
        landingSounds.push_back(play(isJet(event) ? LAND_JET : LAND_PROPELLER));
        break;
    case EVENT_PLANE_LANDED:
        stopOldest(landingSounds);
        break;
    case EVENT_PLANE_CRASHED:
        play(CRASH);
        break;
    case EVENT_LEVEL_UP:
    case EVENT_FIVE_STAR_RATING:
        play(LEVEL_UP);
        break;
    case EVENT_MISSION_COMPLETED:
        play(MISSION_COMPLETE);
        break;
    case EVENT_GAME_STARTED:
        dropManoeuvreSounds();
        startMusic();
        break;
    case EVENT_COLLECTABLE_TAKEN:
        play(PICKUP3);
        break;
    case EVENT_PLANE_STATUS_CHANGED:
        if (const Airplane* plane = airplaneOf(event);
            plane != nullptr && plane->status == PLANE_STATUS_IDLE) {
            play(TASK_COMPLETE);
        }
        break;
    default:
        break;
    }
}

void SoundSystem::pauseMusic() {
    eng::AudioEngine::getInstance().pauseBackgroundMusic();
}

void SoundSystem::resumeMusic() {
    eng::AudioEngine::getInstance().resumeBackgroundMusic();
}

int SoundSystem::play(const char* file) {
    return eng::AudioEngine::getInstance().playEffect(file, false, 1, 1, 1);
}

void SoundSystem::stopOldest(std::deque<int>& sounds) {
    if (sounds.empty()) {
        return;
    }
    eng::AudioEngine::getInstance().stopEffect(sounds.front());
    sounds.pop_front();
}

// The music keeps playing across scenes: a new airport does not start the song again.
void SoundSystem::startMusic() {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    if (audio.currentMusic() == MUSIC && audio.isBackgroundMusicPlaying()) {
        return;
    }
    audio.playBackgroundMusic(MUSIC, true);
}

// A new airport starts without the manoeuvres of the one before: sounds still queued for them
// would otherwise be paired with this airport's landings and take-offs, one late for the rest of
// the run.
void SoundSystem::dropManoeuvreSounds() {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    for (std::deque<int>* sounds : {&landingSounds, &takeoffSounds}) {
        for (int id : *sounds) {
            audio.stopEffect(id);
        }
        sounds->clear();
    }
}
