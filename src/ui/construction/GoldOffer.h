// The offer of gold in place of money that a building command answers when the money is short
// (OFFER_GOLD): a dialog "shop" / "usegoldinstead" with the gold. Confirming gives the order
// again, through `confirm`, unless the building has left the airport while the dialog was open;
// the command checks its rules and charges its own price once more.
#pragma once

#include "sim/CommandResult.h"

#include <functional>

class Airport;
class Building;

// Shows the offer when `result` is one; any other answer needs nothing here.
void offerGoldInstead(const CommandResult& result, Airport& airport, Building& building,
                      std::function<void(Building&)> confirm);
