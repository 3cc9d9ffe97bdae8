/*
 * Runs the work on the one building an engineer is assigned to, an upgrade first or else a repair.
 * The building holds the state of the work in its flags, timer and health, while the engineer only
 * advances it each step. Finishing clears the flag, calls the building's hook and then posts the
 * event.
 */
#include "model/Engineer.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "model/Building.h"
#include "persistence/JsonObject.h"

Engineer::Engineer(int col, int row) : GameObject(GROUP_ID, col, row, 1, 1, TYPE) {
    kinds |= KIND;
}

// The building ("buildinNum") is found by the loader once the buildings are in.
void Engineer::getData(JsonObject& data) {
    GameObject::getData(data);
    data.addNameValue("buildinNum", building != nullptr ? building->buildingnum : 0);
}

void Engineer::update(float dt) {
    age += dt;
    if (building == nullptr) {
        return;
    }
    if (building->upgrading) {
        building->upgradeTime -= dt;
        if (building->upgradeTime > 0) {
            return;
        }
        building->upgrading = false;
        building->onFinishUpgrade();
        bb::EventDispatcher::getInstance()->notify(EVENT_UPGRADE_FINISHED, building);
        return;
    }
    if (building->repairing) {
        // Avoids a division by zero below; such a repair runs as if it took one second.
        if (building->repairTime == 0) {
            building->repairTime = 1;
        }
        // Health rises by 100 points per repairTime seconds: with repairTime 20 and dt 0.5 it
        // gains 2.5.
        building->setHealth(building->health + dt * 100 / building->repairTime);
        if (building->health >= 100) {
            building->setRepair(false);
            building->onFinishRepair();
            bb::EventDispatcher::getInstance()->notify(EVENT_REPAIR_FINISHED, building);
        }
        return;
    }
    // Reached only when neither flag is set, so the engineer is freed on the step after the work
    // ended.
    building = nullptr;
}

void Engineer::finish() {
    if (building == nullptr) {
        return;
    }
    if (building->repairing) {
        building->setHealth(100);
    }
    if (building->upgrading) {
        // The flag stays set so that the next update takes its normal finishing path, with hook
        // and event.
        building->upgradeTime = 0;
    }
}
