// Train: drives in along x to a passenger building's platform, then stands on it exactly.
#pragma once

#include "model/DeliveryTruck.h"

class Train : public DeliveryTruck {
public:
    static constexpr uint32_t KIND = KIND_TRAIN;
    Train(int type, float maxSpeed, float accelRate);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    // Drives to `target` while it is more than 128 units away, then the delivery step.
    void update(float dt) override;

    bool move = false; // the train is driving in
};
