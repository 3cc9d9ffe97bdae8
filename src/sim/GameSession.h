// GameSession: the model of one airport being played, as the airport scene owns it. It owns the
// airport and its controllers (airport controller, air traffic, rewards, statistics), is the
// listener of the scene's events and hands every event on in one fixed order, and runs the model
// half of the scene's frame: the pause rule, the simulation step, air traffic and the autosave
// clock. The window program hangs its parts (analytics, sound, menu manager, HUD, the scene's
// views) on the sinks; the headless program and the tests leave them empty and run the very
// same game.
//
// Fan-out order of every event: analytics, sound, (in the viewing mode 49 and 60 stop here), the
// menu manager, statistics, the airport controller, the air-traffic pace, rewards, achievements
// (not while the tutorial runs), the current mission, the HUD, the scene's own reaction, and last
// the model's part of that reaction (event 3 deletes the building; saves on 9 and 50; the
// tutorial's quick departure on 23).
#pragma once

#include "content/Config.h"
#include "core/Event.h"

#include <functional>
#include <memory>
#include <vector>

class Airport;
class AirportController;
class ATController;
class RewardSystem;
class StatsSystem;

// How the airport scene was started.
enum AIRPORT_START_MODES : int {
    START_CONTINUE = 0,      // resume "game.data", else a new game
    START_NEW_GAME = 1,      // the starting level
    START_RESTART_LEVEL = 2, // the level snapshot "gamelevel.data"
    START_VIEW_AIRPORT = 3,  // another player's airport, read-only: time frozen, nothing saved
};

// A part outside the model that hears the session's events in its place of the fan-out.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void onEvent(const bb::Event& event) = 0;
};

class GameSession : public bb::IEventListener {
public:
    static constexpr float AUTOSAVE_PERIOD = 120; // s of play between two autosaves

    // The event types the session listens to, in registration order.
    static const std::vector<int>& listenedEventTypes();

    // Empties the event queue (nothing of an earlier airport reaches this one), makes a 32 x 32
    // airport with its controllers and the airlines 1 to 9 of the catalogue, and registers for
    // its events. The loader then fills the airport.
    explicit GameSession(AIRPORT_START_MODES mode = START_CONTINUE,
                         const Json& catalogue = Config::getInstance());
    // Stops listening and drops every queued event (their packets belong to this model), then
    // destroys the model.
    ~GameSession() override;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // --- The frame ---------------------------------------------------------------------------

    // The model half of the scene's frame update. `modalMenuOpen`: a screen that stops the game
    // is open. Returns whether the simulation advanced; when it did not, the scene closes its
    // plane, building and tile menus.
    bool update(float dt, bool modalMenuOpen = false);
    // Paused: a modal screen is open outside the tutorial, or the tutorial's lesson holds play.
    bool isPaused(bool modalMenuOpen) const;

    // --- Events ------------------------------------------------------------------------------

    void onEvent(bb::Event event) override;

    // --- The model ---------------------------------------------------------------------------

    Airport& getAirport() { return *airport; }
    AirportController& getController() { return *controller; }
    ATController& getAirTraffic() { return *airTraffic; }
    RewardSystem& getRewards() { return *rewards; }
    StatsSystem& getStats() { return *stats; }
    AIRPORT_START_MODES getStartMode() const { return mode; }
    bool isViewOnly() const { return mode == START_VIEW_AIRPORT; }

    // --- What the window program fills in (all optional) -------------------------------------

    EventSink* analytics = nullptr;   // not owned
    EventSink* sound = nullptr;       // not owned
    EventSink* menuManager = nullptr; // not owned
    EventSink* hud = nullptr;         // not owned
    EventSink* scene = nullptr;       // the scene's own reaction (views, shakes, scene changes)
    // Saves "game.data": every AUTOSAVE_PERIOD s of play, and on events 9 and 50.
    std::function<void()> saveGame;
    // Saves the level snapshot "gamelevel.data" on event 50.
    std::function<void()> saveLevelSnapshot;
    // Asks the leaderboard for the player's rank; after one autosave in five.
    std::function<void()> askRank;

    float autosaveClock = 0; // s since the last autosave

private:
    // The model's share of the scene's own reaction.
    void react(const bb::Event& event);
    void removeBuilding(IEventPacket* packet);
    void save();

    // Slots of the progression code, which arrives later: the achievements and the current
    // mission test each event, and the tutorial's lesson may hold play and counts down.
    void testAchievements(const bb::Event&) {}
    void testMission(const bb::Event&) {}
    bool lessonHoldsPlay() const { return false; }
    void advanceLesson(float) {}

    AIRPORT_START_MODES mode;
    // Declared first, destroyed last: everything below refers to it.
    std::unique_ptr<Airport> airport;
    std::unique_ptr<AirportController> controller;
    std::unique_ptr<ATController> airTraffic;
    std::unique_ptr<RewardSystem> rewards;
    std::unique_ptr<StatsSystem> stats;
};
