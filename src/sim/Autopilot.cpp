#include "sim/Autopilot.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "map/CPath.h"
#include "map/CTile.h"
#include "map/MapGeometry.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Collectable.h"
#include "model/Decoration.h"
#include "model/EmergencyBuilding.h"
#include "model/Engineer.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/PlanePark.h"
#include "model/PowerStation.h"
#include "model/ProducingBuildings.h"
#include "model/ResourceStorage.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"
#include "persistence/TextNumbers.h"
#include "progression/Tutorial.h"
#include "sim/ATController.h"
#include "sim/AirlineCommands.h"
#include "sim/AirportController.h"
#include "sim/ApproachCommands.h"
#include "sim/GameSession.h"
#include "sim/PlaneOrders.h"
#include "sim/PowerUps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <typeinfo>

namespace {

constexpr float TILE = GameObject::TILE_SIZE;

// Spare parts kept in stock (catalogue "resources" ids); the others are bought when an
// emergency asks for them.
constexpr int ENGINE_PART = 6;
constexpr int TYRE = 8;

// An arrival this close (s) to its landing is held back when its runway is not clear: the next
// look may come too late.
constexpr float ARRIVAL_GUARD = Autopilot::LOOK_PERIOD + 0.35f;
// Seconds added to a taxi's estimate before boarding or departure time.
constexpr float TAXI_MARGIN = 4;
// s before its departure time a loaded airplane may stand at the take-off point.
constexpr float DEPARTURE_MARGIN = 10;
// A plane with more than this (s) to wait for boarding waits at a plane park.
constexpr float LONG_WAIT = 60;

// Health below which buildings are repaired: runways before landings start to hurt.
constexpr float RUNWAY_REPAIR = 93;
constexpr float POWER_REPAIR = 70;
constexpr float BUILDING_REPAIR = 55;

// Growth limits for the starting airport's landside.
constexpr int MAX_ENGINEERS = 3;
constexpr int MAX_BUS_STOPS = 5;
constexpr int MAX_SHOPS = 6;
constexpr int MAX_DECORATIONS = 24;
constexpr float GOLD_KEPT = 6;  // gold kept for runway repairs and wrecks
constexpr int GROWTH_STEPS = 3; // purchases at most per look at the shop
// s of game time a lesson may stay current before the tutorial is skipped.
constexpr float LESSON_PATIENCE = 900;

struct Tile {
    int col = 0;
    int row = 0;
};

Tile tileOf(const Vector3& pos) {
    return {static_cast<int>(std::lround(pos.x / TILE)),
            static_cast<int>(std::lround(pos.z / TILE))};
}

bool near(const Tile& a, const Tile& b) {
    return std::abs(a.col - b.col) <= 1 && std::abs(a.row - b.row) <= 1;
}

// A building is doing no work and can serve.
bool canServe(const Building& building) {
    return building.active && building.powered && building.isInGoodCondition() &&
           !building.upgrading && !building.repairing;
}

} // namespace

Autopilot::Autopilot(GameSession& session, const Json& catalogue)
    : session(session), airport(session.getAirport()), controller(session.getController()),
      airTraffic(session.getAirTraffic()), catalogue(catalogue), shop(&airport),
      shopCommands(airport, shop, catalogue), buildingCommands(airport, catalogue) {}

Autopilot::~Autopilot() = default;

// --- Fingers ---------------------------------------------------------------------------------

bb::CPoint2D Autopilot::fingerOnAirplane(const Vector3& pos) {
    return MapGeometry::groundToScreen(pos);
}

bb::CPoint2D Autopilot::fingerOnBundle(const Vector3& pos) {
    return MapGeometry::bundleToScreen(pos);
}

bb::CPoint2D Autopilot::fingerOnTile(int col, int row) {
    return MapGeometry::tileToScreen(col, row);
}

// --- The look --------------------------------------------------------------------------------

void Autopilot::update(float dt) {
    // The frame nearest a look's time looks: half a frame is far more than summed float frame
    // times drift from the game time, so every frame time that divides the period looks at
    // the same steps.
    const double now = playedTime + dt / 2.0;
    playedTime += dt;
    if (now < nextLook) {
        return;
    }
    const double at = std::floor(now / LOOK_PERIOD) * LOOK_PERIOD;
    nextLook = at + LOOK_PERIOD;
    look(at);
}

void Autopilot::indexAirport() {
    index = Index{};
    for (GameObject* object : airport.objects) {
        if (!object->active) {
            continue;
        }
        if (auto* building = objectCast<PlaneBuilding>(object)) {
            index.planeBuildings.push_back(building);
        } else if (auto* station = objectCast<EmergencyBuilding>(object)) {
            index.fireStations.push_back(station);
        } else if (auto* storage = objectCast<ResourceStorage>(object)) {
            index.storages.push_back(storage);
        } else if (auto* bundle = objectCast<Collectable>(object)) {
            index.bundles.push_back(bundle);
        }
    }
}

void Autopilot::look(double at) {
    if (airport.state != AIRPORT_STATE_PLAY && !shopCommands.isEditing()) {
        return;
    }
    indexAirport();
    if (followLesson()) {
        return;
    }
    closeScreens();
    releaseHeldAirplanes();
    clearWrecks();
    collectBundles();
    serveAirplanes();
    guardArrivals();
    shieldLandings();
    if (at >= nextGrowth) {
        nextGrowth = at + GROWTH_PERIOD;
        repairBuildings();
        // A few purchases a look: the first look sets the starting airport up at once.
        for (int i = 0; i < GROWTH_STEPS && grow(); ++i) {
        }
        indexAirport(); // what was bought is on the list now
    }
    signOffers();
    keepStock();
}

// --- Airplanes -------------------------------------------------------------------------------

bool Autopilot::isKindFor(Need need, const PlaneBuilding* building) {
    switch (need) {
    case Need::OFFLOAD:
    case Need::BOARD:
        return objectCast<Terminal>(building) != nullptr;
    case Need::REPAIR:
        return objectCast<Hangar>(building) != nullptr;
    case Need::REFUEL:
        return objectCast<FuelStation>(building) != nullptr;
    case Need::DEPART:
        return objectCast<Runway>(building) != nullptr;
    }
    return false;
}

Autopilot::Need Autopilot::nextNeed(const Airplane& plane) {
    if (!plane.isOffloaded) {
        return Need::OFFLOAD;
    }
    // Repair before refuel, as every player learns it: with the other order an airplane at the
    // fuel station waiting for the hangar and one in the hangar waiting for the fuel station
    // would wait for each other for good.
    if (plane.health < 100) {
        return Need::REPAIR;
    }
    if (plane.fuel < plane.fuelCapacity) {
        return Need::REFUEL;
    }
    return plane.passengers < plane.passengerCapacity ? Need::BOARD : Need::DEPART;
}

