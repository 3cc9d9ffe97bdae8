// Plane buildings: gates and their occupants, catalogue gates, validity per airplane type, gate
// positions and routes, upgrades (set), and the per-frame services of terminals, fuel stations,
// hangars and plane parks.
#include "core/EventTypes.h"
#include "model/Airplane.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/PlanePark.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "support/EventRecorder.h"
#include "support/SavedObject.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Building kinds at tile (4, 6), 3 x 2 tiles, health 100, drawing 5 power, no wear.
template <typename Kind>
std::unique_ptr<Kind> make(int type = 2) {
    // In world units the corner of this building is (4 * 64, 6 * 64) = (256, 384), which the gate
    // position checks below rely on. The type is a parameter because validity and upgrades depend
    // on it.
    return std::make_unique<Kind>(type, 4, 6, 3, 2, 100, 5, -1, 0);
}

// Keeps the stored order, so comparing the result checks the count, the numbering and the order of
// the gates at once.
std::vector<int> gateNumbers(const PlaneBuilding& building) {
    std::vector<int> numbers;
    for (const Gate& gate : building.gates) {
        numbers.push_back(gate.number);
    }
    return numbers;
}

// Numbering restarts at 1 for the catalogue gates, so on a runway a gate number does not identify
// a gate; the index does. Index 9 is the first catalogue gate, and it faces the opposite way to
// the runway's own first gate.
TEST(PlaneBuildingTest, RunwayHasNineOwnGatesBeforeTheCatalogueOnes) {
    auto runway = make<Runway>();
    runway->addGates("10,20|30,-40", 2);
    EXPECT_EQ(gateNumbers(*runway), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}));
    EXPECT_EQ(runway->gates[0].heading, Vector3(-1, 0, 0));
    EXPECT_EQ(runway->gates[8].offsetX, 0);
    EXPECT_EQ(runway->gates[9].heading, Vector3(1, 0, 0));
    EXPECT_EQ(runway->gates[10].offsetX, 30);
    EXPECT_EQ(runway->gates[10].offsetZ, -40);
}

// The count alone decides how many gates are made, and the text only fills in their offsets. "5,6"
// with count 3 gives one gate at (5, 6) and two at (0, 0); a count of 0 or less gives none.
TEST(PlaneBuildingTest, CatalogueGatesReadMissingNumbersAsZero) {
    struct Case {
        const char* text;
        int count;
        std::vector<std::pair<float, float>> offsets; // x, z per gate
    };
    const Case cases[] = {
        {"5,6|7,8", 2, {{5, 6}, {7, 8}}},
        {"5,6|7,8|9,9", 2, {{5, 6}, {7, 8}}}, // pieces beyond the count are ignored
        {"5,6", 3, {{5, 6}, {0, 0}, {0, 0}}}, // fewer pieces than announced
        {"7|8,", 2, {{7, 0}, {8, 0}}},        // no comma, nothing after it
        {"", 1, {{0, 0}}},
        {"5,6", 0, {}},
        {"5,6", -4, {}},
        {"x,y", 1, {{0, 0}}},
    };
    for (const Case& c : cases) {
        auto terminal = make<Terminal>();
        terminal->addGates(c.text, c.count);
        // An assertion that stops the test, because the loop below indexes the gates by the number
        // of expected offsets.
        ASSERT_EQ(terminal->gates.size(), c.offsets.size()) << c.text << " " << c.count;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            EXPECT_EQ(terminal->gates[i].offsetX, c.offsets[i].first) << c.text;
            EXPECT_EQ(terminal->gates[i].offsetY, 0) << c.text;
            EXPECT_EQ(terminal->gates[i].offsetZ, c.offsets[i].second) << c.text;
            EXPECT_EQ(terminal->gates[i].number, static_cast<int>(i) + 1) << c.text;
            EXPECT_EQ(terminal->gates[i].occupant, nullptr);
        }
    }
    // A huge count is cut to MAX_CONFIGURED_GATES, so a bad catalogue entry cannot make the
    // building allocate billions of gates.
    auto huge = make<Terminal>();
    huge->addGates("1,1", 2000000000);
    EXPECT_EQ(huge->gates.size(), static_cast<size_t>(PlaneBuilding::MAX_CONFIGURED_GATES));
}

