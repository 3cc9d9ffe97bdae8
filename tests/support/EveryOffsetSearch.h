// Test helper: the fire truck's goal search by the rule as written, one road search per try, for
// the dispatch test (which goal the rule keeps) and its benchmark (what the rule costs). From the
// tile left of the station, it searches toward each tile of the 12 x 12 square of offsets after
// the wreck and, where that finds no route, toward the tile as far before it.
#pragma once

#include "map/CTile.h"
#include "map/Map.h"
#include "model/Airplane.h"
#include "model/EmergencyBuilding.h"

#include <memory>
#include <utility>

// Runs every search and hands each route found to found(std::unique_ptr<CPath>); returns the
// number of searches run.
template <typename Found>
int searchEveryOffset(bb::Map& map, const EmergencyBuilding& station, const Airplane& plane,
                      Found&& found) {
    CTile* start = map.getTile(station.col - 1, station.row);
    int searches = 0;
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) {
            if (i == 0 && j == 0) {
                continue;
            }
            std::unique_ptr<CPath> route;
            if (CTile* ahead = map.getTile(plane.col + j, plane.row + i)) {
                route = map.getPath(start, ahead, TILE_ROAD);
                ++searches;
            }
            if (route == nullptr && plane.col - j > 0 && plane.row - i > 0) {
                route = map.getPath(start, map.getTile(plane.col - j, plane.row - i), TILE_ROAD);
                ++searches;
            }
            if (route != nullptr) {
                found(std::move(route));
            }
        }
    }
    return searches;
}
