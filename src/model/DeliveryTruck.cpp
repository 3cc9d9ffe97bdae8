#include "model/DeliveryTruck.h"

#include "model/Collectable.h"

DeliveryTruck::DeliveryTruck(int type, float maxSpeed, float accelRate)
    : Truck(type, maxSpeed, accelRate) {}

void DeliveryTruck::getData(JsonObject& data) {
    Truck::getData(data);
}

void DeliveryTruck::setData(Json& data, std::string group, int index) {
    Truck::setData(data, group, index);
}

void DeliveryTruck::update(float dt) {
    expiryTime -= dt;
    if (cargo != nullptr) {
        if (cargo->active) {
            cargo->setPos(pos.x, pos.y + 50, pos.z);
        } else {
            // Picked up: the delivery is done.
            active = false;
            cargo = nullptr;
        }
    }
    if (expiryTime < 0) {
        active = false;
        if (cargo != nullptr) {
            cargo->active = false;
        }
    }
    Truck::update(dt);
}
