/*
 * Keeps a building's condition and power up to date, and saves and restores them. Each step adds
 * age and then, unless an upgrade or repair is running, takes wear off health and draws from a
 * supply passed by reference, so buildings updated earlier are served first. Health goes through
 * setHealth for clamping, except in set, which copies the prototype's value as it stands.
 */
#include "model/Building.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

#include <stdexcept>

Building::Building(int typeId, int type, int col, int row, int colSpan, int rowSpan, float health,
                   float powerUse, float damageTime, int upgradable)
    : GameObject(typeId, col, row, colSpan, rowSpan, type), upgradable(upgradable),
      damageTime(damageTime), powerUse(powerUse) {
    kinds |= KIND;
    setHealth(health);
}

void Building::getData(JsonObject& data) {
    GameObject::getData(data);
    data.addNameValue("health", health);
    data.addNameValue("upgradeTime", upgradeTime);
    data.addNameValue("upgrading", static_cast<int>(upgrading));
    data.addNameValue("repairing", static_cast<int>(repairing));
    // A repair time of 0 would make the engineer's rate divide by zero; it is fixed on saving.
    if (repairTime == 0) {
        repairTime = 1;
    }
    data.addNameValue("repairTime", repairTime);
    data.addNameValue("buildingnum", buildingnum);
}

void Building::setData(Json& data, std::string group, int index) {
    GameObject::setData(data, group, index);
    const ElementReader e{data, group, index};
    setHealth(e.decimal("health")); // with its fraction: repairs and wear are continuous
    upgradeTime = e.decimal("upgradeTime");
    upgrading = e.boolean("upgrading");
    setRepair(e.boolean("repairing"));
    repairTime = e.decimal("repairTime");
    buildingnum = e.integer("buildingnum");
}

void Building::update(float) {
    throw std::logic_error("update not be use ..use update with consumble");
}

// Position, buildingnum and roadConnected are left alone, so the building keeps its place and
// number. A null prototype changes nothing and posts no event.
void Building::set(Building* other) {
    if (other == nullptr) {
        return;
    }
    powerUse = other->powerUse;
    buildTime = other->buildTime;
    upgradable = other->upgradable;
    health = other->health;
    // A prototype without a repair or wear time would make the rates divide by zero.
    repairTime = other->repairTime == 0 ? 1 : other->repairTime;
    damageTime = other->damageTime == 0 ? 1 : other->damageTime;
    type = other->type;
    name = other->name;
    needsRoad = other->needsRoad;
    upgrading = false;
    repairing = false;
    powered = false;
    bb::EventDispatcher::getInstance()->notify(EVENT_BUILDING_RECONFIGURED, this);
}

void Building::onFinishUpgrade() {}

void Building::onFinishRepair() {}

void Building::setHealth(float h) {
    if (h < 0) {
        h = 0;
    }
    health = h > 100 ? 100 : h;
}

bool Building::isInGoodCondition() const {
    return health > 1;
}

bool Building::isBusy() const {
    return upgrading || repairing;
}

void Building::update(float dt, float& power) {
    age += dt;
    // A busy building neither wears nor draws power, and powered keeps its earlier value.
    if (upgrading || repairing) {
        return;
    }
    if (damageTime == 0) {
        damageTime = 1;
    }
    // With damageTime 200 and dt 0.5, health drops by 0.25; a negative damageTime skips the wear.
    if (damageTime > 0) {
        setHealth(health - dt * 100 / damageTime);
    }
    // All or nothing: with 10 units left, a building needing 6 leaves 4, so a second one needing 6
    // goes unpowered while one needing 4 still gets its share.
    if (powerUse <= power) {
        power -= powerUse;
        powered = true;
    } else {
        powered = false;
    }
}

void Building::setRepair(bool flag) {
    repairing = flag;
    bb::EventDispatcher::getInstance()->notify(EVENT_REPAIR_STATE_CHANGED, this);
}

ColRow& Building::getEntranceTile() {
    // The returned reference is to a member that the next call overwrites. Origin (5, 7) with
    // entrance (1, 2) gives (6, 9).
    entranceTile = {col + entrance.col, row + entrance.row};
    return entranceTile;
}
