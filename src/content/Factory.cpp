/*
 * Turns a group id and a type into a configured object. The group id gives the catalogue array and
 * the type is searched there as an entry id; the position found is wrapped in an ElementReader
 * that the helpers read from. Buildings are constructed in makeBuilding with their kind's own
 * fields, then completed in createBuilding with the shared ones and the road connections.
 * Airplanes and trucks come from pools shared through static accessors: a free object is reset and
 * refilled, and a new one is added when none is free. Airlines are made new like buildings, and
 * collectables are pooled like airplanes.
 */
#include "content/Factory.h"

#include "content/CatalogueGroups.h"
#include "core/String.h"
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
#include "persistence/ElementReader.h"
#include "persistence/Log.h"
#include "persistence/TextNumbers.h"

#include <cmath>

namespace {

// A new building's tile until the player places it.
const int START_COL = 6;
const int START_ROW = 6;

// "a,b" as a (column, row) pair; a missing number reads as 0.
ColRow readPair(const std::string& text) {
    // For example "3,1" gives column 3 and row 1, while "3" alone gives column 3 and row 0.
    std::vector<std::string> pieces;
    bb::String::splitString(text, ",", pieces);
    return {textToInt(pieces[0]), pieces.size() > 1 ? textToInt(pieces[1]) : 0};
}

// A new building of kind T with the values every kind's constructor takes, at the start tile.
template <typename T>
T* newBuilding(int typeId, const ElementReader& e) {
    return new T(typeId, START_COL, START_ROW, e.integer("numCols"), e.integer("numRows"), 100,
                 static_cast<float>(e.integer("power")),
                 static_cast<float>(e.integer("damageTime")), e.integer("upgradable"));
}

// The building object of that group and type, or null when the type has no class ("other"
// between the ranges).
Building* makeBuilding(int groupId, int typeId, const ElementReader& e) {
    // Each case sets only the fields its own kind adds. Name, info, build and repair times and the
    // road connection are left to createBuilding, so a new kind needs no code for them here.
    switch (groupId) {
    case PowerStation::GROUP_ID: {
        auto* station = newBuilding<PowerStation>(typeId, e);
        station->powerSupply = static_cast<float>(e.integer("powerSupply"));
        station->fuelType = e.integer("requiresResources");
        // A required resource of 0 means the station runs without fuel. Both the flag and the
        // starting fuel derive from fuelType, so it has to be read first: type 0 starts with 0
        // fuel left, any other type with 600.
        station->needsFuel = station->fuelType != 0;
        station->fuelLeft = station->needsFuel ? 600 : 0;
        return station;
    }
    case CommercialBuilding::GROUP_ID: {
        auto* shop = newBuilding<CommercialBuilding>(typeId, e);
        shop->earnings = e.decimal("earnings");
        shop->periodLeft = 500;
        return shop;
    }
    case PassengerBuilding::GROUP_ID: {
        auto* stop = newBuilding<PassengerBuilding>(typeId, e);
        stop->earnings = e.decimal("passengers");
        stop->periodLeft = 20;
        return stop;
    }
    case Tower::GROUP_ID: {
        auto* tower = newBuilding<Tower>(typeId, e);
        tower->active = true;
        return tower;
    }
    case Decoration::GROUP_ID:
        return newBuilding<Decoration>(typeId, e);
    case Terminal::GROUP_ID: {
        auto* terminal = newBuilding<Terminal>(typeId, e);
        terminal->offloadRate = e.decimal("offloadRate");
        terminal->passengerCapacity = static_cast<float>(e.integer("passengerCapacity"));
        return terminal;
    }
    case Hangar::GROUP_ID: {
        auto* hangar = newBuilding<Hangar>(typeId, e);
        hangar->planeRepairRate = e.decimal("planeRepairRate");
        return hangar;
    }
    case FuelStation::GROUP_ID: {
        auto* station = newBuilding<FuelStation>(typeId, e);
        station->fuelRate = e.decimal("fuelRate");
        return station;
    }
    case Runway::GROUP_ID: {
        auto* runway = newBuilding<Runway>(typeId, e);
        runway->towerType = e.integer("towertype");
        return runway;
    }
    case 34: // "other": the kind is the id's range
        if (typeId >= 0 && typeId <= 9) {
            return newBuilding<PlanePark>(typeId, e);
        }
        if (typeId >= 11 && typeId <= 29) {
            auto* storage = newBuilding<ResourceStorage>(typeId, e);
            storage->capacity = static_cast<float>(e.integer("resourceCapacity"));
            // The storage starts full. The capacity must already be set at this point, and the
            // limits are enforced only once both values are in place.
            storage->amount = storage->capacity;
            storage->resourceId = e.integer("resourceID");
            storage->enforceLimits();
            return storage;
        }
        if (typeId >= 31 && typeId <= 39) {
            return newBuilding<NameBoard>(typeId, e);
        }
        if (typeId >= 41 && typeId <= 49) {
            return newBuilding<EmergencyBuilding>(typeId, e);
        }
        // The ids 10, 30 and 40, negative ids and those above 49 end here, even when the catalogue
        // has an entry for them.
        return nullptr;
    default:
        return nullptr;
    }
}

GameObject* createBuilding(int groupId, int typeId, const ElementReader& e) {
    Building* building = makeBuilding(groupId, typeId, e);
    // A type without a class stops here, before any field is written, and the null travels on to
    // the caller of the factory.
    if (building == nullptr) {
        return nullptr;
    }
    building->name = e.text("name");
    building->info = e.group;
    building->buildTime = static_cast<float>(e.integer("buildTime"));
    building->repairTime = static_cast<float>(e.integer("repairTime"));
    // The entry is passed by its position in the group, not by the type id. The same catalogue
    // goes along, so a building made from a catalogue other than the default does not mix values
    // from two sources.
    Factory::setBuildingRoadConnections(building, e.group, e.index, e.data);
    return building;
}

// Gives a pooled airplane the catalogue values of its new type, and clears everything its last
// visit left, so a recycled airplane starts exactly as a new one.
void configureAirplane(Airplane& plane, int typeId, const ElementReader& e) {
    // Runs for new and recycled airplanes alike. A field that changes during a visit and is not
    // reset here would carry over into the next one, so a new piece of airplane state needs its
    // own line.
    plane.type = typeId;
    plane.maxSpeed = static_cast<float>(e.integer("taxSpeed"));
    plane.accelRate = e.decimal("accel");
    plane.fuelCapacity = static_cast<float>(e.integer("fuelCapacity"));
    // Fuel, and passengers further down, are copied from the capacity set on the line before, so
    // the airplane arrives with both full. Swapping the lines would copy the last type's capacity.
    plane.fuel = plane.fuelCapacity;
    plane.health = 100;
    plane.passengerCapacity = static_cast<float>(e.integer("passengerCapacity"));
    plane.passengers = plane.passengerCapacity;
    plane.arrivalTime = 0;
    plane.departTime = 0;
    plane.status = PLANE_STATUS_APPROACHING;
    plane.emergencyDeclared = plane.crashed = plane.delayed = plane.isOffloaded = false;
    plane.inHangar = plane.diverted = plane.taxinPaused = false;
    plane.isArrivalMessageSent = plane.isBoardingReadyMsgSent = false;
    plane.boardingTime = 0;
    plane.requiredSparePart = 8;
    plane.velocity = plane.accel = plane.finalPos = plane.finalDir = Vector3();
    // isFree accepts only airplanes without a current or emergency building, so on a recycled
    // airplane previousBuilding is the pointer that may still refer to the last visit.
    plane.currentBuilding = plane.previousBuilding = nullptr;
    plane.emergencyBuilding = nullptr;
    plane.minRunway = e.integer("minRunway");
    plane.minHangar = e.integer("minHangar");
    plane.minFuelStation = e.integer("minFuelStation");
    plane.minParking = e.integer("minParking");
    plane.minTerminal = e.integer("minTerminal");
    plane.requiredOil = e.integer("oil");
    plane.name = e.text("name");
    plane.info = e.group;
    // Left over from the last visit; a new airplane has none of them.
    plane.clearPath();
    plane.target = plane.prevTarget = Vector3();
    plane.shieldTimeleft = 0;
    plane.crashTime = 0;
    plane.isAutoPark = false;
}

GameObject* createAirplane(int typeId, const ElementReader& e) {
    auto& pool = Factory::getPlanePool();
    Airplane* plane = nullptr;
    for (const std::unique_ptr<Airplane>& pooled : pool) {
        // The type is not compared: every airplane is of the same class and configureAirplane
        // replaces all type-dependent values, so any free one can serve. Trucks differ, see
        // createTruck.
        if (Factory::isFree(*pooled)) {
            plane = pooled.get();
            plane->setColAndRow(0, 0);
            break;
        }
    }
    if (plane == nullptr) {
        // The pool stores owning pointers, so growing the vector moves the pointers but not the
        // airplanes, and raw pointers handed out earlier stay valid.
        pool.push_back(std::make_unique<Airplane>(typeId));
        plane = pool.back().get();
    }
    configureAirplane(*plane, typeId, e);
    return plane;
}

Truck* makeTruck(int typeId, float maxSpeed, float accelRate) {
    // The type chooses the class for the whole life of the object. Types 5 and 6 share Train, 11
    // to 19 share OrdinaryTruck, and a type without a case, such as 3, becomes a plain Truck.
    switch (typeId) {
    case 1:
        return new FireTruck(typeId, maxSpeed, accelRate);
    case 2:
        return new DeliveryTruck(typeId, maxSpeed, accelRate);
    case 4:
        return new Bus(typeId, maxSpeed, accelRate);
    case 5:
    case 6:
        return new Train(typeId, maxSpeed, accelRate);
    default:
        if (typeId >= 11 && typeId <= 19) {
            return new OrdinaryTruck(typeId, maxSpeed, accelRate);
        }
        return new Truck(typeId, maxSpeed, accelRate);
    }
}

// A recycled truck starts as a new one of its class would: no path, motion, cargo or building
// from its last trip.
void resetTruck(Truck& truck) {
    // The state common to all trucks is cleared first, then the fields that a subclass adds.
    // Speed, acceleration, name and info are not touched, because createTruck sets them from the
    // catalogue entry.
    truck.crashed = truck.arrived = false;
    truck.nearTruck = nullptr;
    truck.clearPath();
    truck.velocity = truck.accel = truck.target = truck.prevTarget = Vector3();
    truck.setColAndRow(0, 0);
    // objectCast gives null for a truck of another class, so each block runs only for its own
    // kind. A truck class that gains state of its own for a trip needs a block here too.
    if (auto* fire = objectCast<FireTruck>(&truck)) {
        fire->emergencyBuilding = nullptr;
    }
    if (auto* delivery = objectCast<DeliveryTruck>(&truck)) {
        delivery->delivered = false;
        delivery->cargo = nullptr;
        delivery->expiryTime = 60;
    }
    if (auto* train = objectCast<Train>(&truck)) {
        train->move = false;
    }
}

GameObject* createTruck(int typeId, const ElementReader& e) {
    const float maxSpeed = static_cast<float>(e.integer("taxSpeed"));
    const float accelRate = e.decimal("accel");
    auto& pool = Factory::getTruckPool();
    Truck* truck = nullptr;
    for (const std::unique_ptr<Truck>& pooled : pool) {
        // The pooled object's typeId is compared with the group id, and its type with the typeId
        // argument. The type has to match because it decided the class: a free truck made for type
        // 2 is a DeliveryTruck and cannot stand in for type 1, a FireTruck.
        if (Factory::isFree(*pooled) && pooled->typeId == Truck::GROUP_ID &&
            pooled->type == typeId) {
            truck = pooled.get();
            resetTruck(*truck);
            // A new truck gets these two through its constructor. A recycled one takes them again
            // from the given catalogue, which may differ from the one it was made with.
            truck->maxSpeed = maxSpeed;
            truck->accelRate = accelRate;
            break;
        }
    }
    if (truck == nullptr) {
        // The pool takes ownership at once, and the raw pointer is then read back from the last
        // slot.
        pool.emplace_back(makeTruck(typeId, maxSpeed, accelRate));
        truck = pool.back().get();
    }
    truck->name = e.text("name");
    truck->info = e.group;
    return truck;
}

} // namespace

