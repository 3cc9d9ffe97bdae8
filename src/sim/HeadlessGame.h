// HeadlessGame: the game with no screen, as orvalis-sim runs it. It starts a game session by a
// start mode (a new game, the tutorial, resuming "game.data", restarting the level), drives the
// frame loop the engine would drive (the autopilot's look, the session's frame, the event
// queue's delivery, the web client's replies) for a span of game time, counts what happened and
// reports it.
//
// No screen exists here, so nothing pauses the run the way an open screen pauses the scene;
// everything else is the game session unchanged. The program sets up the process (asset search
// paths, the data directory, the random seed, the offline web client) before making one.
#pragma once

#include "content/Config.h"
#include "core/Event.h"
#include "sim/EventTally.h"
#include "sim/GameSession.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class Autopilot;
class Vehicle;

// What a run came to. State values are read at the end; counts are of this run only.
struct HeadlessReport {
    double gameSeconds = 0;        // game time run
    double wallSeconds = 0;        // real time the frames took
    int level = 0;                 // airport level
    int xp = 0;                    // experience toward the next level
    int xpRequired = 0;            // experience the next level needs
    float rep = 0;                 // reputation
    float rating = 0;              // stars, 0 to 5
    float money = 0;               // balance at the end
    int gold = 0;                  // gold at the end
    int landings = 0;              // event 29
    int takeoffs = 0;              // event 25: airplanes that left
    int delays = 0;                // event 30
    int crashes = 0;               // event 31
    int diverts = 0;               // events 43 and 82
    int arrivals = 0;              // event 26: airplanes that entered the approach
    int buildings = 0;             // active buildings at the end
    int engineers = 0;             // engineers at the end
    int airlinesContracted = 0;    // airlines under contract at the end
    int missionsCompleted = 0;     // event 52
    int achievementsUnlocked = 0;  // unlocked achievements at the end
    bool tutorialOn = false;       // lessons remain at the end
    float minMoney = 0;            // lowest balance seen at the end of a frame (or at the start)
    int upgradesFinished = 0;      // upgrades of a building to its next level that finished
    int constructionsFinished = 0; // new buildings that finished
    // Vehicles that went HeadlessGame::STALL_LIMIT s of game time with a path to follow
    // (not paused) without reaching its next waypoint.
    int stalledVehicles = 0;
    std::string startedFrom;   // "new_game", "save", "level_snapshot" or "nothing"
    std::map<int, int> events; // deliveries per event type

    // One JSON object; the keys the scripts read are listed in orvalis-sim --help.
    std::string toJson() const;
};

// A number as the report's JSON writes it: finite (0 otherwise), at most six significant digits.
std::string jsonNumber(double value);

// The report of a game: the session's state now and the tally's counts, started from `origin`.
// The times, the lowest balance and the stalled vehicles are the caller's to fill in.
HeadlessReport reportOf(GameSession& session, const EventTally& tally, GameOrigin origin);

class HeadlessGame {
public:
    // s of game time without a waypoint reached after which a moving vehicle counts as stalled:
    // the slowest vehicle crosses a tile in under two seconds.
    static constexpr double STALL_LIMIT = 30;
    // How the game starts.
    enum class Start {
        NEW,      // the starting level
        TUTORIAL, // the starting level with the tutorial on
        CONTINUE, // "game.data" of the data directory, else a new game
        RESTART,  // the level snapshot "gamelevel.data", else a new game
    };

    // Makes the session and loads the game of the start mode; with `autopilot` a player plays.
    HeadlessGame(Start start, bool autopilot, const Json& catalogue = Config::getInstance());
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Runs `seconds` of game time in frames of `dt` (the last frame takes what is left). 0 runs
    // no frame.
    void run(double seconds, double dt);
    // One frame of the engine's loop: the autopilot looks once, then the session plays `dt` of
    // game time in its fixed steps (all of it, however long the frame).
    void frame(float dt);

    // What the start loaded.
    const StartReport& getStartReport() const { return startReport; }
    GameSession& getSession() { return *session; }
    Autopilot* getAutopilot() { return autopilot.get(); }
    HeadlessReport report() const;

private:
    // Where a moving vehicle was on its path when it was last seen to make progress.
    struct PathProgress {
        size_t waypointsLeft = 0; // its path's length then
        double since = 0;         // game time it took its last waypoint (or was first seen)
        bool stalled = false;     // already counted
    };
    // Once a game second: counts the vehicles that have stopped making progress on their path.
    void watchVehicles();

    std::unique_ptr<GameSession> session;
    std::unique_ptr<Autopilot> autopilot; // null without the autopilot
    StartReport startReport;
    double gameSeconds = 0;
    double wallSeconds = 0;
    float minMoney = 0;
    std::unique_ptr<EventTally> tally; // made after the session, which empties the queue
    std::map<const Vehicle*, PathProgress> progress; // moving vehicles at the last watch
    double nextWatch = 0;                            // game time of the next watch
    int stalledVehicles = 0;
};
