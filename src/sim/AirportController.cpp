/*
 * Advances the airport by one frame and turns events and touches into changes of it. In the play
 * state a step handles levels, pairs runways with towers, updates the listed objects and then
 * tests for collisions, which therefore see this step's positions. Touches edit tiles, move a
 * building being placed or select an object, depending on the airport's state. The object selected
 * when a touch begins is the one dropped when it ends, and a drop on a suitable building starts a
 * taxi move. Towers, runways and movers are cached in lists that are rebuilt when the object
 * list's revision changes.
 */
#include "sim/AirportController.h"

#include "content/Factory.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "map/MapGeometry.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Collectable.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/OrdinaryTruck.h"
#include "model/PlanePark.h"
#include "model/PowerStation.h"
#include "model/ProducingBuildings.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"
#include "model/Train.h"
#include "progression/Messages.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float TILE = GameObject::TILE_SIZE;
// World units from a touch's ground point within which an airplane or a bundle is hit.
constexpr float AIRPLANE_TOUCH_RADIUS = MapGeometry::HALF_TILE;
constexpr float BUNDLE_TOUCH_RADIUS = MapGeometry::TILE_SIZE;

// Whether the whole units of the distance between a and b are at most `range`. Objects
// range + 1 or more apart on one axis are rejected before the square root: most pairs of the
// collision test are far apart.
inline bool withinWholeUnits(const Vector3& a, const Vector3& b, int range) {
    // With a range of 43 the reach is 44: a distance of 43.9 truncates to 43 and is within, while
    // 44 on one axis is already out. The early rejection loses no hit, because the full distance
    // is at least as long as the offset on one axis.
    const float reach = static_cast<float>(range + 1);
    if (std::fabs(a.x - b.x) >= reach || std::fabs(a.z - b.z) >= reach ||
        std::fabs(a.y - b.y) >= reach) {
        return false;
    }
    return static_cast<int>(a.dist(b)) <= range;
}

bool isEditable(const CTile* tile) {
    return tile != nullptr && Airport::isEditable(tile->getCol(), tile->getRow());
}

bool isMoving(const Airplane* plane) {
    return plane->status == PLANE_STATUS_LANDING || plane->status == PLANE_STATUS_TAXIING ||
           plane->status == PLANE_STATUS_TAKING_OFF;
}

void post(int type, IEventPacket* packet = nullptr, int value = 0) {
    bb::EventDispatcher::getInstance()->notify(type, packet, "", 0, value);
}

Vector3 centreOf(const Building* building) {
    return MapGeometry::footprintCentre(building->pos, building->colSpan, building->rowSpan);
}

// A bus or train (truck type `truckType`, a T) from the pool, listed, at rest and with 30 s
// to live; null when the catalogue makes no T of that type.
template <typename T>
T* addDeliveryVehicle(Airport& airport, int truckType, const Json& catalogue) {
    auto* vehicle = objectCast<T>(
        Factory::createGameObjectOfGroupIDandType(Truck::GROUP_ID, truckType, catalogue));
    if (vehicle == nullptr) {
        return nullptr;
    }
    vehicle->expiryTime = 30;
    vehicle->active = true;
    airport.addGameObject(vehicle);
    // A pooled vehicle may still carry the path and motion of its last trip, so these are reset
    // before the caller places it.
    vehicle->clearPath();
    vehicle->velocity = Vector3();
    vehicle->accel = Vector3();
    return vehicle;
}

} // namespace

// The catalogue is kept by address, not copied, so it has to outlive the controller, as does the
// airport.
AirportController::AirportController(Airport* airport, const Json& catalogue)
    : airport(airport), catalogue(&catalogue) {}

// --- Simulation step -------------------------------------------------------------------------

