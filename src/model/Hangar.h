// Hangar: repairs the airplanes at its gates. An airplane at a hangar's gate is marked as in
// the hangar.
#pragma once

#include "model/PlaneBuilding.h"

class Hangar : public PlaneBuilding {
public:
    static constexpr int GROUP_ID = 30;
    static constexpr uint32_t KIND = KIND_HANGAR;

    Hangar(int type, int col, int row, int colSpan, int rowSpan, float health, float powerUse,
           float damageTime, int upgradable);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    // Only the building part and the repair rate: an upgraded hangar keeps its gates and exit.
    void set(Building* other) override;
    // The building step, then repairs at the gates.
    void update(float dt, float& power) override;
    bool valid(const Airplane* plane) const override;
    // The plane-building step, then marks the airplane in the hangar.
    bool addPlane(Airplane* plane) override;
    // Clears the airplane's in-hangar mark, then frees its gate.
    void removePlane(Airplane* plane) override;

    float planeRepairRate = 0; // condition points per second
};
