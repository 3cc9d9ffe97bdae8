// The factory on a small fixture catalogue: every kind by group and type, the catalogue values
// each gets, gates and road links, and the three pools.
#include "content/Factory.h"

#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Collectable.h"
#include "model/Decoration.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/FireTruck.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/NameBoard.h"
#include "model/OrdinaryTruck.h"
#include "model/PlanePark.h"
#include "model/PowerStation.h"
#include "model/ProducingBuildings.h"
#include "model/ResourceStorage.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"
#include "model/Train.h"
#include "persistence/Log.h"
#include "support/TestFiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Buildings belong to the caller; deleting through the base pointer is defined.
std::unique_ptr<GameObject> make(int group, int type) {
    // The unique_ptr takes over whatever raw pointer the factory returns, null included, so a
    // refused kind simply compares equal to nullptr. Use it for buildings only: airplanes and
    // trucks stay owned by their pools, and wrapping one here would delete it twice.
    return std::unique_ptr<GameObject>(
        Factory::createGameObjectOfGroupIDandType(group, type, fixtureCatalogue()));
}

// The kind tables' test: whether the object is of kind T.
template <typename T>
bool isA(GameObject* object) {
    // A null object gives false. A class derived from T also passes, which is why the check for
    // exactly a plain Truck further down compares typeid instead.
    return dynamic_cast<T*>(object) != nullptr;
}

// The pools are reached through static functions and outlive a single test, so an object left free
// earlier could be handed out again. Taking everything first makes the next request's result
// independent of the order in which tests run.
template <typename T>
void takeAll(std::vector<std::unique_ptr<T>>& pool) {
    for (auto& object : pool) {
        object->active = true; // nothing free: the next request makes a new object
    }
}

