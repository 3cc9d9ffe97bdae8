// Inventory items: silent creation, event 89 on every change of an existing item.
#include "model/Inventory.h"

#include "core/EventTypes.h"
#include "support/EventRecorder.h"

#include <gtest/gtest.h>

namespace {

TEST(InventoryTest, ChangesToExistingItemsPostTheirType) {
    EventRecorder events;
    Inventory inventory;
    EXPECT_FLOAT_EQ(inventory.getQuantityOfType(13), 0);
    inventory.addItem(13, 2);
    inventory.setItemWithQuantity(5, 1000);
    EXPECT_TRUE(events.drain().empty());

    inventory.addItem(13, 1);
    inventory.setItemWithQuantity(5, 250);
    inventory.removeQuantityFromType(13, 4);
    inventory.removeQuantityFromType(16, 1);              // no such item: nothing
    EXPECT_FLOAT_EQ(inventory.getQuantityOfType(13), -1); // callers check first
    EXPECT_FLOAT_EQ(inventory.getQuantityOfType(5), 250);
    EXPECT_FLOAT_EQ(inventory.getQuantityOfType(16), 0);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_INVENTORY_CHANGED, nullptr, 13},
                                                  {EVENT_INVENTORY_CHANGED, nullptr, 5},
                                                  {EVENT_INVENTORY_CHANGED, nullptr, 13}}));

    ASSERT_EQ(inventory.getItems().size(), 2u);
    EXPECT_EQ(inventory.getItems()[0].type, 13); // order of first addition
    EXPECT_EQ(inventory.getItems()[1].type, 5);
}

} // namespace
