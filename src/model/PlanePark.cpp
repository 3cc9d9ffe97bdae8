/*
 * Gives resting airplanes at the gates their rest time each frame, and accepts an airplane only
 * when the park's type id reaches the minimum it asks for.
 */
#include "model/PlanePark.h"

#include "model/Airplane.h"

PlanePark::PlanePark(int type, int col, int row, int colSpan, int rowSpan, float health,
                     float powerUse, float damageTime, int upgradable)
    : PlaneBuilding(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
                    upgradable) {
    kinds |= KIND;
}

void PlanePark::update(float dt, float& power) {
    Building::update(dt, power);
    serveGates([&](Airplane& plane) {
        if (plane.status == PLANE_STATUS_RESTING) {
            plane.rest(dt);
        }
    });
}

bool PlanePark::valid(const Airplane* plane) const {
    // With minParking 2, types 2 and up pass.
    return plane != nullptr && type >= plane->minParking;
}
