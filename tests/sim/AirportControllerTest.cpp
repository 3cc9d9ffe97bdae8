// The simulation step and the touches: the level table, the five-star event, towers, the
// running power total, removal of objects that left, collisions at their limits, the rating,
// touches in every airport state and dragging airplanes between buildings.
#include "sim/AirportController.h"

#include "core/EventTypes.h"
#include "model/Collectable.h"
#include "model/DeliveryTruck.h"
#include "model/OrdinaryTruck.h"
#include "model/ProducingBuildings.h"
#include "model/Train.h"
#include "sim/AirportFixture.h"
#include "sim/Autopilot.h"
#include "support/EventRecorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An active truck of that type from the pool.
Truck* takeTruck(int type) {
    // The factory returns the base type. The cast is unchecked and holds because the group asked
    // for is the truck group.
    auto* truck = static_cast<Truck*>(
        Factory::createGameObjectOfGroupIDandType(Truck::GROUP_ID, type, fixtureCatalogue()));
    truck->active = true;
    return truck;
}

// The airport is declared before the controller that points to it, so it outlives the controller.
// The recorder comes first and therefore also hears what the fixture does while it is built.
struct ControllerTest : ::testing::Test {
    EventRecorder events;
    AirportFixture f;
    AirportController controller{&f.airport, fixtureCatalogue()};

    // An airplane landed and idle on the runway.
    Airplane* planeOnRunway() {
        Airplane* plane = makePlane();
        f.airport.addAirplane(plane);
        // Joining the runway gives the airplane a gate, and the position is read from that gate
        // afterwards. In the other order there would be no gate to ask for.
        f.runway->addPlane(plane);
        const Vector3 end = f.runway->getGatePosForPlane(plane);
        plane->setPos(end.x, end.y, end.z);
        return plane;
    }

    // The controller takes touches as screen coordinates. Beginning a touch selects or acts at
    // once, while ending it drops a dragged airplane, so many tests need just the first half.
    void tapBegin(bb::CPoint2D p) { controller.onTouchBegin(p.x, p.y); }
    void tapEnd(bb::CPoint2D p) { controller.onTouchEnd(p.x, p.y); }
};

// --- Level, five stars, towers, power ----------------------------------------------------------

TEST_F(ControllerTest, LevelTable) {
    // XP needed for levels 1 to 17 in turn.
    const std::vector<int> needed = {50,  50,  150, 197, 232, 261, 285, 307, 326,
                                     344, 361, 376, 391, 405, 418, 431, 443};
    for (size_t i = 0; i < needed.size(); ++i) {
        // An ASSERT, because each round builds on the level reached in the one before. A wrong
        // threshold would make the later rounds meaningless.
        ASSERT_EQ(f.airport.xpRequired, needed[i]) << "for level " << i + 1;
        // One short must not be enough. For level 3, 149 XP leaves level 2 and the 150th raises
        // it. A step of zero seconds makes the check without letting time pass.
        f.airport.currentXp = needed[i] - 1;
        controller.onUpdate(0);
        EXPECT_EQ(f.airport.level, static_cast<int>(i)) << "one XP short";
        f.airport.addXp(1);
        // Adding XP posts events of its own, and these are dropped so that the list below holds
        // what the step posted.
        events.drain();
        controller.onUpdate(0);
        ASSERT_EQ(f.airport.level, static_cast<int>(i) + 1);
        EXPECT_EQ(f.airport.currentXp, 0);
        EXPECT_EQ(events.drainTypes(), (std::vector<int>{EVENT_LEVEL_UP, EVENT_XP_CHANGED}));
    }
}

TEST_F(ControllerTest, AtMostOneLevelPerStep) {
    f.airport.currentXp = 10000;
    controller.onUpdate(0);
    EXPECT_EQ(f.airport.level, 1);
    // The surplus is lost: 10000 XP against a need of 50 leaves 0, not 9950, so a large reward
    // cannot raise several levels in later steps.
    EXPECT_EQ(f.airport.currentXp, 0);
}

TEST_F(ControllerTest, FiveStarEventOnce) {
    f.airport.rating = 5;
    controller.onUpdate(0);
    // The second step still sees a rating of 5. The flag on the airport is what keeps the event
    // from being posted again.
    controller.onUpdate(0);
    const std::vector<Heard> heard = events.drain();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Heard{EVENT_FIVE_STAR_RATING, nullptr, 0}), 1);
    EXPECT_TRUE(f.airport.fiveStarReached);
}

TEST_F(ControllerTest, StepRunsOnlyInNormalPlay) {
    f.airport.state = AIRPORT_STATE_ROAD;
    // Twice the 50 XP needed for level 1, so in normal play this step would raise the level. The
    // tower without power shows that the power pass is held back too.
    f.airport.currentXp = 100;
    controller.onUpdate(1);
    EXPECT_EQ(f.airport.level, 0);
    EXPECT_FALSE(f.tower->powered);
}