void Autopilot::serveAirplanes() {
    // Landed airplanes first: they stand where the next landing ends.
    std::vector<Airplane*> order(airport.planes.begin(), airport.planes.end());
    std::stable_partition(order.begin(), order.end(), [](const Airplane* p) {
        return objectCast<Runway>(p->currentBuilding) != nullptr && !p->isOffloaded;
    });
    for (Airplane* plane : order) {
        // An earlier order (a drag) may have changed the list; serve only those still there.
        if (std::find(airport.planes.begin(), airport.planes.end(), plane) !=
            airport.planes.end()) {
            serve(*plane);
        }
    }
}

void Autopilot::serve(Airplane& plane) {
    if (!plane.active || plane.crashed) {
        return;
    }
    const bool resting = plane.status == PLANE_STATUS_RESTING;
    if (plane.status != PLANE_STATUS_IDLE && !resting) {
        return;
    }
    PlaneBuilding* at = airport.getBuildingWithPlane(&plane);
    if (at == nullptr) {
        return;
    }
    // Just arrived at a plane park: the game turns it to resting on its next step. Moved on
    // before that, it would turn to resting wherever it goes next, and rest only ends there.
    if (plane.isAutoPark && plane.isOffloaded && plane.status == PLANE_STATUS_IDLE) {
        return;
    }
    const bool atPark = objectCast<PlanePark>(at) != nullptr;
    if (resting && !atPark && objectCast<Runway>(at) != nullptr) {
        // Resting where no rest ends, and where its take-off needs it awake (it left a park too
        // soon): the instant button wakes it, or it goes back to a park to finish its rest.
        if (!PlaneOrders::finishServiceInstantly(airport, &plane)) {
            if (PlaneBuilding* park = freePlanePark(plane); park && laneIsFree(plane, *at, *park)) {
                drag(plane, *park);
            }
        }
        return;
    }
    const Need need = nextNeed(plane);
    if (isKindFor(need, at) && !resting) {
        if (readyFor(need, plane)) {
            startTask(plane);
            return;
        }
        if (need == Need::DEPART) {
            return; // waits at the take-off point
        }
        if (need == Need::BOARD && plane.boardingTime < LONG_WAIT) {
            return; // boarding soon: keeps its gate
        }
        if (need != Need::BOARD && canServe(*at)) {
            return; // the service waits for stock; keepStock buys it
        }
    }

    PlaneBuilding* target = buildingFor(need, plane);
    if (target == at) {
        target = nullptr;
    }
    if (target != nullptr && need == Need::BOARD) {
        const float lead = taxiSeconds(plane, *at, *target) + TAXI_MARGIN;
        if (plane.boardingTime > lead ||
            airport.inventory.getQuantityOfType(RESOURCE_PASSENGERS) < plane.passengerCapacity) {
            target = nullptr;
        }
    }
    // A loaded airplane goes to the take-off point, which holds one at a time, when its
    // departure is near: waiting there it would keep the next one from leaving on time.
    if (target != nullptr && need == Need::DEPART &&
        (plane.departTime > taxiSeconds(plane, *at, *target) + DEPARTURE_MARGIN ||
         takeOffPointBusy(static_cast<const Runway&>(*target), &plane))) {
        target = nullptr;
    }
    if (target != nullptr) {
        if (laneIsFree(plane, *at, *target)) {
            drag(plane, *target);
        }
        return;
    }

    // It cannot go on yet. A plane park is where it waits, unless it waits there already or
    // stands where nobody else needs it.
    if (objectCast<PlanePark>(at) != nullptr) {
        return;
    }
    const bool onRunway = objectCast<Runway>(at) != nullptr;
    if (onRunway && plane.isOffloaded) {
        return; // ready to depart, waiting for the runway
    }
    // (An airplane that has not been offloaded waits nowhere else: in a hangar or at a fuel
    // station it would block the airplanes that need them, and wait itself for a terminal.)
    PlaneBuilding* park = freePlanePark(plane);
    if (park != nullptr && laneIsFree(plane, *at, *park)) {
        drag(plane, *park);
    }
}

bool Autopilot::readyFor(Need need, const Airplane& plane) const {
    PlaneBuilding* at = plane.currentBuilding;
    if (at == nullptr || !plane.isReady() || !at->powered || !at->isInGoodCondition()) {
        return false;
    }
    switch (need) {
    case Need::OFFLOAD:
        return !at->repairing && !at->upgrading;
    case Need::REPAIR: {
        if (airport.getCurrentOil() < static_cast<float>(plane.requiredOil)) {
            return false;
        }
        return !plane.emergencyDeclared ||
               airport.inventory.getQuantityOfType(plane.requiredSparePart) >= 1;
    }
    case Need::REFUEL:
        return (plane.fuelCapacity - plane.fuel) / 100 <= airport.getCurrentFuel();
    case Need::BOARD:
        return plane.boardingTime <= 0 &&
               airport.inventory.getQuantityOfType(RESOURCE_PASSENGERS) >= plane.passengerCapacity;
    case Need::DEPART:
        return plane.departTime <= 0 && mayTakeOff(static_cast<const Runway&>(*at));
    }
    return false;
}

bool Autopilot::startTask(Airplane& plane) {
    // The plane menu opens on a tap; its task button gives the order.
    if (!tapAirplane(plane)) {
        return false;
    }
    if (!PlaneOrders::startTask(airport, &plane, catalogue)) {
        return false;
    }
    return true;
}

PlaneBuilding* Autopilot::buildingFor(Need need, const Airplane& plane) const {
    PlaneBuilding* best = nullptr;
    for (PlaneBuilding* building : index.planeBuildings) {
        if (!isKindFor(need, building) || !canServe(*building) || !building->valid(&plane) ||
            !building->hasFreeGate()) {
            continue;
        }
        if (need == Need::DEPART && !Airport::isTowerUsable(static_cast<Runway*>(building))) {
            continue;
        }
        // One terminal gate is kept for boarding: airplanes that have landed, or wait there for
        // the hangar or the fuel station, would otherwise fill every gate while the airplanes
        // that are ready to board wait for them, and neither could move.
        if (need == Need::OFFLOAD && building->gates.size() >= 2) {
            size_t arriving = 0;
            for (const Gate& gate : building->gates) {
                const Airplane* at = gate.occupant;
                arriving += at != nullptr && (!at->isOffloaded || at->health < 100 ||
                                              at->fuel < at->fuelCapacity)
                                ? 1
                                : 0;
            }
            if (arriving + 1 >= building->gates.size()) {
                continue;
            }
        }
        // The best of its kind serves fastest.
        if (best == nullptr || building->type > best->type) {
            best = building;
        }
    }
    return best;
}

