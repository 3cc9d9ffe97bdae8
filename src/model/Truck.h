// Truck: the base of the road vehicles. A truck follows its road path and stands still once it
// has arrived at the end of it.
#pragma once

#include "model/Vehicle.h"

class Truck : public Vehicle {
public:
    static constexpr int GROUP_ID = 38;
    static constexpr uint32_t KIND = KIND_TRUCK;

    Truck(int type, float maxSpeed, float accelRate);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    // Follows the path; at its end the truck is arrived (event 37, once) and stops.
    void update(float dt) override;

    bool crashed = false;       // the truck was hit
    bool arrived = false;       // the path is finished
    Truck* nearTruck = nullptr; // another truck within 31 units, for the drawing order; may be null
};
