#include "model/FireTruck.h"

#include "model/EmergencyBuilding.h"
#include "persistence/JsonObject.h"

FireTruck::FireTruck(int type, float maxSpeed, float accelRate) : Truck(type, maxSpeed, accelRate) {
    kinds |= KIND;
}

// The building ("buildinNum") is found by the loader once the buildings are in.
void FireTruck::getData(JsonObject& data) {
    Truck::getData(data);
    data.addNameValue("buildinNum",
                      emergencyBuilding != nullptr ? emergencyBuilding->buildingnum : 0);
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
