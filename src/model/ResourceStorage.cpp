#include "model/ResourceStorage.h"

ResourceStorage::ResourceStorage(int type, int col, int row, int colSpan, int rowSpan, float health,
                                 float powerUse, float damageTime, int upgradable)
    : Building(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
               upgradable) {}

void ResourceStorage::getData(JsonObject& data) {
    Building::getData(data);
}

void ResourceStorage::setData(Json& data, std::string group, int index) {
    Building::setData(data, group, index);
}

void ResourceStorage::set(Building* other) {
    Building::set(other);
    if (auto* prototype = dynamic_cast<ResourceStorage*>(other)) {
        capacity = prototype->capacity;
        amount = prototype->amount;
        resourceId = prototype->resourceId;
    }
    enforceLimits();
}

void ResourceStorage::enforceLimits() {
    if (amount > capacity) {
        amount = capacity;
    }
    if (amount < 0) {
        amount = 0;
    }
}
