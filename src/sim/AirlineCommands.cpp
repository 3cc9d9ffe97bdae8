/*
 * Turns a press of an airline's action button into a change of the airport's funds and of the
 * airline's contract state. A paid action takes its price from that state, refuses with nothing
 * changed when the funds are short, and otherwise charges first and then moves the airline on.
 * Accepting an offer charges nothing here but depends on a check of the whole fleet, made with
 * airplanes borrowed from the pool.
 */
#include "sim/AirlineCommands.h"

#include "content/Factory.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "persistence/TextNumbers.h"

#include <algorithm>

namespace {

// Whether the airport can serve every airplane type the airline flies. Each type is asked
// about with an airplane borrowed from the pool and returned to it at once; a type the
// catalogue does not know cannot be served.
bool supportsFleet(const Airport& airport, const Airline& airline, const Json& catalogue) {
    for (const int type : airline.planes) {
        GameObject* made =
            Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, type, catalogue);
        auto* plane = objectCast<Airplane>(made);
        if (plane == nullptr) {
            return false;
        }
        const bool supported = airport.isAirplaneSupported(plane);
        // Cleared before the result is looked at, so the early return for an unsupported type
        // gives its airplane back to the pool too.
        plane->active = false;
        if (!supported) {
            return false;
        }
    }
    // An airline with an empty fleet gets here without a check and counts as supported.
    return true;
}

} // namespace

namespace AirlineCommands {

std::optional<AirlineActionPrice> getActionPrice(const Airline& airline, const Json& catalogue) {
    AirlineActionPrice price;
    std::string attribute;
    switch (airline.state) {
    case Airline::WAIT_AFTER_TERMINATE:
        attribute = "unblacklistCost";
        price.messageKey = "unblacklistMsg";
        break;
    case Airline::WAIT_AFTER_EXPIRED:
        attribute = "unWithdrewCost";
        price.messageKey = "unWithrawMsg";
        break;
    case Airline::WAIT_AFTER_PLAYER_END:
        attribute = "unRejectCost";
        price.messageKey = "unrejectOferMsg";
        break;
    case Airline::CONTRACTED:
        attribute = "revokeCost";
        price.messageKey = "rovokeCMsg";
        price.currency = Currency::MONEY;
        break;
    default:
        return std::nullopt;
    }
    // The attribute is parsed from text. Clamping keeps a negative entry from turning the charge
    // into a gain: -50 becomes 0.
    price.cost = std::max(0, textToInt(Config::getBuildingAttributeWithId(
                                 catalogue, attribute, "airlines", airline.getAirlineId())));
    return price;
}

CommandResult payAction(Airport& airport, Airline& airline, const Json& catalogue) {
    const std::optional<AirlineActionPrice> price = getActionPrice(airline, catalogue);
    if (!price) {
        return CommandResult::refused();
    }
    if (price->currency == Currency::GOLD) {
        const int gold = airport.getGold();
        // A balance equal to the cost is enough: 10 gold pays a cost of 10 and leaves 0.
        if (gold < price->cost) {
            return refuseWithMessage("getgold", &airline);
        }
        airport.setGold(gold - price->cost);
    } else {
        const float money = airport.getMoney();
        if (money < price->cost) {
            return refuseWithMessage("getgold", &airline);
        }
        airport.setMoney(money - price->cost);
    }
    // States without a price were refused above, so the else branch can only mean one of the three
    // waiting states.
    if (airline.state == Airline::CONTRACTED) {
        airline.endContract();
    } else {
        airline.shortenWait();
    }
    return CommandResult::done();
}

CommandResult acceptOffer(Airport& airport, Airline& airline, const Json& catalogue) {
    if (airline.state != Airline::OFFERING) {
        return CommandResult::refused();
    }
    CommandResult result = CommandResult::done();
    if (supportsFleet(airport, airline, catalogue)) {
        airline.acceptOffer();
    } else {
        result = refuseWithMessage("ntAllPlanesSupported", &airline);
    }
    bb::EventDispatcher::getInstance()->notify(EVENT_AIRLINES_CHANGED);
    return result;
}

} // namespace AirlineCommands
