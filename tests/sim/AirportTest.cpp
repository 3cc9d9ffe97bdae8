// The airport's world state: currencies and progression with their events, resources and
// storages, placement and its refusals, runway names, gate tiles and road links, and what
// happens to links between objects when one leaves (the sanitizer build checks no link
// dangles).
#include "model/Airport.h"

#include "core/EventTypes.h"
#include "model/Collectable.h"
#include "model/DeliveryTruck.h"
#include "model/Engineer.h"
#include "model/FireTruck.h"
#include "model/ProducingBuildings.h"
#include "model/ResourceStorage.h"
#include "sim/AirportFixture.h"
#include "support/EventRecorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// --- Currencies, progression, state ---------------------------------------------------------

struct ValueCase {
    // Shown by SCOPED_TRACE when a check of this case fails.
    const char* name;
    // Runs once on a newly made airport, so each case starts from zero money, XP and reputation.
    std::function<void(Airport&)> act;
    // Compared as a whole list: a missing, extra or reordered event fails the case, and an empty
    // list means the call must be silent.
    std::vector<int> events; // types posted, in order (inventory changes included)
    std::function<bool(const Airport&)> holds;
};

// Each row runs one action on its own airport, then checks both the events posted and the values
// left behind.
TEST(AirportTest, CurrencyXpReputationAndStateSetters) {
    // Earnings add up each balance set, not the gain: 10 and then 30 gives 40. The inventory event
    // appears only once the second call changes the item. For XP, the value asked for decides
    // whether an event is posted, not the value stored: setXp(-5) on 0 stores 0 and still posts,
    // while setXp(0) doesn't.
    const std::vector<ValueCase> cases = {
        {"setMoney adds the balance to the earnings",
         [](Airport& a) { a.setMoney(120); },
         {EVENT_MONEY_CHANGED},
         [](const Airport& a) { return a.getMoney() == 120 && a.stats.totalEarnings == 120; }},
        {"setMoney(0) earns nothing",
         [](Airport& a) { a.setMoney(0); },
         {EVENT_MONEY_CHANGED},
         [](const Airport& a) { return a.getMoney() == 0 && a.stats.totalEarnings == 0; }},
        {"setMoney twice changes the item",
         [](Airport& a) { a.setMoney(10), a.setMoney(30); },
         {EVENT_MONEY_CHANGED, EVENT_MONEY_CHANGED, EVENT_INVENTORY_CHANGED},
         [](const Airport& a) { return a.getMoney() == 30 && a.stats.totalEarnings == 40; }},
        {"setGold",
         [](Airport& a) { a.setGold(7); },
         {EVENT_GOLD_CHANGED},
         [](const Airport& a) { return a.getGold() == 7; }},
        {"addXp truncates",
         [](Airport& a) { a.addXp(2.9f); },
         {EVENT_XP_CHANGED},
         [](const Airport& a) { return a.currentXp == 2; }},
        {"addXp(-1000) stops at 0",
         [](Airport& a) { a.addXp(-1000); },
         {EVENT_XP_CHANGED},
         [](const Airport& a) { return a.currentXp == 0; }},
        {"setXp to the same value is silent",
         [](Airport& a) { a.setXp(0); },
         {},
         [](const Airport& a) { return a.currentXp == 0; }},
        {"setXp below 0 stores 0",
         [](Airport& a) { a.setXp(-5); },
         {EVENT_XP_CHANGED},
         [](const Airport& a) { return a.currentXp == 0; }},
        {"addRep has no upper bound",
         [](Airport& a) { a.addRep(150); },
         {EVENT_REP_CHANGED},
         [](const Airport& a) { return a.rep == 150; }},
        {"addRep never below 0",
         [](Airport& a) { a.addRep(3), a.addRep(-10); },
         {EVENT_REP_CHANGED, EVENT_REP_CHANGED},
         [](const Airport& a) { return a.rep == 0; }},
        {"setState to another state",
         [](Airport& a) { a.setState(AIRPORT_STATE_ROAD); },
         {EVENT_AIRPORT_STATE_CHANGED},
         [](const Airport& a) { return a.state == 2; }},
        {"setState to the same state is silent",
         [](Airport& a) { a.setState(1); },
         {},
         [](const Airport& a) { return a.state == 1; }},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the airport because the recorder empties the event queue when constructed.
        EventRecorder events;
        Airport airport;
        c.act(airport);
        EXPECT_EQ(events.drainTypes(), c.events);
        EXPECT_TRUE(c.holds(airport));
    }
}

