// One tile of the map: its type, its place on the grid and its node index in the search graphs.
// Only the map changes a tile's type, so that it knows when its graphs are stale.
#pragma once

#include "core/Point.h"
#include "map/INode.h"

namespace bb {
class Map;
}

// Tile types. Building footprints carry the building's group id (22 to 38) instead.
enum TILE_TYPES : int {
    TILE_BARE_GROUND = 345, // buildings, roads and taxiways may be placed here
    TILE_ROAD = 400,        // vehicles
    TILE_TAXIWAY = 500,     // airplanes; vehicles cross only at a high cost
    TILE_GRASS_FIRST = 700, // 700 to 899: grass of various looks, cleared to bare ground first
    TILE_UNTOUCHABLE = 900, // the road and taxiway tools never change it
    TILE_INNER_GATE = 9012, // a plane building's footprint tile next to its entrance tile
};

constexpr bool IS_GRASS(int t) {
    return t >= TILE_GRASS_FIRST && t < TILE_UNTOUCHABLE;
}

class CTile : public INode {
public:
    CTile(int col, int row, int index)
        : position{static_cast<float>(col), static_cast<float>(row)}, cell(position),
          nodeIndex(index) {}

    bb::CPoint2D pos() const override { return position; }
    void setPos(const bb::CPoint2D& p) override { position = p; }
    int index() const override { return nodeIndex; }

    int getCol() const { return static_cast<int>(cell.x); }
    int getRow() const { return static_cast<int>(cell.y); }
    int getTileType() const { return tileType; }
    bool isGate() const { return gate; }
    void setGate(bool isGate) { gate = isGate; }

private:
    friend class bb::Map;

    bb::CPoint2D position;           // (column, row), tile units
    bb::CPoint2D cell;               // the same (column, row), fixed at construction
    int nodeIndex;                   // index in the search graphs
    int tileType = TILE_BARE_GROUND; // what lies on the tile
    bool gate = false;               // entrance tile of a plane building
};