GameObject* Factory::createGameObjectOfGroupIDandType(int groupId, int typeId,
                                                      const Json& catalogue) {
    // Both lookups that can fail come before any object is made or taken from a pool, so an
    // unknown group or id leaves the pools as they were.
    const char* key = catalogueGroupKey(groupId);
    if (key == nullptr) {
        return nullptr;
    }
    const int index = Config::getEntryIndexWithId(catalogue, key, typeId);
    if (index < 0) {
        return nullptr;
    }
    const ElementReader entry{catalogue, key, index};
    switch (groupId) {
    case Airplane::GROUP_ID:
        return createAirplane(typeId, entry);
    case Truck::GROUP_ID:
        return createTruck(typeId, entry);
    // Every other known group goes to the buildings, where a group or type without a class still
    // gives null.
    default:
        return createBuilding(groupId, typeId, entry);
    }
}

Airline* Factory::createAirline(int id, const Json& catalogue) {
    const int index = Config::getEntryIndexWithId(catalogue, "airlines", id);
    if (index < 0) {
        return nullptr;
    }
    const ElementReader e{catalogue, "airlines", index};
    auto* airline = new Airline(id);
    airline->active = true;
    airline->name = e.text("name");
    airline->info = "airlines";
    airline->threshold = e.decimal("threshold");
    // The rates are read as decimals and then converted to whole numbers, so an entry may write
    // them with a fraction.
    airline->rateMin = toWholeNumber(e.decimal("rateMin"));
    airline->rateMax = toWholeNumber(e.decimal("rateMax"));

    // "numPlanes" announces the pieces of "planes"; an announced piece that is missing reads
    // as airplane type 0.
    std::vector<std::string> pieces;
    bb::String::splitString(e.text("planes"), ",", pieces);
    const int announced = e.integer("numPlanes");
    // Adds a type only when it is not yet listed, so "3,3,7" with numPlanes 3 gives the types 3
    // and 7.
    auto addPlane = [airline](int planeType) {
        for (int known : airline->planes) {
            if (known == planeType) {
                return;
            }
        }
        airline->planes.push_back(planeType);
    };
    // The smaller of the two counts ends the loop: pieces beyond the announced number are ignored,
    // so "1,2,3" with numPlanes 2 gives 1 and 2.
    for (int i = 0; i < announced && i < static_cast<int>(pieces.size()); ++i) {
        addPlane(textToInt(pieces[i]));
    }
    // One call is enough however many pieces are missing, since addPlane drops repeats: "1,2" with
    // numPlanes 5 gives 1, 2 and a single 0.
    if (announced > static_cast<int>(pieces.size())) {
        addPlane(0);
    }
    return airline;
}

