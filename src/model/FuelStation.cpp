/*
 * Adds fuel to the airplanes at the gates each frame, using the gate walk of PlaneBuilding. The
 * fuel rate follows the base state when the station is saved, loaded or copied from a prototype.
 */
#include "model/FuelStation.h"

#include "model/Airplane.h"
#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

FuelStation::FuelStation(int type, int col, int row, int colSpan, int rowSpan, float health,
                         float powerUse, float damageTime, int upgradable)
    : PlaneBuilding(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
                    upgradable) {
    kinds |= KIND;
}

void FuelStation::getData(JsonObject& data) {
    PlaneBuilding::getData(data);
    data.addNameValue("fuelRate", fuelRate);
}

void FuelStation::setData(Json& data, std::string group, int index) {
    PlaneBuilding::setData(data, group, index);
    fuelRate = ElementReader{data, group, index}.decimal("fuelRate");
}

void FuelStation::set(Building* other) {
    PlaneBuilding::set(other);
    if (auto* prototype = objectCast<FuelStation>(other)) {
        fuelRate = prototype->fuelRate;
    }
}

void FuelStation::update(float dt, float& power) {
    Building::update(dt, power);
    // serveGates has already left out ready airplanes, so only the status is tested here. With
    // fuelRate 2 and dt 0.5 the airplane gets 1 unit.
    serveGates([&](Airplane& plane) {
        if (plane.status == PLANE_STATUS_REFUELING) {
            plane.reFuel(dt * fuelRate);
        }
    });
}

bool FuelStation::valid(const Airplane* plane) const {
    // A station of type 2 accepts a minFuelStation of 1 or 2, but not 3.
    return plane != nullptr && type >= plane->minFuelStation;
}