TEST(FactoryTest, EveryKindByGroupAndType) {
    // Each row carries its class as data: isKind holds one instantiation of isA. In group 34 the
    // type picks the class, so that group needs four rows.
    struct Case {
        int group, type;
        std::function<bool(GameObject*)> isKind;
        std::string info;
        bool active;
    };
    const Case cases[] = {
        {25, 1, isA<Runway>, "runways", false},
        {27, 1, isA<PowerStation>, "powerStations", false},
        {28, 1, isA<CommercialBuilding>, "commercial", false},
        {29, 1, isA<Terminal>, "terminals", false},
        {30, 1, isA<Hangar>, "hangars", false},
        {32, 1, isA<Decoration>, "decorations", false},
        {33, 1, isA<FuelStation>, "fuelstations", false},
        {34, 0, isA<PlanePark>, "other", false},
        {34, 11, isA<ResourceStorage>, "other", false},
        {34, 31, isA<NameBoard>, "other", false},
        {34, 41, isA<EmergencyBuilding>, "other", false},
        {35, 1, isA<Tower>, "towers", true},
        {37, 1, isA<PassengerBuilding>, "passengers", false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<GameObject> object = make(c.group, c.type);
        // ASSERT because the lines below dereference the object. A null here ends the whole test,
        // so the rows after it are not checked.
        ASSERT_NE(object, nullptr) << c.group << "/" << c.type;
        EXPECT_TRUE(c.isKind(object.get())) << c.group << "/" << c.type;
        // typeId holds the group and type the number within it: the resource storage made from
        // (34, 11) has typeId 34 and type 11.
        EXPECT_EQ(object->typeId, c.group);
        EXPECT_EQ(object->type, c.type);
        EXPECT_EQ(object->info, c.info);
        EXPECT_FALSE(object->name.empty());
        EXPECT_EQ(object->active, c.active);
        EXPECT_EQ(object->pos, Vector3(384, 0, 384)); // tile (6, 6) until placed
    }

    // Pairs that must give null. 34/10, 34/30 and 34/40 lie just below the accepted 11, 31 and 41,
    // and 25/99 is an unknown type in a known group. Groups 31 and 39 are the typeIds of
    // collectables and airlines, which have their own create functions.
    const std::pair<int, int> none[] = {{31, 5},  {39, 1}, {34, 10}, {34, 30}, {34, 40},
                                        {25, 99}, {26, 1}, {23, 1},  {36, 1}};
    for (auto [group, type] : none) {
        EXPECT_EQ(make(group, type), nullptr) << group << "/" << type;
    }
}

// The expected numbers are those of the fixture catalogue, so a change to the fixture has to be
// matched here. The static_casts below check nothing at run time; they rely on the groups giving
// the classes listed in the test above.
TEST(FactoryTest, BuildingValuesGatesAndRoadLinks) {
    std::unique_ptr<GameObject> object = make(25, 1);
    auto* runway = dynamic_cast<Runway*>(object.get());
    ASSERT_NE(runway, nullptr);
    EXPECT_EQ(runway->name, "Long runway");
    EXPECT_EQ(runway->rowSpan, 2);
    EXPECT_EQ(runway->colSpan, 8);
    EXPECT_FLOAT_EQ(runway->health, 100);
    EXPECT_FLOAT_EQ(runway->powerUse, 2);
    EXPECT_FLOAT_EQ(runway->damageTime, 600);
    EXPECT_FLOAT_EQ(runway->buildTime, 30);
    EXPECT_FLOAT_EQ(runway->repairTime, 0);
    EXPECT_EQ(runway->upgradable, 2);
    EXPECT_EQ(runway->towerType, 1);
    EXPECT_TRUE(runway->runwayName.empty());
    EXPECT_TRUE(runway->needsRoad);
    // Column and row are separate values, and a row may be negative, as the exit at (3, -1) shows.
    EXPECT_EQ(runway->entrance.col, 2);
    EXPECT_EQ(runway->entrance.row, 1);
    EXPECT_EQ(runway->exit.col, 3);
    EXPECT_EQ(runway->exit.row, -1);
    // Nine gates of its own, then the two of the catalogue.
    ASSERT_EQ(runway->gates.size(), 11u);
    // The runway's own gates take indices 0 to 8, are numbered 1 to 9 and head towards negative x.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(runway->gates[i].number, i + 1);
        EXPECT_EQ(runway->gates[i].heading, Vector3(-1, 0, 0));
    }
    // Numbering restarts at 1 for the catalogue's gates, so a number is not unique within the
    // list: gates[0] and gates[9] are both number 1. The index of a catalogue gate is 8 plus its
    // number.
    EXPECT_EQ(runway->gates[9].number, 1);
    EXPECT_FLOAT_EQ(runway->gates[9].offsetX, 10);
    EXPECT_FLOAT_EQ(runway->gates[9].offsetZ, 20);
    EXPECT_EQ(runway->gates[10].number, 2);
    EXPECT_FLOAT_EQ(runway->gates[10].offsetX, 30);
    EXPECT_EQ(runway->gates[10].heading, Vector3(1, 0, 0));

    // Fewer gate pieces than announced and an exit without a comma read as 0.
    std::unique_ptr<GameObject> shortObject = make(25, 2);
    auto* shortGates = dynamic_cast<Runway*>(shortObject.get());
    // Nine own gates plus three announced ones make 12. The announced count decides the size, so
    // the third gate exists, with number 3 and offset 0, although its text is absent. ASSERT
    // protects the access to index 11.
    ASSERT_EQ(shortGates->gates.size(), 12u);
    EXPECT_FLOAT_EQ(shortGates->gates[9].offsetX, 5);
    EXPECT_FLOAT_EQ(shortGates->gates[11].offsetX, 0);
    EXPECT_EQ(shortGates->gates[11].number, 3);
    EXPECT_EQ(shortGates->exit.col, 4);
    EXPECT_EQ(shortGates->exit.row, 0);

    // No roads required: the entrance text is not read. "numGates" 0: no gates.
    std::unique_ptr<GameObject> terminalObject = make(29, 1);
    auto* terminal = dynamic_cast<Terminal*>(terminalObject.get());
    EXPECT_FALSE(terminal->needsRoad);
    EXPECT_EQ(terminal->entrance.col, 0);
    EXPECT_EQ(terminal->entrance.row, 0);
    EXPECT_TRUE(terminal->gates.empty());
    EXPECT_FLOAT_EQ(terminal->offloadRate, 2.5f);
    EXPECT_FLOAT_EQ(terminal->passengerCapacity, 40);
    std::unique_ptr<GameObject> terminal2 = make(29, 2);
    // This terminal does get an entrance column, so the zeros above are not the rule for the whole
    // group.
    EXPECT_EQ(static_cast<Building*>(terminal2.get())->entrance.col, 4);
    EXPECT_EQ(static_cast<Building*>(terminal2.get())->entrance.row, 0);

    std::unique_ptr<GameObject> diesel = make(27, 1), solar = make(27, 2);
    auto* d = static_cast<PowerStation*>(diesel.get());
    auto* s = static_cast<PowerStation*>(solar.get());
    EXPECT_FLOAT_EQ(d->powerSupply, 20);
    // A station that needs fuel starts with some, 600 here, while one that needs none starts at 0.
    EXPECT_EQ(d->fuelType, 7);
    EXPECT_TRUE(d->needsFuel);
    EXPECT_FLOAT_EQ(d->fuelLeft, 600);
    EXPECT_FLOAT_EQ(s->powerSupply, 10); // an integer key
    EXPECT_FALSE(s->needsFuel);
    EXPECT_FLOAT_EQ(s->fuelLeft, 0);

    std::unique_ptr<GameObject> cafe = make(28, 1), stop = make(37, 1), storage = make(34, 11);
    EXPECT_FLOAT_EQ(static_cast<CommercialBuilding*>(cafe.get())->earnings, 12.5f);
    EXPECT_FLOAT_EQ(static_cast<CommercialBuilding*>(cafe.get())->periodLeft, 500);
    EXPECT_FLOAT_EQ(static_cast<PassengerBuilding*>(stop.get())->earnings, 8);
    EXPECT_FLOAT_EQ(static_cast<PassengerBuilding*>(stop.get())->periodLeft, 20);
    auto* store = static_cast<ResourceStorage*>(storage.get());
    EXPECT_FLOAT_EQ(store->capacity, 300);
    // A new storage starts full: its amount equals its capacity of 300.
    EXPECT_FLOAT_EQ(store->amount, 300);
    EXPECT_EQ(store->resourceId, 1);

    std::unique_ptr<GameObject> hangar = make(30, 1), fuel = make(33, 1), park = make(34, 0);
    EXPECT_FLOAT_EQ(static_cast<Hangar*>(hangar.get())->planeRepairRate, 1.5f);
    // One gate, where the runway has eleven: the nine built-in gates are not added to hangars or
    // plane parks.
    EXPECT_EQ(static_cast<Hangar*>(hangar.get())->gates.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<FuelStation*>(fuel.get())->fuelRate, 3);
    EXPECT_EQ(static_cast<PlanePark*>(park.get())->gates.size(), 1u);
    std::unique_ptr<GameObject> board = make(34, 31), fire = make(34, 41);
    EXPECT_EQ(static_cast<NameBoard*>(board.get())->boardText, "hello");
    EXPECT_TRUE(static_cast<EmergencyBuilding*>(fire.get())->queue.empty());
}