Collectable* Factory::createCollectable(int type, float quantity) {
    // The fraction is cut toward zero, not rounded, so 7.9 becomes 7. Recycled and new
    // collectables both take this value.
    const float whole = std::trunc(quantity);
    for (const std::unique_ptr<Collectable>& pooled : getCollectablePool()) {
        // The resource type need not match, because it is overwritten together with the quantity.
        if (Factory::isFree(*pooled) && pooled->typeId == Collectable::GROUP_ID) {
            pooled->quantity = whole;
            pooled->type = type;
            return pooled.get();
        }
    }
    Log::write("added to pool");
    getCollectablePool().push_back(std::make_unique<Collectable>(type, whole, 1, 1));
    return getCollectablePool().back().get();
}

bool Factory::isFree(const GameObject& pooled) {
    if (pooled.active || pooled.listings > 0) {
        return false;
    }
    // Trucks and collectables are settled by the test above, and the cast gives null for them. An
    // airplane can be inactive and unlisted while a building pointer is still set, and it is held
    // back until both are null.
    const auto* plane = objectCast<Airplane>(&pooled);
    return plane == nullptr ||
           (plane->currentBuilding == nullptr && plane->emergencyBuilding == nullptr);
}

std::vector<std::unique_ptr<Airplane>>& Factory::getPlanePool() {
    // Built on the first call and shared by all later ones. Callers get a reference, so what they
    // append stays in the pool; the other two pools work the same way.
    static std::vector<std::unique_ptr<Airplane>> pool;
    return pool;
}

