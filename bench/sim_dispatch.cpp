// Fire-truck dispatch on its worst layout. Budget: one dispatch under 10 % of a 60 fps frame
// (1.67 ms); see bench/README.md.
//
// Layout: a road serpentine over rows 0 to 14 (full even rows joined at alternate ends, all one
// network), the rest of the map bare. The fire station's truck starts at (0, 0); the wreck lies
// at (16, 16). Every tile of the 12 x 12 square after the wreck is on the map and off the road,
// so the rule as written searches each offset pair twice: 143 searches that exhaust the whole
// network and 143 more toward the tiles before the wreck, half of which find long routes.
#include "core/EventDispatcher.h"
#include "map/Map.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/EmergencyBuilding.h"
#include "model/FireTruck.h"
#include "persistence/Json.h"
#include "sim/TruckCommands.h"
#include "support/EveryOffsetSearch.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Just the fire truck the dispatch takes from the factory.
const Json& catalogue() {
    static const Json json(R"({"truck":[{"id":"1","name":"Fire truck","taxSpeed":"80"}]})");
    return json;
}

void paintLayout(bb::Map& map) {
    for (int row = 0; row <= 14; row += 2) {
        for (int col = 0; col < 32; ++col) {
            map.setTileOfColAndRowWitType(col, row, TILE_ROAD);
        }
    }
    for (int row = 1; row < 14; row += 2) {
        map.setTileOfColAndRowWitType(row % 4 == 1 ? 31 : 0, row, TILE_ROAD);
    }
    map.setupGraph();
}

struct Scene {
    Airport airport;
    EmergencyBuilding station{41, 1, 0, 1, 1, 100, 0, -1, 0};
    Airplane wreck;

    Scene() {
        paintLayout(airport.map);
        station.setColAndRow(1, 0);
        wreck.setPos(16 * 64, 0, 16 * 64);
        wreck.crashed = true;
    }
};

// The rule as written, one road search per try; returns the number of searches run.
int literalDispatch(bb::Map& map, const EmergencyBuilding& station, const Airplane& plane) {
    std::unique_ptr<CPath> best;
    const int searches = searchEveryOffset(map, station, plane, [&](std::unique_ptr<CPath> route) {
        best = std::move(route); // which route is kept does not change the cost
    });
    benchmark::DoNotOptimize(best);
    return searches;
}

void BM_FireTruckDispatch(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        const bool sent = TruckCommands::sendEmergencyTruck(scene.airport, &scene.station,
                                                            &scene.wreck, catalogue());
        if (!sent) {
            state.SkipWithError("no truck sent");
            break;
        }
        state.PauseTiming();
        GameObject* truck = scene.airport.objects.back();
        truck->active = false;
        scene.airport.removeGameObject(truck);
        bb::EventDispatcher::getInstance()->cleanUpEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FireTruckDispatch)->Unit(benchmark::kMicrosecond);

// For comparison: the same layout searched offset by offset, 286 searches.
void BM_FireTruckDispatchEveryOffsetSearched(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        if (literalDispatch(scene.airport.map, scene.station, scene.wreck) != 286) {
            state.SkipWithError("the layout is not the worst case");
            break;
        }
    }
}
BENCHMARK(BM_FireTruckDispatchEveryOffsetSearched)->Unit(benchmark::kMicrosecond);

} // namespace
