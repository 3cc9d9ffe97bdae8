#include "model/OrdinaryTruck.h"

OrdinaryTruck::OrdinaryTruck(int type, float maxSpeed, float accelRate)
    : Truck(type, maxSpeed, accelRate) {
    kinds |= KIND;
}

void OrdinaryTruck::getData(JsonObject& data) {
    Truck::getData(data);
}

void OrdinaryTruck::setData(Json& data, std::string group, int index) {
    Truck::setData(data, group, index);
}

void OrdinaryTruck::update(float dt) {
    if (arrived) {
        active = false;
    }
    Truck::update(dt);
}
