/*
 * Repairs airplanes at the gates and keeps each airplane's inHangar flag in step with its stay.
 * The flag is set after the base class has found a gate and cleared before the gate is given up.
 */
#include "model/Hangar.h"

#include "model/Airplane.h"
#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

Hangar::Hangar(int type, int col, int row, int colSpan, int rowSpan, float health, float powerUse,
               float damageTime, int upgradable)
    : PlaneBuilding(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
                    upgradable) {
    kinds |= KIND;
}

void Hangar::getData(JsonObject& data) {
    PlaneBuilding::getData(data);
    // The repair rate is stored under the key "oilRate"; setData reads the same key, so the two
    // must change together.
    data.addNameValue("oilRate", planeRepairRate);
}

void Hangar::setData(Json& data, std::string group, int index) {
    PlaneBuilding::setData(data, group, index);
    planeRepairRate = ElementReader{data, group, index}.decimal("oilRate");
}

void Hangar::set(Building* other) {
    // PlaneBuilding::set is bypassed because it rebuilds the gate list without occupants, which
    // would drop the airplanes standing here.
    Building::set(other);
    if (auto* prototype = objectCast<Hangar>(other)) {
        planeRepairRate = prototype->planeRepairRate;
    }
}

void Hangar::update(float dt, float& power) {
    Building::update(dt, power);
    serveGates([&](Airplane& plane) {
        if (plane.status == PLANE_STATUS_REPAIRING) {
            plane.repair(dt * planeRepairRate);
        }
    });
}

bool Hangar::valid(const Airplane* plane) const {
    return plane != nullptr && type >= plane->minHangar;
}

bool Hangar::addPlane(Airplane* plane) {
    // A refused airplane must stay unmarked, so the flag waits for the base result.
    if (!PlaneBuilding::addPlane(plane)) {
        return false;
    }
    plane->inHangar = true;
    return true;
}

void Hangar::removePlane(Airplane* plane) {
    if (plane != nullptr) {
        plane->inHangar = false;
    }
    PlaneBuilding::removePlane(plane);
}