// Airplanes of different types share one class, so any free one can serve any type. The price is
// that each field a visit may have changed has to be reset on reuse, or the next airplane would
// inherit it.
TEST(FactoryTest, AirplanesAreReusedAcrossTypes) {
    takeAll(Factory::getPlanePool());
    auto* jet = static_cast<Airplane*>(
        Factory::createGameObjectOfGroupIDandType(22, 7, fixtureCatalogue()));
    ASSERT_NE(jet, nullptr);
    // With nothing free in the pool, the jet has to be a new object, and new objects go to the end
    // of the pool. The pool keeps ownership; the test only borrows the pointer.
    EXPECT_EQ(Factory::getPlanePool().back().get(), jet);
    EXPECT_EQ(jet->name, "Jet");
    EXPECT_EQ(jet->info, "airplane");
    EXPECT_FLOAT_EQ(jet->maxSpeed, 60);
    EXPECT_FLOAT_EQ(jet->accelRate, 1.5f);
    EXPECT_FLOAT_EQ(jet->passengers, 120);
    EXPECT_EQ(jet->minRunway, 2);
    EXPECT_EQ(jet->minParking, 1);
    EXPECT_EQ(jet->requiredOil, 2);
    EXPECT_EQ(jet->requiredSparePart, 8);
    // A fresh airplane is inactive, and inactive is also what marks a pool object as free. A
    // caller therefore sets active before asking for another one.
    EXPECT_FALSE(jet->active);

    // The jet leaves after an eventful visit; its object comes back as the other type.
    const int id = jet->getID();
    // Size and id are noted before the second request. Ids count up with each constructed object,
    // so an unchanged id and size prove that nothing new was made.
    const size_t poolSize = Factory::getPlanePool().size();
    // The values set from here on differ from those expected after reuse, so a field that is not
    // reset shows up: fuel 3 must become 300 and health 20 must become 100.
    jet->status = PLANE_STATUS_REPAIRING;
    jet->fuel = 3;
    jet->health = 20;
    jet->crashed = jet->delayed = jet->isOffloaded = jet->isAutoPark = true;
    jet->velocity = Vector3(5, 0, 5);
    jet->queueWaypoint(Vector3(3, 0, 4));
    jet->setPos(900, 40, 700);
    // Clearing active is all it takes to give an airplane back; there is no separate release call.
    jet->active = false;

    auto* hopper = static_cast<Airplane*>(
        Factory::createGameObjectOfGroupIDandType(22, 3, fixtureCatalogue()));
    EXPECT_EQ(hopper, jet);
    EXPECT_EQ(hopper->getID(), id);
    EXPECT_EQ(Factory::getPlanePool().size(), poolSize);
    EXPECT_EQ(hopper->type, 3);
    EXPECT_EQ(hopper->name, "Cargo hopper");
    // Fuel is filled to the new type's own capacity, not kept at the 3 left by the jet.
    EXPECT_FLOAT_EQ(hopper->fuel, 300);
    EXPECT_FLOAT_EQ(hopper->fuelCapacity, 300);
    // The jet's 120 passengers must be overwritten even though the new value is 0; treating 0 as
    // "not given" would leave the old number.
    EXPECT_FLOAT_EQ(hopper->passengers, 0); // a zero-capacity airplane
    EXPECT_FLOAT_EQ(hopper->health, 100);
    EXPECT_EQ(hopper->status, PLANE_STATUS_APPROACHING);
    EXPECT_FALSE(hopper->crashed || hopper->delayed || hopper->isOffloaded || hopper->isAutoPark);
    EXPECT_EQ(hopper->velocity, Vector3());
    EXPECT_TRUE(hopper->path.empty());
    EXPECT_EQ(hopper->pos, Vector3());
}

