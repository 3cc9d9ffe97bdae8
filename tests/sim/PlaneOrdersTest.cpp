// The plane orders: each service's preconditions and refusals, the resources it draws, its start
// events in order; the task button's title; the instant action; the wreck removal.
#include "sim/PlaneOrders.h"

#include "core/EventTypes.h"
#include "model/FireTruck.h"
#include "model/ResourceStorage.h"
#include "sim/AirportFixture.h"
#include "sim/SimCatalogue.h"
#include "support/EventRecorder.h"

#include <gtest/gtest.h>

namespace {

// Holds one idle airplane at (300, 600), added to the airport but standing at no building, with
// every building powered and the runway tied to a working tower. A test usually shapes the
// airplane, calls standAt, gives the order, drains the events and then reads messages(). The
// members are public because the setup functions in the case table reach them through a
// PlaneOrdersTest reference, which protected access would not allow from a derived test.
class PlaneOrdersTest : public ::testing::Test {
public:
    PlaneOrdersTest() {
        for (GameObject* object : fixture.airport.objects) {
            // The object list is typed by the base class, so anything that is not a building
            // yields null here and is skipped. Power has to be on because an unpowered building
            // refuses its task with ntEnufPower before any service is tried.
            if (auto* building = dynamic_cast<Building*>(object)) {
                building->powered = true;
            }
        }
        // Without a powered tower a take-off still starts but posts a warning first, which would
        // add an event to the plain take-off case.
        fixture.runway->tower = fixture.tower;
        fixture.tower->powered = true;
        plane = makePlane(300, 600);
        fixture.airport.addAirplane(plane);
        // Drops whatever the set-up posted, so a test sees only the events of its own steps.
        events.drain();
    }

    // A failed ASSERT returns from this helper only, and the calling test carries on with the
    // airplane at no building.
    void standAt(PlaneBuilding* building) { ASSERT_TRUE(building->addPlane(plane)); }

    // An active storage of the resource holding `amount`, appended to the airport.
    ResourceStorage* storage(int resource, float amount) {
        // The raw pointer is handed to the airport, which owns it from then on; callers keep
        // theirs only to read the amount afterwards. The capacity of 1000 is well above every
        // amount the tests store.
        auto* s = new ResourceStorage(11, 0, 0, 1, 1, 100, 0, -1, 0);
        s->active = true;
        s->resourceId = resource;
        s->capacity = 1000;
        s->amount = amount;
        fixture.airport.addGameObject(s);
        return s;
    }

    // Sets the quantity rather than adding to it. Waiting passengers are an ordinary inventory
    // item, so taking them also posts an inventory event.
    void waiting(float n) { fixture.airport.inventory.setItemWithQuantity(RESOURCE_PASSENGERS, n); }

    // The texts of the event-1 messages of the last drain.
    std::vector<std::string> messages() const {
        // Reads what the recorder kept from the latest drain, so drain() or drainTypes() must run
        // after the order and before this call; otherwise the texts belong to an earlier step.
        std::vector<std::string> texts;
        for (const bb::Event& e : events.heard) {
            if (e.type == EVENT_SHOW_MESSAGE) {
                // Each message must carry the fixture's own airplane. A message about another
                // airplane fails here, so this helper does not suit orders given to a second one.
                EXPECT_EQ(e.packet, plane);
                texts.push_back(e.text);
            }
        }
        return texts;
    }

