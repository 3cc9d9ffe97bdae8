/*
 * Moves a train straight to its target and parks it there, then leaves the rest of the step to
 * DeliveryTruck.
 */
#include "model/Train.h"

#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

Train::Train(int type, float maxSpeed, float accelRate) : DeliveryTruck(type, maxSpeed, accelRate) {
    kinds |= KIND;
}

void Train::getData(JsonObject& data) {
    DeliveryTruck::getData(data);
    data.addNameValue("move", move);
}

void Train::setData(Json& data, std::string group, int index) {
    DeliveryTruck::setData(data, group, index);
    move = ElementReader{data, group, index}.boolean("move");
}

void Train::update(float dt) {
    if (!active) {
        velocity = Vector3();
        accel = Vector3();
    } else if (pos.dist(target) > 128 && move) {
        seek(target, maxSpeed);
        Vehicle::update(dt);
    } else {
        // Reached within 128 units, or at any distance when move is false. The train is then put
        // exactly on the target, again on every such frame while it is active.
        arrived = true;
        setPos(target.x, target.y, target.z);
    }
    DeliveryTruck::update(dt);
}
