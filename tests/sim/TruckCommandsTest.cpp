// Truck dispatch: the fire truck's goal (never the wreck's own tile, and the same goal as
// searching every offset), the delivery to the farthest terminal with its cargo, and traffic
// that drives to a building and ends where it started.
#include "sim/TruckCommands.h"

#include "core/EventTypes.h"
#include "model/Collectable.h"
#include "model/DeliveryTruck.h"
#include "model/FireTruck.h"
#include "model/ProducingBuildings.h"
#include "sim/AirportController.h"
#include "sim/AirportFixture.h"
#include "support/EventRecorder.h"
#include "support/EveryOffsetSearch.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Looks only at the last entry of the airport's list and gives null when the list is empty or that
// entry is of another class. Call it right after a dispatch, before anything else is added.
template <typename T>
T* lastListed(Airport& airport) {
    return airport.objects.empty() ? nullptr : dynamic_cast<T*>(airport.objects.back());
}

// The fire truck's goal by the rule as written: a road search to every offset tile, keeping the
// route whose end is strictly nearest the wreck. None when no search finds a route.
std::optional<Vector3> literalFireGoal(Airport& airport, const EmergencyBuilding& station,
                                       const Airplane& plane) {
    std::optional<Vector3> best;
    float bestD2 = 0;
    // Of two ends equally near the wreck the first one found stays, because the comparison is
    // strict. The order of the searches therefore decides ties and must not change.
    searchEveryOffset(airport.map, station, plane, [&](std::unique_ptr<CPath> route) {
        const Vector3 end = *route->getWaypoints().last();
        const float dx = end.x - static_cast<float>(plane.col);
        const float dz = end.z - static_cast<float>(plane.row);
        if (!best || dx * dx + dz * dz < bestD2) {
            best = end;
            bestD2 = dx * dx + dz * dz;
        }
    });
    return best;
}

TEST(TruckCommandsTest, FireTruckDrivesFromTheStationToTheRoadNextToTheWreck) {
    EventRecorder events;
    AirportFixture f;
    Airplane* wreck = makePlane(12 * 64, 20 * 64); // beside the road of column 13
    // Throws away the events of building the fixture, so the next drain holds those of the
    // dispatch alone.
    events.drain();
    ASSERT_TRUE(
        TruckCommands::sendEmergencyTruck(f.airport, f.fireStation, wreck, fixtureCatalogue()));
    auto* truck = lastListed<FireTruck>(f.airport);
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_OBJECT_ADDED, truck, 0}}));
    EXPECT_TRUE(truck->active);
    EXPECT_EQ(truck->emergencyBuilding, f.fireStation);
    EXPECT_EQ(truck->pos, Vector3(5 * 64, 0, 24 * 64)) << "left of the station's origin";
    ASSERT_FALSE(truck->path.empty());
    // The path is stored in reverse: the next waypoint is at the back and the final goal at the
    // front. The other tests here rely on this too.
    EXPECT_EQ(truck->path.back(), Vector3(5, 0, 24)) << "first waypoint";
    EXPECT_EQ(truck->path.front(), Vector3(13, 0, 20)) << "last waypoint";
    truck->active = false;
}

TEST(TruckCommandsTest, TheWrecksOwnTileIsNeverAGoal) {
    EventRecorder events;
    Airport airport;
    auto station = std::unique_ptr<EmergencyBuilding>(makeBuilding<EmergencyBuilding>(41, 2, 2));
    station->setColAndRow(10, 10);
    // The start tile (9, 10) and the wreck's tile (9, 11) are the only road.
    airport.map.setTileOfColAndRowWitType(9, 10, TILE_ROAD);
    airport.map.setTileOfColAndRowWitType(9, 11, TILE_ROAD);
    Airplane* wreck = makePlane(9 * 64, 11 * 64);
    events.drain();
    // The only tile a route could reach is the wreck's own, which the offset search skips, so
    // nothing is sent.
    EXPECT_FALSE(
        TruckCommands::sendEmergencyTruck(airport, station.get(), wreck, fixtureCatalogue()));
    // A refused dispatch must leave no trace: no object in the list and no event in the queue.
    EXPECT_TRUE(airport.objects.empty());
    EXPECT_TRUE(events.drain().empty());

    // Nor is the start tile (no route leads from a tile to itself), though it lies nearer the
    // wreck than (8, 10).
    airport.map.setTileOfColAndRowWitType(8, 10, TILE_ROAD);
    EXPECT_TRUE(
        TruckCommands::sendEmergencyTruck(airport, station.get(), wreck, fixtureCatalogue()));
    auto* truck = lastListed<FireTruck>(airport);
    ASSERT_NE(truck, nullptr);
    // The goal lies at squared distance 1 + 1 = 2 from the wreck at (9, 11); the start tile lies
    // at 1 but cannot be a goal.
    EXPECT_EQ(truck->path.front(), Vector3(8, 0, 10));
    truck->active = false;
    wreck->active = false;
}

