/*
 * Gives a runway its gates, its test for an airplane and the points at its far end, on top of
 * PlaneBuilding. The constructor makes the gates; the far end is worked out from the tile
 * rectangle at each call.
 */
#include "model/Runway.h"

#include "model/Airplane.h"

Runway::Runway(int type, int col, int row, int colSpan, int rowSpan, float health, float powerUse,
               float damageTime, int upgradable)
    : PlaneBuilding(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
                    upgradable) {
    kinds |= KIND;
    for (int i = 0; i < OWN_GATES; ++i) {
        Gate gate;
        gate.heading = Vector3(-1, 0, 0);
        gate.number = i + 1;
        gates.push_back(gate);
    }
}

void Runway::set(Building* other) {
    PlaneBuilding::set(other);
    if (auto* prototype = objectCast<Runway>(other)) {
        // The name stays: the airport gives names when a runway is added or removed, and the
        // next level's prototype has none.
        towerType = prototype->towerType;
    }
}

bool Runway::isInGoodCondition() const {
    // Names Building's check directly, so a PlaneBuilding version is bypassed.
    return Building::isInGoodCondition();
}

bool Runway::valid(const Airplane* plane) const {
    // A runway of type 3 takes airplanes whose minRunway is 3 or lower.
    return plane != nullptr && type >= plane->minRunway;
}

void Runway::createRouteToParking() {
    route.clear();
    // Tile units: col 10, colSpan 8 and row 4 give (17, 0, 4).
    route.push_back(Vector3(static_cast<float>(col + colSpan - 1), 0, static_cast<float>(row)));
}

Vector3& Runway::getGatePosForPlane(Airplane*) {
    // World units: the same runway gives (1088, 0, 320). The result is kept in gatePos, so the
    // next call overwrites what an earlier reference shows.
    gatePos = Vector3((col + colSpan - 1) * TILE_SIZE, 0, (row + 1) * TILE_SIZE);
    return gatePos;
}
