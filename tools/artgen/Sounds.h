// The game's music loop and sound effects, synthesised from oscillators and noise.
#pragma once

#include "Wav.h"

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct SoundJob {
    std::string file; // path under generated/, as the game names it
    std::function<Audio()> synthesise;
};

// Every sound the game plays, in the order the sound system preloads them.
std::vector<SoundJob> soundJobs();

} // namespace artgen
