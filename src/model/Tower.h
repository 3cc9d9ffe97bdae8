// Tower: a control tower. Runways work only while a usable tower of their kind serves them; the
// simulation step reassigns towers to runways every frame. The tower's kind is its type id.
#pragma once

#include "model/Building.h"

class Runway;

class Tower : public Building {
public:
    static constexpr int GROUP_ID = 35;
    static constexpr uint32_t KIND = KIND_TOWER;

    Tower(int type, int col, int row, int colSpan, int rowSpan, float health, float powerUse,
          float damageTime, int upgradable)
        : Building(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
                   upgradable) {
        kinds |= KIND;
    }

    Runway* servedRunway = nullptr; // runway served this frame; may be null; not owned
};
