// The game session's progression: missions and achievements in the fan-out, a completed
// mission's delivery, the tutorial's lessons and what play does while they run, the level-up
// bonus and the daily reward.
#include "core/EventTypes.h"
#include "model/Airport.h"
#include "model/ProducingBuildings.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Settings.h"
#include "persistence/TextNumbers.h"
#include "progression/Achievements.h"
#include "progression/DailyRewards.h"
#include "progression/Messages.h"
#include "progression/Missions.h"
#include "progression/Tutorial.h"
#include "sim/GameSession.h"
#include "sim/RewardSystem.h"

#include <algorithm>
#include <climits>

namespace {

constexpr const char* SHOP_TUTORIAL_PAGE = "commercial"; // the shop opens on these buildings
constexpr int LESSON_SETS_DONE = 41; // showing this lesson already marks the tutorial done

} // namespace

std::unique_ptr<Missions> GameSession::makeMissions(const Json& catalogue) {
    auto made = std::make_unique<Missions>(catalogue);
    made->setCurrentMission(made->createRandomMission(MISSION_BUY));
    return made;
}

std::unique_ptr<Achievements> GameSession::makeAchievements(Airport* airport) {
    auto made = std::make_unique<Achievements>(airport);
    made->setupAchievements();
    return made;
}

void GameSession::testAchievements(const bb::Event& event) {
    achievements->onEvent(event);
}

void GameSession::testMission(const bb::Event& event) {
    missions->onEvent(event);
}

// The reward of a mission that completed while the tutorial runs is nothing at all
// (rewardMission answers true then). A refused delivery is told with event 1.
void GameSession::rewardMission(const bb::Event& event) {
    if (event.type != EVENT_MISSION_COMPLETED) {
        return;
    }
    const Mission* mission = missions->findCompleted(event.packet);
    if (mission == nullptr) {
        return;
    }
    if (!rewards->rewardMission(mission->rewardType, static_cast<float>(mission->rewardQuantity))) {
        postMessageText(localizedText("royalMAil") + ": " + localizedText("DeliverynorouteTo"));
    }
}

// The finished level is compared with the level snapshot written when it began, read before the
// session's own reaction overwrites that snapshot with the new level's.
void GameSession::recordLevelUp(const bb::Event& event) {
    if (event.type != EVENT_LEVEL_UP) {
        return;
    }
    const Json start(FileIO::readFromFile(FileManager::LEVEL_FILE));
    auto before = [&start](const char* key) { return textToInt(start.get("settings", key, 0)); };
    auto since = [](int now, int then) {
        return static_cast<int>(std::clamp(static_cast<long long>(now) - then,
                                           static_cast<long long>(INT_MIN),
                                           static_cast<long long>(INT_MAX)));
    };
    const Stats& now = airport->stats;
    LevelUp level;
    level.figures.landings = since(now.landings, before("landings"));
    level.figures.delays = since(now.delays, before("delays"));
    level.figures.takeoffs = since(now.takeoffs, before("takeoffs"));
    level.figures.crashes = since(now.crashes, before("crashes"));
    level.figures.diversions = since(now.diverts, before("diverts"));
    level.ratingBefore = textToFloat(start.get("settings", "rating", 0));
    level.ratingNow = airport->rating;
    level.bonus = LevelUpReward::calculateReward(level.figures);
    levelUps.push_back(level);
}

bool GameSession::payLevelUpBonus() {
    if (levelUps.empty()) {
        return false;
    }
    const int bonus = levelUps.front().bonus;
    levelUps.pop_front();
    airport->addResource(RESOURCE_MONEY, static_cast<float>(bonus));
    return true;
}

bool GameSession::collectDailyReward() {
    if (dailyRewards == nullptr) {
        return false;
    }
    const bool collected = dailyRewards->collect(
        [this](int resourceId, float quantity) { airport->addResource(resourceId, quantity); });
    dailyRewards.reset(); // writes "dailies.json"
    // The file already says collected: the resource is saved too, so a kill keeps it.
    if (collected) {
        save();
    }
    return collected;
}

void GameSession::closeDailyRewards() {
    dailyRewards.reset();
}

void GameSession::startTutorial() {
    if (tutorial->isOn()) {
        return;
    }
    if (settings != nullptr) {
        settings->shopPageGroupKey = SHOP_TUTORIAL_PAGE;
        settings->shopPageGroupId = CommercialBuilding::GROUP_ID;
    }
    tutorial->start();
}

void GameSession::reactProgression(const bb::Event& event) {
    switch (event.type) {
    case EVENT_REGION_SELECTED:
        startTutorial();
        break;
    case EVENT_MISSION_COMPLETED:
        missions->announced(missions->findCompleted(event.packet));
        break;
    default:
        break;
    }
}

bool GameSession::lessonHoldsPlay() const {
    return tutorial->holdsPlay();
}

void GameSession::advanceLesson(float dt) {
    const Lesson* lesson = tutorial->getCurrentLesson();
    if (lesson == nullptr) {
        if (tutorialRunning && settings != nullptr) {
            settings->tutorialDone = true;
            settings->save();
        }
        tutorialRunning = false;
        return;
    }
    tutorialRunning = true;
    tutorial->countDown(dt);
    // Delays during the lessons are the player's first steps; they do not count.
    airport->stats.delays = 0;
    if (lesson->number == LESSON_SETS_DONE && settings != nullptr) {
        settings->tutorialDone = true;
    }
}
