// Stats: writing the counters to a saved element and reading them back.
#include "model/Stats.h"

#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

// Fills seven fields and leaves spare and totalEarnings as they were, so a caller that reuses a
// Stats keeps those two.
void readStats(const ElementReader& e, Stats& stats) {
    stats.landings = e.integer("landings");
    stats.delays = e.integer("delays");
    stats.takeoffs = e.integer("takeoffs");
    stats.crashes = e.integer("crashes");
    stats.diverts = e.integer("diverts");
    stats.sessionTime = e.integer("session_time");
    stats.gameTime = e.integer("gametime");
}

void writeStats(JsonObject& data, const Stats& stats, long gameTime) {
    data.addNameValue("landings", stats.landings);
    data.addNameValue("delays", stats.delays);
    data.addNameValue("takeoffs", stats.takeoffs);
    data.addNameValue("crashes", stats.crashes);
    data.addNameValue("diverts", stats.diverts);
    data.addNameValue("session_time", static_cast<long>(stats.sessionTime));
    // Takes the argument, not stats.gameTime: with 3600 seconds from earlier sessions and 600 in
    // this one, an airport passes 4200, which the next load reads as gameTime.
    data.addNameValue("gametime", gameTime);
}
