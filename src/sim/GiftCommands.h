// GiftCommands: resources between friends. Sending one unit from the inventory screen, giving
// what a friend asked for, and taking a gift: units leave or reach the inventory only once the
// service confirmed the move, so a failed or lost request neither loses nor doubles them.
#pragma once

#include "sim/CommandResult.h"

class Airport;

namespace GiftCommands {

// Before the friend picker opens: "ntenuffgift" unless the inventory holds at least one unit.
CommandResult checkGift(Airport& airport, int type);
// The reply to the gift request: onGiftGiven for one unit.
bool onGiftSent(Airport& airport, int type, bool delivered);

// Whether the inventory holds the `quantity` (at least 1) units of the type a friend asked for.
bool canGive(const Airport& airport, int type, int quantity);
// The reply to giving them: on success they leave the inventory (no more than it still holds).
// Returns whether units were taken.
bool onGiftGiven(Airport& airport, int type, int quantity, bool delivered);
// The reply to taking a gift: on success the airport receives its units (Airport::addResource).
// Returns whether it did.
bool onGiftAccepted(Airport& airport, int type, int quantity, bool accepted);

} // namespace GiftCommands