PlaneBuilding* Autopilot::freePlanePark(const Airplane& plane) const {
    for (PlaneBuilding* park : index.planeBuildings) {
        if (objectCast<PlanePark>(park) != nullptr && park->valid(&plane) && park->hasFreeGate() &&
            !park->upgrading && !park->repairing && park->isInGoodCondition()) {
            return park;
        }
    }
    return nullptr;
}

bool Autopilot::tapAirplane(Airplane& plane) {
    const bb::CPoint2D point = fingerOnAirplane(plane.pos);
    controller.onTouchBegin(point.x, point.y);
    const bool picked = controller.selectedObject == &plane;
    controller.onTouchEnd(point.x, point.y);
    return picked;
}

bool Autopilot::dragOnto(Airplane& plane, int col, int row) {
    const bb::CPoint2D down = fingerOnAirplane(plane.pos);
    controller.onTouchBegin(down.x, down.y);
    if (controller.selectedObject != &plane) {
        controller.onTouchEnd(down.x, down.y);
        return false;
    }
    const bb::CPoint2D up = fingerOnTile(col, row);
    controller.onTouchEnd(up.x, up.y);
    return true;
}

bool Autopilot::drag(Airplane& plane, PlaneBuilding& to) {
    if (!dragOnto(plane, to.col + to.colSpan / 2, to.row + to.rowSpan / 2)) {
        return false;
    }
    const bool taxis = plane.status == PLANE_STATUS_TAXIING && plane.currentBuilding == &to;
    return taxis;
}

bool Autopilot::laneIsFree(const Airplane& plane, PlaneBuilding& from, PlaneBuilding& to) const {
    bb::Map& map = airport.map;
    const ColRow exit = from.getExitTile();
    const ColRow entrance = to.getEntranceTile();
    std::unique_ptr<CPath> route = map.getPath(
        map.getTile(exit.col, exit.row), map.getTile(entrance.col, entrance.row), TILE_TAXIWAY);
    if (route == nullptr) {
        return false;
    }
    std::vector<Tile> mine = {{exit.col, exit.row}, {entrance.col, entrance.row}};
    const bb::CVector<Vector3>& points = route->getWaypoints();
    for (int i = 0; i < points.getCount(); ++i) {
        mine.push_back({static_cast<int>(points[i]->x), static_cast<int>(points[i]->z)});
    }
    if (auto* runway = objectCast<Runway>(&to)) {
        mine.push_back(tileOf(runway->getGatePosForPlane(nullptr)));
    }

    for (const Airplane* other : airport.planes) {
        if (other == &plane || !other->active) {
            continue;
        }
        std::vector<Tile> theirs;
        if (other->crashed) {
            theirs.push_back(tileOf(other->pos));
        } else if (other->status == PLANE_STATUS_TAXIING) {
            theirs.push_back(tileOf(other->pos));
            for (const Vector3& waypoint : other->path) {
                theirs.push_back({static_cast<int>(waypoint.x), static_cast<int>(waypoint.z)});
            }
            theirs.push_back(tileOf(other->finalPos));
        } else {
            continue;
        }
        for (const Tile& a : mine) {
            for (const Tile& b : theirs) {
                if (near(a, b)) {
                    return false;
                }
            }
        }
    }
    return true;
}

float Autopilot::taxiSeconds(const Airplane& plane, PlaneBuilding& from, PlaneBuilding& to) const {
    const ColRow exit = from.getExitTile();
    const ColRow entrance = to.getEntranceTile();
    const float tiles = static_cast<float>(std::abs(exit.col - entrance.col) +
                                           std::abs(exit.row - entrance.row) + 2);
    const float speed = plane.maxSpeed > 1 ? plane.maxSpeed : 60;
    return tiles * TILE / speed;
}

void Autopilot::releaseHeldAirplanes() {
    // A tap that landed on a taxiing airplane holds it; a second tap lets it go on.
    for (Airplane* plane : airport.planes) {
        if (plane->active && plane->taxinPaused && plane->status == PLANE_STATUS_TAXIING &&
            !airport.isTutorialOn()) {
            tapAirplane(*plane);
        }
    }
}

// --- Runways and the approach ----------------------------------------------------------------

bool Autopilot::touchDownBusy(const Runway& runway) const {
    const Vector3 point = ATController::touchDownPoint(runway);
    for (const Airplane* plane : airport.planes) {
        if (!plane->active) {
            continue;
        }
        if (plane->crashed) {
            if (plane->pos.dist(point) < 3 * TILE) {
                return true;
            }
            continue;
        }
        if (plane->currentBuilding == &runway && !plane->isOffloaded) {
            return true; // landing, or landed and not moved on yet
        }
    }
    return false;
}

bool Autopilot::takeOffPointBusy(const Runway& runway, const Airplane* except) const {
    for (const Airplane* plane : airport.planes) {
        if (plane != except && plane->active && !plane->crashed &&
            plane->currentBuilding == &runway && plane->isOffloaded) {
            return true;
        }
    }
    return false;
}

bool Autopilot::mayTakeOff(const Runway& runway) const {
    // A take-off climbs past the touch-down point a hundred units up, clear of airplanes
    // standing there, but it could meet one that is coming down, or another take-off.
    for (const Airplane* plane : airport.planes) {
        if (!plane->active || plane->crashed) {
            continue;
        }
        if (plane->status == PLANE_STATUS_TAKING_OFF ||
            (plane->status == PLANE_STATUS_LANDING && plane->currentBuilding == &runway)) {
            return false;
        }
    }
    return true;
}

int Autopilot::freeGroundGates() const {
    int free = 0;
    for (const PlaneBuilding* building : index.planeBuildings) {
        if (building->typeId == Runway::GROUP_ID || !canServe(*building)) {
            continue;
        }
        for (const Gate& gate : building->gates) {
            free += gate.occupant == nullptr ? 1 : 0;
        }
    }
    return free;
}

