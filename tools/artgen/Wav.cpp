/*
 * Builds the whole sound file in one memory string, a 44-byte header and then the samples, and
 * writes it with a single call. The two helpers append integers low byte first, whatever the
 * machine's own byte order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace artgen {

namespace {

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xff);
    }
}

void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

} // namespace

bool writeWav(const std::string& file, const Audio& audio) {
    const uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
    const uint16_t blockAlign = static_cast<uint16_t>(audio.channels * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and this field: 44 + dataBytes - 8.
    put32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<uint16_t>(audio.channels));
    put32(out, kSampleRate);
    put32(out, kSampleRate * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float s : audio.samples) {
        float c = std::clamp(s, -1.0f, 1.0f);
        // After the clamp, a sample of 2.0 is stored as 32767 and -2.0 as -32767.
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    std::ofstream f(file, std::ios::binary);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

} // namespace artgen
