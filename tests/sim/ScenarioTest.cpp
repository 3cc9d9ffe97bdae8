// One airplane's whole visit, played through the game session frame by frame as a player would:
// an airport built in code, an airline contracted, the airplane arrives and lands, is dragged
// with the finger from the runway to the terminal, hangar, fuel station, plane park, terminal
// and runway, is served there by the plane orders and departs. The events about it must come in
// the documented order, and the visit must pay what it is worth.
#include "core/EventTypes.h"
#include "model/Airline.h"
#include "model/Collectable.h"
#include "model/ResourceStorage.h"
#include "sim/ATController.h"
#include "sim/AirlineCommands.h"
#include "sim/AirportController.h"
#include "sim/AirportFixture.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "sim/PlaneOrders.h"
#include "sim/SimCatalogue.h"
#include "support/EventRecorder.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr float FRAME = 1.0f / 30; // s

class ScenarioTest : public ::testing::Test {
protected:
    ScenarioTest() {
        srand48(11);
        layOut();
        airport().inventory.setItemWithQuantity(RESOURCE_PASSENGERS, 20);
        airport().inventory.setItemWithQuantity(PlaneOrders::ITEM_INSTANT_PACK, 1);
        session.saveGameOverride = [this] { ++saves; };
    }

    Airport& airport() { return session.getAirport(); }

    // The shared fixture's airport (runway, tower, power station, terminal, hangar, fuel
    // station, plane park, fire station, taxiway and roads) on the session's airport, with
    // storages of fuel and oil for the services.
    void layOut() {
        b = layOutFixtureAirport(airport());
        for (int resource : {RESOURCE_FUEL, RESOURCE_OIL}) {
            auto* storage = placeBuilding(airport(), makeBuilding<ResourceStorage>(11, 1, 1),
                                          20 + resource, 20);
            storage->resourceId = resource;
            storage->capacity = 100;
            storage->amount = 20;
        }
    }

    // One frame of the game: the model's half, then the event queue's delivery.
    void frame() {
        session.update(FRAME);
        for (const Heard& h : events.drain(FRAME)) {
            heard.push_back(h);
        }
    }

    // Plays frames until `done` holds; fails after `seconds` of game time.
    void playUntil(const std::function<bool()>& done, float seconds, const char* what) {
        for (float t = 0; t < seconds; t += FRAME) {
            if (done()) {
                return;
            }
            frame();
        }
        FAIL() << "not within " << seconds << " s: " << what;
    }

    // Drags the airplane with a finger onto the building and plays until it stands there.
    void drag(Airplane* plane, PlaneBuilding* to) {
        AirportController& controller = session.getController();
        const bb::CPoint2D down = Autopilot::fingerOnAirplane(plane->pos);
        controller.onTouchBegin(down.x, down.y);
        ASSERT_EQ(controller.selectedObject, plane);
        const bb::CPoint2D up = Autopilot::fingerOnTile(to->col, to->row);
        controller.onTouchEnd(up.x, up.y);
        ASSERT_EQ(plane->status, PLANE_STATUS_TAXIING);
        ASSERT_EQ(plane->currentBuilding, to);
        playUntil([&] { return plane->status != PLANE_STATUS_TAXIING; }, 120, "taxiing");
    }

    // The plane menu's task button, which must name a service and start it.
    void pressTask(Airplane* plane, const char* title) {
        ASSERT_EQ(PlaneOrders::taskTitle(airport(), plane), title);
        ASSERT_TRUE(PlaneOrders::startTask(airport(), plane, simCatalogue()));
    }

    void waitUntilIdle(Airplane* plane, const char* what) {
        playUntil([&] { return plane->status == PLANE_STATUS_IDLE; }, 300, what);
    }

    EventRecorder events;
    GameSession session{START_CONTINUE, simCatalogue()};
    std::vector<Heard> heard; // every event delivered, in order
    int saves = 0;
    FixtureBuildings b;
};