// Pins the values of a new airport, which other tests here build on, such as state 1 and XP 0 in
// the table above.
TEST(AirportTest, CreatedWithTheStartingValues) {
    Airport airport;
    EXPECT_EQ(airport.state, 1);
    EXPECT_EQ(airport.level, 0);
    EXPECT_EQ(airport.xpRequired, 50);
    EXPECT_EQ(airport.minNextContractRep, 100);
    EXPECT_EQ(airport.name, "not set");
    // An ASSERT, because the next lines index both entries.
    ASSERT_EQ(airport.roadEntries.size(), 2u);
    // The entries are pointers to the map's own tiles, so identity is compared and not just
    // position.
    EXPECT_EQ(airport.roadEntries[0], airport.map.getTile(10, 28));
    EXPECT_EQ(airport.roadEntries[1], airport.map.getTile(24, 28));
}

// --- Resources --------------------------------------------------------------------------------

TEST(AirportTest, ResourcesFillStoragesFirstAndLoseTheRest) {
    // The recorder comes before the fixture, since it empties the queue.
    EventRecorder events;
    AirportFixture f;
    f.airport.addResource(RESOURCE_FUEL, 500);
    EXPECT_EQ(f.airport.inventory.getQuantityOfType(RESOURCE_FUEL), 500) << "no storage: all kept";

    // Once a fuel storage stands, fuel goes there and no longer to the inventory.
    auto* storage = f.place(makeBuilding<ResourceStorage>(11, 1, 1), 28, 2);
    storage->capacity = 300;
    storage->amount = 100;
    storage->resourceId = RESOURCE_FUEL;
    // An empty storage for another resource: fuel that doesn't fit must not spill into it.
    auto* oil = f.place(makeBuilding<ResourceStorage>(11, 1, 1), 28, 4);
    oil->capacity = 50;
    oil->resourceId = RESOURCE_OIL;
    // Only 300 - 100 = 200 of the 500 fit. The other 300 are dropped, so the inventory stays at
    // the 500 it had before.
    f.airport.addResource(RESOURCE_FUEL, 500);
    EXPECT_EQ(storage->amount, 300);
    EXPECT_EQ(f.airport.inventory.getQuantityOfType(RESOURCE_FUEL), 500) << "the rest is lost";
    // Counts what the storage holds and leaves out the 500 in the inventory.
    EXPECT_EQ(f.airport.getCurrentFuel(), 300);
    EXPECT_EQ(f.airport.getCurrentOil(), 0);
}

// The limit is the summed capacity of the terminals in good condition, and it applies to the total
// waiting, not just to the newcomers.
TEST(AirportTest, WaitingPassengersNeverExceedTheUsableTerminalsCapacity) {
    AirportFixture f;
    auto* second = f.place(makeBuilding<Terminal>(1, 2, 2), 3, 14);
    // With the fixture terminal's 100 this makes 130.7, which is cut to 130 whole passengers.
    second->passengerCapacity = 30.7f;
    f.airport.addResource(RESOURCE_PASSENGERS, 500);
    EXPECT_EQ(f.airport.inventory.getQuantityOfType(RESOURCE_PASSENGERS), 130);
    second->health = 1; // no longer in good condition
    // Adding a single passenger applies the limit anew: with only the first terminal counting, the
    // 130 waiting are cut to 100.
    f.airport.addResource(RESOURCE_PASSENGERS, 1);
    EXPECT_EQ(f.airport.inventory.getQuantityOfType(RESOURCE_PASSENGERS), 100);
}

