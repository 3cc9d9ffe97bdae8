/*
 * Keeps the list of shop items, charges purchases to an airport and converts money prices into
 * gold. A purchase reads the airport's balances, passes them through the static canBuy check and
 * only then writes one balance back. The price functions need no shop object: they read the
 * conversion rate from the catalogue on each call and return no value unless the rate is positive.
 * Instant upgrades and repairs share one formula and differ only in the cost attribute they read.
 */
#include "content/Shop.h"

#include "content/Config.h"
#include "model/Airport.h"
#include "persistence/TextNumbers.h"

#include <cfloat>
#include <cmath>

namespace {

const int MONEY_RESOURCE = 5; // the "resources" entry whose quantity is the rate
const int GOLD_RESOURCE = 16; // gold, on the resources page
const int RESOURCES_PAGE = 31;

double readDecimal(const Json& catalogue, const std::string& key, const std::string& group,
                   int typeId) {
    return textToDouble(Config::getBuildingAttributeWithId(catalogue, key, group, typeId));
}

} // namespace

ShopItem& Shop::addItem(const ShopItem& item) {
    // An item already listed is returned unchanged, even if the new one has another price or
    // level.
    for (const std::unique_ptr<ShopItem>& listed : items) {
        if (listed->typeId == item.typeId && listed->groupId == item.groupId) {
            return *listed;
        }
    }
    // Each item is a separate heap copy, so references returned earlier stay valid when the list
    // grows.
    items.push_back(std::make_unique<ShopItem>(item));
    return *items.back();
}

bool Shop::buy(const ShopItem& item, int count) {
    if (airport == nullptr) {
        return false;
    }
    const float money = airport->getMoney();
    const int gold = airport->getGold();
    if (!canBuy(item, count, airport->level, money, static_cast<float>(gold))) {
        return false;
    }
    const float price = count * item.price;
    if (item.inGold) {
        // Three units at 0.5 gold cost 1.5, so 2 gold are taken. A money price is charged with its
        // fraction.
        const float whole = std::ceil(price);
        if (whole > gold) {
            return false;
        }
        airport->setGold(gold - static_cast<int>(whole));
    } else {
        airport->setMoney(money - price);
    }
    return true;
}

bool Shop::canBuy(const ShopItem& item, int count, int airportLevel, float money, float gold) {
    // A count below 1 or a negative price would charge nothing or pay the player.
    if (count < 1 || !(item.price >= 0) || airportLevel < item.level) {
        return false;
    }
    const float price = count * item.price;
    // A balance exactly equal to the price is enough in either currency.
    return item.inGold ? price <= gold : money >= price;
}

bool Shop::offersGoldInstead(const ShopItem& item) {
    return !item.inGold && !(item.groupId == RESOURCES_PAGE && item.typeId == GOLD_RESOURCE);
}

float Shop::getConversionRate(const Json& catalogue) {
    return textToFloat(
        Config::getBuildingAttributeWithId(catalogue, "quantity", "resources", MONEY_RESOURCE));
}

std::optional<float> Shop::getGoldForMoney(float price, const Json& catalogue) {
    const float rate = getConversionRate(catalogue);
    // Written as a negation so that a rate that is not a number is refused along with zero and
    // negative ones.
    if (!(rate > 0)) {
        return std::nullopt;
    }
    const float gold = price / rate;
    // At a rate of 400, a price of 1000 gives 2.5 gold, and a price of 100 gives 0.25, which is
    // raised to 1.
    return gold < 1 ? 1 : gold;
}

std::optional<int> Shop::getWholeGoldForMoney(float price, const Json& catalogue) {
    const std::optional<float> gold = getGoldForMoney(price, catalogue);
    if (!gold) {
        return std::nullopt;
    }
    const int whole = toWholeNumber(*gold);
    return whole < 1 ? 1 : whole;
}

std::optional<float> Shop::getBuildingInstanstUpgradeCost(const std::string& group, int typeId,
                                                          const Json& catalogue) {
    // A missing cost reads as 0, so with a positive rate it yields the lowest price, 2 gold,
    // rather than no price.
    return instantPrice(readDecimal(catalogue, "cost", group, typeId),
                        getConversionRate(catalogue));
}

std::optional<float> Shop::getBuildingInstanstRepairCost(const std::string& group, int typeId,
                                                         const Json& catalogue) {
    return instantPrice(readDecimal(catalogue, "repaircost", group, typeId),
                        getConversionRate(catalogue));
}

std::optional<float> Shop::instantPrice(double cost, float rate) {
    if (!(rate > 0)) {
        return std::nullopt;
    }
    const double quotient = cost / static_cast<double>(rate);
    // The quotient is cut before it is doubled, which keeps the result even: cost 1000 at rate 300
    // gives 3.33, then 3, then 6 gold.
    const double units = quotient < 1 ? 1 : std::trunc(quotient);
    // A cost beyond the float range stays the largest price rather than overflowing.
    return static_cast<float>(std::fmin(2 * units, FLT_MAX));
}

const Json& Shop::defaultCatalogue() {
    // Defined here rather than in the header, so that Shop.h does not need to include Config.h.
    return Config::getInstance();
}
