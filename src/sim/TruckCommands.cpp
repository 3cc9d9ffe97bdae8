#include "sim/TruckCommands.h"

#include "content/Factory.h"
#include "core/CTools.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/FireTruck.h"
#include "model/ProducingBuildings.h"
#include "model/Terminal.h"
#include "sim/AirportController.h"

#include <memory>
#include <vector>

namespace {

constexpr int FIRE_TRUCK = 1;
constexpr int DELIVERY_TRUCK = 2;
constexpr int FIRE_SEARCH_RANGE = 12; // offsets 0 to 11 in rows and in columns

// A truck of that type from the factory, activated, added to the airport and standing on the
// start tile's corner with the route queued; null when the catalogue has no such truck.
template <typename T>
T* dispatch(Airport& airport, int truckType, const CTile* start, const Json& catalogue) {
    auto* truck = objectCast<T>(
        Factory::createGameObjectOfGroupIDandType(Truck::GROUP_ID, truckType, catalogue));
    if (truck == nullptr) {
        return nullptr;
    }
    truck->active = true;
    airport.addGameObject(truck);
    truck->clearPath();
    truck->setPos(static_cast<float>(start->getCol()) * GameObject::TILE_SIZE, 0,
                  static_cast<float>(start->getRow()) * GameObject::TILE_SIZE);
    return truck;
}

// Tiles the road graph links to `start`, by tile index: exactly the goals a road search from
// `start` can reach.
std::vector<bool> reachableFrom(bb::Map& map, const CTile* start) {
    if (map.isDirty()) {
        map.setupGraph();
    }
    const Graph& graph = map.getRoadGraph();
    std::vector<bool> seen(static_cast<size_t>(graph.getCount()), false);
    if (start->index() < 0 || start->index() >= graph.getCount()) {
        return seen;
    }
    std::vector<int> todo{start->index()};
    seen[static_cast<size_t>(start->index())] = true;
    while (!todo.empty()) {
        const int node = todo.back();
        todo.pop_back();
        for (const auto& edge : graph.getEdges(node)) {
            if (!seen[static_cast<size_t>(edge->to)]) {
                seen[static_cast<size_t>(edge->to)] = true;
                todo.push_back(edge->to);
            }
        }
    }
    return seen;
}

} // namespace

namespace TruckCommands {

bool sendEmergencyTruck(Airport& airport, EmergencyBuilding* emergencyBuilding, Airplane* plane,
                        const Json& catalogue) {
    if (emergencyBuilding == nullptr || plane == nullptr) {
        return false;
    }
    bb::Map& map = airport.map;
    CTile* start = map.getTile(emergencyBuilding->col - 1, emergencyBuilding->row);
    if (start == nullptr) {
        return false;
    }
    // The rule searches a road route to every tile around the wreck (up to 286 searches) and
    // keeps the route whose end is nearest the wreck. A route ends on its goal tile, and a
    // search finds one exactly when the goal is linked to the start and is not the start, so
    // choosing the goal from one reachability walk and searching once gives the same route.
    const std::vector<bool> reachable = reachableFrom(map, start);
    const auto reaches = [&](const CTile* tile) {
        return tile != nullptr && tile != start && reachable[static_cast<size_t>(tile->index())];
    };
    const int c = plane->col;
    const int r = plane->row;
    CTile* goal = nullptr;
    int best = 0;
    const auto consider = [&](CTile* tile) {
        const int dc = tile->getCol() - c;
        const int dr = tile->getRow() - r;
        const int d2 = dc * dc + dr * dr;
        if (goal == nullptr || d2 < best) {
            goal = tile;
            best = d2;
        }
    };
    for (int i = 0; i < FIRE_SEARCH_RANGE; ++i) {
        for (int j = 0; j < FIRE_SEARCH_RANGE; ++j) {
            if (i == 0 && j == 0) {
                continue; // the wreck's own tile is never a goal
            }
            CTile* ahead = map.getTile(c + j, r + i);
            if (reaches(ahead)) {
                consider(ahead);
                continue;
            }
            if (c - j > 0 && r - i > 0) {
                CTile* behind = map.getTile(c - j, r - i);
                if (reaches(behind)) {
                    consider(behind);
                }
            }
        }
    }
    if (goal == nullptr) {
        return false;
    }
    std::unique_ptr<CPath> route = map.getPath(start, goal, TILE_ROAD);
    if (route == nullptr) {
        return false;
    }
    auto* truck = dispatch<FireTruck>(airport, FIRE_TRUCK, start, catalogue);
    if (truck == nullptr) {
        return false;
    }
    truck->emergencyBuilding = emergencyBuilding;
    truck->queuePath(*route);
    return true;
}

bool sendDeliveryTruck(Airport& airport, int type, float amount, float expiryTime,
                       const Json& catalogue) {
    std::unique_ptr<CPath> farthest;
    CTile* start = nullptr;
    for (CTile* entry : airport.roadEntries) {
        for (GameObject* object : airport.objects) {
            auto* terminal = objectCast<Terminal>(object);
            if (terminal == nullptr) {
                continue;
            }
            const ColRow door = terminal->getEntranceTile();
            std::unique_ptr<CPath> route =
                airport.map.getPath(entry, airport.map.getTile(door.col, door.row), TILE_ROAD);
            // Most waypoints wins; a tie keeps the terminal found first.
            if (route != nullptr &&
                (farthest == nullptr ||
                 route->getWaypoints().getCount() > farthest->getWaypoints().getCount())) {
                farthest = std::move(route);
            }
        }
        if (farthest != nullptr) {
            start = entry;
            break;
        }
    }
    if (farthest == nullptr) {
        return false;
    }
    auto* truck = dispatch<DeliveryTruck>(airport, DELIVERY_TRUCK, start, catalogue);
    if (truck == nullptr) {
        return false;
    }
    truck->expiryTime = expiryTime;
    truck->queuePath(*farthest);

    truck->cargo = AirportController::addCollectable(airport, type, truck->pos, amount);
    return true;
}

bool sendTraffic(Airport& airport, int truckType, const Json& catalogue) {
    std::vector<Building*> destinations;
    for (GameObject* object : airport.objects) {
        auto* building = objectCast<Building>(object);
        const bool served = objectCast<PassengerBuilding>(object) != nullptr ||
                            objectCast<CommercialBuilding>(object) != nullptr;
        if (served && building->roadConnected) {
            destinations.push_back(building);
        }
    }
    if (destinations.empty()) {
        return false;
    }
    const int entry = CTools::getRand(0, 1);
    Building* destination = destinations[static_cast<size_t>(
        CTools::getRand(0, static_cast<int>(destinations.size()) - 1))];
    if (static_cast<size_t>(entry) >= airport.roadEntries.size()) {
        return false; // a map too small for both entries
    }
    CTile* start = airport.roadEntries[static_cast<size_t>(entry)];
    const ColRow door = destination->getEntranceTile();
    std::unique_ptr<CPath> route =
        airport.map.getPath(start, airport.map.getTile(door.col, door.row), TILE_ROAD);
    if (route == nullptr || route->getWaypoints().isEmpty()) {
        return false;
    }
    auto* truck = dispatch<Truck>(airport, truckType, start, catalogue);
    if (truck == nullptr) {
        return false;
    }
    truck->queuePath(*route);
    for (const Vector3* point : route->getWaypointsBack()) {
        truck->queueWaypoint(*point);
    }
    return true;
}

} // namespace TruckCommands
