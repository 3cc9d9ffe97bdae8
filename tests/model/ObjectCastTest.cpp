// objectCast must answer exactly as dynamic_cast does, for every class of game object and every
// target class: a constructor that forgot its kind bit, or two classes sharing one, shows here.
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Collectable.h"
#include "model/Decoration.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/Engineer.h"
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

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Works for the building classes that fix their own group and share one nine-argument constructor:
// type, tile, size, health, power use, damage time and upgrade type. Building itself takes the
// group as an additional first argument, so oneOfEach constructs it directly.
template <typename T>
std::unique_ptr<GameObject> building() {
    return std::make_unique<T>(1, 2, 2, 2, 2, 100.0f, 0.0f, 600.0f, 0);
}

// One object per class that can be created. A new class of game object needs an entry here and a
// matching call in the test at the end; without the entry its own constructor is not exercised,
// and without the call it is not tried as a target.
std::vector<std::unique_ptr<GameObject>> oneOfEach() {
    std::vector<std::unique_ptr<GameObject>> all;
    all.push_back(std::make_unique<Building>(34, 1, 2, 2, 1, 1, 100.0f, 0.0f, 600.0f, 0));
    all.push_back(building<Runway>());
    all.push_back(building<Terminal>());
    all.push_back(building<Hangar>());
    all.push_back(building<FuelStation>());
    all.push_back(building<PlanePark>());
    all.push_back(building<EmergencyBuilding>());
    all.push_back(building<PowerStation>());
    all.push_back(building<CommercialBuilding>());
    all.push_back(building<PassengerBuilding>());
    all.push_back(building<Decoration>());
    all.push_back(building<NameBoard>());
    all.push_back(building<ResourceStorage>());
    all.push_back(building<Tower>());
    all.push_back(std::make_unique<Vehicle>(10.0f, 1.0f, 1, 38));
    all.push_back(std::make_unique<Airplane>(1, 10.0f, 1.0f));
    all.push_back(std::make_unique<Truck>(1, 10.0f, 1.0f));
    all.push_back(std::make_unique<OrdinaryTruck>(1, 10.0f, 1.0f));
    all.push_back(std::make_unique<FireTruck>(1, 10.0f, 1.0f));
    all.push_back(std::make_unique<DeliveryTruck>(2, 10.0f, 1.0f));
    all.push_back(std::make_unique<Bus>(11, 10.0f, 1.0f));
    all.push_back(std::make_unique<Train>(21, 10.0f, 1.0f));
    all.push_back(std::make_unique<Engineer>());
    all.push_back(std::make_unique<Collectable>(5, 10.0f));
    all.push_back(std::make_unique<Airline>(1));
    return all;
}

// Compares the pointers themselves, so a match must give the same address as dynamic_cast and a
// mismatch must give null. Running it over the whole list catches both a missing answer and a
// wrong extra one.
template <typename T>
void expectSameAsDynamicCast(const std::vector<std::unique_ptr<GameObject>>& all,
                             const char* target) {
    for (const auto& object : all) {
        // typeid on a reference to a polymorphic object names its real class, so a failure message
        // tells which object gave the wrong answer. On the pointer it would name the pointer type.
        const GameObject& tested = *object;
        EXPECT_EQ(objectCast<T>(object.get()), dynamic_cast<T*>(object.get()))
            << typeid(tested).name() << " as " << target;
        // The const form of objectCast is checked separately, since it has to return a pointer to
        // const.
        const GameObject* constant = object.get();
        EXPECT_EQ(objectCast<T>(constant), dynamic_cast<const T*>(constant));
    }
    // A null pointer must pass through as null. The cast gives nullptr the pointer type that
    // objectCast expects.
    EXPECT_EQ(objectCast<T>(static_cast<GameObject*>(nullptr)), nullptr);
}

} // namespace

// Tries 26 target classes on 25 objects. The additional target is PlaneBuilding, which has no
// object of its own and is reached through classes derived from it. A Runway, for example, must
// answer as Building, PlaneBuilding and Runway, and give null for Terminal.
TEST(ObjectCastTest, AnswersAsDynamicCastForEveryClass) {
    const auto all = oneOfEach();
    expectSameAsDynamicCast<Building>(all, "Building");
    expectSameAsDynamicCast<PlaneBuilding>(all, "PlaneBuilding");
    expectSameAsDynamicCast<Runway>(all, "Runway");
    expectSameAsDynamicCast<Terminal>(all, "Terminal");
    expectSameAsDynamicCast<Hangar>(all, "Hangar");
    expectSameAsDynamicCast<FuelStation>(all, "FuelStation");
    expectSameAsDynamicCast<PlanePark>(all, "PlanePark");
    expectSameAsDynamicCast<EmergencyBuilding>(all, "EmergencyBuilding");
    expectSameAsDynamicCast<PowerStation>(all, "PowerStation");
    expectSameAsDynamicCast<CommercialBuilding>(all, "CommercialBuilding");
    expectSameAsDynamicCast<PassengerBuilding>(all, "PassengerBuilding");
    expectSameAsDynamicCast<Decoration>(all, "Decoration");
    expectSameAsDynamicCast<NameBoard>(all, "NameBoard");
    expectSameAsDynamicCast<ResourceStorage>(all, "ResourceStorage");
    expectSameAsDynamicCast<Tower>(all, "Tower");
    expectSameAsDynamicCast<Vehicle>(all, "Vehicle");
    expectSameAsDynamicCast<Airplane>(all, "Airplane");
    expectSameAsDynamicCast<Truck>(all, "Truck");
    expectSameAsDynamicCast<OrdinaryTruck>(all, "OrdinaryTruck");
    expectSameAsDynamicCast<FireTruck>(all, "FireTruck");
    expectSameAsDynamicCast<DeliveryTruck>(all, "DeliveryTruck");
    expectSameAsDynamicCast<Bus>(all, "Bus");
    expectSameAsDynamicCast<Train>(all, "Train");
    expectSameAsDynamicCast<Engineer>(all, "Engineer");
    expectSameAsDynamicCast<Collectable>(all, "Collectable");
    expectSameAsDynamicCast<Airline>(all, "Airline");
}
