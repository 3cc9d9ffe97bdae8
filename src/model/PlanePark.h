// PlanePark: airplanes rest at its gates until their departure comes near.
#pragma once

#include "model/PlaneBuilding.h"

class PlanePark : public PlaneBuilding {
public:
    static constexpr int GROUP_ID = 34; // "other", type ids 0 to 9
    static constexpr uint32_t KIND = KIND_PLANE_PARK;

    PlanePark(int type, int col, int row, int colSpan, int rowSpan, float health, float powerUse,
              float damageTime, int upgradable);

    // The building step, then resting at the gates.
    void update(float dt, float& power) override;
    bool valid(const Airplane* plane) const override;
};
