// A route found by the map's path search: the waypoints from the start tile to the goal tile and
// the same points from goal to start. A waypoint is (column, 0, row) of its tile in tile units;
// users multiply by 64 for the world position of the tile's corner.
#pragma once

#include "core/CVector.h"
#include "core/Object.h"
#include "core/Vector3.h"

#include <vector>

class CTile;

class CPath : public bb::Object {
public:
    // Makes one waypoint per point, in travel order.
    CPath(CTile* from, CTile* to, const std::vector<Vector3>& points);
    // Frees the points (waypointsBack owns them).
    ~CPath() override;
    CPath(const CPath&) = delete;
    CPath& operator=(const CPath&) = delete;

    CTile* getFrom() const { return from; }
    CTile* getTo() const { return to; }
    const bb::CVector<Vector3>& getWaypoints() const { return waypoints; }
    const bb::CVector<Vector3>& getWaypointsBack() const { return waypointsBack; }

private:
    CTile* from;                        // start tile
    CTile* to;                          // goal tile
    bb::CVector<Vector3> waypoints;     // start to goal; the points belong to waypointsBack
    bb::CVector<Vector3> waypointsBack; // the same points, goal to start; owns them
};
