/*
 * Keeps the stock of one resource on top of the ordinary building data. Saving and loading add
 * only the amount here; capacity and resource kind come in through set, which ends by clamping.
 */
#include "model/ResourceStorage.h"

#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

ResourceStorage::ResourceStorage(int type, int col, int row, int colSpan, int rowSpan, float health,
                                 float powerUse, float damageTime, int upgradable)
    : Building(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
               upgradable) {
    kinds |= KIND;
}

void ResourceStorage::getData(JsonObject& data) {
    Building::getData(data);
    // The spelling of this key must stay the same as in setData, or saved amounts are no longer
    // found.
    data.addNameValue("resourseQuantity", amount);
}

void ResourceStorage::setData(Json& data, std::string group, int index) {
    Building::setData(data, group, index);
    amount = ElementReader{data, group, index}.decimal("resourseQuantity");
}

void ResourceStorage::set(Building* other) {
    Building::set(other);
    if (auto* prototype = objectCast<ResourceStorage>(other)) {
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
    // Checked last, so zero wins even over a negative capacity. With a capacity of 500, an amount
    // of 620 becomes 500 and -3 becomes 0.
    if (amount < 0) {
        amount = 0;
    }
}
