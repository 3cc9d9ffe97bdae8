// Decoration: a building that only looks nice. It takes power like any building but never
// wears out.
#pragma once

#include "model/Building.h"

class Decoration : public Building {
public:
    static constexpr int GROUP_ID = 32;
    static constexpr uint32_t KIND = KIND_DECORATION;

    Decoration(int type, int col, int row, int colSpan, int rowSpan, float health, float powerUse,
               float damageTime, int upgradable);

    // The base step, then health back to 100.
    void update(float dt, float& power) override;
};
