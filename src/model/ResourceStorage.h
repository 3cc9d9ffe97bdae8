// ResourceStorage: holds up to `capacity` of one resource kind (fuel, oil, ...). The airport
// fills storages before its inventory when resources arrive.
#pragma once

#include "model/Building.h"

class ResourceStorage : public Building {
public:
    static constexpr int GROUP_ID = 34; // "other", type ids 11 to 29
    static constexpr uint32_t KIND = KIND_RESOURCE_STORAGE;

    ResourceStorage(int type, int col, int row, int colSpan, int rowSpan, float health,
                    float powerUse, float damageTime, int upgradable);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    // Also takes the prototype's capacity, amount and resource kind, then enforces the limits.
    void set(Building* other) override;

    // Clamps the amount to 0..capacity.
    void enforceLimits();

    float capacity = 0; // most the storage holds
    float amount = 0;   // what it holds now
    int resourceId = 0; // resource kind stored (inventory item type)
};