// --- Placement ----------------------------------------------------------------------------------

TEST(AirportTest, PlacementRefusals) {
    struct Case {
        const char* name;
        int col, row;
        bool accepted;
    };
    // The building is 2x2 and (col, row) is its lowest corner. So column 31 would also need column
    // 32 on a map that ends at 31, (12, 26) covers the road tiles in column 13 and row 27, and
    // (20, 15) covers the grass tile set at (21, 16).
    const std::vector<Case> cases = {
        {"free ground", 20, 20, true},   {"touches column 0", 0, 20, false},
        {"touches row 0", 20, 0, false}, {"reaches past the last column", 31, 20, false},
        {"over a road", 12, 26, false},  {"over another building", 14, 8, false},
        {"over grass", 20, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventRecorder events;
        // A new airport for each case, so an accepted building can't get in the way of the next
        // one.
        AirportFixture f;
        f.airport.map.setTileOfColAndRowWitType(21, 16, 750);
        // Discards the events of laying out the fixture, leaving only those of the placement under
        // test.
        events.drain();
        // The test owns the building until the airport accepts it. After a refusal the pointer
        // deletes it at the end of the loop step.
        auto building = std::unique_ptr<Building>(makeBuilding<CommercialBuilding>(1, 2, 2));
        const bool accepted = f.airport.addBuildingAt(c.col, c.row, building.get());
        EXPECT_EQ(accepted, c.accepted);
        const std::vector<Heard> heard = events.drain();
        if (!accepted) {
            // A refusal is silent.
            EXPECT_TRUE(heard.empty());
            EXPECT_EQ(f.airport.map.getTile(20, 20)->getTileType(), TILE_BARE_GROUND);
            continue;
        }
        building.release(); // the airport owns it now
        EXPECT_EQ(heard, (std::vector<Heard>{{EVENT_OBJECT_ADDED, f.airport.objects.back(), 0}}));
        // (21, 21) is the far corner from (20, 20), so the footprint is marked beyond the tile the
        // building was placed at.
        EXPECT_EQ(f.airport.map.getTile(21, 21)->getTileType(), CommercialBuilding::GROUP_ID);
        // The ground at (25, 20) is free, so only the building's being on the airport already can
        // cause this refusal.
        EXPECT_FALSE(
            f.airport.addBuildingAt(25, 20, static_cast<Building*>(f.airport.objects.back())))
            << "the same building twice";
    }
}

// The last argument is what would be put on the tile. Bare ground as the wanted type means
// clearing, which needs something there to clear.
TEST(AirportTest, ConstructableTilesByKind) {
    Airport airport;
    // One grass tile and one road tile; (5, 5) below stays bare ground.
    airport.map.setTileOfColAndRowWitType(3, 3, 750);
    airport.map.setTileOfColAndRowWitType(4, 4, TILE_ROAD);
    EXPECT_TRUE(airport.isConstructable(3, 3, TILE_BARE_GROUND)) << "grass can be cleared";
    EXPECT_FALSE(airport.isConstructable(3, 3, TILE_ROAD)) << "roads need bare ground";
    EXPECT_FALSE(airport.isConstructable(5, 5, TILE_BARE_GROUND)) << "nothing to clear";
    EXPECT_FALSE(airport.isConstructable(4, 4, TILE_TAXIWAY));
    EXPECT_TRUE(airport.isConstructable(5, 5, Terminal::GROUP_ID));
    // Rows run from 0 to 31, so row 32 lies just past the edge and has to be refused, not looked
    // up.
    EXPECT_FALSE(airport.isConstructable(1, 32, TILE_ROAD)) << "off the map";
}

TEST(AirportTest, RunwayNamesFollowTheRows) {
    // Row n - 1 holds the names for n runways, listed from the top of the map down.
    const std::vector<std::vector<std::string>> expected = {
        {"27"},
        {"27L", "27R"},
        {"27L", "27C", "27R"},
        {"27L", "27C", "27R", "28"},
        {"27L", "27C", "27R", "28L", "28R"},
    };
    for (size_t n = 1; n <= expected.size(); ++n) {
        Airport airport;
        std::vector<Runway*> runways;
        // Placed bottom row first: the names go by row, not by list order.
        for (size_t i = 0; i < n; ++i) {
            runways.push_back(makeBuilding<Runway>(1, 4, 1));
            // The rows are 20, 17, 14, 11 and 8, so the runway added last is the topmost.
            ASSERT_TRUE(airport.addBuildingAt(2, 20 - 3 * static_cast<int>(i), runways.back()));
        }
        for (size_t i = 0; i < n; ++i) {
            // Turns list order into top-down order: with three runways, i = 0 picks runways[2] on
            // row 14, which is 27L.
            EXPECT_EQ(runways[n - 1 - i]->runwayName, expected[n - 1][i]) << n << " runways";
        }
        // Removing the top runway, as the remove command does, names the others anew.
        if (n > 1) {
            // runways.back() is the top one.
            ASSERT_TRUE(airport.removeBuildingWithID(runways.back()->getID()));
            // The n - 1 runways left must carry the names for that number. With four, removing the
            // one on row 11 leaves rows 14, 17 and 20 as 27L, 27C and 27R.
            for (size_t i = 0; i + 1 < n; ++i) {
                EXPECT_EQ(runways[n - 2 - i]->runwayName, expected[n - 2][i])
                    << n << " runways, one removed";
            }
        }
    }
}

TEST(AirportTest, GateTilesMarkTheEntranceAndTheFootprintNextToIt) {
    AirportFixture f;
    // The terminal (14..16, 7..9) has its entrance at (15, 10), below the footprint.
    EXPECT_TRUE(f.airport.map.getTile(15, 10)->isGate());
    // Only the footprint tile directly above the entrance becomes an inner gate; its neighbours to
    // the left and above keep the terminal's own type.
    EXPECT_EQ(f.airport.map.getTile(15, 9)->getTileType(), TILE_INNER_GATE);
    EXPECT_EQ(f.airport.map.getTile(14, 9)->getTileType(), Terminal::GROUP_ID);
    EXPECT_EQ(f.airport.map.getTile(15, 8)->getTileType(), Terminal::GROUP_ID);
    // (16, 10) is the terminal's exit, which gets no gate mark.
    EXPECT_FALSE(f.airport.map.getTile(16, 10)->isGate());

    ASSERT_TRUE(f.airport.removeBuildingWithID(f.terminal->getID()));
    // Removal has to undo both marks: the one outside the footprint and the inner gate within it.
    EXPECT_FALSE(f.airport.map.getTile(15, 10)->isGate());
    EXPECT_EQ(f.airport.map.getTile(15, 9)->getTileType(), TILE_BARE_GROUND);
    // Off the map while being moved; the airport still owns it and deletes it at the end.
}

TEST(AirportTest, RoadConnectionFollowsTheRoads) {
    AirportFixture f;
    // The entrance is given relative to the building: {0, 2} from (20, 25) is (20, 27), on the
    // road along row 27.
    auto* shop = f.place(makeBuilding<CommercialBuilding>(1, 2, 2, {0, 2}), 20, 25);
    // Its entrance is (20, 16), with no road next to it.
    auto* lonely = f.place(makeBuilding<CommercialBuilding>(1, 2, 2, {0, 2}), 20, 14);
    f.airport.updateRoadConnectionBetweenBuildings();
    EXPECT_TRUE(shop->roadConnected);
    EXPECT_FALSE(lonely->roadConnected);
    EXPECT_TRUE(f.terminal->roadConnected) << "through the road up to the taxiway";

    // Cuts the only road between row 27 and the taxiway. The shop stands on the lower part and
    // keeps its link, while the terminal's entrance at (15, 10) is now cut off.
    f.airport.map.setTileOfColAndRowWitType(AirportFixture::ROAD_COLUMN, 20, TILE_BARE_GROUND);
    f.airport.updateRoadConnectionBetweenBuildings();
    EXPECT_TRUE(shop->roadConnected);
    EXPECT_FALSE(f.terminal->roadConnected);
}

// --- Objects and the walk -----------------------------------------------------------------------

// A plain object that records its visits; the walk tests add and remove these.
struct Marker : GameObject {
    // The number becomes the object's type, by which the walk test records and recognises each
    // marker.
    explicit Marker(int n) : GameObject(32, 1, 1, 1, 1, n) {}
};

// The rules for a walk: every object is visited at most once, one removed before its turn is left
// out, one added during the walk is still reached, and removals never make the walk skip a
// neighbour.
TEST(AirportTest, WalkVisitsEveryObjectOnceWhileTheListChanges) {
    struct Case {
        const char* name;
        // What to do when visiting the object of type `at`; the markers are types 0..4.
        int at;
        // Gets the marker list by reference, so that a case can append the marker it creates.
        std::function<void(Airport&, std::vector<Marker*>&)> change;
        std::vector<int> visited;
    };
    const std::vector<Case> cases = {
        {"nothing", 0, [](Airport&, std::vector<Marker*>&) {}, {0, 1, 2, 3, 4}},
        {"remove the current one",
         2,
         [](Airport& a, std::vector<Marker*>& m) { a.removeGameObject(m[2]); },
         {0, 1, 2, 3, 4}},
        {"remove an earlier one",
         2,
         [](Airport& a, std::vector<Marker*>& m) { a.removeGameObject(m[0]); },
         {0, 1, 2, 3, 4}},
        {"remove two earlier ones",
         3,
         [](Airport& a, std::vector<Marker*>& m) {
             // Both lie before the current object, so the rest of the list moves up by two. A walk
             // that kept its old index of 3 would end without visiting type 4.
             a.removeGameObject(m[1]);
             a.removeGameObject(m[0]);
         },
         {0, 1, 2, 3, 4}},
        {"remove a later one",
         1,
         [](Airport& a, std::vector<Marker*>& m) { a.removeGameObject(m[3]); },
         {0, 1, 2, 4}},
        {"add one",
         1,
         [](Airport& a, std::vector<Marker*>& m) {
             // Appended behind type 4, so the running walk comes to it last.
             m.push_back(new Marker(5));
             a.addGameObject(m.back());
         },
         {0, 1, 2, 3, 4, 5}},
        {"a nested walk that removes",
         1,
         [](Airport& a, std::vector<Marker*>& m) {
             // The inner walk has reached its last object while the outer one still stands at type
             // 1. The removal shifts the list under both, and each must keep its own place.
             a.forEachObject([&](GameObject* o) {
                 if (o == m[4]) {
                     a.removeGameObject(m[0]);
                 }
             });
         },
         {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Airport airport;
        std::vector<Marker*> markers;
        for (int i = 0; i < 5; ++i) {
            markers.push_back(new Marker(i));
            airport.addGameObject(markers.back());
        }
        std::vector<int> visited;
        // The type is recorded before the change runs and the object isn't touched afterwards,
        // because the change may remove that very object.
        airport.forEachObject([&](GameObject* object) {
            visited.push_back(object->type);
            if (object->type == c.at) {
                c.change(airport, markers);
            }
        });
        EXPECT_EQ(visited, c.visited);
    }
}

TEST(AirportTest, AddAndRemovePostTheirEventsWithTheObject) {
    EventRecorder events;
    Airport airport;
    auto* engineer = new Engineer();
    airport.addEngineer(engineer);
    Airplane* plane = makePlane();
    airport.addAirplane(plane);
    // The second add posts its event again although the list doesn't grow.
    airport.addGameObject(plane); // a pooled object handed out again is listed once
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_OBJECT_ADDED, engineer, 0},
                                                  {EVENT_OBJECT_ADDED, plane, 0},
                                                  {EVENT_OBJECT_ADDED, plane, 0}}));
    // Objects are listed in the order they were added, with the airplane there once.
    EXPECT_EQ(airport.objects, (std::vector<GameObject*>{engineer, plane}));
    EXPECT_EQ(airport.engineers, (std::vector<Engineer*>{engineer}));

    // One call takes the airplane off both lists and deactivates it.
    airport.removePlane(plane);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_OBJECT_REMOVED, plane, 0}}));
    EXPECT_FALSE(plane->active);
    EXPECT_TRUE(airport.planes.empty());
    EXPECT_EQ(airport.objects, (std::vector<GameObject*>{engineer}));
}

