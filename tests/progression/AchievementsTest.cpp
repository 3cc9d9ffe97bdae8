// The eleven achievements over an airport's statistics: what each event does to each rule, the
// events 51 (names, list order), and what stays locked. The tutorial's part (no achievement
// while it runs) is the game session's and is tested with it.
#include "progression/Achievements.h"

#include "core/EventTypes.h"
#include "model/Airport.h"
#include "model/ProducingBuildings.h"
#include "model/Terminal.h"
#include "support/EventRecorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class AchievementsTest : public ::testing::Test {
protected:
    AchievementsTest() { achievements.setupAchievements(); }

    // The statistics count the event first, as in the game.
    void happen(int type, IEventPacket* packet = nullptr) {
        if (type == EVENT_PLANE_LANDED) {
            ++airport.stats.landings;
        } else if (type == EVENT_PLANE_DEPARTED) {
            ++airport.stats.takeoffs;
        } else if (type == EVENT_PLANE_DELAYED) {
            ++airport.stats.delays;
        }
        bb::Event event;
        event.type = type;
        event.packet = packet;
        achievements.onEvent(event);
    }

    Achievement& nth(int n) { return *achievements.getList().at(n - 1); }

    // Names of the achievements announced since the last call, in order.
    std::vector<std::string> announced() {
        std::vector<std::string> names;
        for (const Heard& h : events.drain()) {
            EXPECT_EQ(h, (Heard{EVENT_ACHIEVEMENT_UNLOCKED, nullptr, 0}));
        }
        for (const bb::Event& e : events.heard) {
            names.push_back(e.text);
        }
        return names;
    }

    EventRecorder events;
    Airport airport;
    Achievements achievements{&airport};
};

TEST_F(AchievementsTest, ElevenInOrderWithTheirTexts) {
    ASSERT_EQ(achievements.getList().size(), 11u);
    for (int n = 1; n <= 11; ++n) { // no language installed: the texts are the keys
        EXPECT_EQ(nth(n).name, "achieve" + std::to_string(n));
        EXPECT_EQ(nth(n).descript, "achieve" + std::to_string(n) + "_descript");
        EXPECT_FALSE(nth(n).unlocked);
        EXPECT_EQ(nth(n).progressPercentage, 0);
    }
}

TEST_F(AchievementsTest, LandingsUnlockTheFirstTwo) {
    happen(EVENT_PLANE_LANDED);
    EXPECT_TRUE(nth(1).unlocked);
    EXPECT_EQ(nth(1).progressPercentage, 0); // unchanged, shown as 100
    EXPECT_EQ(nth(1).getShownProgress(), 100);
    EXPECT_FALSE(nth(2).unlocked);
    EXPECT_EQ(nth(2).progressPercentage, 50);
    EXPECT_EQ(nth(3).progressPercentage, 2);
    EXPECT_EQ(announced(), (std::vector<std::string>{"achieve1"}));

    happen(EVENT_PLANE_LANDED);
    EXPECT_TRUE(nth(2).unlocked);
    EXPECT_EQ(announced(), (std::vector<std::string>{"achieve2"}));

    for (int i = 2; i < 49; ++i) {
        happen(EVENT_PLANE_LANDED);
    }
    EXPECT_EQ(nth(3).progressPercentage, 98);
    EXPECT_FALSE(nth(3).unlocked);
    happen(EVENT_PLANE_LANDED);
    EXPECT_TRUE(nth(3).unlocked);
}

TEST_F(AchievementsTest, OneEventUnlocksTwoInListOrder) {
    airport.stats.landings = 1; // a landing the achievements did not see (the tutorial's)
    happen(EVENT_PLANE_LANDED);
    EXPECT_TRUE(nth(1).unlocked);
    EXPECT_TRUE(nth(2).unlocked);
    EXPECT_EQ(announced(), (std::vector<std::string>{"achieve1", "achieve2"}));
}

