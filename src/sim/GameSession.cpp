#include "sim/GameSession.h"

#include "content/Factory.h"
#include "core/CTools.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Building.h"
#include "sim/ATController.h"
#include "sim/Airport.h"
#include "sim/AirportController.h"
#include "sim/RewardSystem.h"
#include "sim/StatsSystem.h"

namespace {

constexpr int AIRLINE_COUNT = 9;        // airline ids 1 to 9
constexpr float TUTORIAL_DEPARTURE = 2; // s to departure once loaded while the tutorial runs

} // namespace

const std::vector<int>& GameSession::listenedEventTypes() {
    // The scene's events. 10 (repair finished) is among them because the rewards pay for it:
    // without it, a finished repair would pay nothing.
    static const std::vector<int> types = {
        1,  2,  3,  4,  5,  9,  10, 12, 13, 15, 17, 21, 23, 24, 25, 26, 28, 29, 30, 31, 35, 38,
        39, 40, 41, 42, 43, 45, 46, 47, 49, 50, 51, 52, 53, 54, 55, 57, 58, 59, 60, 61, 62, 63,
        64, 65, 66, 67, 68, 69, 78, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 94, 95};
    return types;
}

GameSession::GameSession(AIRPORT_START_MODES mode, const Json& catalogue)
    : mode(mode), airport(std::make_unique<Airport>(GameObject::MAP_TILES, GameObject::MAP_TILES)),
      controller(std::make_unique<AirportController>(airport.get(), catalogue)),
      airTraffic(std::make_unique<ATController>(airport.get(), catalogue)),
      rewards(std::make_unique<RewardSystem>(airport.get(), catalogue)),
      stats(std::make_unique<StatsSystem>(airport.get())) {
    bb::EventDispatcher* events = bb::EventDispatcher::getInstance();
    events->cleanUpEvents();
    for (int id = 1; id <= AIRLINE_COUNT; ++id) {
        airport->addAirline(Factory::createAirline(id, catalogue));
    }
    for (int type : listenedEventTypes()) {
        events->addListener(this, type);
    }
}

GameSession::~GameSession() {
    bb::EventDispatcher* events = bb::EventDispatcher::getInstance();
    events->removeListener(this);
    events->cleanUpEvents();
}

bool GameSession::isPaused(bool modalMenuOpen) const {
    return (modalMenuOpen && !airport->isTutorialOn()) || lessonHoldsPlay();
}

bool GameSession::update(float dt, bool modalMenuOpen) {
    autosaveClock += dt;
    if (airport->isTutorialOn()) {
        advanceLesson(dt);
    }
    if (isViewOnly()) {
        controller->onUpdate(0);
        return false;
    }
    if (isPaused(modalMenuOpen)) {
        return false;
    }
    controller->onUpdate(dt);
    airTraffic->update(dt);
    if (autosaveClock > AUTOSAVE_PERIOD) {
        autosaveClock = 0;
        save();
        if (CTools::getRand(1, 5) == 1 && askRank) {
            askRank();
        }
    }
    return true;
}

void GameSession::onEvent(bb::Event event) {
    if (analytics != nullptr) {
        analytics->onEvent(event);
    }
    if (sound != nullptr) {
        sound->onEvent(event);
    }
    if (isViewOnly() && (event.type == EVENT_OPEN_SHOP || event.type == EVENT_SETTINGS_BUTTON)) {
        return;
    }
    if (menuManager != nullptr) {
        menuManager->onEvent(event);
    }
    stats->onEvent(event);
    controller->onEvent(event);
    airTraffic->onServedEvent(event.type);
    rewards->onEvent(event);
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
    react(event);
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
        if (auto* plane = dynamic_cast<Airplane*>(event.packet); plane && airport->isTutorialOn()) {
            plane->departTime = TUTORIAL_DEPARTURE;
        }
        break;
    case EVENT_LEVEL_UP:
        save();
        if (!isViewOnly() && saveLevelSnapshot) {
            saveLevelSnapshot();
        }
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

void GameSession::save() {
    if (!isViewOnly() && saveGame) {
        saveGame();
    }
}
