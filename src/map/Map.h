// The airport's tile map: a grid of tiles that owns the two search graphs over them, the road
// graph (roads and taxiways, for vehicles) and the taxiway graph (for airplanes). A tile change
// only marks the graphs stale; the next path request or an explicit setupGraph() rebuilds both.
#pragma once

#include "map/CArray.h"
#include "map/CPath.h"
#include "map/CTile.h"
#include "map/Graph.h"

#include <memory>

namespace bb {

class Map {
public:
    // cols x rows tiles of bare ground; the graphs are built on first use.
    Map(int cols, int rows);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    int getCols() const { return cols; }
    int getRows() const { return rows; }

    // The grid; its get(col, row) is null outside 0..31 or outside the map.
    const CArray2D<CTile*>& getTiles() const { return tiles; }
    CTile* getTile(int col, int row) const { return tiles.get(col, row); }

    // Sets the tile's type and marks the graphs stale, also when the type is unchanged. Posts
    // nothing: the callers announce the change. False when there is no tile at (col, row).
    bool setTileOfColAndRowWitType(int col, int row, int type);

    // Discards both graphs and builds them anew from the tile types.
    void setupGraph();

    // A route from one tile of this map to another: kind 500 searches the taxiway graph, any
    // other kind the road graph. Rebuilds the graphs first when they are stale. Null when a tile
    // is null or not on this map, when the goal cannot be reached, or when start and goal are
    // the same tile.
    std::unique_ptr<CPath> getPath(CTile* from, CTile* to, int kind);

    // True when a tile type changed since the graphs were last built.
    bool isDirty() const { return dirty; }
    // The graphs as last built (empty before the first build).
    const Graph& getRoadGraph() const { return *roadGraph; }
    const Graph& getTaxiGraph() const { return *taxiGraph; }

private:
    bool isOnMap(const CTile* tile) const;
    CTile* tileOfIndex(int index) const;
    void linkNeighbours(CTile* a, CTile* b);

    int rows;                         // number of rows
    int cols;                         // number of columns
    CArray2D<CTile*> tiles;           // owned tiles, (col, row) at col + row x cols
    std::unique_ptr<Graph> roadGraph; // road and taxiway tiles
    std::unique_ptr<Graph> taxiGraph; // taxiway tiles only
    bool dirty = true;                // a tile type changed since the graphs were built
};

} // namespace bb