void AirportController::onUpdate(float dt) {
    // Outside the play state the whole step is skipped: objects are not updated here, and inactive
    // ones stay listed until play goes on.
    if (airport->state != AIRPORT_STATE_PLAY) {
        return;
    }
    if (airport->currentXp >= airport->xpRequired) {
        post(EVENT_LEVEL_UP);
        // Points above the requirement are not carried over: reaching 60 when 50 were needed still
        // restarts the count at 0.
        airport->setXp(0);
        // Written on leaving level L, this is what level L + 2 needs: 50, 50, 150, 197, 232...
        const int from = airport->level;
        // The base matters at level 0, where the power term is 0 and the requirement would
        // otherwise be met at once. Leaving level 2 gives 2^0.4 * 150, about 197.9, which
        // truncates to 197.
        const float base = from == 0 ? 50.0f : 0.0f;
        airport->xpRequired =
            static_cast<int>(base + std::pow(static_cast<float>(from), 0.4f) * 150.0f);
        airport->level += 1;
    }
    // The flag keeps this to one event, even if the rating falls and reaches 5 again. The exact
    // comparison works because calculateRating adds up whole stars.
    if (airport->rating == 5 && !airport->fiveStarReached) {
        airport->fiveStarReached = true;
        post(EVENT_FIVE_STAR_RATING);
    }
    updateRunwayWithTowers();

    // Rebuilt from 0 in this step: the walk below raises it to the longest shield time left among
    // the active airplanes.
    airport->planeCountdownMax = 0;
    float power = airport->getTotalPowerSupply();
    airport->forEachObject([&](GameObject* object) {
        auto* plane = objectCast<Airplane>(object);
        if (!object->active) {
            // Inactive objects leave the list here. An airplane has to go through removePlane,
            // which also frees its gate, so the cast is made before the activity check.
            if (plane != nullptr) {
                airport->removePlane(plane);
            } else {
                airport->removeGameObject(object);
            }
            return;
        }
        if (auto* building = objectCast<Building>(object)) {
            auto* emergency = objectCast<EmergencyBuilding>(building);
            // Fetched before the update, because the update may finish this wreck and take it out
            // of the queue; afterwards the back entry could be another airplane or none.
            Airplane* oldestWreck = emergency != nullptr && !emergency->queue.empty()
                                        ? emergency->queue.back().plane
                                        : nullptr;
            building->update(dt, power);
            if (oldestWreck != nullptr && !oldestWreck->active) {
                // Cleared: the wreck leaves its gate and the list now, not at the next step,
                // so nothing this step (air traffic's new arrivals) can take it from the pool
                // while it is still listed.
                airport->removePlane(oldestWreck);
            }
            auto* station = objectCast<PowerStation>(building);
            // A station with less than 1 unit left trades one stocked item of its fuel type for
            // 100 units, added to what remains. Without stock nothing changes and the test is
            // repeated in the next step.
            if (station != nullptr && station->needsFuel && station->fuelLeft < 1 &&
                airport->inventory.getQuantityOfType(station->fuelType) >= 1) {
                station->fuelLeft += 100;
                airport->inventory.removeQuantityFromType(station->fuelType, 1);
            }
            return;
        }
        object->update(dt);
        if (plane != nullptr) {
            airport->planeCountdownMax =
                std::max(airport->planeCountdownMax, plane->shieldTimeleft);
        } else if (auto* airline = objectCast<Airline>(object)) {
            // The update above passes only the time, so an airline gets this second call, which
            // also takes the airport's reputation.
            airline->update(airport->rep, dt);
        }
    });
    collisionTest();
}

// Pairs from scratch in list order, so an earlier runway has first choice and a tower serves at
// most one runway. A runway left without a suitable free tower gets null.
void AirportController::updateRunwayWithTowers() {
    listKinds();
    towers.clear();
    for (Tower* tower : listedTowers) {
        if (tower->active) {
            // Cleared for all active towers before pairing starts; otherwise last step's runway
            // would make a tower look taken.
            tower->servedRunway = nullptr;
            towers.push_back(tower);
        }
    }
    for (Runway* runway : listedRunways) {
        if (!runway->active) {
            continue;
        }
        Tower* chosen = nullptr;
        for (Tower* tower : towers) {
            if (tower->servedRunway != nullptr) {
                continue;
            }
            if (tower->type == runway->towerType) {
                chosen = tower;
                break;
            }
            // There is no break here, so an exact match further on can still win, and among higher
            // types the last one listed is kept. A runway asking for type 2 with free towers 3, 5,
            // 4 gets the 4; with 3, 2, 4 it gets the 2.
            if (tower->type > runway->towerType) {
                chosen = tower;
            }
        }
        runway->tower = chosen;
        if (chosen != nullptr) {
            chosen->servedRunway = runway;
        }
    }
}