void Autopilot::guardArrivals() {
    // A landing needs a clear touch-down point and somewhere to go from there; the airplanes
    // already down that have not moved on count against the free gates.
    int waiting = 0;
    for (const Airplane* plane : airport.planes) {
        waiting += plane->active && !plane->crashed && !plane->isOffloaded &&
                           objectCast<Runway>(plane->currentBuilding) != nullptr
                       ? 1
                       : 0;
    }
    const bool full = freeGroundGates() <= waiting;
    // Entries are collected first: a delay reorders the list. Of two arrivals due on one
    // runway at once, the first lands and the second must wait: they would meet in the air.
    std::vector<std::pair<Airplane*, bool>> due; // airplane, and whether it must not land
    std::vector<const Runway*> claimed;
    for (const ApproachDetails& entry : airTraffic.approaches) {
        if (entry.plane->arrivalTime <= 0 || entry.plane->arrivalTime > ARRIVAL_GUARD ||
            entry.runway == nullptr || entry.plane->diverted) {
            continue;
        }
        const bool taken = std::find(claimed.begin(), claimed.end(), entry.runway) != claimed.end();
        const bool blocked = taken || touchDownBusy(*entry.runway) || !entry.runway->hasFreeGate();
        if (!blocked) {
            claimed.push_back(entry.runway);
        }
        if (blocked || full) {
            due.emplace_back(entry.plane, blocked);
        }
    }
    // An airplane low on fuel is sent elsewhere while it still can be, when the airplane in its
    // way has nowhere to go.
    for (const ApproachDetails& entry : airTraffic.approaches) {
        Airplane* plane = entry.plane;
        if (full && entry.runway != nullptr && !plane->diverted && plane->arrivalTime > 0 &&
            plane->fuel < ApproachCommands::DIVERT_FUEL + 2 && touchDownBusy(*entry.runway) &&
            std::none_of(due.begin(), due.end(),
                         [plane](const auto& d) { return d.first == plane; })) {
            due.emplace_back(plane, true);
        }
    }
    for (const auto& [plane, blocked] : due) {
        // Waiting burns fuel; an airplane is sent elsewhere while it still can be (below
        // ApproachCommands::DIVERT_FUEL it could only land, into the airplane on the runway).
        const bool lastDelay = plane->fuel - ApproachCommands::DELAY_TIME - plane->arrivalTime <
                               ApproachCommands::DIVERT_FUEL + 2;
        if (blocked && lastDelay && ApproachCommands::switchRunway(airTraffic, *plane).isDone()) {
            continue;
        }
        if (blocked && lastDelay && ApproachCommands::divertAirplane(airTraffic, *plane).isDone()) {
            continue;
        }
        ApproachCommands::delayArrival(airTraffic, *plane);
    }
}

void Autopilot::shieldLandings() {
    // A landing that could be neither held back nor sent away comes down onto the airplane at
    // the touch-down point: the shield keeps them apart until that one has taxied off.
    for (const Airplane* landing : airport.planes) {
        if (!landing->active || landing->status != PLANE_STATUS_LANDING ||
            landing->shieldTimeleft > 0) {
            continue;
        }
        const auto* runway = objectCast<Runway>(landing->currentBuilding);
        if (runway == nullptr) {
            continue;
        }
        const Vector3 point = ATController::touchDownPoint(*runway);
        for (const Airplane* other : airport.planes) {
            if (other != landing && other->active && other->status != PLANE_STATUS_TAXIING &&
                other->pos.dist(point) < 2 * TILE && PowerUps::useShield(airport).isDone()) {
                return;
            }
        }
    }
}

// --- Wrecks, bundles, airlines ---------------------------------------------------------------

void Autopilot::clearWrecks() {
    for (size_t i = 0; i < airport.planes.size(); ++i) {
        Airplane* plane = airport.planes[i];
        if (!plane->active || !plane->crashed || plane->emergencyBuilding != nullptr ||
            airport.getEmergencyBuildingWithAirplane(plane) != nullptr) {
            continue;
        }
        // Gold clears a wreck at once; runway repairs come first, so a little gold is kept.
        const int cost = PlaneOrders::getInstantRemovalCost(plane, catalogue);
        if (airport.getGold() >= cost + 2 && tapAirplane(*plane) &&
            PlaneOrders::removeCrashedPlaneInstantly(airport, plane, catalogue)) {
            return; // the list changed
        }
        // Otherwise onto the fire station, whose crew comes by road.
        for (EmergencyBuilding* station : index.fireStations) {
            if (!station->isInGoodCondition()) {
                continue;
            }
            if (dragOnto(*plane, station->col, station->row)) {
                PlaneOrders::cleanUpPlaneNormal(airport, plane, station,
                                                PlaneOrders::getRemovalTime(plane, catalogue),
                                                catalogue);
            }
            break;
        }
    }
}

void Autopilot::collectBundles() {
    for (Collectable* bundle : index.bundles) {
        if (!bundle->active) {
            continue;
        }
        const bb::CPoint2D point = fingerOnBundle(bundle->pos);
        controller.onTouchBegin(point.x, point.y);
        controller.onTouchEnd(point.x, point.y);
    }
}

void Autopilot::signOffers() {
    // The first contract waits until the first upgrades of the plane buildings are done: with
    // no airline yet, nothing lands meanwhile.
    if (!airTraffic.hasContractedAirline()) {
        for (const PlaneBuilding* building : index.planeBuildings) {
            if (building->upgrading) {
                return;
            }
        }
    }
    // An offer the airport cannot serve is looked at again once its plane buildings changed.
    int buildings = 0;
    for (const PlaneBuilding* building : index.planeBuildings) {
        buildings += 100 * building->typeId + building->type;
    }
    for (Airline* airline : airport.airlines) {
        if (airline->state != Airline::OFFERING) {
            continue;
        }
        const auto refused = refusedOffers.find(airline->getAirlineId());
        if (refused != refusedOffers.end() && refused->second == buildings) {
            continue;
        }
        if (!AirlineCommands::acceptOffer(airport, *airline, catalogue).isDone()) {
            refusedOffers[airline->getAirlineId()] = buildings;
        }
    }
}

// --- Stock -----------------------------------------------------------------------------------

float Autopilot::reserve() const {
    // Enough for a few refills and a repair; more as the airport grows.
    return 300 + 50 * static_cast<float>(airport.level);
}

