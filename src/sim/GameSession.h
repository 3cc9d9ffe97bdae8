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
#include "progression/LevelUpReward.h"
#include "sim/FileManager.h"
#include "sim/FixedStep.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Airport;
class AirportController;
class Achievements;
class ATController;
class DailyRewards;
class Missions;
class RewardSystem;
class Settings;
class StatsSystem;
class Tutorial;

// How the airport scene was started.
enum AIRPORT_START_MODES : int {
    START_CONTINUE = 0,      // resume "game.data", else a new game
    START_NEW_GAME = 1,      // the starting level
    START_RESTART_LEVEL = 2, // the level snapshot "gamelevel.data"
    START_VIEW_AIRPORT = 3,  // another player's airport, read-only: time frozen, nothing saved
};

// The document a start loaded.
enum class GameOrigin : int {
    NONE,           // nothing could be read: the airport is empty
    SAVE,           // "game.data"
    LEVEL_SNAPSHOT, // "gamelevel.data"
    NEW_GAME,       // the starting level "res_core/gamedata.json"
    VIEWED,         // another player's airport
};

// What starting a session loaded.
struct StartReport {
    GameOrigin origin = GameOrigin::NONE; // the document in play
    bool fellBack = false; // the mode's own document could not be read; a log line says so
    LoadReport load;       // what loading the document in play found
};

// A level-up screen's figures, fixed when the level was reached.
struct LevelUp {
    LevelFigures figures;   // the finished level: the counters now minus at its start
    float ratingBefore = 0; // rating when the level began ("gamelevel.data")
    float ratingNow = 0;    // rating when it ended
    int bonus = 0;          // money paid when the screen opens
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

    // One model step of `dt` seconds: the autosave clock and the tutorial's lesson, then (unless
    // paused) the simulation step and air traffic, and the autosave when it is due.
    // `modalMenuOpen`: a screen that stops the game is open. Returns whether the simulation
    // advanced. frame() runs it in steps of FixedStep::STEP; tests call it with any step.
    bool update(float dt, bool modalMenuOpen = false);
    // One whole frame as the window's scheduler and the headless loop run it, whatever time it
    // took: as many steps of FixedStep::STEP as the frame's time holds (the rest carried to the
    // next frame, at most FixedStep::MAX_FRAME of steps), each an update followed by the event
    // queue's delivery, so that what a step posts is delivered before the next step; then the
    // web client's replies. Returns false while play is paused or frozen (the scene then closes
    // its plane, building and tile menus).
    bool frame(float dt, bool modalMenuOpen = false);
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
    // Shows the alert of a new world rank: the text key ("rankUp" or "rankDown", whose "%" is
    // the rank) and the rank. Empty in the headless game.
    std::function<void(const std::string& textKey, int rank)> rankAlert;
    // When set, runs in place of saveGame() wherever the session saves (every AUTOSAVE_PERIOD s
    // of play, on events 9, 50 and 64, on going to the background). Tests count saves with it.
    std::function<void()> saveGameOverride;
    // When set, replaces the session's own save of the level snapshot "gamelevel.data" on 50.
    std::function<void()> saveLevelSnapshot;
    // Runs after one autosave in five. Set by the constructor to ask the leaderboard for the
    // player's world rank (Leaderboard::getRank) and hand the answer to showRankUpdate, unless
    // the session is gone by then.
    std::function<void()> askRank;

    float autosaveClock = 0; // s of game time since the last autosave
    FixedStep clock;         // the steps of the frames

    // --- Saves -------------------------------------------------------------------------------

    // The save with the score: nothing in the viewing mode; otherwise posts getWorth() as the
    // player's score in the player's region, stores it in the settings and saves them when it
    // changed (both only when the session has settings), writes and uploads "game.data" and
    // sets the last save time.
    void saveGame();
    // The airport's worth: the catalogue "cost" of every active building, each read as an
    // integer, summed as a float and cut to an integer.
    int getWorth() const;
    // The reaction to a world rank from the leaderboard: with a known stored rank (not 0), a
    // smaller rank calls rankAlert with "rankUp", a larger one with "rankDown"; an equal or
    // first rank shows nothing. The stored rank becomes `rank` in every case.
    void showRankUpdate(int rank);

