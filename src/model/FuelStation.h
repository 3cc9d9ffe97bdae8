// FuelStation: refuels the airplanes at its gates.
#pragma once

#include "model/PlaneBuilding.h"

class FuelStation : public PlaneBuilding {
public:
    static constexpr int GROUP_ID = 33;
    static constexpr uint32_t KIND = KIND_FUEL_STATION;

    FuelStation(int type, int col, int row, int colSpan, int rowSpan, float health, float powerUse,
                float damageTime, int upgradable);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    void set(Building* other) override;
    // The building step, then refuelling at the gates.
    void update(float dt, float& power) override;
    bool valid(const Airplane* plane) const override;

    float fuelRate = 0; // fuel units per second
};
