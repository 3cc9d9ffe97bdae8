/*
 * Stateless rules over one airport's stock: the checks only read it, and the reply handlers change
 * it and return whether units moved.
 */
#include "sim/GiftCommands.h"

#include "model/Airport.h"

#include <algorithm>

namespace GiftCommands {

CommandResult checkGift(Airport& airport, int type) {
    if (airport.inventory.getQuantityOfType(type) < 1) {
        return refuseWithMessage("ntenuffgift");
    }
    return CommandResult::done();
}

bool onGiftSent(Airport& airport, int type, bool delivered) {
    return onGiftGiven(airport, type, 1, delivered);
}

bool canGive(const Airport& airport, int type, int quantity) {
    // The first test matters for 0, which even an empty stock would satisfy.
    return quantity >= 1 &&
           airport.inventory.getQuantityOfType(type) >= static_cast<float>(quantity);
}

bool onGiftGiven(Airport& airport, int type, int quantity, bool delivered) {
    // Units may have been spent while the request was out; the stock never goes negative.
    const float held = airport.inventory.getQuantityOfType(type);
    if (!delivered || quantity < 1 || held <= 0) {
        return false;
    }
    // With 2 held and 3 asked for, min takes the 2 that are left, and the result is still true.
    airport.inventory.removeQuantityFromType(type, std::min(held, static_cast<float>(quantity)));
    return true;
}

bool onGiftAccepted(Airport& airport, int type, int quantity, bool accepted) {
    if (!accepted || quantity < 1) {
        return false;
    }
    airport.addResource(type, static_cast<float>(quantity));
    return true;
}

} // namespace GiftCommands
