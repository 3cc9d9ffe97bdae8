#include "model/Train.h"

Train::Train(int type, float maxSpeed, float accelRate)
    : DeliveryTruck(type, maxSpeed, accelRate) {}

void Train::getData(JsonObject& data) {
    DeliveryTruck::getData(data);
}

void Train::setData(Json& data, std::string group, int index) {
    DeliveryTruck::setData(data, group, index);
}

void Train::update(float dt) {
    if (!active) {
        velocity = Vector3();
        accel = Vector3();
    } else if (pos.dist(target) > 128 && move) {
        seek(target, maxSpeed);
        Vehicle::update(dt);
    } else {
        arrived = true;
        setPos(target.x, target.y, target.z);
    }
    DeliveryTruck::update(dt);
}
