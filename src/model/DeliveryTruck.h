// DeliveryTruck and Bus: vehicles that carry a collectable and leave when it has been picked up
// or when their time runs out.
#pragma once

#include "model/Truck.h"

class Collectable;

class DeliveryTruck : public Truck {
public:
    static constexpr uint32_t KIND = KIND_DELIVERY_TRUCK;
    DeliveryTruck(int type, float maxSpeed, float accelRate);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    // Counts down the expiry, carries the cargo 50 units above the truck, then the truck step.
    void update(float dt) override;

    bool delivered = false;       // saved, not used by the simulation
    Collectable* cargo = nullptr; // the collectable it carries; may be null; not owned
    float expiryTime = 60;        // s; below 0 the vehicle and its cargo leave
};

// A bus: a delivery truck that brings passengers to a passenger building.
class Bus : public DeliveryTruck {
public:
    static constexpr uint32_t KIND = KIND_BUS;
    Bus(int type, float maxSpeed, float accelRate) : DeliveryTruck(type, maxSpeed, accelRate) {
        kinds |= KIND;
    }
};
