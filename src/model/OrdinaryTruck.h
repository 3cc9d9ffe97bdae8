// OrdinaryTruck: background road traffic. It drives to a building and back, and leaves the
// airport once it has arrived.
#pragma once

#include "model/Truck.h"

class OrdinaryTruck : public Truck {
public:
    static constexpr uint32_t KIND = KIND_ORDINARY_TRUCK;
    OrdinaryTruck(int type, float maxSpeed, float accelRate);

    void update(float dt) override;
};