void Autopilot::keepStock() {
    for (int resource : {RESOURCE_FUEL, RESOURCE_OIL}) {
        float capacity = 0;
        float amount = 0;
        for (const ResourceStorage* storage : index.storages) {
            if (storage->resourceId == resource) {
                capacity += storage->capacity;
                amount += storage->amount;
            }
        }
        const float unit = catalogueValue("resources", resource, "quantity");
        // Refilled once it is half empty, as long as a whole unit fits.
        if (capacity > 0 && amount < capacity / 2 && capacity - amount >= unit) {
            buyResource(resource, 0);
        }
    }
    // Shields for the landing that cannot wait; they are paid in gold, which repairs need too.
    if (airport.inventory.getQuantityOfType(PowerUps::SHIELD_ITEM) < 1) {
        const ShopItem shields = shopItem("resources", PowerUps::SHIELD_ITEM);
        if (shields.typeId != 0 && shields.inGold && airport.level >= shields.level &&
            static_cast<float>(airport.getGold()) >= shields.price + GOLD_KEPT) {
            shopCommands.buyResource(shields);
        }
    }
    // Spare parts for emergencies: the ones the airport's airplanes can ask for.
    for (int part : {ENGINE_PART, TYRE}) {
        if (airport.inventory.getQuantityOfType(part) < 2) {
            buyResource(part, reserve());
        }
    }
    for (const Airplane* plane : airport.planes) {
        if (plane->active && plane->emergencyDeclared && plane->health < 100 &&
            airport.inventory.getQuantityOfType(plane->requiredSparePart) < 1) {
            buyResource(plane->requiredSparePart, 0);
        }
        if (plane->active && plane->isOffloaded && plane->health >= 100 &&
            plane->fuel >= plane->fuelCapacity && plane->passengers < plane->passengerCapacity &&
            plane->boardingTime < 0 &&
            airport.inventory.getQuantityOfType(RESOURCE_PASSENGERS) < plane->passengerCapacity &&
            static_cast<float>(airport.getMaxPassengerCapacity()) >= plane->passengerCapacity) {
            // Boarding is due and the bus stops are behind: a coach-load from the shop.
            buyResource(RESOURCE_PASSENGERS, reserve());
        }
    }
}

bool Autopilot::buyResource(int resourceId, float keep) {
    const ShopItem item = shopItem("resources", resourceId);
    if (item.typeId == 0 || airport.level < item.level || item.inGold ||
        airport.getMoney() < item.price + keep) {
        return false;
    }
    if (!shopCommands.buyResource(item).isDone()) {
        return false;
    }
    return true;
}

// --- Repairs ---------------------------------------------------------------------------------

void Autopilot::repairBuildings() {
    for (size_t i = 0; i < airport.objects.size(); ++i) {
        auto* building = objectCast<Building>(airport.objects[i]);
        if (building == nullptr || !building->active || building->damageTime <= 0 ||
            building->isBusy() || building->upgrading || getFreeEngineer(airport) == nullptr) {
            continue;
        }
        const bool runway = objectCast<Runway>(building) != nullptr;
        const bool tower = objectCast<Tower>(building) != nullptr;
        const bool power = objectCast<PowerStation>(building) != nullptr;
        const float threshold = runway ? RUNWAY_REPAIR : (power ? POWER_REPAIR : BUILDING_REPAIR);
        if (building->health >= threshold) {
            continue;
        }
        const RepairQuote quote = buildingCommands.getRepairQuote(*building);
        // A runway or its tower under repair diverts every arrival: gold finishes it at once.
        if ((runway || tower) && airport.getGold() >= quote.gold &&
            buildingCommands.repairBuilding(*building, true).isDone()) {
            continue;
        }
        if ((runway || tower) && !airTraffic.approaches.empty()) {
            continue;
        }
        if (airport.getMoney() >= static_cast<float>(quote.money) + reserve()) {
            buildingCommands.repairBuilding(*building, false);
        }
    }
}

// --- Growth ----------------------------------------------------------------------------------

ShopItem Autopilot::shopItem(const std::string& group, int type) const {
    // The catalogue does not change during a run; each item is looked up once.
    const auto key = std::make_pair(group, type);
    if (const auto known = shopItems.find(key); known != shopItems.end()) {
        return known->second;
    }
    ShopItem& item = shopItems[key];
    if (Config::getBuildingAttributeWithId(catalogue, "id", group, type).empty()) {
        return item;
    }
    for (int i = 0; i < catalogue.getCount("shopHeaders"); ++i) {
        if (catalogue.get("shopHeaders", "id", i) == group) {
            item.groupId = textToInt(catalogue.get("shopHeaders", "groupID", i));
        }
    }
    item.typeId = type;
    item.name = Config::getBuildingAttributeWithId(catalogue, "name", group, type);
    item.price = catalogueValue(group, type, "cost");
    item.level = static_cast<int>(catalogueValue(group, type, "level"));
    item.inGold = catalogueValue(group, type, "ingold") != 0;
    return item;
}

float Autopilot::catalogueValue(const std::string& group, int type, const char* key) const {
    const auto index = std::make_tuple(group, type, std::string(key));
    if (const auto known = catalogueValues.find(index); known != catalogueValues.end()) {
        return known->second;
    }
    const float value =
        textToFloat(Config::getBuildingAttributeWithId(catalogue, key, group, type));
    catalogueValues[index] = value;
    return value;
}

int Autopilot::countOf(int groupId, int minType, int maxType) const {
    int n = 0;
    for (const GameObject* object : airport.objects) {
        if (object->active && object->typeId == groupId && object->type >= minType &&
            object->type <= maxType && objectCast<Building>(object) != nullptr) {
            ++n;
        }
    }
    return n;
}

float Autopilot::powerDemand() const {
    float demand = 0;
    for (const GameObject* object : airport.objects) {
        const auto* building = objectCast<Building>(object);
        if (building != nullptr && building->active) {
            demand += building->powerUse;
        }
    }
    return demand;
}

void Autopilot::closeScreens() {
    // The level-up screen pays its bonus when it opens; the daily reward is collected.
    while (!session.levelUps.empty() && session.payLevelUpBonus()) {
    }
    if (session.dailyRewards != nullptr) {
        session.collectDailyReward();
    }
}

int Autopilot::planesOnGround() const {
    return static_cast<int>(std::count_if(airport.planes.begin(), airport.planes.end(),
                                          [](const Airplane* p) { return p->active; }));
}

