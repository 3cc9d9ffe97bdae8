// AirlineCommands: the action button of an airline's menu, as operations on the airport. By the
// airline's contract state the button accepts an open offer (5), revokes the contract (4), or
// pays to be offered a contract again (1, 2, 3); in state 0 it does nothing.
//
// The paid actions are priced by the airline's catalogue entry, each in one currency, which is
// also the one its confirmation shows: gold for the three actions that cut a waiting period
// short (like every other paid skip of a wait), money for revoking a contract (an ordinary
// business cost, not a skip of time).
#pragma once

#include "content/Config.h"
#include "sim/CommandResult.h"

#include <optional>
#include <string>

class Airline;
class Airport;

// The price and confirmation text of an airline's paid action.
struct AirlineActionPrice {
    Currency currency = Currency::GOLD;
    int cost = 0;           // the catalogue attribute, never below 0
    std::string messageKey; // the confirmation's text; "%" stands for the cost
};

namespace AirlineCommands {

// The paid action of the airline's present state (1 to 4); none in states 0 and 5.
std::optional<AirlineActionPrice> getActionPrice(const Airline& airline,
                                                 const Json& catalogue = Config::getInstance());
// Confirming the paid action: the cost is charged and the airline moves on (1, 2, 3: offer open
// again; 4: contract ended, 5 days' wait). "getgold" when the currency is short.
CommandResult payAction(Airport& airport, Airline& airline,
                        const Json& catalogue = Config::getInstance());
// Accepting the open offer: only when the airport can handle every airplane type of the
// airline's fleet; the contract is signed (event 41), else "ntAllPlanesSupported" and the offer
// stays open. Event 74 follows either way.
CommandResult acceptOffer(Airport& airport, Airline& airline,
                          const Json& catalogue = Config::getInstance());

} // namespace AirlineCommands
