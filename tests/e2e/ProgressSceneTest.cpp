// The progress screens in scripted sessions of the real game from prepared saves, judged by the
// script's dumps and kept screenshots (build/tests/e2e/shots/): a level-up counting its figures
// (mid-count and at the end) with the money grown by the bonus, the missions card reached
// through the HUD, the achievements list, and the daily rewards on three days in a row (steps
// 0, 1 and 2, collected through the dump's button) and after a skipped day (nothing offered).
#include "ScriptedGame.h"
#include "content/Config.h"
#include "core/EventDispatcher.h"
#include "model/Airport.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "progression/Missions.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using scripted::Box;
using scripted::Dump;
using scripted::readText;

std::string pos(Box b) {
    return std::to_string(static_cast<int>(b.cx())) + " " +
           std::to_string(static_cast<int>(b.cy()));
}

class ProgressSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() /
              ("orvalis-progress-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(data());
        shots = fs::path(ORVALIS_BINARY_DIR) / "tests/e2e/shots" / name;
        fs::create_directories(shots);
        Log::setSink([](const std::string&) {});
        Network::setTransport(nullptr);
        FileIO::setSearchPaths({std::string(ORVALIS_SOURCE_DIR) + "/assets"});
        FileIO::setWritablePath(data().string());
    }
    void TearDown() override {
        bb::EventDispatcher::getInstance()->cleanUpEvents();
        if (!HasFailure())
            fs::remove_all(dir);
    }

    fs::path data() const { return dir / "data"; }
    std::string shot(const std::string& file) const { return (shots / file).string(); }
    std::string at(const std::string& file) const { return (dir / file).string(); }

    // A saved new game, changed by `prepare` before "game.data" is written; "gamelevel.data"
    // is written first, as the level began.
    void prepareSave(const std::function<void(GameSession&)>& beforeLevel,
                     const std::function<void(GameSession&)>& prepare) {
        GameSession session(START_NEW_GAME);
        session.saveGameOverride = [] {};
        session.initScenary();
        beforeLevel(session);
        ASSERT_TRUE(session.writeSave(FileManager::LEVEL_FILE));
        prepare(session);
        ASSERT_TRUE(session.writeSave(FileManager::GAME_FILE));
        savedMoney = session.getAirport().getMoney();
    }

    int play(const std::string& lines, const std::string& options,
             const std::string& window = "1136x640") {
        const scripted::Player player{data(), dir, "", options, window};
        return scripted::play(player, lines, output);
    }
    // A save whose level is reached at the first step: 10 landings, 10 take-offs, 1
    // diversion, 3 delays and no crash since the level began (bonus 89), the rating up from 3.5.
    void prepareLevelUp() {
        fs::remove_all(data());
        fs::create_directories(data());
        prepareSave(
            [](GameSession& s) {
                Airport& a = s.getAirport();
                a.stats.landings = 2;
                a.stats.takeoffs = 2;
                a.rating = 3.5f;
            },
            [](GameSession& s) {
                Airport& a = s.getAirport();
                a.stats.landings = 12;
                a.stats.takeoffs = 12;
                a.stats.diverts = 1;
                a.stats.delays = 3;
                a.currentXp = a.xpRequired;
            });
    }
    std::string continueOn(int day) const {
        return "--start continue --clock " + std::to_string(scripted::noonOf(day));
    }

    std::string name;
    fs::path dir;
    fs::path shots;
    std::string output;
    float savedMoney = 0;
};

} // namespace