    // Loads the game of the start mode (the scene's initScenary). START_CONTINUE resumes
    // "game.data" (then writes "gamelevel.data" when missing and runs the daily-reward check),
    // else starts a new game; START_NEW_GAME loads the starting level, writes "gamelevel.data"
    // and posts event 62; START_RESTART_LEVEL loads "gamelevel.data"; START_VIEW_AIRPORT loads
    // `text`. A save that cannot be read is renamed with FileManager::UNREADABLE_SUFFIX (nothing
    // overwrites it) and the game falls back: "game.data" to "gamelevel.data", else a new game.
    StartReport initScenary(const std::string& text = {});
    // Loads a document into this freshly made session (airport, mission, air traffic,
    // achievements). An unreadable document changes nothing.
    LoadReport loadDocument(const std::string& text);
    // The document of the game as it is now.
    std::string saveDocument();
    // Writes the document to the data-directory file and uploads it; false when nothing was
    // written (the viewing mode never writes).
    bool writeSave(const std::string& fileName);
    // Going to the background saves; coming back catches up the time since the last save
    // (FileManager::expidateTime) and saves again.
    void onEnterBackground();
    void onEnterForeground();

    int lastSaveTime = 0; // s of the save clock: creation, then each save of "game.data"
    // The daily-reward check of a resumed game, while a reward is on offer: the daily-rewards
    // screen takes it. Null otherwise.
    std::unique_ptr<DailyRewards> dailyRewards;

    // --- Progression (GameSessionProgression.cpp) --------------------------------------------

    Missions& getMissions() { return *missions; }
    Achievements& getAchievements() { return *achievements; }
    Tutorial& getTutorial() { return *tutorial; }

    // Starts the tutorial, as event 81 (the region choice of a first game) does: its lessons,
    // and the shop's page preset to commercial buildings. Nothing while it runs.
    void startTutorial();

    // The finished levels whose bonus is not yet paid, oldest first; event 50 adds one.
    std::deque<LevelUp> levelUps;
    // The level-up screen's opening: pays the oldest record's whole bonus in money and drops
    // it; the screen keeps a copy to show. False when there is none.
    bool payLevelUpBonus();

    // The daily-rewards screen's collect: pays the step on offer into the airport, ends the
    // check (the file records it) and saves the game. False, paying nothing, when nothing is on
    // offer.
    bool collectDailyReward();
    // Its close button: ends the check without collecting.
    void closeDailyRewards();

    // The player's settings (not owned; null in tests): the tutorial presets the shop's page and
    // marks itself done there.
    Settings* settings = nullptr;

private:
    // The loads of initScenary; each returns false when its document could not be read.
    bool loadNewGame(StartReport& report);
    bool loadSaveFile(const char* fileName, StartReport& report);
    // Reads and parses the file; a file that exists but is no save is set aside.
    std::unique_ptr<Json> readSaveFile(const char* fileName);
    void saveLevel();

    // The model's share of the scene's own reaction.
    void react(const bb::Event& event);
    void removeBuilding(IEventPacket* packet);
    // saveGameOverride when set, else saveGame().
    void save();
    // What askRank runs unless it is replaced.
    void requestRank();

    // --- Progression (GameSessionProgression.cpp) ---
    // The first mission (kind 1) and the eleven achievements of a new session.
    static std::unique_ptr<Missions> makeMissions(const Json& catalogue);
    static std::unique_ptr<Achievements> makeAchievements(Airport* airport);
    // Fan-out steps: the locked achievements test the event; the current mission tests it.
    void testAchievements(const bb::Event& event);
    void testMission(const bb::Event& event);
    // With the rewards: a completed mission's delivery truck (event 52).
    void rewardMission(const bb::Event& event);
    // Before the menu manager: event 50 opens a level-up screen's figures.
    void recordLevelUp(const bb::Event& event);
    // After the scene's reaction: 81 starts the tutorial; a delivered 52 is announced.
    void reactProgression(const bb::Event& event);
    // The tutorial's lesson holds play.
    bool lessonHoldsPlay() const;
    // Each frame: the current lesson's countdown (and the delay counter held at 0); on the first
    // frame after the last lesson the settings record the tutorial as done.
    void advanceLesson(float dt);

    AIRPORT_START_MODES mode;
    const Json& catalogue; // objects of loaded games are made from it
    // Declared first, destroyed last: everything below refers to it.
    std::unique_ptr<Airport> airport;
    std::unique_ptr<AirportController> controller;
    std::unique_ptr<ATController> airTraffic;
    std::unique_ptr<RewardSystem> rewards;
    std::unique_ptr<StatsSystem> stats;
    std::unique_ptr<Missions> missions;         // the current and the last completed mission
    std::unique_ptr<Achievements> achievements; // the eleven, in list order
    std::unique_ptr<Tutorial> tutorial;         // the lesson queue; empty when off
    bool tutorialRunning = false; // the tutorial ran at the last frame (its end is recorded once)
    // Held by the session alone; a reply that outlives the session finds it expired.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};
