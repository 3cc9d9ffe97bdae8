// Helpers for the map tests: paint a layout drawn as text onto a map, and write a route as text.
#pragma once

#include "map/Map.h"

#include <string>
#include <vector>

namespace maptest {

// Paints rows of text from (0, 0): 'R' road, 'T' taxiway, '.' leaves the tile as it is.
inline void paint(bb::Map& map, const std::vector<std::string>& layout) {
    for (int row = 0; row < static_cast<int>(layout.size()); ++row) {
        for (int col = 0; col < static_cast<int>(layout[row].size()); ++col) {
            char c = layout[row][col];
            if (c == 'R') {
                map.setTileOfColAndRowWitType(col, row, TILE_ROAD);
            } else if (c == 'T') {
                map.setTileOfColAndRowWitType(col, row, TILE_TAXIWAY);
            }
        }
    }
}

// "c,r c,r ..." of the waypoints from start to goal; "none" for no path.
inline std::string route(const CPath* path) {
    if (path == nullptr) {
        return "none";
    }
    std::string text;
    for (const Vector3* p : path->getWaypoints()) {
        if (!text.empty()) {
            text += ' ';
        }
        text +=
            std::to_string(static_cast<int>(p->x)) + ',' + std::to_string(static_cast<int>(p->z));
    }
    return text;
}

inline std::string findRoute(bb::Map& map, int fromCol, int fromRow, int toCol, int toRow,
                             int kind) {
    auto path = map.getPath(map.getTile(fromCol, fromRow), map.getTile(toCol, toRow), kind);
    return route(path.get());
}

} // namespace maptest
