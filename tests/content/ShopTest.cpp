// Shop prices: instant gold prices from money prices, the gold equivalent, the buying rule, and
// catalogues without a usable conversion rate.
#include "content/Shop.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// A catalogue with one runway kind and the given "resources" entry 5 (none when empty).
std::string catalogueText(const std::string& rate) {
    std::string text = R"({"runways":[{"id":"1","cost":"1250","repaircost":"50"}])";
    if (!rate.empty()) {
        text += R"(,"resources":[{"id":"5","quantity":")" + rate + R"("}])";
    }
    return text + "}";
}

TEST(ShopTest, InstantPricesAreEvenAndAtLeastTwo) {
    struct Case {
        double cost;
        float rate;
        std::optional<float> price;
    };
    const Case cases[] = {
        {1250, 100, 24}, // q = 12.5, k = 12
        {50, 100, 2},    // below one gold: k = 1
        {0, 100, 2},     // no cost at all
        {199.99, 100, 2},
        {200, 100, 4},
        {1e300, 100, 3.4028235e38f}, // beyond the float range: the largest price
        {1250, 0, std::nullopt},     // no rate: no price instead of an unbounded one
        {1250, -5, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shop::instantPrice(c.cost, c.rate), c.price) << c.cost << " at " << c.rate;
    }
}

TEST(ShopTest, PricesReadTheCatalogue) {
    const Json catalogue(catalogueText("100"));
    EXPECT_FLOAT_EQ(Shop::getConversionRate(catalogue), 100);
    EXPECT_EQ(Shop::getBuildingInstanstUpgradeCost("runways", 1, catalogue), 24.0f);
    EXPECT_EQ(Shop::getBuildingInstanstRepairCost("runways", 1, catalogue), 2.0f);
    EXPECT_EQ(Shop::getBuildingInstanstUpgradeCost("runways", 9, catalogue), 2.0f);
    EXPECT_EQ(Shop::getGoldForMoney(30, catalogue), 1.0f);
    EXPECT_EQ(Shop::getGoldForMoney(250, catalogue), 2.5f);

    for (const std::string rate : {"", "0", "-3", "nan", "abc"}) {
        const Json broken(catalogueText(rate));
        EXPECT_EQ(Shop::getBuildingInstanstUpgradeCost("runways", 1, broken), std::nullopt) << rate;
        EXPECT_EQ(Shop::getBuildingInstanstRepairCost("runways", 1, broken), std::nullopt);
        EXPECT_EQ(Shop::getGoldForMoney(250, broken), std::nullopt);
    }
}

TEST(ShopTest, BuyingNeedsTheLevelAndTheCurrency) {
    ShopItem money;
    money.price = 40;
    money.level = 5;
    ShopItem gold;
    gold.price = 5;
    gold.inGold = true;
    struct Case {
        const ShopItem& item;
        int count, level;
        float money, gold;
        bool allowed;
    };
    const Case cases[] = {
        {money, 3, 5, 119, 1000, false}, {money, 3, 5, 120, 0, true},
        {money, 1, 4, 1000, 0, false}, // locked at level 4
        {gold, 2, 0, 0, 10, true},       {gold, 2, 0, 1000, 9, false},
        {money, 0, 9, 1000, 0, false},   {money, -2, 9, 0, 0, false}, // would pay the player
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shop::canBuy(c.item, c.count, c.level, c.money, c.gold), c.allowed)
            << c.count << " at level " << c.level << ", " << c.money << "/" << c.gold;
    }
}

TEST(ShopTest, AnItemIsListedOnce) {
    Shop shop;
    ShopItem item;
    item.typeId = 3;
    item.groupId = 25;
    item.name = "first";
    ShopItem& listed = shop.addItem(item);
    item.name = "second";
    EXPECT_EQ(&shop.addItem(item), &listed);
    item.groupId = 29;
    shop.addItem(item);
    ASSERT_EQ(shop.getItems().size(), 2u);
    EXPECT_EQ(shop.getItems()[0]->name, "first");
}

} // namespace
