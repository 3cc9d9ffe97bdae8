/*
 * Drives a truck along its path until followPath reports it empty, then holds it still at ground
 * level or above.
 */
#include "model/Truck.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

Truck::Truck(int type, float maxSpeed, float accelRate)
    : Vehicle(maxSpeed, accelRate, type, GROUP_ID) {
    kinds |= KIND;
}

void Truck::getData(JsonObject& data) {
    Vehicle::getData(data);
    data.addNameValue("crashed", crashed);
    data.addNameValue("arrived", arrived);
}

void Truck::setData(Json& data, std::string group, int index) {
    Vehicle::setData(data, group, index);
    const ElementReader e{data, group, index};
    crashed = e.boolean("crashed");
    arrived = e.boolean("arrived");
}

void Truck::update(float dt) {
    if (arrived) {
        velocity = Vector3();
        accel = Vector3();
    } else if (!followPath(dt)) {
        // Set before the event goes out, and saved, so later frames and a reloaded truck take the
        // branch above and post nothing.
        arrived = true;
        bb::EventDispatcher::getInstance()->notify(EVENT_TRUCK_ARRIVED, this);
    }
    // Runs for an arrived truck too: it still ages, and its zeroed velocity keeps it in place.
    Vehicle::update(dt);
    if (pos.y < 0) {
        setPos(pos.x, 0, pos.z);
    }
}