TEST_F(ControllerTest, TowersServeRunwaysByKind) {
    struct Case {
        const char* name;
        std::vector<int> towerTypes;  // in list order, after the fixture's type-1 tower
        std::vector<int> runwayNeeds; // tower kind of each runway, in list order
        std::vector<int> served;      // index of the tower serving each runway (-1: none;
                                      // 0 is the fixture's tower)
    };
    const std::vector<Case> cases = {
        {"exact kind", {2}, {2}, {1}},
        {"exact kind first even when a greater one comes earlier", {3, 2}, {2}, {2}},
        {"else the last greater one", {3, 4}, {2}, {2}},
        {"none smaller", {}, {2}, {-1}},
        {"a tower serves one runway", {}, {1, 1}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AirportFixture g;
        AirportController ctl(&g.airport, fixtureCatalogue());
        // The fixture's runway goes first, so the list holds the runways of the case and the
        // indices match.
        g.airport.removeBuilding(g.runway);
        std::vector<Tower*> towers{g.tower};
        for (size_t i = 0; i < c.towerTypes.size(); ++i) {
            // One column further for each tower, so that they do not overlap.
            towers.push_back(
                g.place(makeBuilding<Tower>(c.towerTypes[i], 1, 1), 8 + static_cast<int>(i), 2));
        }
        std::vector<Runway*> runways;
        for (size_t i = 0; i < c.runwayNeeds.size(); ++i) {
            // Runways are one tile high here and stand two rows apart. The tower kind is set by
            // hand afterwards, as the case needs another one than the building brings.
            runways.push_back(
                g.place(makeBuilding<Runway>(1, 4, 1), 3, 14 + 2 * static_cast<int>(i)));
            runways.back()->towerType = c.runwayNeeds[i];
        }
        // Called directly, without a step. Needs are met in runway order: with two runways of kind
        // 1 and one tower, the first gets it and the second gets none. With towers 3 and 4 for a
        // need of 2, the later one, 4, is taken.
        ctl.updateRunwayWithTowers();
        for (size_t i = 0; i < runways.size(); ++i) {
            Tower* expected = c.served[i] < 0 ? nullptr : towers[static_cast<size_t>(c.served[i])];
            EXPECT_EQ(runways[i]->tower, expected) << "runway " << i;
            if (expected != nullptr) {
                // The link must hold from both ends, or the tower would name a runway that does
                // not use it.
                EXPECT_EQ(expected->servedRunway, runways[i]);
            }
        }
    }
}

TEST_F(ControllerTest, PowerIsARunningTotalInListOrder) {
    // The results fit a need of one unit for each building: 7.5 covers all seven. The half keeps
    // the limit away from an exact match.
    f.powerStation->powerSupply = 7.5f; // tower, runway, terminal, hangar, fuel, park, fire
    controller.onUpdate(0);
    std::vector<bool> powered;
    for (Building* b : std::vector<Building*>{f.tower, f.runway, f.terminal, f.hangar,
                                              f.fuelStation, f.planePark, f.fireStation}) {
        powered.push_back(b->powered);
    }
    EXPECT_EQ(powered, (std::vector<bool>{true, true, true, true, true, true, true}));
    // The same buildings again with less supply. The first three fit into 3.5 and the fourth does
    // not, so what is powered depends on the order of the list.
    f.powerStation->powerSupply = 3.5f;
    controller.onUpdate(0);
    EXPECT_TRUE(f.terminal->powered);
    EXPECT_FALSE(f.hangar->powered) << "the supply ran out before it";
    EXPECT_FALSE(f.fireStation->powered);
}

TEST_F(ControllerTest, PowerStationsRefuelFromTheInventory) {
    f.powerStation->needsFuel = true;
    f.powerStation->fuelType = 7;
    f.powerStation->fuelLeft = 0.5f;
    f.airport.inventory.addItem(7, 1);
    controller.onUpdate(0);
    // One item adds 100 to what is left instead of replacing it: 0.5 + 100 = 100.5. The item is
    // used up, so the second step below finds nothing to add.
    EXPECT_FLOAT_EQ(f.powerStation->fuelLeft, 100.5f);
    EXPECT_EQ(f.airport.inventory.getQuantityOfType(7), 0);
    f.powerStation->fuelLeft = 0;
    controller.onUpdate(0);
    EXPECT_EQ(f.powerStation->fuelLeft, 0) << "nothing left to burn";
}

TEST_F(ControllerTest, ObjectsThatLeftAreTakenOutWithoutSkippingOthers) {
    Airplane* gone = makePlane();
    Airplane* stays = makePlane();
    Collectable* picked = Factory::createCollectable(5, 1);
    picked->active = true; // taken, so the pool hands out another one next
    Collectable* waiting = Factory::createCollectable(5, 1);
    waiting->active = true;
    // The order matters: the two objects that leave stand next to each other, with the two that
    // stay behind them. Removing during the walk without care would skip a neighbour.
    for (GameObject* o : std::vector<GameObject*>{gone, picked, waiting, stays}) {
        f.airport.addGameObject(o);
    }
    f.airport.planes = {gone, stays};
    gone->active = false;
    picked->active = false; // two in a row leave
    events.drain();
    const float age = stays->age; // a pooled airplane keeps the age of its earlier lives
    controller.onUpdate(1);
    EXPECT_EQ(f.airport.planes, (std::vector<Airplane*>{stays}));
    EXPECT_EQ(std::find(f.airport.objects.begin(), f.airport.objects.end(), picked),
              f.airport.objects.end());
    // One visit in a step of 1 s adds exactly 1. Skipped, the age would not change, and visited
    // twice it would grow by 2.
    EXPECT_EQ(stays->age, age + 1) << "visited once";
    EXPECT_NE(std::find(f.airport.objects.begin(), f.airport.objects.end(), waiting),
              f.airport.objects.end());
    const std::vector<Heard> heard = events.drain();
    // Each object that left is reported once, even though the airplane was held in two lists.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Heard{EVENT_OBJECT_REMOVED, gone, 0}), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Heard{EVENT_OBJECT_REMOVED, picked, 0}), 1);
    // Given back to the pool and taken off the airport by hand, since no further step runs to do
    // it.
    waiting->active = false;
    f.airport.removeGameObject(waiting);
}

// --- Collisions and trucks ----------------------------------------------------------------------

TEST_F(ControllerTest, CollisionLimits) {
    struct Case {
        const char* name;
        float apart;  // world units along x
        float height; // of the second airplane
        int statusA, statusB;
        float shieldB;
        bool crash;
    };
    // The rows stand on both sides of each limit: 43.9 and 44 along x, 22 and 23 in height.
    // Everything else in such a pair is the same, so a changed limit fails one row of the two.
    const std::vector<Case> cases = {
        {"40 apart, both taxiing", 40, 0, PLANE_STATUS_TAXIING, PLANE_STATUS_TAXIING, 0, true},
        {"43.9 apart", 43.9f, 0, PLANE_STATUS_TAXIING, PLANE_STATUS_TAXIING, 0, true},
        {"44 apart", 44, 0, PLANE_STATUS_TAXIING, PLANE_STATUS_TAXIING, 0, false},
        {"22 height difference", 10, 22, PLANE_STATUS_TAXIING, PLANE_STATUS_LANDING, 0, true},
        {"23 height difference", 10, 23, PLANE_STATUS_TAXIING, PLANE_STATUS_LANDING, 0, false},
        {"a shield running", 10, 0, PLANE_STATUS_TAXIING, PLANE_STATUS_TAXIING, 5, false},
        {"landing meets taking off", 10, 0, PLANE_STATUS_LANDING, PLANE_STATUS_TAKING_OFF, 0, true},
        {"one stands idle off the runway", 10, 0, PLANE_STATUS_IDLE, PLANE_STATUS_TAXIING, 0,
         false},
        {"both idle off the runway", 10, 0, PLANE_STATUS_IDLE, PLANE_STATUS_IDLE, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A recorder for each row, so events cannot carry over from the row before.
        EventRecorder heard;
        Airplane* a = makePlane(300, 300);
        Airplane* b = makePlane(300 + c.apart, 300);
        b->setPos(b->pos.x, c.height, b->pos.z);
        a->status = c.statusA;
        b->status = c.statusB;
        b->shieldTimeleft = c.shieldB;
        f.airport.addAirplane(a);
        f.airport.addAirplane(b);
        // The second airplane gets a place in the terminal, so the row can show that a crash frees
        // it.
        f.terminal->addPlane(b);
        // A waypoint gives the crash something to clear. With an empty path the check below would
        // prove nothing.
        a->queueWaypoint(Vector3(1, 0, 1));
        heard.drain();
        // Run alone rather than through a step, so nothing moves between setting the distance and
        // testing it.
        controller.collisionTest();
        EXPECT_EQ(a->crashed, c.crash);
        EXPECT_EQ(b->crashed, c.crash);
        if (c.crash) {
            // Both airplanes are reported, in the order in which they were added.
            EXPECT_EQ(heard.drain(), (std::vector<Heard>{{EVENT_PLANE_CRASHED, a, 0},
                                                         {EVENT_PLANE_CRASHED, b, 0}}));
            EXPECT_TRUE(a->path.empty());
            EXPECT_FALSE(f.terminal->hasPlane()) << "the terminal let the wreck go";
        }
        // The same airport serves all rows, so a pair left behind could collide with the next one
        // at the same spot.
        f.airport.removePlane(a);
        f.airport.removePlane(b);
    }
}

TEST_F(ControllerTest, AnAirplaneOnTheRunwayIsHitByOneLanding) {
    Airplane* waiting = planeOnRunway();
    // The gap of 30 is well inside the limit of 44. The waiting airplane is idle, which protects
    // it elsewhere but not on a runway.
    Airplane* landing = makePlane(waiting->pos.x + 30, waiting->pos.z);
    landing->status = PLANE_STATUS_LANDING;
    f.airport.addAirplane(landing);
    controller.collisionTest();
    EXPECT_TRUE(waiting->crashed);
    EXPECT_TRUE(landing->crashed);
    // The wreck gives up its gate, so the runway is not blocked by it.
    EXPECT_FALSE(f.runway->hasPlane());
}

TEST_F(ControllerTest, WrecksArePushedApart) {
    Airplane* older = makePlane(300, 300);
    Airplane* newer = makePlane(310, 300);
    for (Airplane* p : {older, newer}) {
        f.airport.addAirplane(p);
        // Both are wrecks before the collision pass runs, so it has to move them without treating
        // the contact as a new crash.
        p->setCrashed(true);
    }
    older->crashTime = 10;
    newer->crashTime = 2;
    newer->heading = Vector3(1, 0, 0);
    events.drain();
    controller.collisionTest();
    EXPECT_EQ(newer->pos, Vector3(308, 0, 300));
    EXPECT_EQ(older->pos, Vector3(302, 0, 300));
    EXPECT_TRUE(events.drain().empty()) << "no second crash";
}

TEST_F(ControllerTest, TrafficNearATaxiingAirplaneLeaves) {
    Airplane* plane = makePlane(300, 300);
    plane->status = PLANE_STATUS_TAXIING;
    plane->queueWaypoint(Vector3(20, 0, 20)); // still on its way after the step's update
    f.airport.addAirplane(plane);
    // Each taken active at once, or the pool would hand the same free truck out again.
    Truck* traffic = takeTruck(11);
    Truck* delivery = takeTruck(2);
    Truck* farTraffic = takeTruck(11);
    // Distances from the airplane at (300, 300): the first truck is 100 away and must leave, the
    // delivery truck is also 100 away but is not traffic, and the last is 120 away, out of reach.
    traffic->setPos(400, 0, 300);
    delivery->setPos(300, 0, 400);
    farTraffic->setPos(300, 0, 420);
    for (Truck* t : {traffic, delivery, farTraffic}) {
        // A waypoint keeps each truck busy and lets the test see that the one sent away loses its
        // path.
        t->queueWaypoint(Vector3(9, 0, 9));
        f.airport.addGameObject(t);
    }
    controller.onUpdate(0);
    EXPECT_FALSE(traffic->active);
    EXPECT_TRUE(traffic->path.empty());
    EXPECT_TRUE(delivery->active) << "only traffic makes way";
    EXPECT_TRUE(farTraffic->active) << "120 units away";
    // The two trucks stand at z 400 and 420, so each records the other as near.
    EXPECT_EQ(delivery->nearTruck, farTraffic) << "20 units apart";
    EXPECT_EQ(farTraffic->nearTruck, delivery);
    // The first step only made the truck inactive. It leaves the object list in the next one.
    controller.onUpdate(0);
    EXPECT_EQ(std::find(f.airport.objects.begin(), f.airport.objects.end(), traffic),
              f.airport.objects.end());
    // From 20 to 32 units apart: the collision pass must clear the old link as well as set new
    // ones, or a truck would go on reacting to one that has moved away.
    farTraffic->setPos(300, 0, 432);
    controller.collisionTest();
    EXPECT_EQ(delivery->nearTruck, nullptr) << "32 units apart";
    // Given back to the pool for the tests that follow.
    for (Truck* t : {delivery, farTraffic}) {
        t->active = false;
    }
}

// --- Rating and events ------------------------------------------------------------------------

TEST_F(ControllerTest, RatingStars) {
    struct Case {
        int runway, terminal, fuel, hangar;
        float rep;
        float stars;
    };
    // Neighbouring rows change little at a time. Raising the terminal from 3 to 4 takes the rating
    // from 4 to 5, and lowering rep from 95 to 89.9 takes it back to 4.
    const std::vector<Case> cases = {
        {3, 3, 3, 3, 95, 4}, {3, 4, 3, 3, 95, 5}, {3, 4, 3, 3, 89.9f, 4},
        {2, 4, 2, 2, 90, 2}, {1, 1, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The types are written straight into the fixture's buildings, so no upgrade has to run.
        f.runway->type = c.runway;
        f.terminal->type = c.terminal;
        f.fuelStation->type = c.fuel;
        f.hangar->type = c.hangar;
        f.airport.rep = c.rep;
        EXPECT_EQ(controller.calculateRating(), c.stars) << c.runway << c.terminal << c.rep;
    }
    f.runway->type = f.fuelStation->type = f.hangar->type = 3;
    f.terminal->type = 4;
    f.airport.rep = 95;
    // These values gave 5 stars above. With the terminal under upgrade the result drops to 4.
    f.terminal->upgrading = true;
    EXPECT_EQ(controller.calculateRating(), 4) << "a building being upgraded counts as absent";
    // The call above only returns a number. This event makes the controller store it on the
    // airport, and the terminal still counts as absent because its flag is still set.
    controller.onEvent({EVENT_UPGRADE_FINISHED, "", f.terminal});
    EXPECT_EQ(f.airport.rating, 4);
}

TEST_F(ControllerTest, IncomeAndPassengersBecomeCollectables) {
    auto* shop = f.place(makeBuilding<CommercialBuilding>(1, 2, 2), 20, 20);
    // The fraction shows where rounding happens: 40 + 40 = 80, while adding first would give 81.4
    // and then 81.
    shop->earnings = 40.7f;
    controller.onEvent({EVENT_INCOME_READY, "", shop});
    controller.onEvent({EVENT_INCOME_READY, "", shop});
    auto* money = dynamic_cast<Collectable*>(f.airport.objects.back());
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->type, RESOURCE_MONEY);
    EXPECT_EQ(money->quantity, 80) << "two drops merged, each cut to whole money";
    // The centre of a building of two by two tiles, with tiles of 64 units: 20 * 64 + 64 = 1344 on
    // both axes, lifted to 50.
    EXPECT_EQ(money->pos, Vector3(20 * 64 + 64, 50, 20 * 64 + 64));

    auto* station = f.place(makeBuilding<PassengerBuilding>(12, 2, 2), 24, 20);
    station->earnings = 6;
    events.drain();
    controller.onEvent({EVENT_PASSENGERS_READY, "", station});
    const std::vector<Heard> heard = events.drain();
    // The vehicle is added before the passengers, and the two casts below rely on that order.
    ASSERT_EQ(typesOf(heard), (std::vector<int>{EVENT_OBJECT_ADDED, EVENT_OBJECT_ADDED}));
    auto* bus = dynamic_cast<Bus*>(heard[0].packet);
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->expiryTime, 30);
    EXPECT_EQ(bus->pos, station->pos);
    auto* passengers = dynamic_cast<Collectable*>(heard[1].packet);
    ASSERT_NE(passengers, nullptr);
    EXPECT_EQ(passengers->quantity, 6);
    // The pool would otherwise count these objects as still in use in later tests.
    bus->active = passengers->active = money->active = false;
}

TEST_F(ControllerTest, PassengerBuildingsSendABusOrATrain) {
    struct Case {
        int type;
        int vehicle; // truck type, 0 for none
    };
    // Each station is placed three rows below the last, so that buildings two tiles high do not
    // overlap.
    int row = 13;
    // Type 12 sends truck type 4, type 22 sends truck type 5, and type 5 sends nothing but still
    // gives passengers.
    for (const Case& c : std::vector<Case>{{12, 4}, {22, 5}, {5, 0}}) {
        SCOPED_TRACE(c.type);
        auto* station = f.place(makeBuilding<PassengerBuilding>(c.type, 2, 2), 3, row);
        row += 3;
        station->earnings = 6;
        events.drain();
        controller.onEvent({EVENT_PASSENGERS_READY, "", station});
        const std::vector<Heard> heard = events.drain();
        ASSERT_EQ(heard.size(), c.vehicle ? 2u : 1u);
        // The passengers come last with or without a vehicle, so taking the back works for all
        // three rows.
        auto* passengers = dynamic_cast<Collectable*>(heard.back().packet);
        ASSERT_NE(passengers, nullptr);
        passengers->active = false;
        if (!c.vehicle) {
            continue;
        }
        auto* vehicle = dynamic_cast<DeliveryTruck*>(heard[0].packet);
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->type, c.vehicle);
        EXPECT_EQ(vehicle->expiryTime, 30);
        // A train needs more than the other vehicles: it starts 960 units along x from the
        // station, which is 15 tiles of 64, and is set moving towards it.
        if (auto* train = dynamic_cast<Train*>(vehicle)) {
            EXPECT_TRUE(train->move);
            EXPECT_EQ(train->target, station->pos);
            EXPECT_EQ(train->pos.x, station->pos.x + 960);
        }
        vehicle->active = false;
    }
}