// The type of a truck decides its class, so a free fire truck cannot turn into a delivery truck.
// Reuse has to match the type, unlike with airplanes.
TEST(FactoryTest, TrucksAreReusedOnlyForTheSameType) {
    takeAll(Factory::getTruckPool());
    auto* fire =
        static_cast<Truck*>(Factory::createGameObjectOfGroupIDandType(38, 1, fixtureCatalogue()));
    ASSERT_NE(dynamic_cast<FireTruck*>(fire), nullptr);
    // The fire truck is now free but still carries the marks of its last trip. The type 2 request
    // must pass it over, and the later type 1 request must return it with both flags cleared.
    fire->active = false;
    fire->arrived = fire->crashed = true;

    auto* delivery = Factory::createGameObjectOfGroupIDandType(38, 2, fixtureCatalogue());
    EXPECT_NE(delivery, fire);
    ASSERT_NE(dynamic_cast<DeliveryTruck*>(delivery), nullptr);
    EXPECT_FLOAT_EQ(static_cast<DeliveryTruck*>(delivery)->expiryTime, 60);

    auto* again = Factory::createGameObjectOfGroupIDandType(38, 1, fixtureCatalogue());
    EXPECT_EQ(again, fire);
    EXPECT_FALSE(fire->arrived || fire->crashed);
    EXPECT_FLOAT_EQ(fire->maxSpeed, 80);
    EXPECT_EQ(fire->info, "truck");

    // A delivery truck back from a trip starts again with a full minute and no cargo.
    auto* trip = static_cast<DeliveryTruck*>(delivery);
    // The cargo lives on this test's stack while the truck stays in the pool after the test. The
    // factory resetting the pointer to nullptr also keeps the pooled truck from pointing at a dead
    // object.
    Collectable cargo(5, 10);
    trip->cargo = &cargo;
    // A negative time stands for a trip that has run out; reuse must put it back to 60.
    trip->expiryTime = -1;
    trip->active = false;
    EXPECT_EQ(Factory::createGameObjectOfGroupIDandType(38, 2, fixtureCatalogue()), trip);
    EXPECT_EQ(trip->cargo, nullptr);
    EXPECT_FLOAT_EQ(trip->expiryTime, 60);

    struct Case {
        int type;
        std::function<bool(GameObject*)> isKind;
    };
    // Types 5 and 6 both give a Train, so the mapping from type to class is not one to one.
    const Case kinds[] = {
        {4, isA<Bus>},
        {5, isA<Train>},
        {6, isA<Train>},
        {11, isA<OrdinaryTruck>},
        {9,
         [](GameObject* o) {
             // typeid of a dereferenced polymorphic object gives its real class, so a class
             // derived from Truck fails here, where isA<Truck> would accept it.
             return typeid(*o) == typeid(Truck); // any other type: a plain truck
         }},
    };
    for (const Case& c : kinds) {
        GameObject* truck =
            Factory::createGameObjectOfGroupIDandType(38, c.type, fixtureCatalogue());
        ASSERT_NE(truck, nullptr) << c.type;
        EXPECT_TRUE(c.isKind(truck)) << c.type;
        // Taking each truck leaves none of these free in the pool, which outlives the test.
        truck->active = true;
    }
}

