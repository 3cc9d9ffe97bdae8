// Packing frames into at most six 4096 x 4096 atlases with a shelf packer, and writing the
// atlas pictures and their index "atlases.json".
#pragma once

#include "Draw.h"

#include <string>
#include <vector>

namespace artgen {

constexpr int kAtlasSize = 4096;
constexpr int kMaxAtlases = 6;
// Every frame is surrounded by a border of copies of its own edge pixels, so that a filtered
// sample at the frame's edge reads the frame's colours, never a neighbour's or the gap's.
constexpr int kFrameBorder = 2;
constexpr int kFramePadding = 2 * kFrameBorder; // border pixels between two frames

struct Placed {
    std::string name;
    int atlas = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

struct AtlasLayout {
    std::vector<Placed> frames;             // in input order
    std::vector<std::pair<int, int>> sizes; // width, height of each atlas
};

// Shelves in order of decreasing frame height; deterministic for the same input. Returns
// false when the frames do not fit into kMaxAtlases atlases.
bool packFrames(const std::vector<std::string>& names, const std::vector<Surface>& pictures,
                AtlasLayout& layout, std::string& error);

// Writes atlas<i>.png and atlases.json into dir; pictures are indexed like layout.frames.
bool writeAtlases(const std::string& dir, const AtlasLayout& layout,
                  const std::vector<Surface>& pictures, int threads, std::string& error);

} // namespace artgen
