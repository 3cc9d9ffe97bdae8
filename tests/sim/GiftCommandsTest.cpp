// Sending a gift from the inventory: refused with nothing to give, and the unit leaves only
// when the service delivered the gift.
#include "sim/GiftCommands.h"

#include "CommandFixture.h"

#include <gtest/gtest.h>

namespace {

using GiftCommandsTest = CommandTest;

TEST_F(GiftCommandsTest, AGiftTakesItsUnitOnlyWhenDelivered) {
    const int spare = 6;
    EXPECT_EQ(GiftCommands::checkGift(airport, spare).messageKey, "ntenuffgift");
    EXPECT_EQ(messages(), std::vector<std::string>{"ntenuffgift"});

    airport.inventory.addItem(spare, 2);
    EXPECT_TRUE(GiftCommands::checkGift(airport, spare).isDone());
    struct Case {
        bool delivered;
        bool taken;
        float left;
    };
    const Case cases[] = {{false, false, 2}, {true, true, 1}, {true, true, 0}, {true, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GiftCommands::onGiftSent(airport, spare, c.delivered), c.taken);
        EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(spare), c.left);
    }
}

} // namespace