// An airplane returns to the factory's pool and gets used again, so a building that still listed
// it would act on an airplane in a new life.
TEST(AirportTest, RemovedWreckLeavesTheCrashQueueAndTheGates) {
    AirportFixture f;
    Airplane* plane = makePlane();
    f.airport.addAirplane(plane);
    // Puts the airplane in two places at once: at the runway here, and in the fire station's queue
    // below.
    ASSERT_TRUE(f.runway->addPlane(plane));
    plane->setCrashed(true);
    ASSERT_TRUE(f.fireStation->cleanUpPlane(plane, 90, 90));
    ASSERT_EQ(f.airport.getEmergencyBuildingWithAirplane(plane), f.fireStation);

    // The links are cleared from both sides: the queue and the runway forget the airplane, and its
    // own pointers become null.
    f.airport.removePlane(plane); // the instant removal
    EXPECT_TRUE(f.fireStation->queue.empty());
    EXPECT_FALSE(f.runway->hasPlane());
    EXPECT_EQ(plane->emergencyBuilding, nullptr);
    EXPECT_EQ(plane->currentBuilding, nullptr);

    // Handed out again, the airplane is no longer cleared (deactivated) by the fire station.
    plane->active = true;
    float power = 100;
    // The step of 200 is larger than both values of 90 given to cleanUpPlane, to give a leftover
    // queue entry the chance to act.
    f.fireStation->update(200, power);
    EXPECT_TRUE(plane->active);
    // The airplane is off the airport's list by now, so the test deactivates it itself.
    plane->active = false;
}

