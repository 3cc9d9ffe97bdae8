/*
 * Stores quantities by type in a small vector searched from the start. Every change goes through
 * find, which keeps one item per type, and a change to an item already present is announced by an
 * event.
 */
#include "model/Inventory.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"

namespace {

// The event carries no object, just the type; listeners must ask for the new quantity.
void postChanged(int type) {
    bb::EventDispatcher::getInstance()->notify(EVENT_INVENTORY_CHANGED, nullptr, "", 0, type);
}

} // namespace

float Inventory::getQuantityOfType(int type) const {
    for (const InventoryItem& item : items) {
        if (item.type == type) {
            return item.quantity;
        }
    }
    return 0;
}

void Inventory::addItem(int type, float x) {
    if (InventoryItem* item = find(type)) {
        item->quantity += x;
        postChanged(type);
        return;
    }
    items.push_back({x, type});
}

void Inventory::setItemWithQuantity(int type, float q) {
    if (InventoryItem* item = find(type)) {
        item->quantity = q;
        postChanged(type);
        return;
    }
    addItem(type, q);
}

void Inventory::removeQuantityFromType(int type, float x) {
    // An unknown type is ignored without an event, and no negative item is created for it.
    if (InventoryItem* item = find(type)) {
        item->quantity -= x;
        postChanged(type);
    }
}

// The pointer goes into the vector, so it must not be kept across an addItem that appends.
InventoryItem* Inventory::find(int type) {
    for (InventoryItem& item : items) {
        if (item.type == type) {
            return &item;
        }
    }
    return nullptr;
}
