// Inventory: the player's currencies and goods as (type, quantity) items, in the order the types
// were first added; at most one item per type. Item 5 is money, 16 gold, 10 the passengers
// waiting at the terminals, 13 shields; spare parts and power-station fuels are items too.
// Changes to an existing item post event 89 with the item type as value.
#pragma once

#include <vector>

struct InventoryItem {
    float quantity = 0; // amount held; may go negative if a caller removes more than there is
    int type = 0;       // item type (the catalogue's resource id)
};

class Inventory {
public:
    // The quantity of that type, 0 when there is no such item.
    float getQuantityOfType(int type) const;
    // Adds to an existing item (event 89) or appends a new one silently.
    void addItem(int type, float x);
    // Sets an existing item (event 89) or adds a new one silently.
    void setItemWithQuantity(int type, float q);
    // Takes x from the item of that type (event 89); not clamped, callers check first.
    void removeQuantityFromType(int type, float x);

    const std::vector<InventoryItem>& getItems() const { return items; }

private:
    InventoryItem* find(int type);

    std::vector<InventoryItem> items; // in order of first addition
};
