// Path search and graph rebuild on the airport's 32 x 32 map. Budget: one search under 1 % of
// a 60 fps frame (167 us); see bench/README.md.
#include "map/Map.h"

#include <benchmark/benchmark.h>

namespace {

// A road snaking over the whole map: full rows 0, 2, ..., 30 joined at alternate ends by one
// tile on the odd rows. Its 527 tiles form the longest shortest route a 32 x 32 map can hold
// with roads this dense; the route runs from (0, 0) to (0, 30).
void paintSerpentine(bb::Map& map) {
    for (int row = 0; row < 32; row += 2) {
        for (int col = 0; col < 32; ++col) {
            map.setTileOfColAndRowWitType(col, row, TILE_ROAD);
        }
    }
    for (int row = 1; row < 31; row += 2) {
        map.setTileOfColAndRowWitType(row % 4 == 1 ? 31 : 0, row, TILE_ROAD);
    }
}

void paintAll(bb::Map& map, int type) {
    for (int row = 0; row < 32; ++row) {
        for (int col = 0; col < 32; ++col) {
            map.setTileOfColAndRowWitType(col, row, type);
        }
    }
}

void BM_PathSerpentine(benchmark::State& state) {
    bb::Map map(32, 32);
    paintSerpentine(map);
    map.setupGraph();
    CTile* from = map.getTile(0, 0);
    CTile* to = map.getTile(0, 30);
    for (auto _ : state) {
        auto path = map.getPath(from, to, TILE_ROAD);
        benchmark::DoNotOptimize(path);
        if (!path || path->getWaypoints().getCount() != 527) {
            state.SkipWithError("unexpected route");
            break;
        }
    }
}
BENCHMARK(BM_PathSerpentine);

// A goal off the road: the search exhausts the whole serpentine before it gives up, the most
// expensive kind of failed road-connection test.
void BM_PathSerpentineUnreachable(benchmark::State& state) {
    bb::Map map(32, 32);
    paintSerpentine(map);
    map.setupGraph();
    CTile* from = map.getTile(0, 0);
    CTile* to = map.getTile(5, 31);
    for (auto _ : state) {
        auto path = map.getPath(from, to, TILE_ROAD);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_PathSerpentineUnreachable);

// Every tile a road: corner to corner, the widest open list and the most equal-cost ties.
void BM_PathOpenField(benchmark::State& state) {
    bb::Map map(32, 32);
    paintAll(map, TILE_ROAD);
    map.setupGraph();
    CTile* from = map.getTile(0, 0);
    CTile* to = map.getTile(31, 31);
    for (auto _ : state) {
        auto path = map.getPath(from, to, TILE_ROAD);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_PathOpenField);

void BM_SetupGraphSerpentine(benchmark::State& state) {
    bb::Map map(32, 32);
    paintSerpentine(map);
    for (auto _ : state) {
        map.setupGraph();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetupGraphSerpentine);

// Every tile a taxiway: both graphs hold all 3968 neighbour edges.
void BM_SetupGraphFull(benchmark::State& state) {
    bb::Map map(32, 32);
    paintAll(map, TILE_TAXIWAY);
    for (auto _ : state) {
        map.setupGraph();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetupGraphFull);

} // namespace