bool Autopilot::grow() {
    if (airport.isTutorialOn() || shopCommands.isEditing() || airport.state != AIRPORT_STATE_PLAY) {
        return false;
    }
    if (buyPowerIfShort()) {
        return true;
    }
    const float money = airport.getMoney();
    const float keep = reserve();

    // A second engineer at once, a third later: building goes on while repairs run.
    const int engineers = static_cast<int>(airport.engineers.size());
    if (engineers < MAX_ENGINEERS && (engineers < 2 || airport.level >= 4)) {
        const ShopItem engineer = shopItem("resources", ShopCommands::ENGINEER);
        if (money >= engineer.price + keep + 500 * static_cast<float>(engineers - 1) &&
            buyResource(ShopCommands::ENGINEER, keep + 500 * static_cast<float>(engineers - 1))) {
            return true;
        }
    }
    if (getFreeEngineer(airport) == nullptr) {
        return false;
    }

    // Room on the ground first: every airplane waits a quarter of an hour between landing and
    // take-off, and arrivals do not wait for free gates.
    if (upgradeOne(1, 2)) {
        return true;
    }
    if (countOf(PlanePark::GROUP_ID, 1, 9) < 2 &&
        money >= catalogueValue("other", 1, "cost") + 200 + keep) {
        if (buyBuilding("other", 1) || (extendTaxiwayForPark() && buyBuilding("other", 1))) {
            return true;
        }
    }
    if (upgradeOne(3, 4)) {
        return true;
    }

    // Passengers: a bus stop for every airline under contract, and one more.
    int contracted = 0;
    int nextThreshold = -1;
    for (const Airline* airline : airport.airlines) {
        if (airline->state == Airline::CONTRACTED) {
            ++contracted;
        } else if (airline->state == Airline::NOT_AVAILABLE && canServeFleet(*airline) &&
                   (nextThreshold < 0 || airline->threshold < static_cast<float>(nextThreshold))) {
            nextThreshold = static_cast<int>(airline->threshold);
        }
    }
    const int busStops = countOf(PassengerBuilding::GROUP_ID, 11, 19);
    if (busStops < std::min(MAX_BUS_STOPS, contracted + 1) &&
        money >= catalogueValue("passengers", 11, "cost") + keep && buyBuilding("passengers", 11)) {
        return true;
    }

    if (upgradeOne(0, 0)) {
        return true;
    }

    // Reputation brings the next airline's offer: finished constructions add to it.
    const int decorations = countOf(Decoration::GROUP_ID, 1, 39);
    if (nextThreshold >= 0 && airport.rep < static_cast<float>(nextThreshold) &&
        decorations < MAX_DECORATIONS) {
        for (int type : {1, 2, 6, 4, 3}) {
            const ShopItem item = shopItem("decorations", type);
            if (item.typeId != 0 && !item.inGold && airport.level >= item.level &&
                money >= item.price + keep) {
                if (buyBuilding("decorations", type)) {
                    return true;
                }
                break;
            }
        }
    }

    // Shops pay their way in about an hour.
    const int shops = countOf(CommercialBuilding::GROUP_ID, 1, 99);
    if (shops < MAX_SHOPS) {
        for (int type : {4, 2, 1}) {
            const ShopItem item = shopItem("commercial", type);
            if (item.typeId != 0 && airport.level >= item.level && money >= item.price + 2 * keep) {
                if (buyBuilding("commercial", type)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool Autopilot::canServeFleet(const Airline& airline) const {
    // Every airplane type it flies finds a runway, terminal, hangar, fuel station and plane park
    // of its minimum level (the offer could not be signed otherwise).
    for (int type : airline.planes) {
        const std::pair<const char*, int> needs[] = {{"minRunway", Runway::GROUP_ID},
                                                     {"minTerminal", Terminal::GROUP_ID},
                                                     {"minHangar", Hangar::GROUP_ID},
                                                     {"minFuelStation", FuelStation::GROUP_ID},
                                                     {"minParking", PlanePark::GROUP_ID}};
        for (const auto& [key, group] : needs) {
            const int least = static_cast<int>(catalogueValue("airplane", type, key));
            const bool found = std::any_of(index.planeBuildings.begin(), index.planeBuildings.end(),
                                           [group = group, least](const PlaneBuilding* b) {
                                               return b->typeId == group && b->type >= least;
                                           });
            if (!found) {
                return false;
            }
        }
    }
    return true;
}

bool Autopilot::buyPowerIfShort() {
    const float supply = airport.getTotalPowerSupply();
    if (powerDemand() + 4 <= supply * 0.9f) {
        return false;
    }
    if (getFreeEngineer(airport) == nullptr) {
        return false;
    }
    for (int type : {2, 1}) {
        const ShopItem item = shopItem("powerStations", type);
        if (item.typeId != 0 && airport.level >= item.level &&
            airport.getMoney() >= item.price + 200) {
            return buyBuilding("powerStations", type);
        }
    }
    return false;
}

namespace {

// The order plane buildings are upgraded in: parks and terminals hold the airplanes that wait,
// the fuel station and the hangar serve them faster; 0 for other buildings.
int upgradeRank(const Building* building) {
    if (objectCast<PlanePark>(building) != nullptr) {
        return 1;
    }
    if (objectCast<Terminal>(building) != nullptr) {
        return 2;
    }
    if (objectCast<FuelStation>(building) != nullptr) {
        return 3;
    }
    if (objectCast<Hangar>(building) != nullptr) {
        return 4;
    }
    return 0;
}

} // namespace

bool Autopilot::upgradeOne(int firstRank, int lastRank) {
    // Plane buildings gain gates and speed, but stop serving while the work lasts: they are
    // upgraded only while empty and while the rest of the airport has room. Other buildings
    // upgrade without stopping traffic, cheapest first.
    const int onGround = planesOnGround();
    Building* chosen = nullptr;
    int price = 0;
    for (GameObject* object : airport.objects) {
        auto* building = objectCast<Building>(object);
        if (building == nullptr || !building->active || building->upgradable <= 0 ||
            building->isBusy() || !airport.isUpgradeAllowed(building)) {
            continue;
        }
        if (objectCast<PowerStation>(building) != nullptr ||
            objectCast<Runway>(building) != nullptr || objectCast<Tower>(building) != nullptr ||
            objectCast<ResourceStorage>(building) != nullptr) {
            continue;
        }
        const int rank = upgradeRank(building);
        if (rank < firstRank || rank > lastRank) {
            continue;
        }
        const bool planeBuilding = rank > 0;
        if (planeBuilding) {
            int kindCount = 0;
            for (const GameObject* other : airport.objects) {
                kindCount += other->active && typeid(*other) == typeid(*building) ? 1 : 0;
            }
            // The only terminal, hangar or fuel station is upgraded only while at most one
            // airplane is down; parks while the other gates have room.
            const bool park = objectCast<PlanePark>(building) != nullptr;
            int own = 0;
            for (const Gate& gate : static_cast<PlaneBuilding*>(building)->gates) {
                own += gate.occupant == nullptr ? 1 : 0;
            }
            const int room = freeGroundGates() - own;
            // The only hangar or fuel station only while the airplanes that need it now can wait
            // in the parks; the only terminal only while at most one airplane is down.
            int needing = 0;
            for (const Airplane* plane : airport.planes) {
                needing +=
                    plane->active && !plane->crashed &&
                            isKindFor(nextNeed(*plane), static_cast<PlaneBuilding*>(building))
                        ? 1
                        : 0;
            }
            int parkRoom = 0;
            for (const PlaneBuilding* other : index.planeBuildings) {
                if (objectCast<PlanePark>(other) != nullptr && canServe(*other)) {
                    for (const Gate& gate : other->gates) {
                        parkRoom += gate.occupant == nullptr ? 1 : 0;
                    }
                }
            }
            const bool terminal = rank == 2;
            if (kindCount < 2 && !park &&
                (terminal ? onGround > 1 : (needing > 0 || parkRoom < 5))) {
                continue;
            }
            if (room < 3 && onGround > 0) {
                continue;
            }
        }
        std::optional<UpgradeQuote> quote = buildingCommands.getUpgradeQuote(*building);
        if (!quote) {
            continue;
        }
        const int chosenRank = chosen == nullptr ? 0 : upgradeRank(chosen);
        const bool better =
            chosen == nullptr || (planeBuilding ? std::make_pair(building->type, rank) <
                                                      std::make_pair(chosen->type, chosenRank)
                                                : quote->money < price);
        if (better) {
            chosen = building;
            price = quote->money;
        }
    }
    if (chosen == nullptr || airport.getMoney() < static_cast<float>(price) + reserve()) {
        return false;
    }
    if (!buildingCommands.upgradeBuilding(*chosen).isDone()) {
        return false;
    }
    return true;
}

bool Autopilot::extendTaxiwayForPark() {
    // The footprint and door of a plane park, from the catalogue.
    const int cols = static_cast<int>(catalogueValue("other", 1, "numCols"));
    const int rows = static_cast<int>(catalogueValue("other", 1, "numRows"));
    std::vector<std::string> door;
    const std::string entrance =
        Config::getBuildingAttributeWithId(catalogue, "entrance", "other", 1);
    const size_t comma = entrance.find(',');
    if (cols <= 0 || rows <= 0 || comma == std::string::npos) {
        return false;
    }
    const int doorCol = textToInt(entrance.substr(0, comma));
    const int doorRow = textToInt(entrance.substr(comma + 1));
    const auto taxiable = [&](int c, int r) {
        return Airport::isEditable(c, r) && airport.isConstructable(c, r, TILE_TAXIWAY);
    };
    const auto isTaxiway = [&](int c, int r) {
        const CTile* tile = airport.map.getTile(c, r);
        return tile != nullptr && tile->getTileType() == TILE_TAXIWAY;
    };
    constexpr int MAX_TILES = 6;
    std::vector<Tile> best;
    for (int r = 1; r < GameObject::MAP_TILES - 1; ++r) {
        for (int c = 1; c < GameObject::MAP_TILES - 1; ++c) {
            bool fits = true;
            for (int i = 0; i < cols && fits; ++i) {
                for (int j = 0; j < rows && fits; ++j) {
                    fits = airport.isConstructable(c + i, r + j, PlanePark::GROUP_ID);
                }
            }
            const Tile d{c + doorCol, r + doorRow};
            if (!fits || !taxiable(d.col, d.row)) {
                continue;
            }
            for (int step : {-1, 1}) {
                std::vector<Tile> laid{d};
                for (int k = 1; k <= MAX_TILES; ++k) {
                    const Tile t{d.col + step * k, d.row};
                    if (isTaxiway(t.col, t.row)) {
                        // Shorter wins; at equal length the southern row (nearer the lane).
                        if (best.empty() || laid.size() < best.size() ||
                            (laid.size() == best.size() && d.row > best.front().row)) {
                            best = laid;
                        }
                        break;
                    }
                    if (!taxiable(t.col, t.row)) {
                        break;
                    }
                    laid.push_back(t);
                }
            }
        }
    }
    if (best.empty()) {
        return false;
    }
    const ShopItem tool = shopItem("tools", ShopCommands::TAXIWAYS);
    if (tool.typeId == 0 ||
        airport.getMoney() < tool.price * static_cast<float>(best.size()) + reserve() ||
        !shopCommands.startEditing(tool).isDone()) {
        return false;
    }
    for (const Tile& t : best) {
        const bb::CPoint2D point = fingerOnTile(t.col, t.row);
        controller.onTouchBegin(point.x, point.y);
        controller.onTouchEnd(point.x, point.y);
    }
    if (!shopCommands.onBuildButtonClicked().isDone()) {
        shopCommands.backOutOfEditing();
        return false;
    }
    return true;
}

bool Autopilot::buyBuilding(const std::string& group, int type) {
    const ShopItem item = shopItem(group, type);
    if (item.typeId == 0 || airport.level < item.level) {
        return false;
    }
    if (!shopCommands.startEditing(item).isDone()) {
        return false;
    }
    Building* building = airport.pendingBuilding;
    int col = 0;
    int row = 0;
    if (building == nullptr || !findSpot(*building, col, row)) {
        shopCommands.backOutOfEditing();
        return false;
    }
    // The finger puts the building on its spot, then the edit bar's build button.
    const bb::CPoint2D point = fingerOnTile(col, row);
    controller.onTouchBegin(point.x, point.y);
    controller.onTouchEnd(point.x, point.y);
    const CommandResult result = shopCommands.onBuildButtonClicked();
    if (!result.isDone()) {
        shopCommands.backOutOfEditing();
        return false;
    }
    return true;
}

bool Autopilot::reachesRunway(const CTile* tile) const {
    for (GameObject* object : airport.objects) {
        auto* runway = objectCast<Runway>(object);
        if (runway == nullptr || !runway->active) {
            continue;
        }
        const ColRow exit = runway->getExitTile();
        if (airport.map.getPath(const_cast<CTile*>(tile), airport.map.getTile(exit.col, exit.row),
                                TILE_TAXIWAY) != nullptr) {
            return true;
        }
    }
    return false;
}

bool Autopilot::findSpot(const Building& building, int& col, int& row) const {
    const auto fits = [&](int c, int r) {
        if (!airport.isFootprintConstructable(building, c, r)) {
            return false;
        }
        // Plane buildings open onto a taxiway that leads to the runways, the others onto a road.
        const CTile* door =
            airport.map.getTile(c + building.entrance.col, r + building.entrance.row);
        if (objectCast<PlaneBuilding>(&building) != nullptr) {
            return door != nullptr && door->getTileType() == TILE_TAXIWAY && reachesRunway(door);
        }
        return !building.needsRoad || (door != nullptr && door->getTileType() == TILE_ROAD);
    };
    // Buildings that need no road keep off the tiles along the roads.
    const int firstRow =
        building.needsRoad || objectCast<PlaneBuilding>(&building) != nullptr ? 1 : 18;
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = pass == 0 ? firstRow : 1; r < GameObject::MAP_TILES - 1; ++r) {
            for (int c = 1; c < GameObject::MAP_TILES - 1; ++c) {
                if (fits(c, r)) {
                    col = c;
                    row = r;
                    return true;
                }
            }
        }
    }
    return false;
}

// --- The tutorial ----------------------------------------------------------------------------

Airplane* Autopilot::tutorialAirplane() const {
    for (Airplane* plane : airport.planes) {
        if (plane->active && !plane->crashed) {
            return plane;
        }
    }
    return airTraffic.getNextPlane();
}

PlaneBuilding* Autopilot::nextTutorialStop(const Airplane& plane) const {
    // The visit the lessons teach: terminal, hangar, fuel station, plane park, terminal, runway.
    const PlaneBuilding* at = plane.currentBuilding;
    Need need = Need::OFFLOAD;
    bool park = false;
    if (objectCast<Runway>(at) != nullptr) {
        need = Need::OFFLOAD;
    } else if (objectCast<Terminal>(at) != nullptr) {
        need = plane.passengers >= plane.passengerCapacity && plane.isOffloaded ? Need::DEPART
                                                                                : Need::REPAIR;
    } else if (objectCast<Hangar>(at) != nullptr) {
        need = Need::REFUEL;
    } else if (objectCast<FuelStation>(at) != nullptr) {
        park = true;
    } else if (objectCast<PlanePark>(at) != nullptr) {
        need = Need::BOARD;
    }
    if (park) {
        return freePlanePark(plane);
    }
    for (PlaneBuilding* building : index.planeBuildings) {
        if (isKindFor(need, building) && building->valid(&plane) && building->hasFreeGate() &&
            canServe(*building)) {
            return building;
        }
    }
    return nullptr;
}

void Autopilot::tapApproachWidget() {
    // As the scene handles a tap on the approach widget: the airlines without a contract, the
    // approach panel with an airplane in the approach, else the next arrival at once.
    if (!airTraffic.hasContractedAirline()) {
        postScreenEvent(EVENT_OPEN_AIRLINES);
    } else if (airTraffic.getNextPlane() != nullptr) {
        postScreenEvent(EVENT_ATC_NEXT_PLANE);
    } else {
        airTraffic.timeSinceLastPlane = airTraffic.waveDelay;
        postScreenEvent(EVENT_ATC_NO_PLANE);
    }
}

bool Autopilot::followLesson() {
    if (!airport.isTutorialOn()) {
        return false;
    }
    Tutorial& tutorial = session.getTutorial();
    const Lesson* lesson = tutorial.getCurrentLesson();
    if (lesson == nullptr) {
        return false;
    }
    // A lesson that cannot be completed (its event can no longer come) would hold the game for
    // good; a player then presses the tutorial's skip button.
    if (lesson->text != lessonText) {
        lessonText = lesson->text;
        lessonClock = 0;
    }
    lessonClock += LOOK_PERIOD;
    if (lessonClock > LESSON_PATIENCE) {
        tutorial.skip();
        return false;
    }

    const auto wants = [lesson](int type) {
        return lesson->trigger == type || (lesson->hasAlternative && lesson->alternative == type);
    };
    collectBundles();
    Airplane* plane = tutorialAirplane();
    switch (lesson->trigger) {
    case EVENT_OPEN_SHOP:
    case EVENT_OPEN_AIRLINES:
    case EVENT_ATC_PANEL_CLOSED:
    case EVENT_PLANE_MENU_OPENED:
        // The HUD's shop and airlines buttons, the approach panel's close button, a tap on the
        // airplane that opens its menu.
        if (lesson->trigger != EVENT_PLANE_MENU_OPENED || plane == nullptr || tapAirplane(*plane)) {
            postScreenEvent(lesson->trigger);
        }
        return true;
    case EVENT_BUILDING_PLACED: {
        // The shop opens on the commercial page; the tutorial buys its first shop.
        for (int type = 1; type <= 15; ++type) {
            const ShopItem item = shopItem("commercial", type);
            if (item.typeId != 0 && !item.inGold && airport.level >= item.level) {
                shopCommands.startEditing(item);
                break;
            }
        }
        return true;
    }
    case EVENT_ITEM_BOUGHT:
        if (shopCommands.isEditing()) {
            shopCommands.onBuildButtonClicked();
        }
        return true;
    case EVENT_CONTRACT_SIGNED:
        for (Airline* airline : airport.airlines) {
            if (airline->state == Airline::OFFERING &&
                AirlineCommands::acceptOffer(airport, *airline, catalogue).isDone()) {
                break;
            }
        }
        return true;
    case EVENT_ATC_NO_PLANE:
    case EVENT_ATC_NEXT_PLANE:
        tapApproachWidget();
        return true;
    case EVENT_PLANE_DELAYED:
        if (Airplane* next = airTraffic.getNextPlane()) {
            ApproachCommands::delayArrival(airTraffic, *next);
        }
        return true;
    default:
        break;
    }
    if (wants(EVENT_PLACEMENT_VALID)) {
        // The scene tints the building being placed and tells every frame that its spot is valid.
        if (airport.pendingBuilding != nullptr &&
            airport.isItPossibleToContructBuilding(airport.pendingBuilding)) {
            postScreenEvent(EVENT_PLACEMENT_VALID);
        }
        return true;
    }
    if (plane == nullptr) {
        return true;
    }
    if (wants(EVENT_PLANE_HELD) || wants(EVENT_PLANE_RELEASED)) {
        // A tap on the taxiing airplane holds it; the next one lets it go.
        const bool held = plane->taxinPaused;
        if (plane->status == PLANE_STATUS_TAXIING &&
            ((wants(EVENT_PLANE_HELD) && !held) || (wants(EVENT_PLANE_RELEASED) && held))) {
            tapAirplane(*plane);
        }
        return true;
    }
    if (wants(EVENT_PLANE_TAXIING)) {
        PlaneBuilding* at = plane->currentBuilding;
        PlaneBuilding* to = nextTutorialStop(*plane);
        if (plane->isReady() && at != nullptr && to != nullptr) {
            drag(*plane, *to);
        }
        return true;
    }
    switch (lesson->trigger) {
    case EVENT_OFFLOAD_STARTED:
    case EVENT_PLANE_REPAIR_STARTED:
    case EVENT_REFUEL_STARTED:
    case EVENT_LOAD_STARTED:
    case EVENT_TAKEOFF_STARTED:
        // The plane menu's task button.
        if (plane->isReady()) {
            startTask(*plane);
        }
        return true;
    case EVENT_PLANE_REPAIR_FINISHED:
    case EVENT_REST_FINISHED:
        // These lessons point at the plane menu's instant button.
        if (!plane->isReady()) {
            PlaneOrders::finishServiceInstantly(airport, plane);
        }
        return true;
    default:
        return true; // a landing, a taxi or a service that runs on its own
    }
}

void Autopilot::postScreenEvent(int type, IEventPacket* packet) {
    bb::EventDispatcher::getInstance()->notify(type, packet);
}