// Builds one link of each kind to the four buildings, removes the buildings, and checks that every
// pointer has become null.
TEST(AirportTest, RemovingABuildingClearsEveryLinkToIt) {
    EventRecorder events;
    AirportFixture f;
    Airplane* atGate = makePlane();
    f.airport.addAirplane(atGate);
    ASSERT_TRUE(f.runway->addPlane(atGate));
    ASSERT_TRUE(f.terminal->addPlane(atGate)); // runway is now its previous building
    // Frees the runway, but the airplane still points to it as its previous building, a link that
    // is easily missed in a cleanup.
    f.runway->removePlane(atGate);
    auto* engineer = new Engineer();
    f.airport.addEngineer(engineer);
    // The engineer is tied to a building in the middle of an upgrade when that building goes.
    engineer->building = f.runway;
    f.runway->upgrading = true;
    f.runway->upgradeTime = 10;
    auto* fireTruck = static_cast<FireTruck*>(
        Factory::createGameObjectOfGroupIDandType(Truck::GROUP_ID, 1, fixtureCatalogue()));
    fireTruck->active = true;
    fireTruck->emergencyBuilding = f.fireStation;
    f.airport.addGameObject(fireTruck);
    Airplane* wreck = makePlane();
    f.airport.addAirplane(wreck);
    wreck->setCrashed(true);
    f.fireStation->cleanUpPlane(wreck, 90, 90);
    // The tower and the runway point to each other. The runway goes first, so the tower must have
    // dropped its pointer by the time it is removed itself.
    f.tower->servedRunway = f.runway;
    f.runway->tower = f.tower;

    // Unlike removeBuildingWithID, which leaves the building in the airport's ownership, this
    // deletes it. The fixture's pointers to these four must not be used afterwards.
    for (Building* gone : std::vector<Building*>{f.runway, f.terminal, f.fireStation, f.tower}) {
        f.airport.removeBuilding(gone);
    }
    EXPECT_EQ(atGate->currentBuilding, nullptr);
    EXPECT_EQ(atGate->previousBuilding, nullptr);
    EXPECT_EQ(engineer->building, nullptr);
    EXPECT_EQ(fireTruck->emergencyBuilding, nullptr);
    EXPECT_EQ(wreck->emergencyBuilding, nullptr);
    EXPECT_EQ(f.airport.map.getTile(4, 8)->getTileType(), TILE_BARE_GROUND);
    // Every object that referred to them runs its step without touching freed memory.
    f.airport.forEachObject([](GameObject* object) {
        if (dynamic_cast<Building*>(object) == nullptr) {
            object->update(1);
        }
    });
    // With its station gone, the truck switched itself off during the step above.
    EXPECT_FALSE(fireTruck->active) << "nothing left to serve";
}

