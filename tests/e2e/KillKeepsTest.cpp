// The daily reward across ends of the game, in scripted sessions of the real program on a
// prepared save whose last visit was the day before: quitting with the reward screen open
// leaves the reward on offer for the next launch, and a hard kill (SIGKILL, no save at the end)
// right after collecting keeps the collected resource and offers nothing more that day.
// Screenshots are kept in build/tests/e2e/shots/.
#include "ScriptedGame.h"
#include "core/EventDispatcher.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using scripted::Dump;

// Seven open steps, last visit on the 3rd.
std::string openChainVisitedOn3() {
    std::string steps;
    for (int i = 0; i < 7; ++i) {
        steps += std::string(i ? "," : "") + R"({"when":"0","achieved":"0"})";
    }
    return R"({"dailyrewards":[)" + steps + R"(],"day":[{"lastday":"3"}]})";
}

class KillKeepsTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        player.work =
            fs::temp_directory_path() / ("orvalis-kill-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(player.work);
        player.dataDir = player.work / "data";
        fs::create_directories(player.dataDir);
        player.options = "--start continue --clock " + std::to_string(scripted::noonOf(4));
        shots = fs::path(ORVALIS_BINARY_DIR) / "tests/e2e/shots" / name;
        fs::create_directories(shots);

        Log::setSink([](const std::string&) {});
        Network::setTransport(nullptr);
        FileIO::setSearchPaths({std::string(ORVALIS_SOURCE_DIR) + "/assets"});
        FileIO::setWritablePath(player.dataDir.string());
        {
            GameSession session(START_NEW_GAME);
            session.saveGameOverride = [] {};
            session.initScenary();
            ASSERT_TRUE(session.writeSave(FileManager::LEVEL_FILE));
            ASSERT_TRUE(session.writeSave(FileManager::GAME_FILE));
        }
        bb::EventDispatcher::getInstance()->cleanUpEvents();
        std::ofstream(player.dataDir / "dailies.json") << openChainVisitedOn3();
    }
    void TearDown() override {
        if (!HasFailure()) {
            fs::remove_all(player.work);
        }
    }

    std::string at(const std::string& file) const { return (player.work / file).string(); }
    std::string shot(const std::string& file) const { return (shots / file).string(); }
    std::string log() const { return scripted::readText(player.work / "game.log"); }

    // A run to the script's end that dumps after 30 frames as `file`; the dump.
    Dump look(const std::string& file, const std::string& more = "") {
        EXPECT_EQ(scripted::play(player, "wait 30\n" + more + "dump " + at(file) + "\nquit\n"), 0)
            << log();
        return Dump(at(file));
    }

    scripted::Player player;
    fs::path shots;
};

} // namespace

TEST_F(KillKeepsTest, QuittingWithTheRewardScreenOpenLeavesTheRewardOnOffer) {
    const std::string before = scripted::readText(player.dataDir / "dailies.json");
    const Dump first = look("first.json");
    ASSERT_TRUE(first.shows("DailyRewardsView")) << log();
    EXPECT_EQ(scripted::readText(player.dataDir / "dailies.json"), before);

    const Dump again = look("again.json", "shot " + shot("offered-again.png") + "\n");
    ASSERT_TRUE(again.shows("DailyRewardsView")) << log();
    EXPECT_EQ(again.rect("day0/card", "DailyRewardsView").w, 240); // step 0, enlarged

    // The close button is an answer: the day is recorded and the next launch offers nothing.
    const std::string close = scripted::tapOn(again.rect("closeButton", "DailyRewardsView"));
    const Dump closed = look("closed.json", close);
    EXPECT_FALSE(closed.shows("DailyRewardsView"));
    EXPECT_FALSE(look("after-close.json").shows("DailyRewardsView"));
}

TEST_F(KillKeepsTest, AKillRightAfterCollectingKeepsTheReward) {
    const Dump offer = look("offer.json");
    const scripted::Box collect = offer.rect("collectButton", "DailyRewardsView");
    ASSERT_FALSE(collect.empty()) << log();
    const float moneyBefore = offer.sessionNumber("money");

    // Collected, dumped two frames later, then killed while the script still waits.
    scripted::Running run;
    ASSERT_TRUE(run.start(player,
                          "wait 30\n" + scripted::tapOn(collect, 2) + "dump " +
                              at("collected.json") + "\nwait 100000\nquit\n",
                          player.work / "game.log"));
    ASSERT_TRUE(run.waitForDump(at("collected.json"), 120)) << log();
    run.killHard();
    const Dump collected(at("collected.json"));
    EXPECT_FALSE(collected.shows("DailyRewardsView"));
    const float moneyCollected = collected.sessionNumber("money");
    EXPECT_NEAR(moneyCollected, moneyBefore + 250, 1); // the chain's first step

    const Dump reopened = look("reopened.json", "shot " + shot("reopened.png") + "\n");
    ASSERT_EQ(reopened.scene(), "AirportView") << log();
    EXPECT_FALSE(reopened.shows("DailyRewardsView"));
    EXPECT_NEAR(reopened.sessionNumber("money"), moneyCollected, 5);
}
