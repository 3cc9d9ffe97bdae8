#include "model/FireTruck.h"

#include "model/EmergencyBuilding.h"

FireTruck::FireTruck(int type, float maxSpeed, float accelRate)
    : Truck(type, maxSpeed, accelRate) {}

void FireTruck::getData(JsonObject& data) {
    Truck::getData(data);
}

void FireTruck::update(float dt) {
    // A truck whose building could not be found (a save that names none) has nothing to serve
    // either, and would otherwise stand on the road for good.
    if (emergencyBuilding == nullptr || emergencyBuilding->queue.empty()) {
        emergencyBuilding = nullptr;
        active = false;
    }
    Truck::update(dt);
}