TEST_F(ControllerTest, LeavingAnEditStateRebuildsRoadLinks) {
    auto* shop = f.place(makeBuilding<CommercialBuilding>(1, 2, 2, {0, 2}), 20, 25);
    // A new building is not linked when it is placed. The check makes sure that the link seen
    // afterwards comes from the event.
    ASSERT_FALSE(shop->roadConnected);
    controller.onEvent({EVENT_AIRPORT_STATE_CHANGED, "", nullptr});
    EXPECT_TRUE(shop->roadConnected);
}

// --- Touches ------------------------------------------------------------------------------------

TEST_F(ControllerTest, TouchToTileRoundTrips) {
    // The helper turns a tile into a touch and the controller turns it back. The three tiles lie
    // far apart, so an error in scale or offset on either axis shows.
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{1, 1}, {13, 20}, {30, 27}}) {
        const bb::CPoint2D p = Autopilot::fingerOnTile(col, row);
        const ColRow t = AirportController::touchToTile(p.x, p.y);
        EXPECT_EQ(t.col, col);
        EXPECT_EQ(t.row, row);
    }
}

TEST_F(ControllerTest, EditToolsChangeTilesAndRecordThem) {
    struct Case {
        const char* name;
        int state;
        int before; // type of tile (20, 20) before the tap
        int after;
        // Number of map events from one tap. Putting a taxiway on a road takes two, because the
        // tile changes twice.
        int mapEvents;
    };
    const std::vector<Case> cases = {
        {"road on bare ground", AIRPORT_STATE_ROAD, TILE_BARE_GROUND, TILE_ROAD, 1},
        {"road removed", AIRPORT_STATE_ROAD, TILE_ROAD, TILE_BARE_GROUND, 1},
        {"no road on grass", AIRPORT_STATE_ROAD, 750, 750, 0},
        {"no road on untouchable", AIRPORT_STATE_ROAD, TILE_UNTOUCHABLE, TILE_UNTOUCHABLE, 0},
        {"taxiway on bare ground", AIRPORT_STATE_TAXIWAY, TILE_BARE_GROUND, TILE_TAXIWAY, 1},
        {"taxiway replaces a road", AIRPORT_STATE_TAXIWAY, TILE_ROAD, TILE_TAXIWAY, 2},
        {"taxiway removed", AIRPORT_STATE_TAXIWAY, TILE_TAXIWAY, TILE_BARE_GROUND, 1},
        {"grass cleared", AIRPORT_STATE_GRASS, 750, TILE_BARE_GROUND, 1},
        {"bare ground stays", AIRPORT_STATE_GRASS, TILE_BARE_GROUND, TILE_BARE_GROUND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Records from the row before are dropped, as the size is checked against 1 below.
        f.airport.editableTiles.clear();
        f.airport.map.setTileOfColAndRowWitType(20, 20, c.before);
        f.airport.state = c.state;
        events.drain();
        tapBegin(Autopilot::fingerOnTile(20, 20));
        EXPECT_EQ(f.airport.map.getTile(20, 20)->getTileType(), c.after);
        const std::vector<Heard> heard = events.drain();
        // Builds a list of that many equal events, which is empty for 0, so a refused tap must
        // post nothing at all.
        EXPECT_EQ(heard, std::vector<Heard>(static_cast<size_t>(c.mapEvents),
                                            Heard{EVENT_MAP_CHANGED, nullptr, 0}));
        if (c.mapEvents > 0) {
            // There is one record even when the map changed twice, and it holds the type from
            // before the tap. That is what undoing the edit needs.
            ASSERT_EQ(f.airport.editableTiles.size(), 1u);
            EXPECT_EQ(f.airport.editableTiles[0].value, c.before);
        }
    }
}

TEST_F(ControllerTest, GrassToolUndoesItsClearingAndToolsSpareTheRim) {
    f.airport.state = AIRPORT_STATE_GRASS;
    // The first tap clears the tile and the second must bring back 777 itself, not some other
    // grass type, so the tool has to use the recorded value.
    f.airport.map.setTileOfColAndRowWitType(20, 20, 777);
    tapBegin(Autopilot::fingerOnTile(20, 20));
    tapBegin(Autopilot::fingerOnTile(20, 20));
    EXPECT_EQ(f.airport.map.getTile(20, 20)->getTileType(), 777);

    f.airport.state = AIRPORT_STATE_ROAD;
    // One tile on the last column, one on row 28 and one on row 0. The edit tools must leave the
    // rim as it is.
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{31, 5}, {5, 28}, {5, 0}}) {
        const int before = f.airport.map.getTile(col, row)->getTileType();
        tapBegin(Autopilot::fingerOnTile(col, row));
        EXPECT_EQ(f.airport.map.getTile(col, row)->getTileType(), before) << col << "," << row;
    }
}

