/*
 * Runs one game from start to shutdown. The constructor builds the airport and the objects that
 * work on it, and initScenary then fills them from a save, the level snapshot, the starting level
 * or another player's document. After that frame() cuts real time into fixed steps; a step
 * advances the model through update() and then lets the dispatcher deliver events, which onEvent
 * passes on in a fixed order before the session reacts itself. Saves go through writeSave, which
 * refuses while another player's airport is viewed; in that mode time stands still as well.
 */
#include "sim/GameSession.h"

#include "content/CatalogueGroups.h"
#include "content/Factory.h"
#include "core/CTools.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/Time.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "online/Leaderboard.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "persistence/TextNumbers.h"
#include "progression/Achievements.h"
#include "progression/DailyRewards.h"
#include "progression/Missions.h"
#include "progression/Tutorial.h"
#include "sim/ATController.h"
#include "sim/AirportController.h"
#include "sim/RewardSystem.h"
#include "sim/StatsSystem.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int AIRLINE_COUNT = 9;        // airline ids 1 to 9
constexpr float TUTORIAL_DEPARTURE = 2; // s to departure once loaded while the tutorial runs

} // namespace

// This list decides what reaches onEvent: the constructor registers the session for these types
// and no others. A new reaction in any object fed by onEvent therefore needs its event type here
// too.
const std::vector<int>& GameSession::listenedEventTypes() {
    // The scene's events, and EVENT_REPAIR_FINISHED because the rewards pay for it: without it,
    // a finished repair would pay nothing.
    static const std::vector<int> types = {
        EVENT_SHOW_MESSAGE,
        EVENT_BUILDING_PLACED,
        EVENT_BUILDING_REMOVED,
        EVENT_OBJECT_ADDED,
        EVENT_OBJECT_REMOVED,
        EVENT_UPGRADE_FINISHED,
        EVENT_REPAIR_FINISHED,
        EVENT_INCOME_READY,
        EVENT_PASSENGERS_READY,
        EVENT_REFUEL_FINISHED,
        EVENT_PLANE_REPAIR_FINISHED,
        EVENT_OFFLOAD_FINISHED,
        EVENT_LOAD_FINISHED,
        EVENT_TAKEOFF_STARTED,
        EVENT_PLANE_DEPARTED,
        EVENT_PLANE_APPROACHING,
        EVENT_PLANE_LANDING,
        EVENT_PLANE_LANDED,
        EVENT_PLANE_DELAYED,
        EVENT_PLANE_CRASHED,
        EVENT_EMERGENCY_DECLARED,
        EVENT_AIRLINE_OFFER_WITHDRAWN,
        EVENT_AIRLINE_OFFER,
        EVENT_CONTRACT_TERMINATED,
        EVENT_CONTRACT_SIGNED,
        EVENT_AIRLINE_REP_LOW,
        EVENT_PLANE_DIVERTED,
        EVENT_ATC_NEXT_PLANE,
        EVENT_ACHIEVEMENTS_BUTTON,
        EVENT_MISSIONS_BUTTON,
        EVENT_OPEN_SHOP,
        EVENT_LEVEL_UP,
        EVENT_ACHIEVEMENT_UNLOCKED,
        EVENT_MISSION_COMPLETED,
        EVENT_ITEM_BOUGHT,
        EVENT_RESTART_LEVEL,
        EVENT_START_NEW_GAME,
        EVENT_AIRPORT_STATE_CHANGED,
        EVENT_FIVE_STAR_RATING,
        EVENT_INVENTORY_BUTTON,
        EVENT_SETTINGS_BUTTON,
        EVENT_OPEN_AIRLINES,
        EVENT_NEW_GAME_LOADED,
        EVENT_LEADERBOARD_BUTTON,
        EVENT_VISIT_AIRPORT,
        EVENT_HOME_BUTTON,
        EVENT_WELCOME_DONE,
        EVENT_RUNWAY_POTHOLES,
        EVENT_PLANE_DEPARTURE_DUE,
        EVENT_SOCIAL_BUTTON,
        EVENT_TUTORIAL_POINTER_DONE,
        EVENT_REGION_SELECTED,
        EVENT_DIVERT_NO_RUNWAY,
        EVENT_DELAYED_MENU,
        EVENT_MONEY_CHANGED,
        EVENT_GOLD_CHANGED,
        EVENT_XP_CHANGED,
        EVENT_REP_CHANGED,
        EVENT_PASSENGERS_TAKEN,
        EVENT_INVENTORY_CHANGED,
        EVENT_GAME_STARTED,
        EVENT_COLLECTABLE_TAKEN,
        EVENT_PLANE_STATUS_CHANGED,
        EVENT_LANGUAGE_CHANGED,
        EVENT_CRASHED_PLANE_DROPPED,
    };
    return types;
}