AirportController::Mover AirportController::moverOf(GameObject* object) {
    return Mover{object, objectCast<Airplane>(object), objectCast<Truck>(object),
                 objectCast<OrdinaryTruck>(object)};
}

// Sorts the object list by kind, but only after its revision has changed. The cached pointers
// therefore rely on the revision changing whenever an object is added or removed. Activity is not
// cached, since an object can turn inactive while still listed; users of these lists check it
// themselves in each step.
void AirportController::listKinds() {
    if (listedRevision == airport->objectListRevision()) {
        return;
    }
    listedRevision = airport->objectListRevision();
    listedTowers.clear();
    listedRunways.clear();
    listedMovers.clear();
    for (GameObject* object : airport->objects) {
        if (auto* tower = objectCast<Tower>(object)) {
            listedTowers.push_back(tower);
        } else if (auto* runway = objectCast<Runway>(object)) {
            listedRunways.push_back(runway);
        } else if ((object->kinds & (KIND_AIRPLANE | KIND_TRUCK)) != 0) {
            listedMovers.push_back(moverOf(object));
        }
    }
}

void AirportController::collisionTest() {
    // Only airplanes and trucks take part in any pair rule, so the pairs are formed among them
    // alone, in list order; each is cast once, when the object list changes.
    listKinds();
    movers.clear();
    for (const Mover& mover : listedMovers) {
        if (mover.object->active) {
            movers.push_back(mover);
        }
    }
    // Starting j after i tests a pair once and keeps a mover from being tested against itself.
    for (size_t i = 0; i < movers.size(); ++i) {
        for (size_t j = i + 1; j < movers.size(); ++j) {
            testPair(movers[i], movers[j]);
        }
    }
}

void AirportController::testPair(const Mover& first, const Mover& second) {
    if (first.plane != nullptr && second.plane != nullptr) {
        testPlanes(first.plane, second.plane);
    } else {
        testTrucks(first, second);
    }
}

// Two active airplanes touch when they are less than 44 units apart and differ by at most 22 in
// height; a shield on either one rules out any effect. Two wrecks are pushed apart. Otherwise a
// crash needs movement or a runway, so airplanes parked next to each other at a terminal stay
// whole.
void AirportController::testPlanes(Airplane* a, Airplane* b) {
    // Distance first: most pairs are far apart.
    const bool collide = withinWholeUnits(a->pos, b->pos, 43) &&
                         std::fabs(a->pos.y - b->pos.y) <= 22 && a->active && b->active &&
                         a->getID() != b->getID();
    if (!collide || a->shieldTimeleft > 0 || b->shieldTimeleft > 0) {
        return;
    }
    if (a->crashed && b->crashed) {
        // The newer wreck backs off along its heading, the older one moves on by as much.
        Airplane* newer = a->crashTime < b->crashTime ? a : b;
        Airplane* older = newer == a ? b : a;
        // Both wrecks use the newer one's heading. With a heading of (1, 0, 0) the newer moves by
        // -2 in x and the older by +2, which opens a gap of 4 per step when the newer one faces
        // the older.
        const Vector3 step(newer->heading.x * 2, newer->heading.y * 2, newer->heading.z * 2);
        newer->setPos(newer->pos.x - step.x, newer->pos.y - step.y, newer->pos.z - step.z);
        older->setPos(older->pos.x + step.x, older->pos.y + step.y, older->pos.z + step.z);
        return;
    }
    const bool onRunway = objectCast<Runway>(airport->getBuildingWithPlane(a)) != nullptr;
    if ((isMoving(a) || onRunway) && (isMoving(b) || onRunway)) {
        for (Airplane* plane : {a, b}) {
            // A wreck is not crashed a second time, but it can still wreck the intact airplane
            // that meets it.
            if (plane->crashed) {
                continue;
            }
            plane->setCrashed(true);
            plane->clearPath();
            // A fresh wreck gives up its place in the building that holds it, so that the gate
            // does not stay occupied.
            if (PlaneBuilding* holder = airport->getBuildingWithPlane(plane)) {
                holder->removePlane(plane);
            }
        }
    }
}