    // Members are built in declaration order and destroyed in reverse, so the recorder exists
    // before the airport does and outlives it.
    EventRecorder events;
    AirportFixture fixture;
    Airplane* plane = nullptr;
};

// One row of the task table: where to stand and how to change the freshly reset airplane, followed
// by everything expected of startTask.
struct TaskCase {
    const char* name;
    PlaneBuilding* (*where)(AirportFixture&);
    // A plain function pointer accepts only lambdas without captures, which is why the running
    // test is passed in as a parameter.
    void (*setup)(Airplane&, PlaneOrdersTest&);
    bool started;
    int status;              // status afterwards
    // Compared as a whole list, so a missing, extra or swapped event fails the row.
    std::vector<int> events; // posted, in order
    const char* message;     // of event 1, or null
};

// This and the next four functions let the tables name a building by function pointer, and turn
// each concrete building type into the common PlaneBuilding pointer.
PlaneBuilding* terminal(AirportFixture& f) {
    return f.terminal;
}
PlaneBuilding* fuel(AirportFixture& f) {
    return f.fuelStation;
}
PlaneBuilding* hangar(AirportFixture& f) {
    return f.hangar;
}
PlaneBuilding* park(AirportFixture& f) {
    return f.planePark;
}
PlaneBuilding* runway(AirportFixture& f) {
    return f.runway;
}

// Offloaded, empty, serviced and due to board: ready to load.
void readyToLoad(Airplane& p) {
    p.isOffloaded = true;
    p.passengers = 0;
    // A value below zero means boarding is already due. Rows that want the refusal for being early
    // overwrite it after this call.
    p.boardingTime = -1;
}

// Offloaded with 300 of 1000 fuel: it needs 7 stored units.
void shortOfFuel(Airplane& p) {
    // The missing 700 fuel costs 7 stored units, so one unit fills 100.
    p.isOffloaded = true;
    p.fuelCapacity = 1000;
    p.fuel = 300;
}

// Offloaded and damaged in a declared emergency that needs the spare part 9.
void emergencyNeedingPart(Airplane& p) {
    // No oil is asked for here; tests that need both oil and the part set requiredOil themselves.
    p.isOffloaded = true;
    p.health = 50;
    p.emergencyDeclared = true;
    p.requiredSparePart = 9;
}

constexpr int IDLE = PLANE_STATUS_IDLE;
constexpr int SHOW = EVENT_SHOW_MESSAGE;
constexpr int STATUS = EVENT_PLANE_STATUS_CHANGED;
constexpr int STOCK = EVENT_INVENTORY_CHANGED;

TEST_F(PlaneOrdersTest, StartTaskAtEachBuilding) {
    const TaskCase cases[] = {
        {"terminal offloads",
         terminal,
         [](Airplane& p, PlaneOrdersTest&) { p.delayed = true; },
         true,
         PLANE_STATUS_OFFLOADING,
         {STATUS, EVENT_OFFLOAD_STARTED},
         nullptr},
        {"terminal loads",
         terminal,
         [](Airplane& p, PlaneOrdersTest& t) {
             readyToLoad(p);
             // The reset gives the airplane 10 seats, so 12 waiting passengers are enough.
             t.waiting(12);
         },
         true,
         PLANE_STATUS_LOADING,
         {EVENT_PASSENGERS_TAKEN, STOCK, STATUS, EVENT_LOAD_STARTED},
         nullptr},
        {"terminal: too few waiting",
         terminal,
         [](Airplane& p, PlaneOrdersTest& t) {
             readyToLoad(p);
             // One fewer than the 10 seats: a load is all or nothing, and a partly filled flight
             // is refused.
             t.waiting(9);
         },
         false,
         IDLE,
         {SHOW},
         "passengersShortage"},
        {"terminal: not refuelled",
         terminal,
         [](Airplane& p, PlaneOrdersTest& t) {
             readyToLoad(p);
             t.waiting(12);
             // 100 of a 300 tank. Everything else is ready, so the fuel alone causes the refusal.
             p.fuel = 100;
         },
         false,
         IDLE,
         {SHOW},
         "notAlltaskcomplete"},
        {"terminal: not repaired",
         terminal,
         [](Airplane& p, PlaneOrdersTest& t) {
             readyToLoad(p);
             t.waiting(12);
             // One point below full health is enough to hold the airplane back.
             p.health = 99;
         },
         false,
         IDLE,
         {SHOW},
         "notAlltaskcomplete"},
        {"terminal: before boarding time",
         terminal,
         [](Airplane& p, PlaneOrdersTest& t) {
             readyToLoad(p);
             t.waiting(12);
             // Replaces the -1 set by readyToLoad. The task button already offers LOAD at 5, yet
             // the order itself is refused until the time has come.
             p.boardingTime = 5;
         },
         false,
         IDLE,
         {SHOW},
         "b4boardTime"},
        {"terminal: full airplane",
         terminal,
         [](Airplane& p, PlaneOrdersTest&) { p.isOffloaded = true; },
         false,
         IDLE,
         {},
         nullptr},
        {"fuel: not offloaded",
         fuel,
         [](Airplane& p, PlaneOrdersTest&) { p.fuel = 10; },
         false,
         IDLE,
         {SHOW},
         "offloadfirstError"},
        {"fuel: refuels",
         fuel,
         [](Airplane& p, PlaneOrdersTest& t) {
             shortOfFuel(p);
             // Exactly the 7 units needed, which shows that the limit itself is accepted.
             t.storage(RESOURCE_FUEL, 7);
         },
         true,
         PLANE_STATUS_REFUELING,
         {STATUS, EVENT_REFUEL_STARTED},
         nullptr},
        {"fuel: not enough stored",
         fuel,
         [](Airplane& p, PlaneOrdersTest& t) {
             shortOfFuel(p);
             // Two units short of the 7 needed; no partial refuelling is started.
             t.storage(RESOURCE_FUEL, 5);
         },
         false,
         IDLE,
         {SHOW},
         "fuelntenuff"},
        {"fuel: tank full",
         fuel,
         [](Airplane& p, PlaneOrdersTest&) { p.isOffloaded = true; },
         false,
         IDLE,
         {},
         nullptr},
        {"hangar: undamaged",
         hangar,
         [](Airplane& p, PlaneOrdersTest&) { p.isOffloaded = true; },
         false,
         IDLE,
         {SHOW},
         "repairedAlready"},
        {"hangar: not offloaded",
         hangar,
         [](Airplane& p, PlaneOrdersTest&) { p.health = 50; },
         false,
         IDLE,
         {SHOW},
         "offloadfirstError"},
        {"hangar: the emergency's part is missing",
         hangar,
         [](Airplane& p, PlaneOrdersTest& t) {
             emergencyNeedingPart(p);
             // Ample oil, so the refusal can only come from the spare part, although both
             // shortages share one message key.
             t.storage(RESOURCE_OIL, 10);
         },
         false,
         IDLE,
         {SHOW},
         "misinPart"},
        {"hangar: oil short",
         hangar,
         [](Airplane& p, PlaneOrdersTest& t) {
             p.isOffloaded = true;
             p.health = 50;
             p.requiredOil = 2;
             // No emergency is declared, so no part is needed and the single missing unit of oil
             // decides the row.
             t.storage(RESOURCE_OIL, 1);
         },
         false,
         IDLE,
         {SHOW},
         "misinPart"},
        {"hangar: repairs an emergency",
         hangar,
         [](Airplane& p, PlaneOrdersTest& t) {
             emergencyNeedingPart(p);
             p.requiredOil = 2;
             t.storage(RESOURCE_OIL, 5);
             // The part comes out of the airport inventory, which is why an inventory event leads
             // the list. Stock drawn from storages posts none, as the refuelling row shows.
             t.fixture.airport.inventory.setItemWithQuantity(9, 2);
         },
         true,
         PLANE_STATUS_REPAIRING,
         {STOCK, STATUS, EVENT_PLANE_REPAIR_STARTED},
         nullptr},
        {"park: not offloaded",
         park,
         [](Airplane&, PlaneOrdersTest&) {},
         false,
         IDLE,
         {SHOW},
         "offloadfirstError"},
        {"park: rests",
         park,
         [](Airplane& p, PlaneOrdersTest&) { p.isOffloaded = true; },
         true,
         PLANE_STATUS_RESTING,
         {STATUS, EVENT_REST_STARTED},
         nullptr},
        {"runway: not offloaded",
         runway,
         [](Airplane& p, PlaneOrdersTest&) { p.departTime = 0; },
         false,
         IDLE,
         {SHOW},
         "offloadfirstError"},
        {"runway: before departure time",
         runway,
         [](Airplane& p, PlaneOrdersTest&) {
             p.isOffloaded = true;
             // Departure is still 5 away. The button shows TAKE OFF by then, but the order has to
             // wait for zero.
             p.departTime = 5;
         },
         false,
         IDLE,
         {SHOW},
         "b4dpartTime"},
        {"runway: takes off",
         runway,
         [](Airplane& p, PlaneOrdersTest&) {
             p.isOffloaded = true;
             p.departTime = 0;
         },
         true,
         PLANE_STATUS_TAKING_OFF,
         {STATUS, EVENT_TAKEOFF_STARTED},
         nullptr},
        {"runway: tower down warns and takes off",
         runway,
         [](Airplane& p, PlaneOrdersTest& t) {
             p.isOffloaded = true;
             p.departTime = 0;
             // A dead tower is the one problem here that only warns: the row expects both the
             // message and a started take-off.
             t.fixture.tower->powered = false;
         },
         true,
         PLANE_STATUS_TAKING_OFF,
         {SHOW, STATUS, EVENT_TAKEOFF_STARTED},
         "towerDownChk"},
        {"runway: worn out",
         runway,
         [](Airplane&, PlaneOrdersTest& t) { t.fixture.runway->health = 1; },
         false,
         IDLE,
         {SHOW},
         "lowHealthBuilding"},
        {"terminal without power",
         terminal,
         [](Airplane&, PlaneOrdersTest& t) { t.fixture.terminal->powered = false; },
         false,
         IDLE,
         {SHOW},
         "ntEnufPower"},
        {"busy airplane",
         terminal,
         [](Airplane& p, PlaneOrdersTest&) { p.status = PLANE_STATUS_LOADING; },
         false,
         PLANE_STATUS_LOADING,
         {},
         nullptr},
    };
    // All rows share one airplane and one airport, so state is reset before each row and what a
    // row may have spoilt is put back after it. A new row that changes anything else must extend
    // one of the two.
    for (const TaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A clean slate for each case.
        plane->status = IDLE;
        plane->delayed = plane->isOffloaded = plane->emergencyDeclared = false;
        // Full health, a full cabin and a full tank form the neutral state, so a row shows only
        // the condition it is about.
        plane->health = 100;
        plane->passengers = plane->passengerCapacity = 10;
        plane->fuelCapacity = 300;
        plane->fuel = 300;
        // Far enough ahead that neither boarding nor departure is due unless a row says so.
        plane->departTime = plane->boardingTime = 10000;
        plane->requiredOil = 0;
        // The previous row may have left the airplane at any of the five, so it is taken from all
        // of them. At most one holds it, and removePlane has to tolerate the others.
        for (PlaneBuilding* b :
             std::vector<PlaneBuilding*>{fixture.terminal, fixture.fuelStation, fixture.hangar,
                                         fixture.planePark, fixture.runway}) {
            b->removePlane(plane);
        }
        // The set-up runs before the airplane arrives, so the building receives it in its final
        // state. The drain that follows discards events from both steps.
        c.setup(*plane, *this);
        standAt(c.where(fixture));
        events.drain();

        // Building checks come before those of the service: the worn-out runway row leaves the
        // airplane not offloaded, yet expects lowHealthBuilding and not offloadfirstError.
        EXPECT_EQ(PlaneOrders::startTask(fixture.airport, plane, simCatalogue()), c.started);

        // This also refreshes what messages() reads below, so it must stay ahead of that check.
        EXPECT_EQ(events.drainTypes(), c.events);
        EXPECT_EQ(plane->status, c.status);
        EXPECT_EQ(messages(),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        // Restore what the cases spoil and drop their storages.
        fixture.tower->powered = fixture.terminal->powered = true;
        fixture.runway->health = 100;
        // Walks a copy, because removing an object changes the airport's own list and would
        // invalidate the iteration.
        for (GameObject* object : std::vector<GameObject*>(fixture.airport.objects)) {
            if (auto* s = dynamic_cast<ResourceStorage*>(object)) {
                fixture.airport.removeGameObject(s); // the airport still owns it
            }
        }
        // Left in stock, a spare part or waiting passengers would let a later shortage row
        // succeed.
        fixture.airport.inventory.setItemWithQuantity(9, 0);
        fixture.airport.inventory.setItemWithQuantity(RESOURCE_PASSENGERS, 0);
        events.drain();
    }
}

TEST_F(PlaneOrdersTest, FuelIsDrawnFromTheStoragesInListOrder) {
    ResourceStorage* first = storage(RESOURCE_FUEL, 4);
    ResourceStorage* second = storage(RESOURCE_FUEL, 10);
    ResourceStorage* untouched = storage(RESOURCE_FUEL, 10);
    // Needs 7 units: the first storage gives all of its 4, the second the remaining 3 and keeps 7,
    // and the third is never reached.
    shortOfFuel(*plane);
    standAt(fixture.fuelStation);

    ASSERT_TRUE(PlaneOrders::startFuelingPlane(fixture.airport, plane));

    EXPECT_FLOAT_EQ(first->amount, 0);
    EXPECT_FLOAT_EQ(second->amount, 7);
    EXPECT_FLOAT_EQ(untouched->amount, 10);
}

TEST_F(PlaneOrdersTest, RepairTakesTheOilAndOneSparePart) {
    ResourceStorage* oil = storage(RESOURCE_OIL, 5);
    fixture.airport.inventory.setItemWithQuantity(9, 2);
    emergencyNeedingPart(*plane);
    // The oil drops from 5 to 3 by this amount, while a repair uses a single spare part however
    // many are in stock.
    plane->requiredOil = 2;
    standAt(fixture.hangar);

    ASSERT_TRUE(PlaneOrders::startRepairingPlane(fixture.airport, plane, simCatalogue()));

    EXPECT_FLOAT_EQ(oil->amount, 3);
    EXPECT_FLOAT_EQ(fixture.airport.inventory.getQuantityOfType(9), 1);
}

TEST_F(PlaneOrdersTest, LoadingTakesAPlaneLoadAndCutsTheRestToTheTerminals) {
    fixture.airport.inventory.setItemWithQuantity(RESOURCE_PASSENGERS, 150); // terminals hold 100
    readyToLoad(*plane);
    standAt(fixture.terminal);

    ASSERT_TRUE(PlaneOrders::startLoading(fixture.airport, plane));

    // The load is taken first and the remainder is then cut to 100. With 10 seats, for example,
    // 150 becomes 140 and then 100; cutting first would leave 90.
    EXPECT_FLOAT_EQ(fixture.airport.inventory.getQuantityOfType(RESOURCE_PASSENGERS), 100);
}

TEST_F(PlaneOrdersTest, TakeOffHeadsAlongMinusX) {
    plane->isOffloaded = true;
    plane->departTime = 0;
    // A speed of length 5, so the zero checked below proves that the order stops the airplane.
    plane->velocity = Vector3(3, 0, 4);
    standAt(fixture.runway);

    ASSERT_TRUE(PlaneOrders::startTakeOff(fixture.airport, plane));

    // The target lies one 64-unit cell towards smaller x from where the airplane stands, with z
    // unchanged.
    EXPECT_FLOAT_EQ(plane->target.x, 300 - 64);
    EXPECT_FLOAT_EQ(plane->target.z, 600);
    EXPECT_FLOAT_EQ(plane->velocity.len(), 0);
}

// The set-up takes only the airplane, since these rows depend on its state and on the building it
// stands at.
struct TitleCase {
    const char* name;
    PlaneBuilding* (*where)(AirportFixture&);
    void (*setup)(Airplane&);
    const char* title;
};

TEST_F(PlaneOrdersTest, TheTaskButtonNamesTheServiceOnOffer) {
    const TitleCase cases[] = {
        {"fuel below capacity", fuel, [](Airplane& p) { p.fuel = 10; }, "REFUEL"},
        {"tank full", fuel, [](Airplane&) {}, ""},
        {"damaged", hangar, [](Airplane& p) { p.health = 50; }, "REPAIR"},
        {"undamaged", hangar, [](Airplane&) {}, ""},
        {"passengers aboard", terminal, [](Airplane&) {}, "OFFLOAD"},
        {"offloaded, boarding soon", terminal,
         [](Airplane& p) {
             p.isOffloaded = true;
             p.passengers = 0;
             // LOAD is offered with 5 still to go, ahead of the moment when startTask would accept
             // it.
             p.boardingTime = 5;
         },
         "LOAD"},
        {"offloaded, boarding later", terminal,
         [](Airplane& p) {
             p.isOffloaded = true;
             p.passengers = 0;
             p.boardingTime = 20;
         },
         ""},
        {"departure soon", runway,
         [](Airplane& p) {
             p.isOffloaded = true;
             p.departTime = 5;
         },
         "TAKE OFF"},
        {"not offloaded on the runway", runway, [](Airplane& p) { p.departTime = 5; }, ""},
        {"plane park", park, [](Airplane& p) { p.isOffloaded = true; }, ""},
        {"busy", fuel,
         [](Airplane& p) {
             p.fuel = 10;
             // The low fuel would earn REFUEL by itself, so this row turns on the status alone;
             // the crashed row below works the same way.
             p.status = PLANE_STATUS_REFUELING;
         },
         ""},
        {"crashed", fuel,
         [](Airplane& p) {
             p.fuel = 10;
             p.crashed = true;
         },
         ""},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new airplane for each row, so no reset is needed between them.
        Airplane* p = makePlane();
        fixture.airport.addAirplane(p);
        c.setup(*p);
        ASSERT_TRUE(c.where(fixture)->addPlane(p));
        EXPECT_EQ(PlaneOrders::taskTitle(fixture.airport, p), c.title);
        fixture.airport.removePlane(p);
    }
    EXPECT_EQ(PlaneOrders::taskTitle(fixture.airport, plane), ""); // at no building
}

struct InstantCase {
    int status;
    int finished; // event posted by the finished service; 0 when refused
};

TEST_F(PlaneOrdersTest, TheInstantActionFinishesTheRunningServiceForOnePack) {
    const InstantCase cases[] = {
        {PLANE_STATUS_OFFLOADING, EVENT_OFFLOAD_FINISHED},
        {PLANE_STATUS_REPAIRING, EVENT_PLANE_REPAIR_FINISHED},
        {PLANE_STATUS_RESTING, EVENT_REST_FINISHED},
        {PLANE_STATUS_LOADING, EVENT_LOAD_FINISHED},
        {PLANE_STATUS_REFUELING, EVENT_REFUEL_FINISHED},
        {PLANE_STATUS_TAXIING, 0},
        {PLANE_STATUS_IDLE, 0},
    };
    for (const InstantCase& c : cases) {
        SCOPED_TRACE(c.status);
        // Refilled to 2 for each row, so a finished service leaves 1 and a refusal leaves 2. The
        // checks below read item 14 by number, which also pins the value of the constant.
        fixture.airport.inventory.setItemWithQuantity(PlaneOrders::ITEM_INSTANT_PACK, 2);
        plane->status = c.status;
        // Loading starts from an empty cabin; the other rows have 10 aboard.
        plane->passengers = c.status == PLANE_STATUS_LOADING ? 0 : 10;
        plane->health = 40;
        plane->fuel = 10;
        plane->boardingTime = 300;
        plane->departTime = 500;
        events.drain();

        EXPECT_EQ(PlaneOrders::finishServiceInstantly(fixture.airport, plane), c.finished != 0);

        // Kept in a variable because draining consumes the events and the list is needed in two
        // places.
        const std::vector<int> posted = events.drainTypes();
        if (c.finished == 0) {
            EXPECT_EQ(plane->status, c.status);
            EXPECT_TRUE(posted.empty());
            EXPECT_FLOAT_EQ(fixture.airport.inventory.getQuantityOfType(14), 2);
            continue;
        }
        EXPECT_EQ(plane->status, IDLE);
        // Finishing can post other events as well, so only the presence of this one is checked,
        // not its position.
        EXPECT_NE(std::find(posted.begin(), posted.end(), c.finished), posted.end());
        EXPECT_FLOAT_EQ(fixture.airport.inventory.getQuantityOfType(14), 1);
        if (c.status == PLANE_STATUS_RESTING) {
            // Ending the rest skips the 300 left until boarding and moves both times by it:
            // boarding goes from 300 to 0, departure from 500 to 200.
            EXPECT_FLOAT_EQ(plane->boardingTime, 0);
            EXPECT_FLOAT_EQ(plane->departTime, 200);
        }
    }

    // With no pack left, even a running service is refused and keeps its status.
    fixture.airport.inventory.setItemWithQuantity(PlaneOrders::ITEM_INSTANT_PACK, 0);
    plane->status = PLANE_STATUS_REFUELING;
    EXPECT_FALSE(PlaneOrders::finishServiceInstantly(fixture.airport, plane));
    EXPECT_EQ(plane->status, PLANE_STATUS_REFUELING);
}

TEST_F(PlaneOrdersTest, TheInstantActionLetsTheCrewFinishAHeldWreck) {
    fixture.airport.inventory.setItemWithQuantity(PlaneOrders::ITEM_INSTANT_PACK, 1);
    plane->crashed = true;
    // Being crashed is not enough: the fire station must already have the wreck in its queue.
    EXPECT_FALSE(PlaneOrders::finishServiceInstantly(fixture.airport, plane)); // not held

    fixture.fireStation->cleanUpPlane(plane, 90, 90);
    ASSERT_TRUE(PlaneOrders::finishServiceInstantly(fixture.airport, plane));
    // The wreck keeps its queue entry with the time pushed below zero, so the order does not
    // remove it itself but leaves that to the building.
    EXPECT_FLOAT_EQ(fixture.fireStation->getDetailsOfPlane(plane)->timeLeft, -100);
    EXPECT_FLOAT_EQ(fixture.airport.inventory.getQuantityOfType(14), 0);
}

// --- Wreck removal ---------------------------------------------------------------------------

class WreckRemovalTest : public PlaneOrdersTest {
protected:
    WreckRemovalTest() {
        plane->crashed = true;
        // A truck is sent only if a road is within reach, so the default position must have one.
        // The test for the missing road moves the wreck away.
        plane->setPos(13 * 64, 0, 12 * 64); // beside the road of column 13
    }

    // Counts active trucks only; an inactive one still in the object list is not on a job.
    int fireTrucks() const {
        int count = 0;
        for (GameObject* object : fixture.airport.objects) {
            auto* truck = dynamic_cast<FireTruck*>(object);
            count += truck != nullptr && truck->active ? 1 : 0;
        }
        return count;
    }
};

TEST_F(WreckRemovalTest, TheCrewIsSentByRoadOrTheWreckWaitsItsTurn) {
    const int time = PlaneOrders::getRemovalTime(plane, simCatalogue());
    EXPECT_EQ(time, 90);

    ASSERT_TRUE(PlaneOrders::cleanUpPlaneNormal(fixture.airport, plane, fixture.fireStation, time,
                                                simCatalogue()));
    events.drain();
    EXPECT_EQ(messages(), std::vector<std::string>{"cleanUp"});
    EXPECT_EQ(fireTrucks(), 1);
    ASSERT_TRUE(fixture.fireStation->isInQuee(plane));
    // Still the full time, as nothing has advanced the simulation since the order.
    EXPECT_FLOAT_EQ(fixture.fireStation->getDetailsOfPlane(plane)->timeLeft, 90);

    // Asked again: it is already being removed, so no second truck.
    EXPECT_FALSE(PlaneOrders::cleanUpPlaneNormal(fixture.airport, plane, fixture.fireStation, time,
                                                 simCatalogue()));
    events.drain();
    EXPECT_EQ(messages(), std::vector<std::string>{"planeBeingRemoved"});

    // A second wreck joins the busy building's queue without a truck of its own.
    Airplane* second = makePlane(30 * 64, 1 * 64); // far from any road
    second->crashed = true;
    fixture.airport.addAirplane(second);
    // The same spot is refused with noRoadsToEmerg when the building is idle, so success here
    // shows that joining a busy building's queue does not need a road.
    ASSERT_TRUE(PlaneOrders::cleanUpPlaneNormal(fixture.airport, second, fixture.fireStation, time,
                                                simCatalogue()));
    // messages() is not called for this order, since it expects every message to carry the first
    // wreck.
    events.drain();
    EXPECT_EQ(fireTrucks(), 1);
    EXPECT_TRUE(fixture.fireStation->isInQuee(second));
}

TEST_F(WreckRemovalTest, WithoutARoadOrABuildingNothingIsQueued) {
    plane->setPos(30 * 64, 0, 1 * 64); // no road or taxiway within reach
    EXPECT_FALSE(PlaneOrders::cleanUpPlaneNormal(fixture.airport, plane, fixture.fireStation, 90,
                                                 simCatalogue()));
    events.drain();
    EXPECT_EQ(messages(), std::vector<std::string>{"noRoadsToEmerg"});
    EXPECT_FALSE(fixture.fireStation->isInQuee(plane));
    EXPECT_EQ(fireTrucks(), 0);

    // A null building is valid input and gets its own message. The wreck is still out of reach of
    // a road, so the building is checked before the road.
    EXPECT_FALSE(
        PlaneOrders::cleanUpPlaneNormal(fixture.airport, plane, nullptr, 90, simCatalogue()));
    events.drain();
    EXPECT_EQ(messages(), std::vector<std::string>{"dragToFireStation"});
}

TEST_F(WreckRemovalTest, InstantRemovalCostsThreeTimesTheHealthPacksInGold) {
    // The removal needs 4 health packs, and three times 4 gives 12 gold.
    EXPECT_EQ(PlaneOrders::getInstantRemovalCost(plane, simCatalogue()), 12);
    // Queued first, so the last check can show that an instant removal also clears the queue
    // entry.
    fixture.fireStation->cleanUpPlane(plane, 90, 90);
    // One gold short: the refusal must leave the gold, the airplane and its active flag as they
    // were.
    fixture.airport.setGold(11);
    EXPECT_FALSE(PlaneOrders::removeCrashedPlaneInstantly(fixture.airport, plane, simCatalogue()));
    EXPECT_TRUE(plane->active);
    EXPECT_EQ(fixture.airport.getGold(), 11);
    events.drain();
    EXPECT_EQ(messages(), std::vector<std::string>{"ntenufgold"});

    // Exactly the price is enough and leaves nothing over.
    fixture.airport.setGold(12);
    ASSERT_TRUE(PlaneOrders::removeCrashedPlaneInstantly(fixture.airport, plane, simCatalogue()));
    EXPECT_FALSE(plane->active);
    EXPECT_EQ(fixture.airport.getGold(), 0);
    // This was the airport's only airplane, so an empty list means it has left at once.
    EXPECT_TRUE(fixture.airport.planes.empty());
    EXPECT_FALSE(fixture.fireStation->isInQuee(plane)); // a reused airplane is not cleared later
}

} // namespace
