// GiftCommands: sending one unit of a resource to a friend from the inventory screen. The unit
// leaves the inventory only once the service confirms the gift was delivered: a failed or lost
// request keeps it, so no unit is lost to a gift that never arrived.
#pragma once

#include "sim/CommandResult.h"

class Airport;

namespace GiftCommands {

// Before the friend picker opens: "ntenuffgift" unless the inventory holds at least one unit.
CommandResult checkGift(Airport& airport, int type);
// The reply to the gift request: on success one unit of the type is taken from the inventory
// (if one is still there). Returns whether a unit was taken.
bool onGiftSent(Airport& airport, int type, bool delivered);

} // namespace GiftCommands