std::vector<std::unique_ptr<Truck>>& Factory::getTruckPool() {
    static std::vector<std::unique_ptr<Truck>> pool;
    return pool;
}

std::vector<std::unique_ptr<Collectable>>& Factory::getCollectablePool() {
    static std::vector<std::unique_ptr<Collectable>> pool;
    return pool;
}

void Factory::setBuildingRoadConnections(Building* building, const std::string& group, int index,
                                         const Json& catalogue) {
    if (building == nullptr) {
        return;
    }
    const ElementReader e{catalogue, group, index};
    const int requiresRoads = e.integer("requiresroadsnetwork");
    // Without a road requirement the entrance text is not read and the building keeps the entrance
    // it already had. Gates and exit do not depend on this: plane buildings get them either way.
    if (requiresRoads != 0) {
        building->entrance = readPair(e.text("entrance"));
    }
    building->needsRoad = requiresRoads != 0;
    if (auto* planeBuilding = objectCast<PlaneBuilding>(building)) {
        addGatesAndRoadLinksToTheBuilding(planeBuilding, group, index, catalogue);
        planeBuilding->exit = readPair(e.text("exit"));
    }
}

void Factory::addGatesAndRoadLinksToTheBuilding(PlaneBuilding* building, const std::string& group,
                                                int index, const Json& catalogue) {
    if (building == nullptr) {
        return;
    }
    // The gate text and the gate count are separate attributes of the entry, and both are handed
    // to the building, which does the parsing.
    building->addGates(catalogue.get(group, "gates", index),
                       textToInt(catalogue.get(group, "numGates", index)));
}