TEST(AirportTest, PendingBuildingAndCargoLinks) {
    AirportFixture f;
    // A bought building waiting to be placed is deleted by the event-3 listener's call.
    f.airport.pendingBuilding = makeBuilding<Hangar>(1, 2, 2);
    // The pending building was never placed, so removal must also work for one that isn't on the
    // map, and must reset the pointer to it.
    f.airport.removeBuilding(f.airport.pendingBuilding);
    EXPECT_EQ(f.airport.pendingBuilding, nullptr);

    // A collectable that leaves (picked up and taken out) ends its truck's delivery.
    auto* truck = static_cast<DeliveryTruck*>(
        Factory::createGameObjectOfGroupIDandType(Truck::GROUP_ID, 2, fixtureCatalogue()));
    truck->active = true;
    Collectable* cargo = Factory::createCollectable(5, 10);
    cargo->active = true;
    // The link runs from truck to cargo, so when the cargo leaves, the airport has to find the
    // truck that carries it.
    truck->cargo = cargo;
    f.airport.addGameObject(truck);
    f.airport.addGameObject(cargo);
    // Deactivated first, as when it is picked up, so the link must be cleared for inactive cargo
    // too.
    cargo->active = false;
    f.airport.removeGameObject(cargo);
    EXPECT_EQ(truck->cargo, nullptr);
    EXPECT_FALSE(truck->active);
    f.airport.removeGameObject(truck);
}

