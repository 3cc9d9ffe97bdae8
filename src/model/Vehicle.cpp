#include "model/Vehicle.h"

#include <algorithm>

Vehicle::Vehicle(float maxSpeed, float accelRate, int type, int typeId)
    : GameObject(typeId, 0, 0, 1, 1, type), maxSpeed(maxSpeed), accelRate(accelRate) {}

void Vehicle::getData(JsonObject& data) {
    GameObject::getData(data);
}

void Vehicle::setData(Json& data, std::string group, int index) {
    GameObject::setData(data, group, index);
}

void Vehicle::update(float dt) {
    age += dt;
    velocity.x += accel.x;
    velocity.y += accel.y;
    velocity.z += accel.z;
    if (velocity.len() > 0.01f) {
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
    if (d == 0) {
        accel = Vector3();
        return;
    }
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
    target = Vector3(next.x * TILE_SIZE, 0, next.z * TILE_SIZE);
    // Slow down for the last leg and before a corner, so the vehicle does not overshoot it.
    bool turnAhead = false;
    if (path.size() >= 2) {
        const Vector3& afterNext = path[path.size() - 2];
        turnAhead = afterNext.x != prevTarget.x && afterNext.z != prevTarget.z;
    }
    if (path.size() == 2 || turnAhead) {
        arrive(target, maxSpeed, 1);
    } else {
        seek(target, maxSpeed);
    }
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
    path.insert(path.begin(), waypoint);
}
