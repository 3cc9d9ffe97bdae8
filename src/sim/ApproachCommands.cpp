/*
 * Applies a player's orders to an approaching airplane, each checking its refusal cases before it
 * changes anything, so a refused order leaves the airplane as it was.
 */
#include "sim/ApproachCommands.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "sim/ATController.h"

namespace {

// The airplane's approach entry while it still approaches, else null.
ApproachDetails* approaching(ATController& atc, const Airplane& plane) {
    if (!plane.active || plane.status != PLANE_STATUS_APPROACHING) {
        return nullptr;
    }
    return atc.getApproachOf(&plane);
}

// A controller without an airport counts as having no tutorial.
bool tutorialOn(const ATController& atc) {
    return atc.airport != nullptr && atc.airport->isTutorialOn();
}

} // namespace

namespace ApproachCommands {

CommandResult delayArrival(ATController& atc, Airplane& plane) {
    if (approaching(atc, plane) == nullptr || plane.diverted) {
        return CommandResult::refused();
    }
    // The second test matters only for a negative arrival time: at -5 with 6 of fuel, -5 > -4 is
    // false, yet 6 < 10 still refuses.
    if (plane.arrivalTime > plane.fuel - FUEL_RESERVE || plane.fuel < FUEL_RESERVE) {
        return refuseWithMessage("delayNtpssible", &plane);
    }
    plane.setDelayed(true);
    plane.arrivalTime += DELAY_TIME;
    bb::EventDispatcher::getInstance()->notify(EVENT_ARRIVAL_POSTPONED);
    return CommandResult::done();
}

CommandResult divertAirplane(ATController& atc, Airplane& plane) {
    if (approaching(atc, plane) == nullptr || tutorialOn(atc) || plane.diverted ||
        plane.fuel < DIVERT_FUEL) {
        return CommandResult::refused();
    }
    // Only the flag is set here; it also makes later delay and divert orders refused, while
    // switchRunway does not look at it.
    plane.diverted = true;
    return CommandResult::done();
}

CommandResult switchRunway(ATController& atc, Airplane& plane) {
    ApproachDetails* entry = approaching(atc, plane);
    if (entry == nullptr || tutorialOn(atc) || entry->runway == nullptr) {
        return CommandResult::refused();
    }
    return atc.switchRunway(*entry) ? CommandResult::done() : CommandResult::refused();
}

} // namespace ApproachCommands
