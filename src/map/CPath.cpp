/*
 * Copies each point to the heap once and lists the pointers in both orders, so only one list may
 * delete them.
 */
#include "map/CPath.h"

CPath::CPath(CTile* from, CTile* to, const std::vector<Vector3>& points) : from(from), to(to) {
    for (const Vector3& point : points) {
        waypoints.add(new Vector3(point));
    }
    for (int i = waypoints.getCount() - 1; i >= 0; --i) {
        waypointsBack.add(waypoints[i]);
    }
}

CPath::~CPath() {
    waypoints.clear();
    waypointsBack.deleteAll();
}