// Members are initialised in the order the class declares them, not in the order written here. The
// airport and the catalogue must stay declared ahead of the objects that receive them in this
// list.
GameSession::GameSession(AIRPORT_START_MODES mode, const Json& catalogue)
    : mode(mode), catalogue(catalogue),
      airport(std::make_unique<Airport>(GameObject::MAP_TILES, GameObject::MAP_TILES)),
      controller(std::make_unique<AirportController>(airport.get(), catalogue)),
      airTraffic(std::make_unique<ATController>(airport.get(), catalogue)),
      rewards(std::make_unique<RewardSystem>(airport.get(), catalogue)),
      stats(std::make_unique<StatsSystem>(airport.get())), missions(makeMissions(catalogue)),
      achievements(makeAchievements(airport.get())),
      tutorial(std::make_unique<Tutorial>(airport.get())) {
    bb::EventDispatcher* events = bb::EventDispatcher::getInstance();
    // The dispatcher is shared and outlives a session, so the clean-up comes before this session
    // adds its airlines and listeners.
    events->cleanUpEvents();
    // FileManager::loadGame expects airlines 1 to 9 to be in the airport already, so they are made
    // here, before initScenary can load a document.
    for (int id = 1; id <= AIRLINE_COUNT; ++id) {
        airport->addAirline(Factory::createAirline(id, catalogue));
    }
    for (int type : listenedEventTypes()) {
        events->addListener(this, type);
    }
    // Gives onEnterForeground a starting point before the first save; counting from zero would
    // credit the whole clock reading as time away.
    lastSaveTime = bb::Time::getCurrentTimeInSec();
    // A replaceable hook: update() tests it before calling, so an empty one turns the rank query
    // off.
    askRank = [this] { requestRank(); };
}

GameSession::~GameSession() {
    // Neither collected nor closed: quitting is no answer, and the reward stays on offer.
    if (dailyRewards != nullptr) {
        dailyRewards->leaveUnanswered();
    }
    bb::EventDispatcher* events = bb::EventDispatcher::getInstance();
    // The dispatcher was handed this pointer, so it has to be taken out before the object is gone.
    events->removeListener(this);
    events->cleanUpEvents();
}

// An open modal menu stops play unless the tutorial is on, while a lesson that holds play stops it
// in either case. With a menu open, the tutorial on and no hold by the lesson, the game keeps
// running.
bool GameSession::isPaused(bool modalMenuOpen) const {
    return (modalMenuOpen && !airport->isTutorialOn()) || lessonHoldsPlay();
}

// Advances the game by one step and returns true when the model really moved. The autosave clock
// and the lesson advance even while play is paused, so a long pause can make a save due on the
// first running step after it.
bool GameSession::update(float dt, bool modalMenuOpen) {
    autosaveClock += dt;
    advanceLesson(dt);
    if (isViewOnly()) {
        // A viewed airport gets a step of zero seconds, and neither air traffic nor the autosave
        // is reached.
        controller->onUpdate(0);
        return false;
    }
    // Asked after advanceLesson, so that a hold set or lifted there counts in this same step.
    if (isPaused(modalMenuOpen)) {
        return false;
    }
    controller->onUpdate(dt);
    airTraffic->update(dt);
    // Also while the map is edited: the save writes the airport as it was before the edit.
    if (autosaveClock > AUTOSAVE_PERIOD) {
        // Reset to zero rather than reduced by the period, so a long pause leads to one save and
        // not to a series of them.
        autosaveClock = 0;
        save();
        if (CTools::getRand(1, 5) == 1 && askRank) {
            askRank();
        }
    }
    return true;
}

