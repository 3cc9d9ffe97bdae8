// The pictures a tile shows beside the one its type and neighbours name: the names are shared
// by the tile view, which picks them, and the art generator, which draws them.
//
// - Variants: bare ground and plain grass come in VARIANTS pictures each, so that a field of
//   one kind does not repeat one set of specks; the tile's map position picks one, so a map
//   always looks the same. Variant 0 is the named picture itself.
// - A road crossing the railway shows a level crossing.
// - A one-tile grass strip ends in a bordered tongue, not in the grass-to-the-edge picture its
//   name also gives the grass variant tiles.
// - Pond tiles show banks on the sides that face land and open water towards water.
#pragma once

#include <string>

namespace tile_pieces {

constexpr int VARIANTS = 4;
inline const char* const VARIED[] = {"ground_set1/ground.png", "grass_set2/grass.png"};

// "ground_set1/ground.png", 2 -> "ground_set1/ground_v2.png".
inline std::string variantName(const std::string& picture, int variant) {
    if (variant == 0) {
        return picture;
    }
    return picture.substr(0, picture.size() - 4) + "_v" + std::to_string(variant) + ".png";
}

// The variant of the tile at (col, row): a hash of the position, so neighbours differ without
// a visible pattern.
inline int variantAt(int col, int row) {
    unsigned h = static_cast<unsigned>(col) * 73856093u ^ static_cast<unsigned>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h % VARIANTS);
}

// The road along the rows (the straight piece "tl_dr") with the railway crossing it along the
// columns.
inline const char* const LEVEL_CROSSING = "railway/level_crossing.png";
inline const char* const CROSSED_ROAD = "roads_set1/tl_dr.png";

// A tongue end: "grass_set2/grass_1a.png" -> "grass_set2/grass_1a_end.png".
inline const char* const STRIP_PIECES[] = {"grass_set2/grass_1a.png", "grass_set2/grass_1b.png",
                                           "grass_set2/grass_1c.png", "grass_set2/grass_1d.png"};
inline std::string stripEndName(const std::string& picture) {
    return picture.substr(0, picture.size() - 4) + "_end.png";
}

// The pond: its picture, and the piece for the sides that face water, as a 4-bit mask tr dl tl
// dr (8, 4, 2, 1): "river/river6.png", 0b1010 -> "river/pond_10.png".
inline const char* const POND = "river/river6.png";
inline std::string pondName(int waterSides) {
    return "river/pond_" + std::to_string(waterSides) + ".png";
}

} // namespace tile_pieces
