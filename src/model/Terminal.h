// Terminal: passengers leave and board airplanes at its gates, at one rate both ways.
#pragma once

#include "model/PlaneBuilding.h"

class Terminal : public PlaneBuilding {
public:
    static constexpr int GROUP_ID = 29;
    static constexpr uint32_t KIND = KIND_TERMINAL;

    Terminal(int type, int col, int row, int colSpan, int rowSpan, float health, float powerUse,
             float damageTime, int upgradable);

    void set(Building* other) override;
    // The building step, then offloading and loading at the gates.
    void update(float dt, float& power) override;
    bool valid(const Airplane* plane) const override;

    float offloadRate = 0;       // passengers per second, off and on
    float passengerCapacity = 0; // waiting passengers the terminal can hold
};