// A frame of 0.05 s holds three steps of 1/60 s, so update and the event queue each run three
// times; one of 0.01 s holds none, and its time is carried to the next frame.
bool GameSession::frame(float dt, bool modalMenuOpen) {
    bb::EventDispatcher* queue = bb::EventDispatcher::getInstance();
    const int steps = clock.take(dt);
    const auto step = static_cast<float>(FixedStep::STEP);
    for (int i = 0; i < steps; ++i) {
        update(step, modalMenuOpen);
        // Runs inside the loop so that events are handled between steps instead of piling up until
        // the frame ends.
        queue->update(step);
    }
    if (steps == 0) {
        // A frame shorter than a step still answers what the player did since the last one.
        queue->update(0);
    }
    // Outside the step loop, so replies also arrive in a frame without steps or while play is
    // paused.
    Network::deliverReplies();
    // Evaluated again because the events just handled may have changed the state. The menu flag is
    // still the caller's value from the start of the frame.
    return !isViewOnly() && !isPaused(modalMenuOpen);
}

// The order matters: rewards run before the achievement and mission tests, and the session's own
// reactions come last, so their saves include what the earlier receivers changed. Analytics,
// sound, menus, HUD and scene are optional and may be null.
void GameSession::onEvent(bb::Event event) {
    if (analytics != nullptr) {
        analytics->onEvent(event);
    }
    if (sound != nullptr) {
        sound->onEvent(event);
    }
    // Analytics and sound have already received the event; for the rest of the session it is
    // dropped here.
    if (isViewOnly() && (event.type == EVENT_OPEN_SHOP || event.type == EVENT_SETTINGS_BUTTON)) {
        return;
    }
    recordLevelUp(event);
    if (menuManager != nullptr) {
        menuManager->onEvent(event);
    }
    stats->onEvent(event);
    controller->onEvent(event);
    airTraffic->onServedEvent(event.type);
    rewards->onEvent(event);
    rewardMission(event);
    if (!airport->isTutorialOn()) {
        testAchievements(event);
    }
    testMission(event);
    if (hud != nullptr) {
        hud->onEvent(event);
    }
    if (scene != nullptr) {
        scene->onEvent(event);
    }
    // Must stay behind the receivers above, because a removed building is deleted in here.
    // Whatever runs after it must not touch the packet of a removal event.
    react(event);
    reactProgression(event);
}

void GameSession::react(const bb::Event& event) {
    switch (event.type) {
    case EVENT_BUILDING_REMOVED:
        removeBuilding(event.packet);
        break;
    case EVENT_UPGRADE_FINISHED:
        save();
        break;
    case EVENT_LOAD_FINISHED:
        // The cast gives null for a missing packet or one of another type, and the departure time
        // is then left alone.
        if (auto* plane = dynamic_cast<Airplane*>(event.packet); plane && airport->isTutorialOn()) {
            plane->departTime = TUTORIAL_DEPARTURE;
        }
        break;
    case EVENT_LEVEL_UP:
        // Both files are written: the running save and the snapshot that a level restart reloads,
        // so a restart returns to the moment this level was reached.
        save();
        saveLevel();
        break;
    case EVENT_VISIT_AIRPORT:
        save(); // before the scene leaves for the other airport
        break;
    default:
        break;
    }
}

// The one listener of event 3 ends the building: first the controllers forget it, then the
// airport clears every other link to it and deletes it.
void GameSession::removeBuilding(IEventPacket* packet) {
    auto* building = dynamic_cast<Building*>(packet);
    if (building == nullptr) {
        return;
    }
    controller->forgetObject(building);
    airTraffic->forgetBuilding(building);
    airport->removeBuilding(building);
}

// --- Saves ----------------------------------------------------------------------------------