TEST_F(ProgressSceneTest, ALevelUpCountsItsFiguresAndTheMoneyHasGrownByTheBonus) {
    Box close;
    for (const char* window : {"1136x640", "1280x640"}) {
        SCOPED_TRACE(window);
        const std::string tag = std::string(window).substr(0, 4);
        prepareLevelUp();
        ASSERT_EQ(play("wait 100\nshot " + shot("levelup-midcount-" + tag + ".png") + "\ndump " +
                           at("mid.json") + "\nwait 600\nshot " +
                           shot("levelup-end-" + tag + ".png") + "\ndump " + at("end.json") +
                           "\nquit\n",
                       continueOn(10), window),
                  0)
            << output;
        Dump mid(at("mid.json"));
        ASSERT_TRUE(mid.ok());
        ASSERT_TRUE(mid.shows("LevelUpView")) << output;
        EXPECT_EQ(mid.text("rewardQuantity", "/LevelUpView/"), "0");
        // The bonus was paid as the screen opened; the count-up only shows it.
        EXPECT_NEAR(mid.sessionNumber("money"), savedMoney + 89, 1);
        Dump end(at("end.json"));
        ASSERT_TRUE(end.ok());
        EXPECT_EQ(end.text("landings", "/LevelUpView/"), "10");
        EXPECT_EQ(end.text("takeoff", "/LevelUpView/"), "10");
        EXPECT_EQ(end.text("diverts", "/LevelUpView/"), "1");
        EXPECT_EQ(end.text("delay", "/LevelUpView/"), "3");
        EXPECT_EQ(end.text("crashes", "/LevelUpView/"), "0");
        EXPECT_EQ(end.text("rewardQuantity", "/LevelUpView/"), "89");
        EXPECT_NEAR(end.sessionNumber("money"), savedMoney + 89, 1);
        if (tag == "1136") {
            close = end.rect("closeButton", "/LevelUpView/");
        }
    }
    // Closed at once, mid-count: the money stays grown by the bonus, once.
    ASSERT_GT(close.w, 0);
    prepareLevelUp();
    ASSERT_EQ(
        play("wait 10\ntap " + pos(close) + "\nwait 5\ndump " + at("closed.json") + "\nquit\n",
             continueOn(10)),
        0)
        << output;
    Dump closed(at("closed.json"));
    ASSERT_TRUE(closed.ok());
    EXPECT_FALSE(closed.shows("LevelUpView"));
    EXPECT_NEAR(closed.sessionNumber("money"), savedMoney + 89, 1);
}

TEST_F(ProgressSceneTest, TheMissionsButtonOpensTheCardAndTheAchievementsButtonTheList) {
    prepareSave([](GameSession&) {},
                [](GameSession& s) {
                    Missions& missions = s.getMissions();
                    std::unique_ptr<Mission> mission =
                        missions.createRandomMission(MISSION_LANDINGS);
                    mission->init_quantity = 8;
                    mission->quantity = 5;
                    mission->progressPercentage = 37;
                    missions.setCurrentMission(std::move(mission));
                });
    ASSERT_EQ(play("wait 30\ndump " + at("hud.json") + "\nquit\n", continueOn(10)), 0) << output;
    Dump hud(at("hud.json"));
    ASSERT_TRUE(hud.ok());
    const Box missions = hud.rect("missionsButton", "/HudView/");
    const Box achievements = hud.rect("achievementsButton", "/HudView/");
    ASSERT_GT(missions.w, 0);
    ASSERT_GT(achievements.w, 0);

    ASSERT_EQ(play("wait 30\ntap " + pos(missions) + "\nwait 10\nshot " + shot("missions.png") +
                       "\ndump " + at("missions.json") + "\nquit\n",
                   continueOn(10)),
              0)
        << output;
    Dump card(at("missions.json"));
    ASSERT_TRUE(card.shows("MissionsView")) << output;
    EXPECT_EQ(card.text("progressMeter/descript", "/MissionsView/"), "3/8");
    EXPECT_EQ(card.text("missions_layout/descript", "/MissionsView/"), "Land 5 more planes.");

    ASSERT_EQ(play("wait 30\ntap " + pos(achievements) + "\nwait 10\nshot " +
                       shot("achievements.png") + "\ndump " + at("achievements.json") + "\nquit\n",
                   continueOn(10)),
              0)
        << output;
    Dump list(at("achievements.json"));
    ASSERT_TRUE(list.shows("AchievementsView")) << output;
    EXPECT_EQ(list.text("AchievementView/achievements_layout_item/name", "/AchievementsView/"),
              "First Touchdown");
}

