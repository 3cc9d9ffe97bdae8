// Vehicle: everything that moves on the airport (airplanes, trucks, buses, trains). A vehicle has
// a velocity, a heading and a list of tile waypoints, and is steered each frame by simple seek
// and arrive behaviours; the whole steering change is applied in one frame.
#pragma once

#include "model/GameObject.h"

#include <vector>

class CPath;

class Vehicle : public GameObject {
public:
    static constexpr uint32_t KIND = KIND_VEHICLE;
    Vehicle(float maxSpeed, float accelRate, int type, int typeId);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    // Ages the vehicle, applies `accel` to the velocity and moves by velocity x dt.
    void update(float dt) override;

    // Steers straight at the point at `speed`.
    void seek(const Vector3& point, float speed);
    // Steers at the point, slowing down as it comes near.
    void arrive(const Vector3& point, float speed, float deceleration);
    // Steers along `path`; false (and stopped) when the path is empty.
    bool followPath(float dt);

    // Empties the path.
    void clearPath();
    // Adds a waypoint (tile units) to be reached after every waypoint already queued.
    void queueWaypoint(const Vector3& waypoint);
    // Queues every waypoint of a map path, start to goal, behind those already queued.
    void queuePath(const CPath& route);

    Vector3 velocity;          // world units per second
    Vector3 heading;           // unit vector the vehicle faces
    Vector3 accel;             // steering change added to the velocity on the next update
    std::vector<Vector3> path; // remaining waypoints in tile units, the next one last
    Vector3 target;            // the point currently steered to, world units
    float maxSpeed = 0;        // path speed, world units per second (a wreck's sink rate)
    float accelRate = 0;       // catalogue "accel": kept and saved, not used by the steering
    Vector3 prevTarget;        // the last waypoint reached, tile units
};