void GameSession::save() {
    if (isViewOnly()) {
        return;
    }
    // A set override replaces saveGame entirely, including the score posting, so it has to call
    // saveGame itself if those are wanted. saveLevel treats its snapshot hook the same way.
    if (saveGameOverride) {
        saveGameOverride();
        return;
    }
    saveGame();
}

void GameSession::saveGame() {
    if (isViewOnly()) {
        return;
    }
    const int score = getWorth();
    if (settings != nullptr) {
        // Posted on each save, changed or not; the comparison below only spares the settings file.
        Leaderboard::postScore(score, settings->player.region);
        // The file already holds an unchanged score; writing it again would only cost a sync.
        if (settings->player.score != score) {
            settings->player.score = score;
            settings->save();
        }
    }
    writeSave(FileManager::GAME_FILE);
}

// Adds up the catalogue cost of the active buildings. Two active ones at 500 and an inactive one
// at 800 give 1000; a type without a catalogue group adds nothing.
int GameSession::getWorth() const {
    float worth = 0;
    for (const GameObject* object : airport->objects) {
        const auto* building = objectCast<const Building>(object);
        if (building == nullptr || !building->active) {
            continue;
        }
        const char* group = catalogueGroupKey(building->typeId);
        if (group == nullptr) {
            continue;
        }
        worth += static_cast<float>(textToInt(
            Config::getBuildingAttributeWithId(catalogue, "cost", group, building->type)));
    }
    return toWholeNumber(worth);
}

void GameSession::requestRank() {
    // The reply comes in a later frame, when the session may already be destroyed. The callback
    // holds a weak pointer because a shared copy would keep the token alive and defeat the check.
    std::weak_ptr<int> alive = lifetime;
    Leaderboard::getRank([this, alive](long rank) {
        if (!alive.expired()) {
            showRankUpdate(static_cast<int>(std::min<long>(rank, INT_MAX)));
        }
    });
}

// A lower number is a better rank: going from 120 to 95 alerts "rankUp" with 95. A stored 0 means
// no rank is known yet, so the first reply is kept without an alert.
void GameSession::showRankUpdate(int rank) {
    const int stored = airport->currentRank;
    airport->currentRank = rank;
    if (stored == 0 || rank == stored || !rankAlert) {
        return;
    }
    rankAlert(rank < stored ? "rankUp" : "rankDown", rank);
}

void GameSession::saveLevel() {
    if (isViewOnly()) {
        return;
    }
    if (saveLevelSnapshot) {
        saveLevelSnapshot();
        return;
    }
    writeSave(FileManager::LEVEL_FILE);
}

// Repeats the view-only check because initScenary and loadNewGame call it directly, without
// passing through save().
bool GameSession::writeSave(const std::string& fileName) {
    if (isViewOnly()) {
        return false;
    }
    const bool written =
        FileManager::saveGame(fileName, *airport, missions.get(), *airTraffic, achievements.get());
    // A level snapshot must not move this time, since onEnterForeground measures the absence from
    // the last running save.
    if (fileName == FileManager::GAME_FILE) {
        lastSaveTime = bb::Time::getCurrentTimeInSec();
    }
    return written;
}

// Writes no file and uploads nothing, but building the text still gives the buildings and
// collectables their save numbers.
std::string GameSession::saveDocument() {
    return FileManager::saveToString(*airport, missions.get(), *airTraffic, achievements.get());
}

LoadReport GameSession::loadDocument(const std::string& text) {
    Json document(text);
    // Checked first because an unreadable document would otherwise load as an empty airport. The
    // airport stays untouched and the report says readable = false.
    if (!FileManager::isReadable(document)) {
        return {};
    }
    return FileManager::loadGame(document, *airport, missions.get(), *airTraffic,
                                 achievements.get(), catalogue);
}

void GameSession::onEnterBackground() {
    save();
}

void GameSession::onEnterForeground() {
    if (isViewOnly()) {
        return; // another player's airport: time stands still
    }
    // A clock that went back (set by hand, another time zone) gives no time to catch up.
    const long long elapsed =
        std::max(0LL, static_cast<long long>(bb::Time::getCurrentTimeInSec()) - lastSaveTime);
    FileManager::expidateTime(*airport, static_cast<float>(elapsed));
    // Moves lastSaveTime to now when the running save is written, so the seconds just caught up
    // are not counted again on the next return.
    save();
}

