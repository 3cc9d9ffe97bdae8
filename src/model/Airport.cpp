/*
 * Keeps the airport's resources, its object list, the tile map under the buildings and the links
 * between objects in step with each other. Objects enter through addGameObject, which also records
 * the ones the airport must delete; pooled objects are listed but not owned. Placing or removing a
 * building rewrites its footprint, then the gate tiles, the path graph and, for a runway, the
 * runway names. When removeBuilding deletes a building or a pooled object leaves, unlink clears
 * the pointers other objects hold to it. Changes to the list must keep listings, listRevision and
 * the running walks right, as addGameObject and eraseAt do.
 */
#include "model/Airport.h"

#include "core/CTools.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/Time.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Collectable.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/Engineer.h"
#include "model/FireTruck.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/PlanePark.h"
#include "model/PowerStation.h"
#include "model/ResourceStorage.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"

#include <algorithm>

namespace {

void post(int type, IEventPacket* packet = nullptr) {
    bb::EventDispatcher::getInstance()->notify(type, packet);
}

// The first of the objects that is a T and that `match` accepts, or nullptr.
template <typename T, typename Match>
T* firstOf(const std::vector<GameObject*>& objects, Match match) {
    for (GameObject* object : objects) {
        auto* found = objectCast<T>(object);
        if (found != nullptr && match(*found)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Airport::Airport(int cols, int rows) : map(cols, rows) {
    dateCreated = bb::Time::todayDayMonthNum();
    sessionStart = bb::Time::getCurrentTimeInSec();
    for (int col : ROAD_ENTRY_COLS) {
        // An entry column outside a smaller map has no tile and is left out, so roadEntries holds
        // no null pointers.
        if (CTile* tile = map.getTile(col, ROAD_ENTRY_ROW)) {
            roadEntries.push_back(tile);
        }
    }
}

Airport::~Airport() {
    // Pooled objects go back to their pools with no link into this airport's buildings.
    for (GameObject* object : objects) {
        if (isPooled(object)) {
            object->active = false;
            unlink(object);
        }
    }
    for (Airplane* plane : planes) {
        plane->active = false;
        unlink(plane);
    }
    // The unlinking above reads the listed objects, so the list is emptied only now, and nothing
    // is deleted until the last step.
    for (GameObject* object : objects) {
        --object->listings;
    }
    objects.clear();
    ++listRevision;
    planes.clear();
    // A pending building may not have been added yet. It joins the owned list only if absent,
    // because two entries would delete it twice.
    if (pendingBuilding != nullptr &&
        std::find(owned.begin(), owned.end(), pendingBuilding) == owned.end()) {
        owned.push_back(pendingBuilding);
    }
    for (GameObject* object : owned) {
        delete object;
    }
}

// --- Money, gold, XP, reputation, state -----------------------------------------------------

float Airport::getMoney() const {
    return inventory.getQuantityOfType(RESOURCE_MONEY);
}

int Airport::getGold() const {
    return static_cast<int>(inventory.getQuantityOfType(RESOURCE_GOLD));
}

void Airport::setMoney(float m) {
    post(EVENT_MONEY_CHANGED);
    if (m > 0) {
        stats.totalEarnings += m;
    }
    inventory.setItemWithQuantity(RESOURCE_MONEY, m);
}

void Airport::setGold(int g) {
    post(EVENT_GOLD_CHANGED);
    inventory.setItemWithQuantity(RESOURCE_GOLD, static_cast<float>(g));
}

void Airport::addXp(float x) {
    // The cast drops the fraction before adding: 2.9 adds 2 and -0.5 adds nothing. A loss larger
    // than the total ends at 0, as 5 with -8 does.
    currentXp = std::max(0, currentXp + static_cast<int>(x));
    post(EVENT_XP_CHANGED);
}

void Airport::setXp(int x) {
    if (x != currentXp) {
        post(EVENT_XP_CHANGED);
    }
    currentXp = std::max(0, x);
}

void Airport::addRep(float r) {
    post(EVENT_REP_CHANGED);
    rep = std::max(0.0f, rep + r);
}

void Airport::setState(int s) {
    if (s == state) {
        return;
    }
    state = s;
    post(EVENT_AIRPORT_STATE_CHANGED);
}

// --- Resources -------------------------------------------------------------------------------

void Airport::addResource(int type, float amount) {
    bool stored = false;
    float left = amount;
    // Spreads the amount over the active storages for this resource in list order. With 50 to add
    // and room for 30 and 10, the two are filled and the remaining 10 are dropped; the inventory
    // takes the amount only when no such storage exists.
    for (GameObject* object : objects) {
        auto* storage = objectCast<ResourceStorage>(object);
        if (storage == nullptr || !storage->active || storage->resourceId != type) {
            continue;
        }
        stored = true;
        // The lower bound of 0 means that a negative amount, or a storage already above its
        // capacity, moves nothing here.
        const float taken = std::max(0.0f, std::min(left, storage->capacity - storage->amount));
        storage->amount += taken;
        storage->enforceLimits();
        left -= taken;
    }
    if (!stored) {
        inventory.addItem(type, amount);
    }
    // Passengers are cut to what the working terminals can hold, so with no active terminal in
    // good condition the count comes down to 0.
    if (type == RESOURCE_PASSENGERS) {
        const float max = static_cast<float>(getMaxPassengerCapacity());
        if (inventory.getQuantityOfType(RESOURCE_PASSENGERS) > max) {
            inventory.setItemWithQuantity(RESOURCE_PASSENGERS, max);
        }
    }
}

namespace {

// Uses the same filter as addResource, so it counts the storages addResource could have filled;
// amounts kept in the inventory are not included.
float storedOf(const std::vector<GameObject*>& objects, int resource) {
    float sum = 0;
    for (const GameObject* object : objects) {
        const auto* storage = objectCast<ResourceStorage>(object);
        if (storage != nullptr && storage->active && storage->resourceId == resource) {
            sum += storage->amount;
        }
    }
    return sum;
}

} // namespace

float Airport::getCurrentFuel() const {
    return storedOf(objects, RESOURCE_FUEL);
}

float Airport::getCurrentOil() const {
    return storedOf(objects, RESOURCE_OIL);
}

float Airport::getTotalPowerSupply() const {
    float sum = 0;
    for (const GameObject* object : objects) {
        const auto* station = objectCast<PowerStation>(object);
        if (station != nullptr && station->active) {
            sum += station->getPowerSupply();
        }
    }
    return sum;
}

int Airport::getMaxPassengerCapacity() const {
    int sum = 0;
    for (const GameObject* object : objects) {
        const auto* terminal = objectCast<Terminal>(object);
        if (terminal != nullptr && terminal->active && terminal->isInGoodCondition()) {
            sum += static_cast<int>(terminal->passengerCapacity);
        }
    }
    return sum;
}

// --- Objects ---------------------------------------------------------------------------------

void Airport::addGameObject(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    // A repeated call adds no second entry but still posts the event. An object that is not pooled
    // becomes owned by the airport, so the caller must not delete it; the destructor or
    // removeBuilding does.
    if (std::find(objects.begin(), objects.end(), object) == objects.end()) {
        objects.push_back(object);
        ++object->listings;
        ++listRevision;
    }
    if (!isPooled(object) && std::find(owned.begin(), owned.end(), object) == owned.end()) {
        owned.push_back(object);
    }
    post(EVENT_OBJECT_ADDED, object);
}

void Airport::addAirplane(Airplane* plane) {
    if (plane == nullptr) {
        return;
    }
    addGameObject(plane);
    if (std::find(planes.begin(), planes.end(), plane) == planes.end()) {
        planes.push_back(plane);
    }
}

void Airport::addEngineer(Engineer* engineer) {
    if (engineer == nullptr) {
        return;
    }
    if (std::find(engineers.begin(), engineers.end(), engineer) == engineers.end()) {
        engineers.push_back(engineer);
    }
    addGameObject(engineer);
}

void Airport::addAirline(Airline* airline) {
    if (airline == nullptr) {
        return;
    }
    if (std::find(airlines.begin(), airlines.end(), airline) == airlines.end()) {
        airlines.push_back(airline);
    }
    addGameObject(airline);
}

// On a refusal the building is neither listed nor owned, so it stays with the caller. The checks
// come first for that reason: nothing is changed until they have passed.
bool Airport::addBuildingAt(int col, int row, Building* building) {
    if (building == nullptr) {
        return false;
    }
    for (const GameObject* object : objects) {
        if (object->getID() == building->getID()) {
            return false;
        }
    }
    if (!isFootprintConstructable(*building, col, row)) {
        return false;
    }
    addGameObject(building);
    // The position must be set before the footprint is written, and the footprint before the gate
    // tiles: resetBuildinInnerGatesTiles turns some of the footprint's tiles into inner gates,
    // which a later setFootprint would overwrite.
    building->setColAndRow(col, row);
    setFootprint(building, building->typeId);
    resetBuildinInnerGatesTiles();
    if (map.isDirty()) {
        map.setupGraph();
    }
    if (building->typeId == Runway::GROUP_ID) {
        setupRunwayNames();
    }
    return true;
}

bool Airport::isConstructable(int col, int row, int kind) const {
    // Column 0 and row 0 exist on the map but are kept free of construction.
    if (col < 1 || col >= map.getCols() || row < 1 || row >= map.getRows()) {
        return false;
    }
    const CTile* tile = map.getTile(col, row);
    if (tile == nullptr) {
        return false;
    }
    // Building goes in two stages: bare ground can be laid on grass, and every other kind needs
    // ground that is already bare.
    if (kind == TILE_BARE_GROUND) {
        return IS_GRASS(tile->getTileType());
    }
    return tile->getTileType() == TILE_BARE_GROUND;
}

bool Airport::isFootprintConstructable(const Building& building, int col, int row) const {
    // A building of 2 columns and 3 rows at (4, 7) needs columns 4 and 5 and rows 7 to 9; one
    // unsuitable tile is enough to refuse it.
    for (int c = col; c < col + building.colSpan; ++c) {
        for (int r = row; r < row + building.rowSpan; ++r) {
            if (!isConstructable(c, r, building.typeId)) {
                return false;
            }
        }
    }
    return true;
}

bool Airport::isItPossibleToContructBuilding(const Building* building) const {
    return building != nullptr && isFootprintConstructable(*building, building->col, building->row);
}

void Airport::addEditableTile(int col, int row, int value) {
    CTile* tile = map.getTile(col, row);
    if (tile == nullptr) {
        return;
    }
    // The first value recorded for a tile stays; a later call for the same tile is ignored even
    // when its value differs.
    for (const EditableTile& edited : editableTiles) {
        if (edited.tile->index() == tile->index()) {
            return;
        }
    }
    editableTiles.push_back({value, tile});
}

// Takes the first match off the list and updates the map. The object is not deleted here; one that
// the airport owns stays in the owned list.
bool Airport::removeBuildingWithID(int id) {
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->getID() != id) {
            continue;
        }
        GameObject* object = objects[i];
        eraseAt(i);
        if (auto* building = objectCast<Building>(object)) {
            clearAfterBuilding(building);
        } else {
            resetBuildinInnerGatesTiles();
            map.setupGraph();
        }
        return true;
    }
    return false;
}

void Airport::removeGameObject(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    // Goes backwards because eraseAt shifts the later entries down; a plain forward loop would
    // skip the one that moves into the gap.
    for (size_t i = objects.size(); i-- > 0;) {
        if (objects[i] == object) {
            eraseAt(i);
        }
    }
    if (isPooled(object)) {
        unlink(object);
    }
    post(EVENT_OBJECT_REMOVED, object);
}

void Airport::removePlane(Airplane* plane) {
    if (plane == nullptr) {
        return;
    }
    plane->active = false;
    // removeGameObject frees every gate that holds it, not only the one it names, and takes it
    // out of every crash queue: a pooled airplane handed out again must not be served or
    // deactivated by a building that still remembers its last life.
    removeGameObject(plane);
    planes.erase(std::remove(planes.begin(), planes.end(), plane), planes.end());
}

// Deletes the building, so callers must drop their own pointers to it. Links held by listed
// objects go first, the map is redone while the building's position can still be read, and the
// owned entry is erased so that the destructor does not delete it again.
void Airport::removeBuilding(Building* building) {
    if (building == nullptr) {
        return;
    }
    unlink(building);
    // Without this the destructor would find a pointer to the deleted building and delete it a
    // second time.
    if (pendingBuilding == building) {
        pendingBuilding = nullptr;
        pendingMoved = false;
    }
    bool listed = false;
    for (size_t i = objects.size(); i-- > 0;) {
        if (objects[i] == building) {
            eraseAt(i);
            listed = true;
        }
    }
    // For a building that was not listed the map is left alone, since the tiles at its position
    // may belong to something else.
    if (listed) {
        clearAfterBuilding(building);
    }
    owned.erase(std::remove(owned.begin(), owned.end(), building), owned.end());
    delete building;
}

// The building must already be out of objects but not yet deleted: the gates and runway names are
// rebuilt from the list, while the footprint is read from the building itself.
void Airport::clearAfterBuilding(const Building* building) {
    setFootprint(building, TILE_BARE_GROUND);
    resetBuildinInnerGatesTiles();
    map.setupGraph();
    if (building->typeId == Runway::GROUP_ID) {
        setupRunwayNames();
    }
}

bool Airport::isUpgradeAllowed(const Building* building) const {
    if (building == nullptr || building->isBusy()) {
        return false;
    }
    const auto* planeBuilding = objectCast<PlaneBuilding>(building);
    return planeBuilding == nullptr || !planeBuilding->hasPlane();
}

void Airport::numberBuildings() {
    int n = 0;
    for (GameObject* object : objects) {
        if (auto* building = objectCast<Building>(object)) {
            building->buildingnum = ++n;
        }
    }
}

// --- Lookups ---------------------------------------------------------------------------------

Airplane* Airport::getAirplaneByPlaneNum(int n) const {
    for (Airplane* plane : planes) {
        if (plane->planenum == n) {
            return plane;
        }
    }
    return nullptr;
}

Building* Airport::getBuildingWithByNum(int n) const {
    // Buildings not yet numbered carry 0; no reference ever means them.
    if (n < 1) {
        return nullptr;
    }
    return firstOf<Building>(objects, [n](const Building& b) { return b.buildingnum == n; });
}

PlaneBuilding* Airport::getBuildingWithPlane(const Airplane* plane) const {
    if (plane == nullptr) {
        return nullptr;
    }
    return firstOf<PlaneBuilding>(objects, [plane](const PlaneBuilding& building) {
        for (const Gate& gate : building.gates) {
            if (gate.occupant != nullptr && gate.occupant->getID() == plane->getID()) {
                return true;
            }
        }
        return false;
    });
}

EmergencyBuilding* Airport::getEmergencyBuildingWithAirplane(const Airplane* plane) const {
    if (plane == nullptr) {
        return nullptr;
    }
    return firstOf<EmergencyBuilding>(objects, [plane](const EmergencyBuilding& building) {
        return building.isBusy() && building.isInQuee(plane);
    });
}

Collectable* Airport::getCollectableAtPosWithOfType(const Vector3& pos, int type) const {
    // The coordinates are compared exactly, so pos must hold the same x and z values as the
    // collectable; height is ignored and inactive ones are passed over.
    return firstOf<Collectable>(objects, [&pos, type](const Collectable& c) {
        return c.active && c.type == type && c.pos.x == pos.x && c.pos.z == pos.z;
    });
}

Airline* Airport::getAirlineWithId(int airlineId) const {
    for (Airline* airline : airlines) {
        if (airline->getAirlineId() == airlineId) {
            return airline;
        }
    }
    return nullptr;
}

// --- Runways ---------------------------------------------------------------------------------

bool Airport::isAirplaneSupported(const Airplane* plane) const {
    if (plane == nullptr) {
        return false;
    }
    // One accepted building of each of the five kinds is needed, in whatever list order they come;
    // a single missing kind makes the answer false.
    bool runway = false, terminal = false, hangar = false, fuel = false, park = false;
    for (const GameObject* object : objects) {
        const auto* building = objectCast<PlaneBuilding>(object);
        if (building == nullptr || !building->valid(plane)) {
            continue;
        }
        runway = runway || objectCast<Runway>(object) != nullptr;
        terminal = terminal || objectCast<Terminal>(object) != nullptr;
        hangar = hangar || objectCast<Hangar>(object) != nullptr;
        fuel = fuel || objectCast<FuelStation>(object) != nullptr;
        park = park || objectCast<PlanePark>(object) != nullptr;
    }
    return runway && terminal && hangar && fuel && park;
}

Runway* Airport::getRandCompatibleRunway(const Airplane* plane) const {
    std::vector<Runway*> usable;
    for (GameObject* object : objects) {
        auto* runway = objectCast<Runway>(object);
        if (runway != nullptr && runway->active && isTowerUsable(runway) && runway->valid(plane)) {
            usable.push_back(runway);
        }
    }
    if (usable.empty()) {
        return nullptr;
    }
    if (usable.size() == 1) {
        return usable.front();
    }
    return usable[CTools::getRand(0, static_cast<int>(usable.size()) - 1)];
}

void Airport::setupRunwayNames() {
    std::vector<Runway*> runways;
    for (GameObject* object : objects) {
        auto* runway = objectCast<Runway>(object);
        if (runway != nullptr && runway->active) {
            runways.push_back(runway);
        }
    }
    std::stable_sort(runways.begin(), runways.end(),
                     [](const Runway* a, const Runway* b) { return a->row < b->row; });
    for (size_t n = 0; n < runways.size(); ++n) {
        const bool more = n + 1 < runways.size();
        // Runways are named in threes: one gives 27, two give 27L and 27R, three give 27L, 27C and
        // 27R, and a fourth starts the next number as 28.
        std::string name = std::to_string(27 + n / 3);
        switch (n % 3) {
        case 0:
            if (more) {
                name.push_back('L');
            }
            break;
        case 1:
            name.push_back(more ? 'C' : 'R');
            break;
        default:
            name.push_back('R');
        }
        runways[n]->runwayName = name;
    }
}

bool Airport::isTowerUsable(const Runway* runway) {
    return runway != nullptr && runway->tower != nullptr && runway->tower->powered &&
           runway->tower->isInGoodCondition();
}

// --- Road network and gates ------------------------------------------------------------------

void Airport::updateRoadConnectionBetweenBuildings() {
    for (GameObject* object : objects) {
        auto* building = objectCast<Building>(object);
        if (building == nullptr) {
            continue;
        }
        const ColRow entrance = building->getEntranceTile();
        CTile* goal = map.getTile(entrance.col, entrance.row);
        // Cleared first so that a building whose road is gone ends up disconnected; one entry with
        // a road path to the entrance tile is enough to set it again.
        building->roadConnected = false;
        for (CTile* entry : roadEntries) {
            if (map.getPath(entry, goal, TILE_ROAD) != nullptr) {
                building->roadConnected = true;
                break;
            }
        }
    }
}

void Airport::resetBuildinInnerGatesTiles() {
    // The flags are cleared on the whole map first, since a building that has left the list can no
    // longer say where its gate was.
    for (int c = 0; c < map.getCols(); ++c) {
        for (int r = 0; r < map.getRows(); ++r) {
            if (CTile* tile = map.getTile(c, r)) {
                tile->setGate(false);
            }
        }
    }
    for (GameObject* object : objects) {
        auto* building = objectCast<PlaneBuilding>(object);
        if (building == nullptr) {
            continue;
        }
        const ColRow entrance = building->getEntranceTile();
        const ColRow around[4] = {{entrance.col - 1, entrance.row},
                                  {entrance.col + 1, entrance.row},
                                  {entrance.col, entrance.row - 1},
                                  {entrance.col, entrance.row + 1}};
        for (const ColRow& t : around) {
            const bool inside = t.col >= building->col &&
                                t.col < building->col + building->colSpan &&
                                t.row >= building->row && t.row < building->row + building->rowSpan;
            // For a building of 3 by 3 tiles at (5, 5) with its entrance at (6, 8), only the
            // neighbour (6, 7) is inside, so that tile becomes the inner gate.
            if (inside) {
                map.setTileOfColAndRowWitType(t.col, t.row, TILE_INNER_GATE);
            }
        }
        if (CTile* tile = map.getTile(entrance.col, entrance.row)) {
            tile->setGate(true);
        }
    }
}

// --- Private ---------------------------------------------------------------------------------

bool Airport::isPooled(const GameObject* object) {
    // This decides ownership: an object that counts as pooled is not entered in owned by
    // addGameObject and so is not deleted by the airport. A new pooled type must be added here, or
    // the destructor would delete objects its pool still holds.
    return object->typeId == Airplane::GROUP_ID || object->typeId == Truck::GROUP_ID ||
           objectCast<Collectable>(object) != nullptr;
}

namespace {

// Clears `link` when it points at `gone`.
template <typename T>
void dropLink(T*& link, const GameObject* gone) {
    if (link == gone) {
        link = nullptr;
    }
}

void dropPlaneLinks(Airplane& plane, const GameObject* gone) {
    dropLink(plane.currentBuilding, gone);
    dropLink(plane.previousBuilding, gone);
    dropLink(plane.emergencyBuilding, gone);
}

} // namespace

// `gone` must still exist, because its own links are cleared at the end, but it need not be
// listed. Nothing is erased from objects here; the callers do that themselves.
void Airport::unlink(GameObject* gone) {
    for (GameObject* object : objects) {
        if (object == gone) {
            continue;
        }
        if (auto* plane = objectCast<Airplane>(object)) {
            dropPlaneLinks(*plane, gone);
        } else if (auto* planeBuilding = objectCast<PlaneBuilding>(object)) {
            for (Gate& gate : planeBuilding->gates) {
                // The loop goes on after a match, so an airplane held by more than one gate is
                // released from each.
                if (gate.occupant == gone) {
                    planeBuilding->removePlane(gate.occupant);
                }
            }
        } else if (auto* emergency = objectCast<EmergencyBuilding>(object)) {
            auto& queue = emergency->queue;
            queue.erase(
                std::remove_if(queue.begin(), queue.end(),
                               [gone](const CrashedPlaneDetails& d) { return d.plane == gone; }),
                queue.end());
        } else if (auto* engineer = objectCast<Engineer>(object)) {
            dropLink(engineer->building, gone);
        } else if (auto* tower = objectCast<Tower>(object)) {
            dropLink(tower->servedRunway, gone);
        }
        // A separate test and not another else branch: a runway is also a plane building, so the
        // chain above has already taken it and its tower link would be missed.
        if (auto* runway = objectCast<Runway>(object)) {
            dropLink(runway->tower, gone);
        }
        if (auto* truck = objectCast<Truck>(object)) {
            dropLink(truck->nearTruck, gone);
        }
        if (auto* fireTruck = objectCast<FireTruck>(object)) {
            dropLink(fireTruck->emergencyBuilding, gone);
        }
        if (auto* delivery = objectCast<DeliveryTruck>(object)) {
            if (delivery->cargo == gone) {
                // The cargo left the airport: the delivery is over, as when it is picked up.
                delivery->cargo = nullptr;
                delivery->active = false;
            }
        }
    }
    // `planes` is normally a part of `objects`; a loader may fill it first.
    for (Airplane* plane : planes) {
        if (plane != gone) {
            dropPlaneLinks(*plane, gone);
        }
    }
    // A pooled object waits in its pool with no link into this airport.
    if (auto* plane = objectCast<Airplane>(gone)) {
        plane->currentBuilding = nullptr;
        plane->previousBuilding = nullptr;
        plane->emergencyBuilding = nullptr;
    }
    if (auto* truck = objectCast<Truck>(gone)) {
        truck->nearTruck = nullptr;
    }
    if (auto* fireTruck = objectCast<FireTruck>(gone)) {
        fireTruck->emergencyBuilding = nullptr;
    }
    if (auto* delivery = objectCast<DeliveryTruck>(gone)) {
        delivery->cargo = nullptr;
    }
}

void Airport::eraseAt(size_t index) {
    --objects[index]->listings;
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(index));
    ++listRevision;
    // Each entry in walks points to the index a running loop takes next. With next at 5, erasing
    // index 4 moves it back to 4 so that no object is skipped; erasing 5 or later leaves it alone.
    for (size_t* next : walks) {
        if (index < *next) {
            --*next;
        }
    }
}

void Airport::setFootprint(const Building* building, int type) {
    // The type is the building's typeId when it is placed and TILE_BARE_GROUND when it is cleared.
    // Position and spans must be the same both times, or tiles of the old footprint stay behind.
    for (int c = building->col; c < building->col + building->colSpan; ++c) {
        for (int r = building->row; r < building->row + building->rowSpan; ++r) {
            map.setTileOfColAndRowWitType(c, r, type);
        }
    }
}