// Two trucks within 31 whole units are marked as near each other; a taxiing airplane clears road
// traffic out of its way. Other pairings of airplane and truck have no effect.
void AirportController::testTrucks(const Mover& a, const Mover& b) {
    if (a.truck != nullptr && b.truck != nullptr) {
        Truck* truckA = a.truck;
        Truck* truckB = b.truck;
        if (withinWholeUnits(truckA->pos, truckB->pos, 31)) {
            truckA->nearTruck = truckB;
            truckB->nearTruck = truckA;
            return;
        }
        // The mark is cleared only if it points at the other truck of this pair. If A is near B
        // but far from C, testing A against C must leave A's mark on B in place.
        if (truckA->nearTruck == truckB) {
            truckA->nearTruck = nullptr;
        }
        if (truckB->nearTruck == truckA) {
            truckB->nearTruck = nullptr;
        }
        return;
    }
    // Pairs of two airplanes or two trucks have been dealt with by now, so one side is an airplane
    // and the other a truck. The traffic pointer is null for a truck that is not an OrdinaryTruck.
    Airplane* plane = a.plane != nullptr ? a.plane : b.plane;
    OrdinaryTruck* traffic = a.traffic != nullptr ? a.traffic : b.traffic;
    if (plane == nullptr || traffic == nullptr || plane->status != PLANE_STATUS_TAXIING) {
        return;
    }
    if (withinWholeUnits(plane->pos, traffic->pos, 119)) {
        traffic->clearPath();
        // Turning it inactive is enough: the object walk of the next step takes it off the list.
        traffic->active = false;
    }
}

// Gives 0 to 5 stars: one for each of four building kinds whose best type reaches its threshold,
// and one for a reputation of at least 90. Buildings that are inactive or being upgraded do not
// count. Runway 3, terminal 3, fuel station 3, hangar 2 and reputation 95 give 1 + 0 + 1 + 0 + 1 =
// 3.
float AirportController::calculateRating() const {
    int r = 0, t = 0, f = 0, h = 0;
    for (const GameObject* object : airport->objects) {
        const auto* building = objectCast<Building>(object);
        if (building == nullptr || !building->active || building->upgrading) {
            continue;
        }
        if (objectCast<Runway>(building) != nullptr) {
            r = std::max(r, building->type);
        } else if (objectCast<Terminal>(building) != nullptr) {
            t = std::max(t, building->type);
        } else if (objectCast<FuelStation>(building) != nullptr) {
            f = std::max(f, building->type);
        } else if (objectCast<Hangar>(building) != nullptr) {
            h = std::max(h, building->type);
        }
    }
    int stars = 0;
    stars += r >= 3 ? 1 : 0;
    stars += t >= 4 ? 1 : 0;
    stars += f >= 3 ? 1 : 0;
    stars += h >= 3 ? 1 : 0;
    stars += airport->rep >= 90 ? 1 : 0;
    return static_cast<float>(stars);
}

// --- Events ----------------------------------------------------------------------------------

void AirportController::onEvent(bb::Event event) {
    switch (event.type) {
    case EVENT_UPGRADE_FINISHED:
        airport->rating = calculateRating();
        break;
    case EVENT_INCOME_READY:
        // A missing packet or one of another class casts to null, and the event is then ignored.
        if (auto* building = dynamic_cast<CommercialBuilding*>(event.packet)) {
            if (building->earnings > 0) {
                // The fraction is dropped from the bundle: earnings of 12.7 give 12.
                addCollectableToAirport(RESOURCE_MONEY, centreOf(building),
                                        std::trunc(building->earnings));
            }
        }
        break;
    case EVENT_PASSENGERS_READY:
        onPassengersReady(dynamic_cast<GameObject*>(event.packet));
        break;
    case EVENT_AIRPORT_STATE_CHANGED:
        // Road editing is an airport state of its own, so a change of state may end an edit that
        // joined or cut off buildings.
        airport->updateRoadConnectionBetweenBuildings();
        break;
    default:
        break;
    }
}

