// The statistics count five kinds of airplane events, for the airport and the airplane's airline.
#include "sim/StatsSystem.h"

#include "core/EventTypes.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "support/EventRecorder.h"

#include <gtest/gtest.h>

namespace {

// Hands events straight to a StatsSystem and compares the airport's counters with those of the
// airline that the airplane's airlineID names. A table pairs each event type with a pointer to the
// counter it should raise, so one loop can check both Stats objects. A null pointer marks an event
// that must leave the counters alone.
struct Counted {
    int type;            // event
    int Stats::*counter; // the counter it adds to; null for none
};

TEST(StatsSystem, CountsEachKindForTheAirportAndTheAirline) {
    const Counted cases[] = {
        {EVENT_PLANE_LANDED, &Stats::landings},   {EVENT_PLANE_DELAYED, &Stats::delays},
        {EVENT_PLANE_DEPARTED, &Stats::takeoffs}, {EVENT_PLANE_CRASHED, &Stats::crashes},
        {EVENT_PLANE_DIVERTED, &Stats::diverts},  {EVENT_DIVERT_NO_RUNWAY, nullptr},
        {EVENT_REFUEL_FINISHED, nullptr},         {EVENT_LOAD_FINISHED, nullptr},
    };
    for (const Counted& c : cases) {
        SCOPED_TRACE(c.type);
        EventRecorder events;
        Airport airport;
        auto* airline = new Airline(2);
        airport.addAirline(airline);
        Airplane plane;
        plane.airlineID = 2;
        StatsSystem stats(&airport);

        // Sent twice, so that a counter merely set to 1 would not pass.
        stats.onEvent({c.type, "", &plane});
        stats.onEvent({c.type, "", &plane});

        const int expected = c.counter != nullptr ? 2 : 0;
        for (const Stats* s : {&airport.stats, &airline->stats}) {
            // The sum shows that no other counter moved along with the expected one.
            EXPECT_EQ(s->landings + s->delays + s->takeoffs + s->crashes + s->diverts, expected);
            if (c.counter != nullptr) {
                EXPECT_EQ(s->*c.counter, 2);
            }
        }
    }
}

TEST(StatsSystem, AnAirplaneOfNoKnownAirlineCountsForTheAirportAlone) {
    EventRecorder events;
    Airport airport;
    auto* airline = new Airline(1);
    airport.addAirline(airline);
    Airplane plane;
    // The airport's one airline has id 1, so 7 finds none; the landing must still count for the
    // airport.
    plane.airlineID = 7;
    StatsSystem stats(&airport);

    stats.onEvent({EVENT_PLANE_LANDED, "", &plane});
    stats.onEvent({EVENT_PLANE_LANDED, "", nullptr}); // no airplane: nothing to count

    EXPECT_EQ(airport.stats.landings, 1);
    EXPECT_EQ(airline->stats.landings, 0);
}

} // namespace
