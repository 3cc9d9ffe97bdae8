/*
 * Spends one inventory item on an effect that reaches the active airplanes of the airport. Both
 * functions pass the same gate: a running tutorial refuses without a message, a missing item
 * refuses with one, and only then do the item and the airplanes change.
 */
#include "sim/PowerUps.h"

#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/EmergencyBuilding.h"
#include "model/PlaneBuilding.h"

#include <vector>

namespace PowerUps {

CommandResult useShield(Airport& airport) {
    if (airport.isTutorialOn()) {
        return CommandResult::refused();
    }
    if (airport.inventory.getQuantityOfType(SHIELD_ITEM) < 1) {
        return refuseWithMessage("getmoreShield");
    }
    airport.inventory.removeQuantityFromType(SHIELD_ITEM, 1);
    for (Airplane* plane : airport.planes) {
        if (plane->active) {
            // The time is set, not added: a second shield with 10 s left gives 30 s, not 40.
            plane->shieldTimeleft = SHIELD_TIME;
        }
    }
    return CommandResult::done();
}

CommandResult useSunshine(Airport& airport) {
    if (airport.isTutorialOn()) {
        return CommandResult::refused();
    }
    if (airport.inventory.getQuantityOfType(SUNSHINE_ITEM) < 1) {
        return refuseWithMessage("getmoreSunhine");
    }
    for (Airplane* plane : airport.planes) {
        if (!plane->active) {
            continue;
        }
        if (PlaneBuilding* building = airport.getBuildingWithPlane(plane)) {
            building->removePlane(plane);
        }
        if (EmergencyBuilding* emergency = airport.getEmergencyBuildingWithAirplane(plane)) {
            // Every wreck of the queue leaves with this one, so none keeps a link to it.
            for (CrashedPlaneDetails& details : emergency->queue) {
                // Only links that point to this building are cleared.
                if (details.plane != nullptr && details.plane->emergencyBuilding == emergency) {
                    details.plane->emergencyBuilding = nullptr;
                }
            }
            emergency->queue.clear();
        }
        plane->emergencyBuilding = nullptr;
        // The airplane is just marked here, which leaves airport.planes unchanged while the loop
        // walks it.
        plane->active = false;
    }
    airport.inventory.removeQuantityFromType(SUNSHINE_ITEM, 1);
    return CommandResult::done();
}

} // namespace PowerUps
