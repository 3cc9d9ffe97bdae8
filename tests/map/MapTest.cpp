// The tile map: fresh tiles, the grid accessor, type changes and the stale-graph flag.
#include "map/Map.h"

#include <gtest/gtest.h>

namespace {

TEST(Map, FreshMapIsBareGroundInColumnMajorIndexOrder) {
    bb::Map map(32, 32);
    // The graphs have not been built yet, so a new map counts as stale.
    EXPECT_TRUE(map.isDirty());
    int tiles = 0;
    for (int row = 0; row < 32; ++row) {
        for (int col = 0; col < 32; ++col) {
            const CTile* tile = map.getTile(col, row);
            // Stops the test here, as the checks below dereference the tile.
            ASSERT_NE(tile, nullptr);
            ++tiles;
            EXPECT_EQ(tile->getTileType(), TILE_BARE_GROUND);
            EXPECT_EQ(tile->index(), row + col * 32);
            EXPECT_FALSE(tile->isGate());
            EXPECT_EQ(tile->pos().x, col);
            // The second coordinate of pos() holds the row.
            EXPECT_EQ(tile->pos().y, row);
        }
    }
    EXPECT_EQ(tiles, 1024);
    // Row 5 + column 3 * 32 = 101. Swapping column and row would give 163.
    EXPECT_EQ(map.getTile(3, 5)->index(), 101);
    EXPECT_EQ(map.getTile(3, 5)->getCol(), 3);
    EXPECT_EQ(map.getTile(3, 5)->getRow(), 5);
}

TEST(Map, GridAccessorIsNullOffTheMap) {
    bb::Map map(32, 32);
    EXPECT_EQ(map.getTile(32, 0), nullptr);
    EXPECT_EQ(map.getTile(0, -1), nullptr);
    // Asks the grid directly, which must refuse a bad position without help from getTile().
    EXPECT_EQ(map.getTiles().get(-1, 3), nullptr);
    // A smaller map never answers with memory past its own tiles.
    bb::Map small(8, 8);
    // Column 8 is below the general limit of 32, so here the map's own size has to stop it.
    EXPECT_EQ(small.getTile(8, 0), nullptr);
    EXPECT_EQ(small.getTile(3, 8), nullptr);
    EXPECT_NE(small.getTile(7, 7), nullptr);
}

TEST(Map, EverySetMarksTheGraphsStaleEvenWithTheSameType) {
    bb::Map map(32, 32);
    // Building the graphs clears the flag, which gives the checks below a known starting point.
    map.setupGraph();
    EXPECT_FALSE(map.isDirty());

    EXPECT_TRUE(map.setTileOfColAndRowWitType(4, 6, TILE_ROAD));
    EXPECT_EQ(map.getTile(4, 6)->getTileType(), TILE_ROAD);
    EXPECT_TRUE(map.isDirty());

    // Start and goal are the same tile, so no route comes of it; the request matters only because
    // it rebuilds the graphs.
    map.getPath(map.getTile(4, 6), map.getTile(4, 6), TILE_ROAD);
    EXPECT_FALSE(map.isDirty()) << "a path request rebuilds stale graphs";

    // The type is not compared with the old one: writing the same road again still marks the
    // graphs stale.
    EXPECT_TRUE(map.setTileOfColAndRowWitType(4, 6, TILE_ROAD));
    EXPECT_TRUE(map.isDirty());
}

TEST(Map, SettingAMissingTileIsRefused) {
    bb::Map map(32, 32);
    // Clears the flag first; a new map is already stale, and the last check could not show that
    // refused calls leave it alone.
    map.setupGraph();
    EXPECT_FALSE(map.setTileOfColAndRowWitType(32, 0, TILE_ROAD));
    EXPECT_FALSE(map.setTileOfColAndRowWitType(0, -1, TILE_ROAD));
    EXPECT_FALSE(map.isDirty());
}

TEST(Map, GateMarkIsKeptPerTile) {
    bb::Map map(32, 32);
    map.getTile(2, 2)->setGate(true);
    EXPECT_TRUE(map.getTile(2, 2)->isGate());
    // Tile (2, 3) has the very next index, 67 after 66, so a mark written to the wrong neighbour
    // would show.
    EXPECT_FALSE(map.getTile(2, 3)->isGate());
}

TEST(Map, GrassRange) {
    // Both ends are tested from both sides: 700 and 899 are grass, 699 and 900 are not. The value
    // 9012 catches a check that lacks the upper bound.
    const std::pair<int, bool> cases[] = {{345, false}, {699, false}, {700, true},
                                          {899, true},  {900, false}, {9012, false}};
    for (auto [type, grass] : cases) {
        EXPECT_EQ(IS_GRASS(type), grass) << type;
    }
}

} // namespace
