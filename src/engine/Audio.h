// The simple audio engine: one music channel and fire-and-forget effects, with a volume each.
// File names resolve through FileUtils. Without an audio device every call still works and
// nothing is heard.
#pragma once

#include <string>

namespace eng {

class AudioDevice;

class AudioEngine {
public:
    static AudioEngine& getInstance();
    // The device of the current backend; null detaches (the engine falls silent).
    void attach(AudioDevice* device);
    bool hasDevice() const;

    void preloadBackgroundMusic(const std::string& file);
    void preloadEffect(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    const std::string& currentMusic() const { return music_; }
    void setBackgroundMusicVolume(float volume); // 0..1, clamped
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Returns an effect id for stopEffect, -1 when nothing plays.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 1,
                   float gain = 1);
    void stopEffect(int id);
    bool isEffectPlaying(int id) const;
    void setEffectsVolume(float volume); // 0..1, clamped
    float getEffectsVolume() const { return effectsVolume_; }

private:
    std::string resolve(const std::string& file) const;

    AudioDevice* device_ = nullptr;
    std::string music_; // file of the music last started, "" when none
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace eng