void AirportController::onPassengersReady(GameObject* packet) {
    auto* building = dynamic_cast<PassengerBuilding*>(packet);
    if (building == nullptr || building->earnings <= 0) {
        return;
    }
    // The type range picks the vehicle: 11 to 19 a bus, 21 to 29 a train, other types none. The
    // passenger bundle below does not depend on it and appears even if no vehicle could be made.
    if (building->type >= 11 && building->type <= 19) {
        if (auto* bus = addDeliveryVehicle<DeliveryTruck>(*airport, 4, *catalogue)) {
            bus->setPos(building->pos.x, building->pos.y, building->pos.z);
        }
    } else if (building->type >= 21 && building->type <= 29) {
        if (auto* train = addDeliveryVehicle<Train>(*airport, 5, *catalogue)) {
            // The train starts 960 units along x from the building and has the building's position
            // as its target, whereas the bus is put right at the building.
            train->move = true;
            train->target = building->pos;
            train->setPos(building->pos.x + 960, building->pos.y, building->pos.z);
        }
    }
    addCollectableToAirport(RESOURCE_PASSENGERS, centreOf(building), building->earnings);
}

void AirportController::addCollectableToAirport(int type, const Vector3& pos, float amount) {
    addCollectable(*airport, type, pos, amount);
}

Collectable* AirportController::addCollectable(Airport& airport, int type, const Vector3& pos,
                                               float amount) {
    // Income adds to a bundle of the same type that already lies there instead of stacking a
    // second one: 30 and then 20 become one bundle of 50. The caller gets whichever bundle holds
    // the amount.
    if (Collectable* standing = airport.getCollectableAtPosWithOfType(pos, type)) {
        standing->quantity += amount;
        return standing;
    }
    Collectable* collectable = Factory::createCollectable(type, amount);
    collectable->setPos(pos.x, pos.y + 50, pos.z);
    collectable->active = true;
    airport.addGameObject(collectable);
    return collectable;
}

// --- Touches ---------------------------------------------------------------------------------

ColRow AirportController::touchToTile(float x, float y) {
    return MapGeometry::screenToTile(x, y);
}

// Airplanes and bundles are hit by distance, each with its own conversion from screen to world,
// because they are not bound to whole tiles. The remaining objects are hit by the tiles they
// cover.
bool AirportController::isObjectHit(GameObject* object, float x, float y) const {
    if (object == nullptr) {
        return false;
    }
    if (object->typeId == Airplane::GROUP_ID) {
        return object->pos.dist(MapGeometry::screenToGround(x, y)) < AIRPLANE_TOUCH_RADIUS;
    }
    if (object->typeId == Collectable::GROUP_ID) {
        return object->pos.dist(MapGeometry::screenToBundle(x, y)) < BUNDLE_TOUCH_RADIUS;
    }
    // An airline is listed with the objects but stands nowhere on the map.
    if (object->typeId == Airline::GROUP_ID) {
        return false;
    }
    const ColRow t = touchToTile(x, y);
    // The far edges are exclusive: an object at column 4 with a span of 2 covers columns 4 and 5,
    // not 6.
    return t.col >= object->col && t.col < object->col + object->colSpan && t.row >= object->row &&
           t.row < object->row + object->rowSpan;
}

void AirportController::onTouchBegin(float x, float y) {
    const ColRow t = touchToTile(x, y);
    // The tile may be null. The edit methods and select test it through isEditable before using
    // it.
    CTile* tile = airport->map.getTile(t.col, t.row);
    switch (airport->state) {
    case AIRPORT_STATE_ROAD:
        editRoad(tile);
        return;
    case AIRPORT_STATE_TAXIWAY:
        editTaxiway(tile);
        return;
    case AIRPORT_STATE_GRASS:
        editGrass(tile);
        return;
    case AIRPORT_STATE_PLACING:
        // A tap moves the pending building to the tapped tile; it does not confirm the placement.
        if (airport->pendingBuilding != nullptr) {
            airport->pendingBuilding->setColAndRow(t.col, t.row);
        }
        return;
    default:
        select(x, y, tile);
    }
}

void AirportController::setTile(CTile* tile, int type) {
    airport->map.setTileOfColAndRowWitType(tile->getCol(), tile->getRow(), type);
    post(EVENT_MAP_CHANGED);
}