// Every kind compares its type with the airplane's minimum for that same kind, and equality is
// enough. With minFuelStation 4, a fuel station of type 4 is valid and one of type 3 is not. The
// case pairs sit right at that border.
TEST(PlaneBuildingTest, ValidWhenTheBuildingTypeReachesTheAirplanesMinimum) {
    Airplane plane;
    plane.minRunway = 2;
    plane.minTerminal = 3;
    plane.minHangar = 1;
    plane.minFuelStation = 4;
    plane.minParking = 2;
    struct Case {
        std::unique_ptr<PlaneBuilding> building;
        bool valid;
    };
    Case cases[] = {
        {make<Runway>(2), true},      {make<Runway>(1), false},      {make<Terminal>(3), true},
        {make<Terminal>(2), false},   {make<Hangar>(1), true},       {make<Hangar>(0), false},
        {make<FuelStation>(4), true}, {make<FuelStation>(3), false}, {make<PlanePark>(2), true},
        {make<PlanePark>(1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.building->valid(&plane), c.valid)
            << c.building->typeId << " type " << c.building->type;
        // Without an airplane the answer is false, also for buildings that were valid above.
        EXPECT_FALSE(c.building->valid(nullptr));
    }
}

TEST(PlaneBuildingTest, AirplanesTakeTheLowestFreeGate) {
    // Declared before the buildings and so destroyed after them. A building that goes clears the
    // references in its airplanes, which therefore have to be alive at that moment.
    Airplane a, b, c, d;
    auto terminal = make<Terminal>();
    auto runway = make<Runway>();
    terminal->addGates("0,0|64,0|128,0", 3);
    // The airplane stands at the runway first so that the later move to the terminal has a
    // previous building to record.
    ASSERT_TRUE(runway->addPlane(&a));

    EXPECT_TRUE(terminal->addPlane(&a));
    EXPECT_TRUE(terminal->addPlane(&b));
    EXPECT_TRUE(terminal->addPlane(&c));
    EXPECT_FALSE(terminal->hasFreeGate());
    // A refused airplane is left untouched: its current building stays null.
    EXPECT_FALSE(terminal->addPlane(&d));
    EXPECT_EQ(d.currentBuilding, nullptr);

    EXPECT_EQ(a.currentBuilding, terminal.get());
    EXPECT_EQ(a.previousBuilding, runway.get());

    // Leaving frees the middle gate, index 1. The next airplane takes that gate, with number 2,
    // since it is the lowest free one.
    terminal->removePlane(&b);
    terminal->removePlane(&d); // not at a gate: nothing happens
    EXPECT_TRUE(terminal->addPlane(&d));
    EXPECT_EQ(terminal->gates[1].occupant, &d);
    EXPECT_EQ(terminal->getGateOfPlane(&d)->number, 2);
    EXPECT_EQ(terminal->getGateOfPlane(&b), nullptr);
}

TEST(PlaneBuildingTest, ASavedAirplaneGoesBackToItsGate) {
    Airplane plane;
    auto runway = make<Runway>();
    auto terminal = make<Terminal>();
    terminal->addGates("0,0|64,0|128,0", 3);
    runway->addPlane(&plane);
    // The argument is a zero-based index, not a gate number: with three gates, 3 is out of range
    // and 2 means gate number 3. A refused call changes neither the current nor the previous
    // building of the airplane.
    EXPECT_FALSE(terminal->setPlaneAtGate(3, &plane));
    EXPECT_FALSE(terminal->setPlaneAtGate(-1, &plane));
    EXPECT_FALSE(terminal->setPlaneAtGate(0, nullptr));
    EXPECT_EQ(plane.currentBuilding, runway.get());
    EXPECT_TRUE(terminal->setPlaneAtGate(2, &plane));
    EXPECT_EQ(terminal->getGateOfPlane(&plane)->number, 3);
    EXPECT_EQ(plane.currentBuilding, terminal.get());
    EXPECT_EQ(plane.previousBuilding, runway.get());
}

TEST(PlaneBuildingTest, OccupiedBuildingsAreBusyAndInGoodConditionWhateverTheirHealth) {
    Airplane plane;
    auto terminal = make<Terminal>();
    auto runway = make<Runway>();
    terminal->addGates("0,0", 1);
    // Health 1 is not good condition for an empty building of either kind, and both are busy while
    // occupied or under repair. The casts give the two list elements one common type.
    for (PlaneBuilding* building :
         {static_cast<PlaneBuilding*>(terminal.get()), static_cast<PlaneBuilding*>(runway.get())}) {
        building->setHealth(1);
        EXPECT_FALSE(building->isInGoodCondition());
        EXPECT_FALSE(building->isBusy());
        building->addPlane(&plane);
        EXPECT_TRUE(building->isBusy());
        building->removePlane(&plane);
        building->repairing = true;
        EXPECT_TRUE(building->isBusy());
        building->repairing = false;
    }
    // The airplane is added to both buildings without being removed from the first. The terminal
    // still counts as occupied afterwards, so addPlane does not clear the gate in the old
    // building; the caller has to call removePlane.
    terminal->addPlane(&plane);
    runway->addPlane(&plane);
    EXPECT_TRUE(terminal->isInGoodCondition());
    EXPECT_FALSE(runway->isInGoodCondition()); // a runway goes by its health alone
}

TEST(PlaneBuildingTest, GatePositionsExitTileAndRouteToParking) {
    Airplane plane, stranger;
    auto terminal = make<Terminal>();
    terminal->addGates("10,20|30,40", 2);
    terminal->exit = {2, -1};
    // Added first, so this airplane gets gate 1 with offset (10, 20), and the other one gets gate
    // 2 with offset (30, 40). Each position is the building's corner plus the offset of the gate.
    terminal->addPlane(&stranger);
    terminal->addPlane(&plane);
    EXPECT_EQ(terminal->getGatePosForPlane(&plane), Vector3(256 + 30, 0, 384 + 40));
    EXPECT_EQ(terminal->getGatePosForPlane(&stranger), Vector3(256 + 10, 0, 384 + 20));
    Airplane elsewhere;
    // An airplane that has no gate here gets the building's own position instead of an error.
    EXPECT_EQ(terminal->getGatePosForPlane(&elsewhere), terminal->pos);
    // Like the entrance, the exit is an offset from the building's tile: (4 + 2, 6 - 1) = (6, 5).
    EXPECT_EQ(terminal->getExitTile().col, 6);
    EXPECT_EQ(terminal->getExitTile().row, 5);
    // A leftover point shows that the general version empties the route and adds nothing.
    terminal->route.push_back(Vector3(1, 0, 1));
    terminal->createRouteToParking();
    EXPECT_TRUE(terminal->route.empty());

    // The runway's taxiing start is its far end, for any airplane.
    auto runway = make<Runway>();
    // The airplane is not looked at, so null is allowed here. The x value uses the last column, 4
    // + 3 - 1 = 6, and the z value row 7, both times 64.
    EXPECT_EQ(runway->getGatePosForPlane(nullptr), Vector3((4 + 3 - 1) * 64, 0, (6 + 1) * 64));
    // Called twice to show that the route is rebuilt and not extended. The single point holds tile
    // numbers, column 6 and row 6, not world units.
    runway->createRouteToParking();
    runway->createRouteToParking();
    EXPECT_EQ(runway->route, (std::vector<Vector3>{Vector3(6, 0, 6)}));
}

TEST(PlaneBuildingTest, UpgradeTakesTheGatesOfThePrototypeButAHangarKeepsItsOwn) {
    EventRecorder events;
    Airplane plane;
    auto terminal = make<Terminal>(1);
    terminal->addGates("1,1", 1);
    // The old gate is occupied when the upgrade comes. The gate list is replaced as a whole, so
    // this airplane is no longer an occupant afterwards either.
    terminal->addPlane(&plane);
    auto next = make<Terminal>(2);
    next->addGates("5,5|6,6", 2);
    next->entrance = {1, 2};
    next->exit = {3, 4};
    next->offloadRate = 7;
    next->passengerCapacity = 300;
    next->addPlane(&plane); // the prototype's occupants are not copied
    terminal->set(next.get());
    EXPECT_EQ(terminal->type, 2);
    EXPECT_EQ(gateNumbers(*terminal), (std::vector<int>{1, 2}));
    EXPECT_EQ(terminal->gates[1].offsetX, 6);
    EXPECT_EQ(terminal->gates[0].occupant, nullptr);
    EXPECT_EQ(terminal->entrance.row, 2);
    EXPECT_EQ(terminal->exit.col, 3);
    EXPECT_EQ(terminal->offloadRate, 7);
    EXPECT_EQ(terminal->passengerCapacity, 300);

    // The airport names its runways when one is added or removed; the next level's prototype
    // has no name, and an upgraded runway keeps its own.
    auto runway = make<Runway>(1);
    runway->runwayName = "27L";
    auto nextRunway = make<Runway>(2);
    nextRunway->towerType = 3;
    runway->set(nextRunway.get());
    EXPECT_EQ(runway->towerType, 3);
    EXPECT_EQ(runway->runwayName, "27L");

    auto station = make<FuelStation>(1);
    auto nextStation = make<FuelStation>(2);
    nextStation->fuelRate = 12;
    station->set(nextStation.get());
    EXPECT_EQ(station->fuelRate, 12);

    // A hangar takes over the type and the repair rate but keeps its single gate and its exit at
    // (1, 1), although the prototype has two gates and another exit.
    auto hangar = make<Hangar>(1);
    hangar->addGates("1,1", 1);
    hangar->exit = {1, 1};
    auto nextHangar = make<Hangar>(2);
    nextHangar->addGates("9,9|9,9", 2);
    nextHangar->planeRepairRate = 4;
    hangar->set(nextHangar.get());
    EXPECT_EQ(hangar->type, 2);
    EXPECT_EQ(hangar->planeRepairRate, 4);
    EXPECT_EQ(hangar->gates.size(), 1u);
    EXPECT_EQ(hangar->exit.col, 1);

    // The expected list follows the order of the set calls above. It also shows that adding gates,
    // and adding airplanes to them, posts nothing.
    std::vector<Heard> reconfigured;
    for (Building* b : std::initializer_list<Building*>{terminal.get(), runway.get(), station.get(),
                                                        hangar.get()}) {
        reconfigured.push_back({EVENT_BUILDING_RECONFIGURED, b, 0});
    }
    EXPECT_EQ(events.drain(), reconfigured);
}

TEST(PlaneBuildingTest, HangarMarksTheAirplanesAtItsGates) {
    Airplane plane, other;
    auto hangar = make<Hangar>();
    hangar->addGates("0,0", 1);
    // The mark follows the gate: it is set only when addPlane succeeds and cleared by removePlane,
    // so it agrees with whether the airplane stands at a gate of the hangar.
    EXPECT_TRUE(hangar->addPlane(&plane));
    EXPECT_TRUE(plane.inHangar);
    EXPECT_FALSE(hangar->addPlane(&other)); // full: no mark
    EXPECT_FALSE(other.inHangar);
    hangar->removePlane(&plane);
    EXPECT_FALSE(plane.inHangar);
    EXPECT_FALSE(hangar->hasPlane());
}

TEST(PlaneBuildingTest, ABuildingThatGoesClearsTheReferencesOfItsAirplanes) {
    Airplane plane;
    auto runway = make<Runway>();
    auto terminal = make<Terminal>();
    terminal->addGates("0,0", 1);
    runway->addPlane(&plane);
    terminal->addPlane(&plane);
    // Destroying a building clears only the references that point to it. The current building
    // becomes null while the previous one, the runway, stays until the runway goes as well.
    terminal.reset();
    EXPECT_EQ(plane.currentBuilding, nullptr);
    EXPECT_EQ(plane.previousBuilding, runway.get());
    runway.reset();
    EXPECT_EQ(plane.previousBuilding, nullptr);
}

// One airplane at a building's only gate, with a service running and an airplane that is
// ready waiting at a second gate.
struct ServiceCase {
    const char* name;
    std::unique_ptr<PlaneBuilding> building;
    int status;
    // A plain function pointer is enough because the lambdas capture nothing. It runs after the
    // airplane has its gate and its status.
    void (*prepare)(PlaneBuilding&, Airplane&); // rates and the airplane's starting values
    float frameTime;                            // s: one frame of this length finishes it
    int finished;                               // the finished event
};

TEST(PlaneBuildingTest, ServicesRunOnlyWhilePoweredAndFinishInsideTheAirplane) {
    // Rates and starting values are chosen so that five seconds finish the work exactly: 10
    // passengers at 2 per second, 100 fuel at 20 per second, and 50 missing health at 10 per
    // second. Resting has no rate of the building, so only the airplane's boardingTime is
    // prepared.
    ServiceCase cases[] = {
        {"offload", make<Terminal>(), PLANE_STATUS_OFFLOADING,
         [](PlaneBuilding& b, Airplane& p) {
             static_cast<Terminal&>(b).offloadRate = 2;
             p.passengers = 10;
         },
         5, EVENT_OFFLOAD_FINISHED},
        {"load", make<Terminal>(), PLANE_STATUS_LOADING,
         [](PlaneBuilding& b, Airplane& p) {
             static_cast<Terminal&>(b).offloadRate = 2;
             p.passengers = 0;
         },
         5, EVENT_LOAD_FINISHED},
        {"refuel", make<FuelStation>(), PLANE_STATUS_REFUELING,
         [](PlaneBuilding& b, Airplane& p) {
             static_cast<FuelStation&>(b).fuelRate = 20;
             p.fuel = 0;
         },
         5, EVENT_REFUEL_FINISHED},
        {"repair", make<Hangar>(), PLANE_STATUS_REPAIRING,
         [](PlaneBuilding& b, Airplane& p) {
             static_cast<Hangar&>(b).planeRepairRate = 10;
             p.health = 50;
         },
         5, EVENT_PLANE_REPAIR_FINISHED},
        {"rest", make<PlanePark>(), PLANE_STATUS_RESTING,
         [](PlaneBuilding&, Airplane& p) { p.boardingTime = 59; }, 5, EVENT_REST_FINISHED},
    };
    for (ServiceCase& c : cases) {
        EventRecorder events;
        Airplane plane, ready;
        plane.passengerCapacity = 10;
        plane.fuelCapacity = 100;
        plane.health = 100;
        plane.boardingTime = 100;
        PlaneBuilding& building = *c.building;
        building.addGates("0,0|64,0", 2);
        building.addPlane(&plane);
        building.addPlane(&ready);
        // The status is written directly, so no status event is posted and the recorder stays
        // empty until the service itself ends.
        plane.status = c.status;
        c.prepare(building, plane);
        // Taken after prepare, as the reference for the frames in which nothing may change.
        const float passengers = plane.passengers, fuel = plane.fuel, health = plane.health;

        // Not enough power: nothing is served, the airplane keeps its values and status.
        float power = 4;
        building.update(c.frameTime, power);
        EXPECT_FALSE(building.powered) << c.name;
        EXPECT_EQ(plane.status, c.status) << c.name;
        EXPECT_EQ(plane.passengers, passengers) << c.name;
        EXPECT_EQ(plane.fuel, fuel) << c.name;
        EXPECT_EQ(plane.health, health) << c.name;

        // A repair of the building itself stops the service too.
        power = 100;
        // Power is plentiful now, so only the repair can hold the service back. A building under
        // repair also draws no power, which leaves the full 100 for the next frame.
        building.repairing = true;
        building.update(c.frameTime, power);
        EXPECT_EQ(plane.status, c.status) << c.name;
        building.repairing = false;
        EXPECT_TRUE(events.drain().empty()) << c.name;

        // Powered again: the service resumes and finishes.
        building.update(c.frameTime, power);
        // 100 - 5 = 95 confirms that only this frame drew power and the one under repair did not.
        EXPECT_EQ(power, 95) << c.name;
        EXPECT_EQ(plane.status, PLANE_STATUS_IDLE) << c.name;
        EXPECT_EQ(ready.status, PLANE_STATUS_IDLE) << c.name;
        // The status change comes before the finished event, so a listener to the latter already
        // finds the airplane idle. The waiting airplane at the second gate causes no event.
        EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_PLANE_STATUS_CHANGED, &plane, 0},
                                                      {c.finished, &plane, 0}}))
            << c.name;
        // The airplanes end with this pass of the loop, but the buildings live in the array until
        // the test ends. Left at their gates, they would be reached by the building's destructor
        // after they are gone.
        building.removePlane(&plane); // the airplanes go before the building
        building.removePlane(&ready);
    }
}

