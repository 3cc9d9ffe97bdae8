// FireTruck: drives from an emergency building to a wreck and stays until the building's crash
// queue is empty.
#pragma once

#include "model/Truck.h"

class EmergencyBuilding;

class FireTruck : public Truck {
public:
    static constexpr uint32_t KIND = KIND_FIRE_TRUCK;
    FireTruck(int type, float maxSpeed, float accelRate);

    void getData(JsonObject& data) override;
    // Leaves once its building has no wreck left to clear (or it serves no building).
    void update(float dt) override;

    EmergencyBuilding* emergencyBuilding = nullptr; // building whose queue it serves; may be null
};