void AirportController::editRoad(CTile* tile) {
    if (!isEditable(tile)) {
        return;
    }
    // Read before the tile changes, because the earlier type is what gets recorded with the edit.
    const int before = tile->getTileType();
    if (before == TILE_ROAD) {
        setTile(tile, TILE_BARE_GROUND);
    } else if (before != TILE_UNTOUCHABLE &&
               airport->isConstructable(tile->getCol(), tile->getRow(), TILE_ROAD)) {
        setTile(tile, TILE_ROAD);
    }
    airport->addEditableTile(tile->getCol(), tile->getRow(), before);
}

void AirportController::editTaxiway(CTile* tile) {
    if (!isEditable(tile)) {
        return;
    }
    const int before = tile->getTileType();
    if (before == TILE_TAXIWAY) {
        setTile(tile, TILE_BARE_GROUND);
    } else if (before != TILE_UNTOUCHABLE) {
        // A road is cleared first, so the construction check below judges bare ground instead of a
        // road.
        if (before == TILE_ROAD) {
            setTile(tile, TILE_BARE_GROUND);
        }
        if (airport->isConstructable(tile->getCol(), tile->getRow(), TILE_TAXIWAY)) {
            setTile(tile, TILE_TAXIWAY);
        }
    }
    airport->addEditableTile(tile->getCol(), tile->getRow(), before);
}

void AirportController::editGrass(CTile* tile) {
    if (!isEditable(tile)) {
        return;
    }
    const int before = tile->getTileType();
    // Unlike the road and taxiway edits, this records a tile only when grass is cleared from it. A
    // tile that is neither grass nor recorded is left as it is.
    if (IS_GRASS(before)) {
        setTile(tile, TILE_BARE_GROUND);
        airport->addEditableTile(tile->getCol(), tile->getRow(), before);
        return;
    }
    // A second tap undoes the clearing: the tile gets back what was recorded for it.
    for (const EditableTile& edited : airport->editableTiles) {
        if (edited.tile == tile) {
            setTile(tile, edited.value);
            return;
        }
    }
}

void AirportController::select(float x, float y, CTile* tile) {
    selectedObject = nullptr;
    selectedTile = nullptr;
    // Bundles are dropped on the centre of the building that earned them and drawn over it; in
    // list order the building (listed earlier) would take most taps meant for the bundle, so
    // the bundles are tested first.
    for (GameObject* object : airport->objects) {
        auto* collectable = objectCast<Collectable>(object);
        if (collectable == nullptr || !collectable->active || !isObjectHit(collectable, x, y)) {
            continue;
        }
        // One tap takes one bundle and selects nothing. The bundle is only made inactive; onUpdate
        // takes it off the list later, so the list does not change while it is being walked.
        airport->addResource(collectable->type, collectable->quantity);
        collectable->active = false;
        post(EVENT_COLLECTABLE_TAKEN, collectable);
        return;
    }
    // Airplanes are drawn over the buildings they stand on, and a landed airplane stands inside
    // its runway's footprint (runways are two rows deep); in list order the runway (listed
    // earlier) would take the tap, so airplanes are tested before the other objects.
    GameObject* hit = nullptr;
    for (GameObject* object : airport->objects) {
        if (object->typeId == Airplane::GROUP_ID && object->active && isObjectHit(object, x, y)) {
            hit = object;
            break;
        }
    }
    // Runs only if no airplane was hit. The first active object in list order wins.
    for (size_t i = 0; hit == nullptr && i < airport->objects.size(); ++i) {
        GameObject* object = airport->objects[i];
        if (object->active && isObjectHit(object, x, y)) {
            hit = object;
        }
    }
    selectedObject = hit;
    if (auto* hangar = objectCast<Hangar>(hit)) {
        // A tap on a hangar selects an airplane inside it, so that it can be dragged out. With
        // several gates occupied the last one wins; an empty hangar stays selected itself.
        for (const Gate& gate : hangar->gates) {
            if (gate.occupant != nullptr) {
                selectedObject = gate.occupant;
            }
        }
    } else if (auto* plane = objectCast<Airplane>(hit)) {
        if (plane->status == PLANE_STATUS_TAXIING && !plane->crashed) {
            // A tap on a taxiing airplane holds it or lets it go on. The selection is dropped so
            // that the end of the same touch is not taken for a drag.
            plane->taxinPaused = !plane->taxinPaused;
            post(plane->taxinPaused ? EVENT_PLANE_HELD : EVENT_PLANE_RELEASED, plane);
            selectedObject = nullptr;
            return;
        }
        // The hint is left out once an emergency building has the wreck. The wreck stays selected
        // either way, so the drag can follow.
        if (plane->crashed && airport->getEmergencyBuildingWithAirplane(plane) == nullptr) {
            postMessage("dragToFireStation", plane);
        }
    }
    if (selectedObject == nullptr && isEditable(tile) &&
        (tile->getTileType() == TILE_ROAD || tile->getTileType() == TILE_TAXIWAY)) {
        selectedTile = tile;
    }
}

