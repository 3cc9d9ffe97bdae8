/*
 * Offloads or loads the airplanes at the gates, chosen by each airplane's status. The rate starts
 * at 0 and is copied by set, so until it is given the airplanes are handed an amount of 0.
 */
#include "model/Terminal.h"

#include "model/Airplane.h"

Terminal::Terminal(int type, int col, int row, int colSpan, int rowSpan, float health,
                   float powerUse, float damageTime, int upgradable)
    : PlaneBuilding(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
                    upgradable) {
    kinds |= KIND;
}

void Terminal::set(Building* other) {
    PlaneBuilding::set(other);
    if (auto* prototype = objectCast<Terminal>(other)) {
        offloadRate = prototype->offloadRate;
        passengerCapacity = prototype->passengerCapacity;
    }
}

void Terminal::update(float dt, float& power) {
    Building::update(dt, power);
    serveGates([&](Airplane& plane) {
        if (plane.status == PLANE_STATUS_OFFLOADING) {
            // The amount is this frame's share and may be a fraction: 0.02 seconds at 10 per
            // second is 0.2.
            plane.offload(dt * offloadRate);
        } else if (plane.status == PLANE_STATUS_LOADING) {
            plane.load(dt * offloadRate);
        }
    });
}

bool Terminal::valid(const Airplane* plane) const {
    return plane != nullptr && type >= plane->minTerminal;
}