TEST_F(ScenarioTest, AnAirplanesWholeVisit) {
    Runway* runway = b.runway;
    Terminal* terminal = b.terminal;
    Hangar* hangar = b.hangar;
    FuelStation* fuelStation = b.fuelStation;
    PlanePark* planePark = b.planePark;
    Airline* airline = airport().getAirlineWithId(1);
    ASSERT_NE(airline, nullptr);
    airline->state = Airline::OFFERING;
    ASSERT_TRUE(AirlineCommands::acceptOffer(airport(), *airline, simCatalogue()).isDone());
    ATController& atc = session.getAirTraffic();

    // The first wave's airplane comes after the wave's delay; then the contract ends, so it
    // stays the only one.
    playUntil([&] { return atc.getNextPlane() != nullptr; }, 60, "an arrival");
    Airplane* plane = atc.getNextPlane();
    ASSERT_EQ(atc.approaches.front().runway, runway);
    ASSERT_TRUE(airline->endContract());

    playUntil([&] { return plane->status == PLANE_STATUS_LANDING; }, 60, "the landing order");
    waitUntilIdle(plane, "touch-down");
    EXPECT_EQ(airport().stats.landings, 1);
    ASSERT_LT(plane->health, 100); // this seed's airplane needs its repair
    ASSERT_LT(plane->fuel, plane->fuelCapacity);

    drag(plane, terminal);
    pressTask(plane, "OFFLOAD");
    waitUntilIdle(plane, "offloading");
    EXPECT_TRUE(plane->isOffloaded);

    drag(plane, hangar);
    pressTask(plane, "REPAIR");
    waitUntilIdle(plane, "the repair");
    EXPECT_FLOAT_EQ(plane->health, 100);

    drag(plane, fuelStation);
    pressTask(plane, "REFUEL");
    waitUntilIdle(plane, "refuelling");
    EXPECT_FLOAT_EQ(plane->fuel, plane->fuelCapacity);

    drag(plane, planePark); // a plane park puts it to rest by itself
    playUntil([&] { return plane->status == PLANE_STATUS_RESTING; }, 5, "resting");
    ASSERT_TRUE(PlaneOrders::finishServiceInstantly(airport(), plane)); // boarding now
    frame();
    EXPECT_EQ(plane->status, PLANE_STATUS_IDLE);

    drag(plane, terminal);
    pressTask(plane, "LOAD");
    waitUntilIdle(plane, "boarding");
    EXPECT_FLOAT_EQ(plane->passengers, plane->passengerCapacity);
    EXPECT_FLOAT_EQ(airport().inventory.getQuantityOfType(RESOURCE_PASSENGERS), 20 - 12);

    drag(plane, runway);
    playUntil([&] { return PlaneOrders::taskTitle(airport(), plane) == "TAKE OFF"; }, 300,
              "the departure time");
    playUntil([&] { return plane->departTime <= 0; }, 20, "the departure time");
    ASSERT_TRUE(PlaneOrders::startTask(airport(), plane, simCatalogue()));
    playUntil([&] { return !plane->active; }, 60, "the departure");
    frame();

    // Every event about the airplane, in order of posting.
    std::vector<int> visit;
    for (const Heard& h : heard) {
        if (h.packet == plane) {
            visit.push_back(h.type);
        }
    }
    const int S = EVENT_PLANE_STATUS_CHANGED;
    const int TAXI = EVENT_PLANE_TAXIING, TAXIED = EVENT_TAXI_FINISHED;
    const std::vector<int> expected = {
        S,
        EVENT_PLANE_APPROACHING, // created
        EVENT_PLANE_ARRIVAL_DUE, // due
        EVENT_OBJECT_ADDED,
        S,
        EVENT_PLANE_LANDING, // cleared to land
        S,
        EVENT_PLANE_LANDED, // touch-down
        S,
        TAXI,
        S,
        TAXIED, // to the terminal
        S,
        EVENT_OFFLOAD_STARTED,
        S,
        EVENT_OFFLOAD_FINISHED, //
        S,
        TAXI,
        S,
        TAXIED, // to the hangar
        S,
        EVENT_PLANE_REPAIR_STARTED,
        S,
        EVENT_PLANE_REPAIR_FINISHED,
        S,
        TAXI,
        S,
        TAXIED, // to the fuel station
        S,
        EVENT_REFUEL_STARTED,
        S,
        EVENT_REFUEL_FINISHED,
        S,
        TAXI,
        S,
        TAXIED, // to the plane park
        S,      // resting by itself
        S,
        EVENT_REST_FINISHED,       // the instant pack
        EVENT_PLANE_DEPARTURE_DUE, // boarding time reached
        S,
        TAXI,
        S,
        TAXIED, // to the terminal
        S,
        EVENT_LOAD_STARTED,
        S,
        EVENT_LOAD_FINISHED,
        S,
        TAXI,
        S,
        TAXIED, // to the runway
        S,
        EVENT_TAKEOFF_STARTED, // the take-off order
        S,
        EVENT_PLANE_DEPARTED, // gone
        EVENT_OBJECT_REMOVED, // taken off the airport by the rewards
    };
    EXPECT_EQ(visit, expected);

    // Six rewarded events of 15 XP: the fourth reached 50 and the level, then 30 more.
    EXPECT_EQ(airport().level, 1);
    EXPECT_EQ(airport().currentXp, 30);
    EXPECT_GE(saves, 1); // the level-up was saved
    // 40 money for each, standing where it was earned: twice at the runway and the terminal.
    std::map<const Building*, float> money;
    for (GameObject* object : airport().objects) {
        auto* c = dynamic_cast<Collectable*>(object);
        if (c == nullptr || !c->active || c->type != RESOURCE_MONEY) {
            continue;
        }
        for (const Building* b :
             std::vector<const Building*>{runway, terminal, hangar, fuelStation}) {
            if (c->pos.x == b->pos.x + b->colSpan * 32 && c->pos.z == b->pos.z + b->rowSpan * 32) {
                money[b] += c->quantity;
            }
        }
    }
    EXPECT_EQ(money, (std::map<const Building*, float>{
                         {runway, 80}, {terminal, 80}, {hangar, 40}, {fuelStation, 40}}));
    // An on-time full departure: +0.05 six times, for the airport and the airline.
    EXPECT_NEAR(airport().rep, 0.3f, 1e-5);
    EXPECT_NEAR(airline->rep, 100.3f, 1e-4);
    EXPECT_NEAR(atc.maxRep, 0.3f, 1e-5);
    for (const Stats* s : {&airport().stats, &airline->stats}) {
        EXPECT_EQ(s->landings, 1);
        EXPECT_EQ(s->takeoffs, 1);
        EXPECT_EQ(s->delays + s->crashes + s->diverts, 0);
    }
    EXPECT_TRUE(airport().planes.empty());

    // The player collects the money with a tap.
    const float before = airport().getMoney();
    for (const Building* b : std::vector<const Building*>{runway, terminal, hangar, fuelStation}) {
        const Vector3 centre(b->pos.x + b->colSpan * 32, 0, b->pos.z + b->rowSpan * 32);
        const bb::CPoint2D p = Autopilot::fingerOnBundle(centre);
        session.getController().onTouchBegin(p.x, p.y);
    }
    EXPECT_FLOAT_EQ(airport().getMoney(), before + 240);
}

} // namespace
