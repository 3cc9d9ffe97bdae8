/*
 * Deactivates the truck once it has arrived, then still runs the Truck step.
 */
#include "model/OrdinaryTruck.h"

OrdinaryTruck::OrdinaryTruck(int type, float maxSpeed, float accelRate)
    : Truck(type, maxSpeed, accelRate) {
    kinds |= KIND;
}

void OrdinaryTruck::update(float dt) {
    if (arrived) {
        active = false;
    }
    Truck::update(dt);
}