TEST_F(ControllerTest, PlacingMovesThePendingBuilding) {
    f.airport.state = AIRPORT_STATE_PLACING;
    f.airport.pendingBuilding = makeBuilding<CommercialBuilding>(1, 2, 2);
    // In this state a touch sets the position of the waiting building instead of selecting what
    // lies under the finger.
    tapBegin(Autopilot::fingerOnTile(17, 19));
    EXPECT_EQ(f.airport.pendingBuilding->col, 17);
    EXPECT_EQ(f.airport.pendingBuilding->row, 19);
}

TEST_F(ControllerTest, TapsInPlay) {
    // A collectable: its contents, gone, event 91, nothing selected.
    Collectable* money = Factory::createCollectable(RESOURCE_MONEY, 25);
    // Active before it is added, since the step takes inactive objects out and the pool may hand
    // them out again.
    money->active = true;
    money->setPos(600, 50, 900);
    f.airport.addGameObject(money);
    events.drain();
    tapBegin(Autopilot::fingerOnBundle(money->pos));
    EXPECT_FALSE(money->active);
    EXPECT_EQ(f.airport.getMoney(), 25);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_COLLECTABLE_TAKEN, money, 0}}));
    EXPECT_EQ(controller.selectedObject, nullptr);

    // A bundle on a building's centre is collected, not the building under it selected.
    controller.addCollectableToAirport(
        RESOURCE_MONEY, Vector3(f.terminal->pos.x + 96, 0, f.terminal->pos.z + 96), 15);
    auto* bundle = dynamic_cast<Collectable*>(f.airport.objects.back());
    ASSERT_NE(bundle, nullptr);
    const ColRow under = AirportController::touchToTile(Autopilot::fingerOnBundle(bundle->pos).x,
                                                        Autopilot::fingerOnBundle(bundle->pos).y);
    // Checked first, because the next tap proves that the bundle wins over the building only if
    // the finger really is on both.
    ASSERT_EQ(under.col, 16) << "the touch falls on the terminal's footprint";
    ASSERT_EQ(under.row, 9);
    tapBegin(Autopilot::fingerOnBundle(bundle->pos));
    EXPECT_FALSE(bundle->active);
    // The sections of this test share one airport: 25 from the first bundle plus 15 from this one.
    EXPECT_EQ(f.airport.getMoney(), 40);
    EXPECT_EQ(controller.selectedObject, nullptr);

    // A taxiing airplane: held, then released.
    Airplane* taxiing = makePlane(900, 1400);
    taxiing->status = PLANE_STATUS_TAXIING;
    f.airport.addAirplane(taxiing);
    events.drain();
    // Two taps on the same airplane act as a switch: the first holds it, the second lets it go.
    // Neither selects it.
    tapBegin(Autopilot::fingerOnAirplane(taxiing->pos));
    tapBegin(Autopilot::fingerOnAirplane(taxiing->pos));
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_PLANE_HELD, taxiing, 0},
                                                  {EVENT_PLANE_RELEASED, taxiing, 0}}));
    EXPECT_FALSE(taxiing->taxinPaused);
    EXPECT_EQ(controller.selectedObject, nullptr);

    // A crashed airplane nobody clears yet is selected, with a hint.
    taxiing->setCrashed(true);
    events.drain();
    // The same airplane as before, now a wreck, so a tap selects it for dragging instead of
    // holding it.
    tapBegin(Autopilot::fingerOnAirplane(taxiing->pos));
    EXPECT_EQ(controller.selectedObject, taxiing);
    events.drain();
    EXPECT_EQ(events.messages(), (std::vector<std::string>{"dragToFireStation"}));

    // A hangar selects the airplane inside it.
    Airplane* inside = makePlane();
    f.airport.addAirplane(inside);
    f.hangar->addPlane(inside);
    // The tile belongs to the hangar, yet the airplane inside is selected, so it can be dragged
    // out again. The terminal tapped next is empty and is selected itself.
    tapBegin(Autopilot::fingerOnTile(19, 8));
    EXPECT_EQ(controller.selectedObject, inside);
    tapBegin(Autopilot::fingerOnTile(f.terminal->col, f.terminal->row));
    EXPECT_EQ(controller.selectedObject, f.terminal);

    // A road tile with nothing on it.
    tapBegin(Autopilot::fingerOnTile(AirportFixture::ROAD_COLUMN, 20));
    EXPECT_EQ(controller.selectedObject, nullptr);
    EXPECT_EQ(controller.selectedTile, f.airport.map.getTile(AirportFixture::ROAD_COLUMN, 20));
}

