/*
 * Turns file names into full paths and forwards music and effect requests to the attached device.
 * The engine keeps its own copy of both volumes and of the music name, so they can be set and read
 * while no device is attached. A name that resolves to nothing is logged and the request stops
 * there.
 */
#include "engine/Audio.h"

#include "engine/Backend.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>

namespace eng {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

void AudioEngine::attach(AudioDevice* device) {
    device_ = device;
    // The name is dropped and nothing is restarted, so after a device change the caller must start
    // the music again.
    music_.clear();
    if (device_) {
        device_->setMusicVolume(musicVolume_);
        device_->setEffectsVolume(effectsVolume_);
    }
}

bool AudioEngine::hasDevice() const {
    return device_ && device_->available();
}

std::string AudioEngine::resolve(const std::string& file) const {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty())
        logOnce("missing sound \"" + file + "\"");
    return path;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    std::string path = resolve(file);
    if (device_ && !path.empty())
        device_->preloadMusic(path);
}

void AudioEngine::preloadEffect(const std::string& file) {
    std::string path = resolve(file);
    if (device_ && !path.empty())
        device_->preloadEffect(path);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // Recorded before the file is resolved, so currentMusic() names the request even if the file
    // is missing or no device is attached. A missing file does not stop music already playing.
    music_ = file;
    std::string path = resolve(file);
    if (device_ && !path.empty())
        device_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    music_.clear();
    if (device_)
        device_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    if (device_)
        device_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (device_)
        device_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return device_ && device_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // 1.5 is stored as 1 and -0.2 as 0; without a device the value waits for attach.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_)
        device_->setMusicVolume(musicVolume_);
}

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    std::string path = resolve(file);
    if (!device_ || path.empty())
        return -1;
    return device_->playEffect(path, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(int id) {
    // Filters out the -1 of playEffect, so callers can pass its result unchecked.
    if (device_ && id >= 0)
        device_->stopEffect(id);
}

bool AudioEngine::isEffectPlaying(int id) const {
    return device_ && id >= 0 && device_->isEffectPlaying(id);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_)
        device_->setEffectsVolume(effectsVolume_);
}

} // namespace eng