// Compares the dispatch with the exhaustive search on random road maps, both in whether a truck is
// sent and in the tile it drives to.
TEST(TruckCommandsTest, FireTruckGoalIsTheOneEveryOffsetSearchWouldKeep) {
    // A fixed seed, so every run sees the same layouts and a failing layout number can be
    // repeated.
    srand48(4);
    int sentCount = 0;
    const int layouts = 40;
    for (int layout = 0; layout < layouts; ++layout) {
        SCOPED_TRACE(layout);
        Airport airport;
        // Cycles through 25, 40, 55 and 70 percent, from scattered tiles with few routes to nearly
        // connected maps.
        const int density = 25 + (layout % 4) * 15; // percent of road tiles
        for (int c = 0; c < 32; ++c) {
            for (int r = 0; r < 32; ++r) {
                if (lrand48() % 100 < density) {
                    airport.map.setTileOfColAndRowWitType(c, r, TILE_ROAD);
                }
            }
        }
        auto station =
            std::unique_ptr<EmergencyBuilding>(makeBuilding<EmergencyBuilding>(41, 2, 2));
        // The column starts at 1 because the truck starts one tile left of the station, which has
        // to be on the map.
        station->setColAndRow(1 + static_cast<int>(lrand48() % 30),
                              static_cast<int>(lrand48() % 32));
        // The start tile is made road whatever the random fill gave, so a refusal comes from the
        // roads beyond it.
        airport.map.setTileOfColAndRowWitType(station->col - 1, station->row, TILE_ROAD);
        // Any point from 0 to 2047, that is tiles 0 to 31 at 64 units a tile, so wrecks at the
        // map's edge are covered.
        Airplane* wreck =
            makePlane(static_cast<float>(lrand48() % 2048), static_cast<float>(lrand48() % 2048));
        // Computed before the dispatch, from the same map and wreck.
        const std::optional<Vector3> expected = literalFireGoal(airport, *station, *wreck);
        const bool sent =
            TruckCommands::sendEmergencyTruck(airport, station.get(), wreck, fixtureCatalogue());
        ASSERT_EQ(sent, expected.has_value());
        if (sent) {
            ++sentCount;
            auto* truck = lastListed<FireTruck>(airport);
            ASSERT_NE(truck, nullptr);
            ASSERT_FALSE(truck->path.empty());
            EXPECT_EQ(truck->path.front(), *expected);
            truck->active = false;
        }
        wreck->active = false;
    }
    // The layouts cover both outcomes, or the comparison would prove little.
    EXPECT_GT(sentCount, 0);
    EXPECT_LT(sentCount, layouts);
}

TEST(TruckCommandsTest, DeliveryGoesToTheFarthestTerminalWithItsCargo) {
    EventRecorder events;
    AirportFixture f;
    // A second terminal right by the entry road; the fixture's one is up the long road.
    auto* near = f.place(makeBuilding<Terminal>(1, 2, 2, {0, 2}), 16, 25);
    // Guards the setup: the terminal at (16, 25) with entrance offset (0, 2) has its door at (16,
    // 27), which must be road for it to compete at all.
    ASSERT_EQ(f.airport.map.getTile(16, 27)->getTileType(), TILE_ROAD);
    events.drain();
    ASSERT_TRUE(
        TruckCommands::sendDeliveryTruck(f.airport, RESOURCE_MONEY, 40, 360, fixtureCatalogue()));
    // The dispatch adds the truck first and its cargo after it, so the cargo is last in the list
    // and the truck second to last.
    auto* cargo = lastListed<Collectable>(f.airport);
    ASSERT_NE(cargo, nullptr);
    auto* truck = dynamic_cast<DeliveryTruck*>(f.airport.objects[f.airport.objects.size() - 2]);
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(events.drain(),
              (std::vector<Heard>{{EVENT_OBJECT_ADDED, truck, 0}, {EVENT_OBJECT_ADDED, cargo, 0}}));
    EXPECT_EQ(truck->pos, Vector3(10 * 64, 0, 28 * 64)) << "from the first entry";
    EXPECT_EQ(truck->path.front(), Vector3(15, 0, 10)) << "the terminal farther by road";
    EXPECT_EQ(truck->expiryTime, 360);
    EXPECT_EQ(truck->cargo, cargo);
    EXPECT_TRUE(cargo->active);
    EXPECT_EQ(cargo->type, RESOURCE_MONEY);
    EXPECT_EQ(cargo->quantity, 40);
    EXPECT_EQ(cargo->pos, Vector3(10 * 64, 50, 28 * 64));

    // A second delivery before the first left merges into the same bundle.
    ASSERT_TRUE(
        TruckCommands::sendDeliveryTruck(f.airport, RESOURCE_MONEY, 10, 360, fixtureCatalogue()));
    // No new bundle is added this time, so the truck itself is the last object.
    auto* second = lastListed<DeliveryTruck>(f.airport);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->cargo, cargo);
    // 40 of the first delivery and 10 of the second.
    EXPECT_EQ(cargo->quantity, 50);

    // Without the long road only the near terminal is left.
    f.airport.map.setTileOfColAndRowWitType(AirportFixture::ROAD_COLUMN, 20, TILE_BARE_GROUND);
    ASSERT_TRUE(
        TruckCommands::sendDeliveryTruck(f.airport, RESOURCE_GOLD, 1, 360, fixtureCatalogue()));
    // Gold does not merge with the money bundle, so a new cargo follows the truck in the list
    // again.
    auto* third = dynamic_cast<DeliveryTruck*>(f.airport.objects[f.airport.objects.size() - 2]);
    ASSERT_NE(third, nullptr);
    const ColRow door = near->getEntranceTile();
    EXPECT_EQ(third->path.front(), Vector3(door.col, 0, door.row));
    for (GameObject* o : f.airport.objects) {
        if (o->typeId == Truck::GROUP_ID || o->typeId == Collectable::GROUP_ID) {
            o->active = false;
        }
    }
}