TEST_F(ControllerTest, DraggingAnAirplaneFromTheRunwayToTheTerminal) {
    Airplane* plane = planeOnRunway();
    tapBegin(Autopilot::fingerOnAirplane(plane->pos));
    ASSERT_EQ(controller.selectedObject, plane);
    events.drain();
    // The touch ends on a tile of the terminal, and that alone starts the taxiing. The selection
    // is gone as soon as the finger lifts.
    tapEnd(Autopilot::fingerOnTile(15, 8));
    EXPECT_EQ(controller.selectedObject, nullptr);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_PLANE_STATUS_CHANGED, plane, 0},
                                                  {EVENT_PLANE_TAXIING, plane, 0}}));
    EXPECT_EQ(plane->status, PLANE_STATUS_TAXIING);
    // The airplane belongs to the terminal from the moment of the drop, before it has moved. Its
    // place there is taken and the runway is free at once.
    EXPECT_EQ(plane->currentBuilding, f.terminal);
    EXPECT_EQ(plane->previousBuilding, f.runway);
    EXPECT_FALSE(f.runway->hasPlane());
    // Placed at the runway's exit (11, 10); the route ends at the terminal's entrance (15, 10).
    EXPECT_EQ(plane->pos, Vector3(11 * 64, 0, 10 * 64));
    // Checked first because reading the front of an empty path is undefined.
    ASSERT_FALSE(plane->path.empty());
    // The path is stored backwards, with the end of the route at the front.
    EXPECT_EQ(plane->path.front(), Vector3(15, 0, 10)) << "the last waypoint";
    EXPECT_EQ(plane->finalPos, f.terminal->getGatePosForPlane(plane));

    // It taxis there and stands idle at the gate.
    for (int i = 0; i < 400 && plane->status == PLANE_STATUS_TAXIING; ++i) {
        controller.onUpdate(0.05f);
    }
    EXPECT_EQ(plane->status, PLANE_STATUS_IDLE);
    EXPECT_EQ(plane->pos, plane->finalPos);
}

