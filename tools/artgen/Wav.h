// A minimal RIFF WAVE writer: 16-bit PCM, interleaved channels.
#pragma once

#include <string>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 44100;

struct Audio {
    int channels = 2;
    std::vector<float> samples; // interleaved, -1..1
};

bool writeWav(const std::string& file, const Audio& audio);

} // namespace artgen