TEST(AirportTest, DestroyingTheAirportReturnsPooledObjectsUnlinked) {
    // Made outside the block so that both can be inspected once the airport is gone; they belong
    // to the factory's pools.
    Airplane* plane = makePlane();
    auto* fireTruck = static_cast<FireTruck*>(
        Factory::createGameObjectOfGroupIDandType(Truck::GROUP_ID, 1, fixtureCatalogue()));
    {
        // The airport and its buildings are destroyed at the end of this block. A link left in a
        // pooled object would then point to freed memory when the object is handed out again.
        AirportFixture f;
        f.airport.addAirplane(plane);
        ASSERT_TRUE(f.terminal->addPlane(plane));
        fireTruck->active = true;
        fireTruck->emergencyBuilding = f.fireStation;
        f.airport.addGameObject(fireTruck);
    }
    EXPECT_FALSE(plane->active);
    EXPECT_EQ(plane->currentBuilding, nullptr);
    EXPECT_FALSE(fireTruck->active);
    EXPECT_EQ(fireTruck->emergencyBuilding, nullptr);
}

// Each building is kept from upgrading by a different cause: an airplane in the hangar, a repair
// at the power station, a clean-up job at the fire station.
TEST(AirportTest, UpgradeRefusedWhileBusyOrHoldingAnAirplane) {
    AirportFixture f;
    EXPECT_TRUE(f.airport.isUpgradeAllowed(f.terminal));
    Airplane* plane = makePlane();
    f.airport.addAirplane(plane);
    f.hangar->addPlane(plane);
    EXPECT_FALSE(f.airport.isUpgradeAllowed(f.hangar)) << "its gates would be replaced";
    f.powerStation->repairing = true;
    EXPECT_FALSE(f.airport.isUpgradeAllowed(f.powerStation));
    f.fireStation->cleanUpPlane(plane, 1, 1);
    EXPECT_FALSE(f.airport.isUpgradeAllowed(f.fireStation));
}