// Meant for a freshly built session, since loadGame fills an airport that holds only its map and
// airlines. A continued game tries the running save, then the level snapshot, then the starting
// level; fellBack tells the caller that the requested source could not be used.
StartReport GameSession::initScenary(const std::string& text) {
    StartReport report;
    switch (mode) {
    case START_CONTINUE:
        // Without a running save the new game starts directly: the snapshot is not tried and
        // fellBack stays unset.
        if (FileIO::fileExist(FileManager::GAME_FILE)) {
            if (loadSaveFile(FileManager::GAME_FILE, report)) {
                report.origin = GameOrigin::SAVE;
                // A later level restart needs a snapshot, so the state just loaded serves as one
                // if none exists.
                if (!FileIO::fileExist(FileManager::LEVEL_FILE)) {
                    writeSave(FileManager::LEVEL_FILE);
                }
                dailyRewards = DailyRewards::checkOnGameLoad(catalogue);
                break;
            }
            report.fellBack = true;
            if (loadSaveFile(FileManager::LEVEL_FILE, report)) {
                report.origin = GameOrigin::LEVEL_SNAPSHOT;
                Log::write("game.data could not be read: the level is restarted from "
                           "gamelevel.data");
                break;
            }
            Log::write("game.data could not be read: a new game starts");
        }
        loadNewGame(report);
        break;
    case START_NEW_GAME:
        loadNewGame(report);
        break;
    case START_RESTART_LEVEL:
        Log::write("restarting LEVEL");
        if (loadSaveFile(FileManager::LEVEL_FILE, report)) {
            report.origin = GameOrigin::LEVEL_SNAPSHOT;
            break;
        }
        report.fellBack = true;
        Log::write("gamelevel.data could not be read: a new game starts");
        loadNewGame(report);
        break;
    case START_VIEW_AIRPORT:
        Log::write("view  LEVEL");
        report.load = loadDocument(text);
        if (report.load.readable) {
            report.origin = GameOrigin::VIEWED;
        } else {
            report.fellBack = true;
            Log::write("the airport to view could not be read");
        }
        break;
    }
    return report;
}

// Writes only the level snapshot; game.data keeps its earlier content, if it has any, until a
// save() runs.
bool GameSession::loadNewGame(StartReport& report) {
    report.load = loadDocument(FileIO::readStringFromInternalFile(FileManager::NEW_GAME_ASSET));
    if (!report.load.readable) {
        Log::write("the starting level res_core/gamedata.json could not be read");
        return false;
    }
    report.origin = GameOrigin::NEW_GAME;
    // The snapshot a restart of this level reloads. One there that cannot be read is set aside
    // first (readSaveFile does), never overwritten.
    if (FileIO::fileExist(FileManager::LEVEL_FILE)) {
        readSaveFile(FileManager::LEVEL_FILE);
    }
    writeSave(FileManager::LEVEL_FILE);
    bb::EventDispatcher::getInstance()->notify(EVENT_NEW_GAME_LOADED);
    return true;
}

// On failure the report is left as it was, so the caller can try the next source with it. Setting
// the origin is the caller's job.
bool GameSession::loadSaveFile(const char* fileName, StartReport& report) {
    std::unique_ptr<Json> document = readSaveFile(fileName);
    if (document == nullptr) {
        return false;
    }
    report.load = FileManager::loadGame(*document, *airport, missions.get(), *airTraffic,
                                        achievements.get(), catalogue);
    return true;
}

// Null covers both a missing file and an unreadable one; the latter is renamed first, so the next
// save under this name does not overwrite it.
std::unique_ptr<Json> GameSession::readSaveFile(const char* fileName) {
    if (!FileIO::fileExist(fileName)) {
        return nullptr;
    }
    auto document = std::make_unique<Json>(FileIO::readFromFile(fileName));
    if (FileManager::isReadable(*document)) {
        return document;
    }
    FileManager::setAside(fileName);
    return nullptr;
}