TEST(PlaneBuildingTest, TerminalOffloadsPartWayAtItsRate) {
    EventRecorder events;
    Airplane plane;
    plane.passengerCapacity = 10;
    plane.passengers = 10;
    plane.status = PLANE_STATUS_OFFLOADING;
    auto terminal = make<Terminal>();
    terminal->offloadRate = 2;
    terminal->addGates("0,0", 1);
    terminal->addPlane(&plane);
    float power = 10;
    // 10 - 2 * 1.5 = 7 passengers remain. Progress within a service changes the airplane's value
    // but posts no event; events come only at the end.
    terminal->update(1.5f, power);
    EXPECT_EQ(plane.passengers, 7);
    EXPECT_EQ(plane.status, PLANE_STATUS_OFFLOADING);
    EXPECT_TRUE(events.drain().empty());
}

TEST(PlaneBuildingTest, SaveKeysNameTheAirplanesAtTheGatesAndTheRates) {
    Airplane a, b;
    a.planenum = 445;
    b.planenum = 447;
    auto terminal = make<Terminal>();
    terminal->addGates("0,0|64,0|128,0", 3);
    terminal->setPlaneAtGate(0, &a);
    terminal->setPlaneAtGate(2, &b);
    SavedObject savedTerminal(*terminal);
    EXPECT_EQ(savedTerminal.get("gatesNum"), "3");
    // One planenum per gate in gate order, with 0 for an empty one. The position in the list is
    // thus the zero-based index that setPlaneAtGate takes when the airplanes are put back.
    EXPECT_EQ(savedTerminal.get("planesdata"), "445,0,447");

    auto runway = make<Runway>();
    // The nine gates a runway makes for itself are saved like the others, while a plane park
    // without gates gives an empty text and a count of 0.
    EXPECT_EQ(SavedObject(*runway).get("planesdata"), "0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(SavedObject(*make<PlanePark>()).get("planesdata"), "");
    EXPECT_EQ(SavedObject(*make<PlanePark>()).get("gatesNum"), "0");

    auto station = make<FuelStation>();
    station->fuelRate = 2.5f;
    auto hangar = make<Hangar>();
    hangar->planeRepairRate = 0.75f;
    SavedObject savedStation(*station), savedHangar(*hangar);
    EXPECT_EQ(savedStation.get("fuelRate"), "2.5");
    // The hangar's repair rate is stored under the key "oilRate". Saving and loading have to agree
    // on that key, whatever the field is called.
    EXPECT_EQ(savedHangar.get("oilRate"), "0.75");
    auto loadedStation = make<FuelStation>();
    auto loadedHangar = make<Hangar>();
    // Restored into freshly made buildings, so the rates, fractions included, can only come from
    // the saved text.
    savedStation.restoreInto(*loadedStation);
    savedHangar.restoreInto(*loadedHangar);
    EXPECT_EQ(loadedStation->fuelRate, 2.5f);
    EXPECT_EQ(loadedHangar->planeRepairRate, 0.75f);

    terminal->removePlane(&a);
    terminal->removePlane(&b);
}

} // namespace