TEST(AirportTest, RunwayChoiceAndSupport) {
    AirportFixture f;
    Airplane* plane = makePlane();
    // Holds before any tower is assigned, so support doesn't depend on a runway being usable at
    // the moment.
    EXPECT_TRUE(f.airport.isAirplaneSupported(plane));
    EXPECT_EQ(f.airport.getRandCompatibleRunway(plane), nullptr) << "no tower assigned yet";
    // The conditions are met one at a time: a runway qualifies only with a tower that is assigned,
    // powered and in good condition. With one runway on the map, the random choice has a single
    // possible result.
    f.runway->tower = f.tower;
    EXPECT_EQ(f.airport.getRandCompatibleRunway(plane), nullptr) << "tower not powered";
    f.tower->powered = true;
    EXPECT_EQ(f.airport.getRandCompatibleRunway(plane), f.runway);
    f.tower->health = 1;
    EXPECT_EQ(f.airport.getRandCompatibleRunway(plane), nullptr) << "tower in bad condition";

    // Support asks whether a hangar exists, not whether it is working. Only removing the fixture's
    // one hangar ends it.
    f.hangar->active = false;
    EXPECT_TRUE(f.airport.isAirplaneSupported(plane)) << "inactive buildings count";
    f.airport.removeBuilding(f.hangar);
    EXPECT_FALSE(f.airport.isAirplaneSupported(plane));
}

TEST(AirportTest, Lookups) {
    AirportFixture f;
    Airplane* plane = makePlane(64, 128);
    plane->planenum = 444;
    f.airport.addAirplane(plane);
    f.hangar->addPlane(plane);
    // Gives the buildings the numbers that getBuildingWithByNum looks for; the tower, laid out
    // first, gets 1.
    f.airport.numberBuildings();
    EXPECT_EQ(f.airport.getAirplaneByPlaneNum(444), plane);
    EXPECT_EQ(f.airport.getAirplaneByPlaneNum(445), nullptr);
    EXPECT_EQ(f.airport.getBuildingWithByNum(1), f.tower);
    EXPECT_EQ(f.airport.getBuildingWithByNum(0), nullptr) << "0 is no building's number";
    EXPECT_EQ(f.airport.getBuildingWithPlane(plane), f.hangar);

    Collectable* money = Factory::createCollectable(5, 3);
    money->active = true;
    // Lies at height 50 while the searches below use height 0: only x and z count. They must match
    // closely, as x = 65 already misses, and so must the type.
    money->setPos(64, 50, 128);
    f.airport.addGameObject(money);
    EXPECT_EQ(f.airport.getCollectableAtPosWithOfType(Vector3(64, 0, 128), 5), money);
    EXPECT_EQ(f.airport.getCollectableAtPosWithOfType(Vector3(64, 0, 128), 10), nullptr);
    EXPECT_EQ(f.airport.getCollectableAtPosWithOfType(Vector3(65, 0, 128), 5), nullptr);
    // Taken off the list before the airport is destroyed, then deactivated by the test.
    f.airport.removeGameObject(money);
    money->active = false;
}

} // namespace
