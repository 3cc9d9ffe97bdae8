// Stats: the counters of what happened to the airplanes, kept once for the airport and once
// per airline.
#pragma once

struct ElementReader;
class JsonObject;

struct Stats {
    int landings = 0;        // airplanes that touched down
    int delays = 0;          // airplanes that became delayed
    int takeoffs = 0;        // airplanes that left
    int crashes = 0;         // airplanes that crashed
    int diverts = 0;         // approaching airplanes sent elsewhere
    int sessionTime = 0;     // seconds since the airport was created in this run (set at saving)
    int gameTime = 0;        // seconds played in earlier sessions
    int spare = 0;           // not used by the simulation
    float totalEarnings = 0; // lifetime earnings (money)
};

// Reads the airplane counters and the play times from a saved element; the earnings are saved
// in a different form by each owner and stay with them.
void readStats(const ElementReader& e, Stats& stats);
// Writes what readStats reads, with `gameTime` as the seconds played: an airport adds its
// running session to them.
void writeStats(JsonObject& data, const Stats& stats, long gameTime);