TEST(FactoryTest, CollectablesAreReused) {
    std::vector<std::string> log;
    // The sink writes into a local vector through a reference, so it has to be removed before the
    // vector goes away. The checks in between are EXPECTs, which do not return early, so the last
    // line is reached even when one fails.
    Log::setSink([&log](const std::string& line) { log.push_back(line); });
    takeAll(Factory::getCollectablePool());
    Collectable* money = Factory::createCollectable(5, 40.8f);
    EXPECT_EQ(money->type, 5);
    EXPECT_EQ(money->typeId, 31);
    // The quantity loses its fraction: 40.8 becomes 40, not 41.
    EXPECT_FLOAT_EQ(money->quantity, 40);
    EXPECT_EQ(money->col, 1);
    EXPECT_EQ(money->row, 1);
    // Only a newly made object logs this line. After the reuse below the log still holds one
    // entry, which shows that the pool did not grow.
    EXPECT_EQ(log, (std::vector<std::string>{"added to pool"}));

    money->active = false;
    // The free object comes back with type 10 instead of 5: like airplanes, collectables are
    // reused across types.
    EXPECT_EQ(Factory::createCollectable(10, 3), money);
    EXPECT_EQ(money->type, 10);
    EXPECT_FLOAT_EQ(money->quantity, 3);
    EXPECT_EQ(log.size(), 1u);
    Log::setSink(nullptr);
}

TEST(FactoryTest, Airlines) {
    // The caller owns an airline; it belongs to no pool.
    std::unique_ptr<Airline> airline(Factory::createAirline(1, fixtureCatalogue()));
    ASSERT_NE(airline, nullptr);
    EXPECT_EQ(airline->typeId, 39);
    EXPECT_EQ(airline->type, 1);
    EXPECT_TRUE(airline->active);
    EXPECT_EQ(airline->name, "Northwind");
    EXPECT_EQ(airline->info, "airlines");
    EXPECT_FLOAT_EQ(airline->threshold, 20);
    EXPECT_EQ(airline->planes, (std::vector<int>{3, 7})); // each type once
    EXPECT_EQ(airline->rateMin, 60);
    EXPECT_EQ(airline->rateMax, 200);
    // active and state are independent: a new airline is active and yet NOT_AVAILABLE.
    EXPECT_EQ(airline->state, Airline::NOT_AVAILABLE);
    EXPECT_FLOAT_EQ(airline->rep, 100);
    EXPECT_FLOAT_EQ(airline->timeToNextPlane, 5);

    std::unique_ptr<Airline> shortList(Factory::createAirline(2, fixtureCatalogue()));
    // The list has two entries although only one has a value. The missing one stays in as 0 and is
    // not dropped, so code that walks the planes can meet a 0.
    EXPECT_EQ(shortList->planes, (std::vector<int>{7, 0})); // missing pieces read as 0
    EXPECT_EQ(shortList->rateMin, 0);
    // An unknown type gives null, so there is nothing to own or delete here.
    EXPECT_EQ(Factory::createAirline(9, fixtureCatalogue()), nullptr);
}

} // namespace
