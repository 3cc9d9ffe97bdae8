/*
 * Picks a counter from the event's type and adds one to it in the airport's statistics and then
 * the airline's. The choice is a pointer to member, so one lookup serves both Stats objects.
 */
#include "sim/StatsSystem.h"

#include "core/EventTypes.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"

namespace {

// The counter an event type adds to; null for the types that count nothing.
int Stats::*counterOf(int type) {
    switch (type) {
    case EVENT_PLANE_LANDED:
        return &Stats::landings;
    case EVENT_PLANE_DELAYED:
        return &Stats::delays;
    case EVENT_PLANE_DEPARTED:
        return &Stats::takeoffs;
    case EVENT_PLANE_CRASHED:
        return &Stats::crashes;
    case EVENT_PLANE_DIVERTED:
        return &Stats::diverts;
    default:
        return nullptr;
    }
}

} // namespace

void StatsSystem::onEvent(const bb::Event& event) {
    int Stats::*counter = counterOf(event.type);
    // Null for a missing packet as well as for one that is no airplane.
    auto* plane = dynamic_cast<Airplane*>(event.packet);
    if (counter == nullptr || plane == nullptr) {
        return;
    }
    ++(airport->stats.*counter);
    // Without a matching airline, only the airport counts the event.
    if (Airline* airline = airport->getAirlineWithId(plane->airlineID)) {
        ++(airline->stats.*counter);
    }
}
