// Shop: the items the shop screen lists and the prices of the game's two currencies. Money and
// gold are linked by one conversion rate R, the "quantity" of the catalogue's "resources" entry
// with id 5: one gold stands for R money. Instant upgrades and repairs are priced in gold from a
// building kind's money prices.
//
// Without a positive rate no money price can be turned into gold (the quotient would be
// unbounded), so the gold prices are then unavailable and the actions that need them refused.
#pragma once

#include "persistence/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Airport;

// One item shown in the shop; made by the shop screen from the catalogue's shop keys.
struct ShopItem {
    std::string name;     // translated name
    std::string descript; // translated description
    std::string picture;  // picture (sprite frame) name
    float price = 0;      // price of one unit, in gold when inGold, else in money
    int level = 0;        // airport level that unlocks the item
    int typeId = 0;       // the catalogue entry's "id"
    int groupId = 0;      // group id of the shop page
    bool isNew = false;   // shows a "new" mark
    bool inGold = false;  // priced in gold
};

class Shop {
public:
    // A shop charging that airport's currencies; without one nothing can be bought.
    explicit Shop(Airport* airport = nullptr) : airport(airport) {}

    // Charges `count` units of the item to the airport (through setMoney or setGold) when
    // canBuy allows it at the airport's level and balances; false, changing nothing, otherwise.
    // Gold is held in whole units, so a gold price with a fraction is charged rounded up.
    bool buy(const ShopItem& item, int count);

    // Adds the item unless one with the same type id and group id is listed; returns the listed
    // item either way. The shop owns its items.
    ShopItem& addItem(const ShopItem& item);
    const std::vector<std::unique_ptr<ShopItem>>& getItems() const { return items; }

    // Whether `count` units of the item may be bought at that level with those balances: the
    // level reaches the item's and the item's currency covers count x price. A count below 1
    // or a negative price is refused (it would charge nothing or pay the player).
    static bool canBuy(const ShopItem& item, int count, int airportLevel, float money, float gold);

    // Whether the item's money price may be paid in gold instead when the money is short: not
    // for an item priced in gold, and never for gold itself (resource 16 of the resources page),
    // which would take more gold than it brings.
    static bool offersGoldInstead(const ShopItem& item);

    // R, read from the catalogue each time; 0 when the entry is missing.
    static float getConversionRate(const Json& catalogue = defaultCatalogue());
    // Gold standing for a money price: P / R, at least 1, not rounded. None without a rate.
    static std::optional<float> getGoldForMoney(float price,
                                                const Json& catalogue = defaultCatalogue());
    // The gold paid in place of a money price where gold changes hands: gold is held in whole
    // units, so P / R cut to whole gold, at least 1. None without a rate.
    static std::optional<int> getWholeGoldForMoney(float price,
                                                   const Json& catalogue = defaultCatalogue());
    // Gold price of finishing an upgrade (from "cost") or a repair (from "repaircost") of that
    // building kind at once: 2 x max(1, floor(C / R)), so even and at least 2. None without a
    // rate.
    static std::optional<float>
    getBuildingInstanstUpgradeCost(const std::string& group, int typeId,
                                   const Json& catalogue = defaultCatalogue());
    static std::optional<float>
    getBuildingInstanstRepairCost(const std::string& group, int typeId,
                                  const Json& catalogue = defaultCatalogue());
    // The instant price of a money cost C at rate R; none when R is not positive.
    static std::optional<float> instantPrice(double cost, float rate);

private:
    static const Json& defaultCatalogue();

    Airport* airport = nullptr;                   // whose currencies are charged; not owned
    std::vector<std::unique_ptr<ShopItem>> items; // in the order first added
};