TEST(TruckCommandsTest, NoDeliveryWithoutARoadToATerminal) {
    EventRecorder events;
    Airport airport;
    ASSERT_TRUE(airport.addBuildingAt(5, 5, makeBuilding<Terminal>(1, 2, 2, {0, 2})));
    events.drain();
    EXPECT_FALSE(
        TruckCommands::sendDeliveryTruck(airport, RESOURCE_MONEY, 40, 360, fixtureCatalogue()));
    // The terminal is the one object left; no truck or cargo was added.
    EXPECT_EQ(airport.objects.size(), 1u);
    EXPECT_TRUE(events.drain().empty());
}

TEST(TruckCommandsTest, TrafficDrivesThereAndBackThenLeaves) {
    EventRecorder events;
    AirportFixture f;
    AirportController controller(&f.airport, fixtureCatalogue());
    EXPECT_FALSE(TruckCommands::sendTraffic(f.airport, 11, fixtureCatalogue()))
        << "no passenger or commercial building";

    auto* shop = f.place(makeBuilding<CommercialBuilding>(1, 2, 2, {0, 2}), 18, 25);
    EXPECT_FALSE(TruckCommands::sendTraffic(f.airport, 11, fixtureCatalogue()))
        << "not yet known to be connected";
    // Traffic goes only to buildings already marked as connected, and this call sets the mark for
    // the shop.
    f.airport.updateRoadConnectionBetweenBuildings();
    ASSERT_TRUE(shop->roadConnected);
    srand48(1);
    ASSERT_TRUE(TruckCommands::sendTraffic(f.airport, 11, fixtureCatalogue()));
    auto* truck = lastListed<Truck>(f.airport);
    ASSERT_NE(truck, nullptr);
    // From world units back to tiles, to compare with the waypoints.
    const Vector3 start(truck->pos.x / 64, 0, truck->pos.z / 64);
    EXPECT_TRUE(start == Vector3(10, 0, 28) || start == Vector3(24, 0, 28));
    EXPECT_EQ(truck->path.front(), start) << "the way back ends at the start";
    // The door is the shop's tile (18, 25) plus its entrance offset (0, 2).
    EXPECT_NE(std::find(truck->path.begin(), truck->path.end(), Vector3(18, 0, 27)),
              truck->path.end())
        << "passes the shop's door";

    truck->maxSpeed = 200; // the fixture's van has no speed of its own
    events.drain();
    // At most 2000 steps of 0.05 s, so a truck that never arrives fails the test after 100
    // simulated seconds instead of hanging it.
    for (int i = 0; i < 2000 && truck->active; ++i) {
        controller.onUpdate(0.05f);
    }
    EXPECT_FALSE(truck->active);
    // Read before the next update, which takes the truck out of the airport.
    EXPECT_EQ(truck->prevTarget, start) << "the last tile it reached";
    controller.onUpdate(0.05f);
    // From here on the truck serves only as an address to compare and is not read any more.
    EXPECT_EQ(std::find(f.airport.objects.begin(), f.airport.objects.end(), truck),
              f.airport.objects.end());
    const std::vector<Heard> heard = events.drain();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Heard{EVENT_OBJECT_REMOVED, truck, 0}), 1);
}

} // namespace