void AirportController::onTouchEnd(float x, float y) {
    auto* plane = objectCast<Airplane>(selectedObject);
    // The selection is used up before any check, so a touch that ends over no building does not
    // leave an airplane to be dropped by a later touch.
    selectedObject = nullptr;
    if (plane == nullptr) {
        return;
    }
    // Topmost first: the objects drawn last are tested first. An airplane is dropped on
    // buildings only; vehicles and bundles drawn over a building do not hide it.
    for (size_t i = airport->objects.size(); i-- > 0;) {
        auto* building = objectCast<Building>(airport->objects[i]);
        if (building != nullptr && building->active && isObjectHit(building, x, y)) {
            dropOn(plane, building);
            return;
        }
    }
}

// Sorts out drops by target and airplane state before a move is tried. Emergency buildings take
// wrecks only, and a wreck can go nowhere else. An intact airplane that passes these checks goes
// on to planeDraggedToBuiilding, which makes the remaining ones.
void AirportController::dropOn(Airplane* plane, Building* building) {
    if (auto* emergency = objectCast<EmergencyBuilding>(building)) {
        if (!plane->crashed) {
            postMessage("onlyCrashedRallowed", plane);
        } else if (airport->getEmergencyBuildingWithAirplane(plane) != nullptr ||
                   plane->emergencyBuilding != nullptr) {
            postMessage("planeBeingRemoved", plane);
        } else if (emergency->isInGoodCondition()) {
            // The wreck is not moved here; the drop is announced with the airplane as packet and
            // the building's ID as value.
            post(EVENT_CRASHED_PLANE_DROPPED, plane, emergency->getID());
        } else {
            postMessage("lowHealthBuilding", plane);
        }
        return;
    }
    auto* target = objectCast<PlaneBuilding>(building);
    if (plane->crashed) {
        postMessage("dragToFireStation", plane);
        if (target != nullptr) {
            postMessage("planeCrashedDrg", plane);
        }
        return;
    }
    if (target == nullptr) {
        return;
    }
    if (plane->status == PLANE_STATUS_APPROACHING) {
        if (plane->arrivalTime > 0) {
            postMessage("ntArrived", plane);
            return;
        }
        if (objectCast<Runway>(target) == nullptr) {
            postMessage("onlyRuns", plane);
            return;
        }
    }
    // A plain tap on a parked airplane also ends here, over the building it already stands in.
    // That is no move and gets no message.
    if (plane->currentBuilding == target) {
        return;
    }
    planeDraggedToBuiilding(plane, plane->currentBuilding, target);
}

// --- Airplane moves --------------------------------------------------------------------------

namespace {

// Whether the move goes from a From to a To.
template <typename From, typename To>
bool isMove(const PlaneBuilding* from, const PlaneBuilding* to) {
    return objectCast<From>(from) != nullptr && objectCast<To>(to) != nullptr;
}

// The moves the tutorial teaches, in its order; everything else waits until it is over.
bool isTutorialMove(const Airplane* plane, const PlaneBuilding* from, const PlaneBuilding* to) {
    // True when no boarding time is left, that is, when boarding is over.
    const bool boarding = plane->boardingTime <= 0;
    const bool full = plane->passengers == plane->passengerCapacity;
    return isMove<Runway, Terminal>(from, to) ||
           (isMove<Terminal, Runway>(from, to) && boarding && full) ||
           isMove<Terminal, Hangar>(from, to) || isMove<Hangar, FuelStation>(from, to) ||
           isMove<FuelStation, PlanePark>(from, to) ||
           (isMove<PlanePark, Terminal>(from, to) && boarding);
}

} // namespace

