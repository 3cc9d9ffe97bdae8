// Stats: reading the counters back from a saved element.
#include "model/Stats.h"

#include "model/ElementReader.h"

void readStats(const ElementReader& e, Stats& stats) {
    stats.landings = e.integer("landings");
    stats.delays = e.integer("delays");
    stats.takeoffs = e.integer("takeoffs");
    stats.crashes = e.integer("crashes");
    stats.diverts = e.integer("diverts");
    stats.sessionTime = e.integer("session_time");
    stats.gameTime = e.integer("gametime");
}
