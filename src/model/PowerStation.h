// PowerStation: supplies power to the buildings of the airport, in proportion to its health.
// A station that burns fuel stops supplying when its fuel time runs out; the simulation step
// refuels it from the inventory.
#pragma once

#include "model/Building.h"

class PowerStation : public Building {
public:
    static constexpr int GROUP_ID = 27;
    static constexpr uint32_t KIND = KIND_POWER_STATION;

    PowerStation(int type, int col, int row, int colSpan, int rowSpan, float health, float powerUse,
                 float damageTime, int upgradable);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    // Also takes the prototype's current supply and its fuel state.
    void set(Building* other) override;
    // The base step, then a working station burns dt seconds of fuel time.
    void update(float dt, float& power) override;

    // 0 while busy or out of fuel; otherwise health / 100 x powerSupply.
    float getPowerSupply() const;

    float powerSupply = 0;  // power units supplied at full health
    int fuelType = 0;       // inventory item type burnt as fuel; 0 when none is needed
    float fuelLeft = 0;     // seconds of operation left on the current fuel
    bool needsFuel = false; // fuelType is not 0
};