// Tries to send an airplane to another building and returns whether it set off. A missing airplane
// or target, a move outside the tutorial's set and an airplane already taxiing are refused
// silently; later refusals show a message.
bool AirportController::planeDraggedToBuiilding(Airplane* plane, PlaneBuilding* from,
                                                PlaneBuilding* to) {
    if (plane == nullptr || to == nullptr) {
        return false;
    }
    if (airport->isTutorialOn() && !isTutorialMove(plane, from, to)) {
        return false;
    }
    if (plane->status == PLANE_STATUS_TAXIING && !plane->crashed) {
        return false;
    }
    // The first failing check decides the one message shown. startTaxing must stay last, because
    // on success it has already moved the airplane to the exit and replaced its path; a refusal
    // after it would leave the airplane displaced.
    const char* refusal = nullptr;
    if (!to->valid(plane)) {
        refusal = "buildinNtValid";
    } else if (!to->isInGoodCondition()) {
        refusal = "lowHealthBuilding";
    } else if (to->upgrading) {
        refusal = "buildingBeingUograded";
    } else if (to->repairing) {
        refusal = "buildingBeingRepaired";
    } else if (!to->hasFreeGate()) {
        refusal = "buildingFull";
    } else if (!plane->isReady() && plane->status != PLANE_STATUS_RESTING) {
        refusal = "planebusy";
    } else if (!startTaxing(plane, from, to)) {
        refusal = "noRoads";
    }
    if (refusal != nullptr) {
        postMessage(refusal, plane);
        return false;
    }
    // from cannot be null here, since startTaxing fails without it.
    from->removePlane(plane);
    to->addPlane(plane);
    // Asked for after addPlane, because the position and heading belong to the gate the airplane
    // holds at the target.
    plane->finalPos = to->getGatePosForPlane(plane);
    if (const Gate* gate = to->getGateOfPlane(plane)) {
        // Truncation keeps only the whole part of each axis and the height is set to 0: a heading
        // of (-1, 0.2, 0.4) becomes (-1, 0, 0).
        plane->finalDir = Vector3(std::trunc(gate->heading.x), 0, std::trunc(gate->heading.z));
    }
    plane->setStatus(PLANE_STATUS_TAXIING);
    if (objectCast<PlanePark>(to) != nullptr) {
        plane->isAutoPark = true;
    }
    return true;
}

bool AirportController::startTaxing(Airplane* plane, PlaneBuilding* from, PlaneBuilding* to) {
    // An airplane that stands at no building has no exit to taxi from.
    if (plane == nullptr || from == nullptr || to == nullptr) {
        return false;
    }
    bb::Map& map = airport->map;
    const ColRow exit = from->getExitTile();
    const ColRow entrance = to->getEntranceTile();
    // The route runs over taxiway tiles from the exit of one building to the entrance of the
    // other. If there is none, the method returns before touching the airplane, which keeps its
    // position and path.
    std::unique_ptr<CPath> route = map.getPath(
        map.getTile(exit.col, exit.row), map.getTile(entrance.col, entrance.row), TILE_TAXIWAY);
    if (route == nullptr) {
        return false;
    }
    // The old path goes first, or the airplane would follow it before the new one. The airplane is
    // then set on the exit tile, where the route begins.
    plane->clearPath();
    plane->setPos(static_cast<float>(exit.col) * TILE, 0, static_cast<float>(exit.row) * TILE);
    plane->queuePath(*route);
    // This fills the route read by the loop below, so it has to come first. Those waypoints follow
    // the taxiway path and lead from the entrance to the parking place.
    to->createRouteToParking();
    for (const Vector3& waypoint : to->route) {
        plane->queueWaypoint(waypoint);
    }
    return true;
}

// To be called before a listed object is deleted. Otherwise onTouchEnd would cast a pointer to an
// object that no longer exists.
void AirportController::forgetObject(const GameObject* object) {
    if (selectedObject == object) {
        selectedObject = nullptr;
    }
}
