// Runway: where airplanes land and take off. Landing and take-off are driven by the airplane
// itself; the runway holds the airplanes on it at its gates, names the point at its far end
// where taxiing starts, and needs a tower of its kind to be usable.
#pragma once

#include "model/PlaneBuilding.h"

#include <string>

class Tower;

class Runway : public PlaneBuilding {
public:
    static constexpr int GROUP_ID = 25;
    static constexpr uint32_t KIND = KIND_RUNWAY;
    // Every runway has this many gates of its own, numbered 1 to 9 and facing -x, before the
    // gates its catalogue entry adds.
    static constexpr int OWN_GATES = 9;

    Runway(int type, int col, int row, int colSpan, int rowSpan, float health, float powerUse,
           float damageTime, int upgradable);

    // The plane-building part, then the tower kind; the runway keeps its name.
    void set(Building* other) override;
    // Health above 1, whether or not an airplane is on it.
    bool isInGoodCondition() const override;
    bool valid(const Airplane* plane) const override;
    // One waypoint: the tile at the runway's far end.
    void createRouteToParking() override;
    // The far end of the runway, ((col + colSpan - 1) x 64, 0, (row + 1) x 64), for any airplane.
    Vector3& getGatePosForPlane(Airplane* plane) override;

    std::string runwayName; // "27L", ...; set by the airport
    int towerType = 0;      // tower kind it needs
    Tower* tower = nullptr; // tower serving it this frame; may be null; assigned every step
};