TEST_F(ControllerTest, DragRefusals) {
    struct Case {
        const char* name;
        // Spoils one thing on an otherwise possible move from the fuel station to the terminal, so
        // the message belongs to that one fault.
        std::function<void(AirportFixture&, Airplane&)> setUp;
        const char* message; // nullptr: silently ignored
    };
    const std::vector<Case> cases = {
        {"invalid", [](AirportFixture&, Airplane& p) { p.minTerminal = 5; }, "buildinNtValid"},
        {"low health", [](AirportFixture& g, Airplane&) { g.terminal->health = 1; },
         "lowHealthBuilding"},
        {"upgrading", [](AirportFixture& g, Airplane&) { g.terminal->upgrading = true; },
         "buildingBeingUograded"},
        {"repairing", [](AirportFixture& g, Airplane&) { g.terminal->repairing = true; },
         "buildingBeingRepaired"},
        {"full",
         [](AirportFixture& g, Airplane&) {
             // With all gates taken the terminal is full. These airplanes come from the pool and
             // are released at the end of the row.
             for (Gate& gate : g.terminal->gates) {
                 gate.occupant = makePlane();
             }
         },
         "buildingFull"},
        {"busy", [](AirportFixture&, Airplane& p) { p.status = PLANE_STATUS_OFFLOADING; },
         "planebusy"},
        {"no taxiway",
         [](AirportFixture& g, Airplane&) {
             // One missing taxiway tile breaks the route between the two buildings.
             g.airport.map.setTileOfColAndRowWitType(18, 10, TILE_BARE_GROUND);
         },
         "noRoads"},
        {"taxiing", [](AirportFixture&, Airplane& p) { p.status = PLANE_STATUS_TAXIING; }, nullptr},
        {"a move the tutorial does not teach yet",
         [](AirportFixture& g, Airplane&) { g.airport.tutorialOn = true; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventRecorder heard;
        // A new airport for each row, since the set-up leaves buildings spoilt and tiles changed.
        AirportFixture g;
        AirportController ctl(&g.airport, fixtureCatalogue());
        Airplane* plane = makePlane();
        g.airport.addAirplane(plane);
        g.fuelStation->addPlane(plane);
        c.setUp(g, *plane);
        // Position and status are read after the set-up, because some rows change the airplane
        // there.
        const Vector3 before = plane->pos;
        const int status = plane->status;
        heard.drain();
        EXPECT_FALSE(ctl.planeDraggedToBuiilding(plane, g.fuelStation, g.terminal));
        heard.drain();
        EXPECT_EQ(heard.messages(),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        // A refusal must come before the airplane leaves its gate. If the move began first, the
        // airplane would belong to neither building.
        EXPECT_EQ(plane->currentBuilding, g.fuelStation) << "nothing changed";
        EXPECT_EQ(plane->status, status);
        EXPECT_EQ(plane->pos, before);
        for (Gate& gate : g.terminal->gates) {
            if (gate.occupant != nullptr) {
                gate.occupant->active = false;
                gate.occupant = nullptr;
            }
        }
    }
}

TEST_F(ControllerTest, TutorialMoves) {
    f.airport.tutorialOn = true;
    Airplane* plane = planeOnRunway();
    // The refused move comes first and must leave the airplane on the runway, or the allowed move
    // after it would fail.
    EXPECT_FALSE(controller.planeDraggedToBuiilding(plane, f.runway, f.hangar));
    EXPECT_TRUE(controller.planeDraggedToBuiilding(plane, f.runway, f.terminal));
}

TEST_F(ControllerTest, DropsOfWrecksAndOnOtherBuildings) {
    struct Case {
        const char* name;
        bool crashed;
        bool queued;
        std::vector<std::string> messages;
        bool dropEvent;
    };
    const std::vector<Case> cases = {
        {"wreck on the fire station", true, false, {}, true},
        {"wreck already queued", true, true, {"planeBeingRemoved"}, false},
        {"sound airplane on the fire station", false, false, {"onlyCrashedRallowed"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventRecorder heard;
        AirportFixture g;
        AirportController ctl(&g.airport, fixtureCatalogue());
        Airplane* plane = makePlane(500, 1000);
        g.airport.addAirplane(plane);
        if (c.crashed) {
            plane->setCrashed(true);
        }
        if (c.queued) {
            // Puts the wreck in the fire station's queue before it is dragged, so the drop asks
            // for the same clearing twice.
            g.fireStation->cleanUpPlane(plane, 10, 10);
        }
        bb::CPoint2D at = Autopilot::fingerOnAirplane(plane->pos);
        ctl.onTouchBegin(at.x, at.y);
        ASSERT_EQ(ctl.selectedObject, plane);
        // Touching a wreck can already post a hint, so it is dropped here and the row sees the
        // messages of the drop alone.
        heard.drain();
        at = Autopilot::fingerOnTile(6, 24);
        ctl.onTouchEnd(at.x, at.y);
        const std::vector<Heard> got = heard.drain();
        EXPECT_EQ(heard.messages(), c.messages);
        // The event carries the wreck as its packet and the fire station's ID as its value, so the
        // listener knows which station was meant.
        const Heard drop{EVENT_CRASHED_PLANE_DROPPED, plane, g.fireStation->getID()};
        EXPECT_EQ(std::count(got.begin(), got.end(), drop), c.dropEvent ? 1 : 0);
        plane->active = false;
    }

    // A wreck dropped on a plane building gets both hints.
    Airplane* wreck = makePlane(500, 1000);
    f.airport.addAirplane(wreck);
    wreck->setCrashed(true);
    tapBegin(Autopilot::fingerOnAirplane(wreck->pos));
    // Removes the hint posted when the wreck was selected. The same hint in the list below
    // therefore comes from the drop on the terminal.
    events.drain();
    tapEnd(Autopilot::fingerOnTile(15, 8));
    events.drain();
    EXPECT_EQ(events.messages(),
              (std::vector<std::string>{"dragToFireStation", "planeCrashedDrg"}));
}

} // namespace
