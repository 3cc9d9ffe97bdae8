#include "sim/GiftCommands.h"

#include "model/Airport.h"

namespace GiftCommands {

CommandResult checkGift(Airport& airport, int type) {
    if (airport.inventory.getQuantityOfType(type) < 1) {
        return refuseWithMessage("ntenuffgift");
    }
    return CommandResult::done();
}

bool onGiftSent(Airport& airport, int type, bool delivered) {
    // The unit may have been spent while the request was out; the stock never goes negative.
    if (!delivered || airport.inventory.getQuantityOfType(type) < 1) {
        return false;
    }
    airport.inventory.removeQuantityFromType(type, 1);
    return true;
}

} // namespace GiftCommands
