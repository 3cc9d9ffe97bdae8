/*
 * Runs the base step for age and power, then puts health back to 100.
 */
#include "model/Decoration.h"

Decoration::Decoration(int type, int col, int row, int colSpan, int rowSpan, float health,
                       float powerUse, float damageTime, int upgradable)
    : Building(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
               upgradable) {
    kinds |= KIND;
}

void Decoration::update(float dt, float& power) {
    Building::update(dt, power);
    // Has to come after the base step, or that step's wear would remain.
    setHealth(100);
}