TEST_F(AchievementsTest, RunsOfTakeoffsWithoutADelay) {
    for (int i = 0; i < 19; ++i) {
        happen(EVENT_PLANE_DEPARTED);
    }
    EXPECT_EQ(nth(7).progressPercentage, 95);
    EXPECT_EQ(nth(8).progressPercentage, 19);
    happen(EVENT_PLANE_DELAYED);
    EXPECT_EQ(nth(7).progressPercentage, 0);
    EXPECT_EQ(nth(8).progressPercentage, 0);
    EXPECT_FALSE(nth(7).unlocked);
    announced();

    for (int i = 0; i < 20; ++i) {
        happen(EVENT_PLANE_DEPARTED);
    }
    EXPECT_TRUE(nth(7).unlocked);
    EXPECT_EQ(nth(8).progressPercentage, 20);
    EXPECT_FALSE(nth(8).unlocked);
    // Achievement 4 counts all 39 take-offs, delay or not: it came with the twentieth.
    EXPECT_TRUE(nth(4).unlocked);
    EXPECT_EQ(announced(), (std::vector<std::string>{"achieve4", "achieve7"}));

    happen(EVENT_PLANE_DELAYED); // an unlocked achievement is never asked again
    EXPECT_TRUE(nth(7).unlocked);
    EXPECT_EQ(nth(7).progressPercentage, 100);
}

TEST_F(AchievementsTest, UpgradesOfTheRightBuildingOnly) {
    struct Case {
        std::unique_ptr<Building> building;
        int unlocks; // 0: none
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<Terminal>(1, 0, 0, 3, 3, 100, 1, -1, 1), 0});
    cases.push_back({std::make_unique<CommercialBuilding>(2, 0, 0, 1, 1, 100, 1, -1, 1), 0});
    cases.push_back({std::make_unique<CommercialBuilding>(14, 0, 0, 1, 1, 100, 1, -1, 1), 0});
    cases.push_back({nullptr, 0}); // an upgrade event without its building
    cases.push_back({std::make_unique<Terminal>(2, 0, 0, 3, 3, 100, 1, -1, 1), 5});
    cases.push_back({std::make_unique<CommercialBuilding>(15, 0, 0, 1, 1, 100, 1, -1, 1), 11});
    for (Case& c : cases) {
        happen(EVENT_UPGRADE_FINISHED, c.building.get());
        const std::string name =
            c.building ? c.building->info + std::to_string(c.building->type) : std::string("none");
        if (c.unlocks == 0) {
            EXPECT_TRUE(announced().empty()) << name;
            EXPECT_EQ(nth(5).progressPercentage, 0) << name;
            EXPECT_EQ(nth(11).progressPercentage, 0) << name;
            continue;
        }
        EXPECT_EQ(announced(), (std::vector<std::string>{"achieve" + std::to_string(c.unlocks)}));
        EXPECT_EQ(nth(c.unlocks).progressPercentage, 100);
    }
    EXPECT_EQ(nth(5).progressPercentage, 100);
    EXPECT_EQ(nth(11).progressPercentage, 100);
}

TEST_F(AchievementsTest, ContractLevelAndRating) {
    happen(EVENT_CONTRACT_SIGNED);
    EXPECT_TRUE(nth(6).unlocked);
    EXPECT_EQ(announced(), (std::vector<std::string>{"achieve6"}));

    struct Case {
        int level;
        float rating;
        int levelProgress, ratingProgress;
        std::vector<std::string> unlocked;
    };
    const std::vector<Case> cases = {
        {12, 2.5f, 12, 50, {}},
        {99, 4.99f, 99, 99, {}}, // 99.8 is not yet five stars
        {100, 5.0f, 100, 100, {"achieve9", "achieve10"}},
    };
    for (const Case& c : cases) {
        airport.level = c.level;
        airport.rating = c.rating;
        happen(EVENT_LEVEL_UP);
        EXPECT_EQ(nth(9).progressPercentage, c.levelProgress) << c.level;
        EXPECT_EQ(nth(10).progressPercentage, c.ratingProgress) << c.level;
        EXPECT_EQ(announced(), c.unlocked) << c.level;
    }
}

// Progress loaded from a save may hold anything; the rules neither overflow nor leave 0..100
// below the threshold.
TEST_F(AchievementsTest, LoadedProgressOutOfRange) {
    nth(7).progressPercentage = 2147483647;
    nth(8).progressPercentage = -50;
    airport.stats.takeoffs = -7;
    happen(EVENT_PLANE_DEPARTED);
    EXPECT_TRUE(nth(7).unlocked);
    EXPECT_EQ(nth(8).progressPercentage, -49);
    EXPECT_EQ(nth(4).progressPercentage, 0);
    airport.stats.landings = 2147483646;
    happen(EVENT_PLANE_LANDED);
    EXPECT_TRUE(nth(3).unlocked);
}

} // namespace