TEST_F(ProgressSceneTest, DailyRewardsOnThreeDaysInARowGiveSteps0To2AndASkippedDayNothing) {
    prepareSave([](GameSession&) {}, [](GameSession&) {});
    // The last visit was on the 3rd.
    std::string steps;
    for (int i = 0; i < 7; ++i) {
        steps += std::string(i ? "," : "") + R"({"when":"0","achieved":"0"})";
    }
    std::ofstream(data() / "dailies.json")
        << R"({"dailyrewards":[)" << steps << R"(],"day":[{"lastday":"3"}]})";

    float collectedMoney = 0; // after the first step's collect
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const int day = 4 + step;
        const std::string tag = std::to_string(day);
        // A first run finds the collect button; a game ended with the offer unanswered leaves
        // the file as it was, so the run that collects is offered the same step.
        const std::string before = readText(data() / "dailies.json");
        ASSERT_EQ(play("wait 30\ndump " + at("find.json") + "\nquit\n", continueOn(day)), 0)
            << output;
        EXPECT_EQ(readText(data() / "dailies.json"), before);
        const Box collect = Dump(at("find.json")).rect("collectButton", "/DailyRewardsView/");
        ASSERT_GT(collect.w, 0) << output;

        ASSERT_EQ(play("wait 30\nshot " + shot("daily-" + tag + ".png") + "\ndump " +
                           at("offer.json") + "\ntap " + pos(collect) + "\nwait 10\ndump " +
                           at("after.json") + "\nquit\n",
                       continueOn(day)),
                  0)
            << output;
        Dump offer(at("offer.json"));
        ASSERT_TRUE(offer.shows("DailyRewardsView")) << output;
        // The offered day's card is the enlarged one.
        const std::string offered = "day" + std::to_string(step);
        EXPECT_EQ(offer.rect(offered + "/card", "/DailyRewardsView/").w, 240);
        for (int other = 0; other < 7; ++other) {
            if (other != step) {
                EXPECT_EQ(
                    offer.rect("day" + std::to_string(other) + "/card", "/DailyRewardsView/").w,
                    200)
                    << other;
            }
        }
        EXPECT_EQ(offer.text(offered + "/dayLabel", "/DailyRewardsView/"),
                  "Day " + std::to_string(step + 1));
        Dump after(at("after.json"));
        ASSERT_TRUE(after.ok());
        EXPECT_FALSE(after.shows("DailyRewardsView"));
        if (step == 0) { // the chain's first step is 250 money
            EXPECT_NEAR(after.sessionNumber("money"), offer.sessionNumber("money") + 250, 1);
            collectedMoney = after.sessionNumber("money");
        } else if (step == 1) { // the game ended right after the collect, and kept it
            EXPECT_NEAR(offer.sessionNumber("money"), collectedMoney, 5);
        }
    }
    // The 7th is skipped: nothing on the 8th.
    ASSERT_EQ(
        play("wait 30\nshot " + shot("daily-8.png") + "\ndump " + at("skipped.json") + "\nquit\n",
             continueOn(8)),
        0)
        << output;
    Dump skipped(at("skipped.json"));
    ASSERT_TRUE(skipped.ok());
    EXPECT_FALSE(skipped.shows("DailyRewardsView"));
}

TEST_F(ProgressSceneTest, TheGameWonScreenOpensWhenTheRatingReachesFiveStars) {
    prepareSave([](GameSession&) {},
                [](GameSession& s) {
                    s.getAirport().rating = 5;
                    s.getAirport().fiveStarReached = false;
                });
    for (const char* window : {"1136x640", "1280x640"}) {
        SCOPED_TRACE(window);
        const std::string tag = std::string(window).substr(0, 4);
        ASSERT_EQ(play("wait 30\nshot " + shot("gamewon-" + tag + ".png") + "\ndump " +
                           at("won.json") + "\nquit\n",
                       continueOn(10), window),
                  0)
            << output;
        Dump won(at("won.json"));
        ASSERT_TRUE(won.ok());
        ASSERT_TRUE(won.shows("GameWonView")) << output;
        EXPECT_EQ(won.text("title", "/GameWonView/"), "Five stars!");
        EXPECT_EQ(won.text("shareMsgLabel", "/GameWonView/"), "Share your success");
    }
}
