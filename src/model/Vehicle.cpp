/*
 * Steers and moves vehicles, and saves their motion. A driving step has two halves: followPath,
 * seek or arrive sets accel to the difference between the wanted and the current velocity, then
 * update adds it and moves the vehicle. The path is kept in reverse with the next waypoint at the
 * back, so reaching one is a pop and queueing one is an insert at the front. Waypoints are in tile
 * units; target, pos and velocity are in world units.
 */
#include "model/Vehicle.h"

#include "core/String.h"
#include "map/CPath.h"
#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"
#include "persistence/TextNumbers.h"

#include <algorithm>

Vehicle::Vehicle(float maxSpeed, float accelRate, int type, int typeId)
    : GameObject(typeId, 0, 0, 1, 1, type), maxSpeed(maxSpeed), accelRate(accelRate) {
    kinds |= KIND;
}

namespace {

// A vector saved under three keys: the prefix followed by X, Y and Z.
void addVector(JsonObject& data, const std::string& prefix, const Vector3& v) {
    data.addNameValue(prefix + "X", v.x);
    data.addNameValue(prefix + "Y", v.y);
    data.addNameValue(prefix + "Z", v.z);
}

Vector3 readVector(const ElementReader& e, const std::string& prefix) {
    return Vector3(e.decimal(prefix + "X"), e.decimal(prefix + "Y"), e.decimal(prefix + "Z"));
}

// "x,y,z" for one point.
Vector3 readPoint(const std::string& text) {
    std::vector<std::string> numbers;
    bb::String::splitString(text, ",", numbers);
    // A missing coordinate counts as 0: "3,0" gives (3, 0, 0).
    const auto number = [&](size_t i) { return i < numbers.size() ? textToFloat(numbers[i]) : 0; };
    return Vector3(number(0), number(1), number(2));
}

} // namespace

void Vehicle::getData(JsonObject& data) {
    GameObject::getData(data);
    addVector(data, "velo", velocity);
    addVector(data, "accel", accel);
    addVector(data, "headin", heading);
    addVector(data, "target", target);
    addVector(data, "prevtarget", prevTarget);
    data.addNameValue("pathnum", static_cast<int>(path.size()));
    std::string text;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            text += ";";
        }
        // Points are written in stored order, the next waypoint last, so setData can push them
        // back as they come.
        text += bb::String::toString(path[i].x) + "," + bb::String::toString(path[i].y) + "," +
                bb::String::toString(path[i].z);
    }
    data.addNameValue("path", text);
}

void Vehicle::setData(Json& data, std::string group, int index) {
    GameObject::setData(data, group, index);
    const ElementReader e{data, group, index};
    velocity = readVector(e, "velo");
    accel = readVector(e, "accel");
    heading = readVector(e, "headin");
    target = readVector(e, "target");
    prevTarget = readVector(e, "prevtarget");
    // The saved path replaces whatever a reused vehicle still had. Points are read only as far
    // as the text holds them: a count larger than the text (a damaged or foreign save) must
    // neither allocate without bound nor send the vehicle to made-up waypoints.
    path.clear();
    const int count = e.integer("pathnum");
    if (count <= 0) {
        return;
    }
    std::vector<std::string> points;
    bb::String::splitString(e.text("path"), ";", points);
    const size_t n = std::min(static_cast<size_t>(count), points.size());
    for (size_t i = 0; i < n; ++i) {
        path.push_back(readPoint(points[i]));
    }
}

void Vehicle::update(float dt) {
    age += dt;
    // accel is not scaled by dt, so after seek the velocity becomes exactly the wanted one. It is
    // not cleared either: unless it is set anew before the next step, it is added again.
    velocity.x += accel.x;
    velocity.y += accel.y;
    velocity.z += accel.z;
    if (velocity.len() > 0.01f) {
        // Only x and z follow the motion. A vehicle at or below the threshold keeps its last
        // heading, which avoids normalizing a vector close to zero.
        heading.x = velocity.x;
        heading.z = velocity.z;
        heading.nor();
        setPos(pos.x + velocity.x * dt, pos.y + velocity.y * dt, pos.z + velocity.z * dt);
    } else {
        velocity = Vector3();
    }
}

void Vehicle::seek(const Vector3& point, float speed) {
    Vector3 direction = point;
    direction.sub(pos);
    direction.nor();
    accel = Vector3(direction.x * speed - velocity.x, direction.y * speed - velocity.y,
                    direction.z * speed - velocity.z);
}

void Vehicle::arrive(const Vector3& point, float speed, float deceleration) {
    const float d = pos.dist(point);
    // Keeps the divisions by d below from dividing by zero.
    if (d == 0) {
        accel = Vector3();
        return;
    }
    // With a deceleration of 1 and a speed of 100, slowing starts 30 units out; at 15 units the
    // wanted speed is 50.
    const float s = std::min(d / (deceleration * 0.3f), speed);
    accel = Vector3((point.x - pos.x) * s / d - velocity.x, (point.y - pos.y) * s / d - velocity.y,
                    (point.z - pos.z) * s / d - velocity.z);
}

bool Vehicle::followPath(float) {
    if (path.empty()) {
        velocity = Vector3();
        accel = Vector3();
        return false;
    }
    const Vector3 next = path.back();
    // Tile (3, 5) becomes the world point (192, 0, 320).
    target = Vector3(next.x * TILE_SIZE, 0, next.z * TILE_SIZE);
    // Slow down for the last leg and before a corner, so the vehicle does not overshoot it.
    bool turnAhead = false;
    if (path.size() >= 2) {
        const Vector3& afterNext = path[path.size() - 2];
        // Both coordinates differ only around a corner: coming from (3, 5), a waypoint after next
        // at (4, 6) is a turn, while (5, 5) is straight on.
        turnAhead = afterNext.x != prevTarget.x && afterNext.z != prevTarget.z;
    }
    if (path.size() == 2 || turnAhead) {
        arrive(target, maxSpeed, 1);
    } else {
        seek(target, maxSpeed);
    }
    // Closer than 16 units counts as reached. The call still returns true after popping the last
    // waypoint; false comes with the next call.
    if (target.dist2(pos) < 256) {
        prevTarget = next;
        path.pop_back();
    }
    return true;
}

void Vehicle::clearPath() {
    path.clear();
}

void Vehicle::queueWaypoint(const Vector3& waypoint) {
    // Queueing A and then B gives {B, A}, so back() is A and A is driven to first.
    path.insert(path.begin(), waypoint);
}

void Vehicle::queuePath(const CPath& route) {
    const bb::CVector<Vector3>& points = route.getWaypoints();
    for (int i = 0; i < points.getCount(); ++i) {
        queueWaypoint(*points[i]);
    }
}
