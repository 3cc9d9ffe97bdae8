/*
 * Burns down a fuel timer while the station works and derives the supply on request from health,
 * fuel and building work. Nothing caches the supply, so a change in these shows at the next
 * getPowerSupply call.
 */
#include "model/PowerStation.h"

#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

PowerStation::PowerStation(int type, int col, int row, int colSpan, int rowSpan, float health,
                           float powerUse, float damageTime, int upgradable)
    : Building(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
               upgradable) {
    kinds |= KIND;
}

void PowerStation::getData(JsonObject& data) {
    Building::getData(data);
    data.addNameValue("resourceQuantityTime", fuelLeft);
}

void PowerStation::setData(Json& data, std::string group, int index) {
    Building::setData(data, group, index);
    fuelLeft = ElementReader{data, group, index}.decimal("resourceQuantityTime");
}

void PowerStation::set(Building* other) {
    Building::set(other);
    auto* station = objectCast<PowerStation>(other);
    if (station == nullptr) {
        return;
    }
    powerSupply = station->getPowerSupply();
    fuelType = station->fuelType;
    fuelLeft = station->fuelLeft;
    needsFuel = station->needsFuel;
}

void PowerStation::update(float dt, float& power) {
    Building::update(dt, power);
    // The timer also runs for stations that need no fuel; getPowerSupply ignores it for them.
    if (powered && !repairing && !upgrading && isInGoodCondition()) {
        fuelLeft -= dt;
        if (fuelLeft < 0) {
            fuelLeft = 0;
        }
    }
}

float PowerStation::getPowerSupply() const {
    if (repairing || upgrading) {
        return 0;
    }
    // Written as a negated comparison so that a fuelLeft that is not a number also counts as
    // empty.
    if (needsFuel && !(fuelLeft > 0)) {
        return 0;
    }
    // At health 50 a powerSupply of 200 yields 100.
    return health / 100 * powerSupply;
}
