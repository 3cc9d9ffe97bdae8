// The HUD in scripted sessions of the real game, judged by the script's dumps and kept
// screenshots (build/tests/e2e/shots/): the meters show the new game's money, gold and level,
// keep to the left edge while the buttons keep to the right at 1136 and 1600 pixels wide, a
// button found through the dump posts its event, and the ticker shows a traffic message.
#include "ScriptedGame.h"
#include "content/Config.h"
#include "core/EventDispatcher.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "sim/ATController.h"
#include "sim/AirlineCommands.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using scripted::Box;
using scripted::Dump;

// The HUD's nodes are looked up under its view.
const std::string HUD = "/HudView/";

class HudSceneTest : public scripted::GameFolderTest {
protected:
    HudSceneTest() : GameFolderTest("orvalis-hud-") {}

    // Plays the script and returns the exit code; the output goes to `output`.
    int play(const std::string& lines, const std::string& options = "--start new",
             const std::string& window = "1136x640") {
        const scripted::Player player{data(), dir, "", options, window};
        return scripted::play(player, lines, output);
    }

    std::string output;
};

std::string pos(float x, float y) {
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

} // namespace

TEST_F(HudSceneTest, TheMetersShowTheNewGameLeftAndTheButtonsStandRightInEveryWidth) {
    for (const char* window : {"1136x640", "1600x640"}) {
        SCOPED_TRACE(window);
        const float width = std::string(window) == "1136x640" ? 1136 : 1600;
        const std::string tag = std::to_string(static_cast<int>(width));
        fs::remove_all(data());
        ASSERT_EQ(play("wait 3\nshot " + shot("hud-" + tag + ".png") + "\ndump " + at("hud.json") +
                           "\nquit\n",
                       "--start new", window),
                  0)
            << output;
        Dump d(at("hud.json"));
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(d.text("moneyMeter/descript", HUD),
                  std::to_string(d.doc["session"]["money"].GetInt()));
        EXPECT_EQ(d.text("goldMeter/descript", HUD),
                  std::to_string(d.doc["session"]["gold"].GetInt()));
        EXPECT_EQ(d.text("levelText", HUD), std::to_string(d.doc["session"]["level"].GetInt()));
        EXPECT_EQ(d.text("levelMeter/descript", HUD),
                  std::to_string(d.doc["session"]["xp"].GetInt()) + "/" +
                      std::to_string(d.doc["session"]["xp_required"].GetInt()));
        // The meters from the left edge, the buttons at the right edge, all on the screen.
        EXPECT_LT(d.rect("moneyMeter", HUD).x, 100);
        EXPECT_LT(d.rect("coalMeter", HUD).right(), 1136);
        for (const char* button :
             {"shopButton", "airlinesButton", "sunshineBtn", "settingsButton", "engineerButton"}) {
            Box b = d.rect(button, HUD);
            EXPECT_GE(b.w, 88) << button;
            EXPECT_GE(b.h, 88) << button;
            EXPECT_LE(b.right(), width) << button;
            EXPECT_GT(b.x, width - 200) << button;
            EXPECT_GE(b.y, 0) << button;
            EXPECT_LE(b.y + b.h, 640) << button;
        }
        // The home button is for visits only.
        EXPECT_EQ(d.find("gobackToHomeBtn", HUD), nullptr);
    }
}

TEST_F(HudSceneTest, AButtonFoundThroughTheDumpPostsItsEvent) {
    ASSERT_EQ(play("wait 3\ndump " + at("before.json") + "\nquit\n"), 0) << output;
    Dump before(at("before.json"));
    ASSERT_TRUE(before.ok());
    Box shop = before.rect("shopButton", HUD);
    Box shield = before.rect("shieldBtn", HUD);
    ASSERT_GT(shop.w, 0);
    const std::string shields = before.text("numShield", HUD);
    ASSERT_NE(shields, "0") << "the new game starts with shields";

    fs::remove_all(data());
    // The shield first: the shop, once open, covers the HUD.
    ASSERT_EQ(play("wait 3\ntap " + pos(shield.cx(), shield.cy()) + "\nwait 2\ntap " +
                   pos(shop.cx(), shop.cy()) + "\nwait 2\ndump " + at("after.json") + "\nquit\n"),
              0)
        << output;
    Dump after(at("after.json"));
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(after.eventCount(49), before.eventCount(49) + 1); // EVENT_OPEN_SHOP
    // The shield button spent one shield.
    EXPECT_EQ(after.text("numShield", HUD), std::to_string(std::stoi(shields) - 1));
}

TEST_F(HudSceneTest, TheTickerShowsATrafficMessage) {
    // A save whose first plane is seconds from its landing: the starting level with an airline
    // under contract, played with the model up to that moment.
    fs::create_directories(data());
    Log::setSink([](const std::string&) {});
    Network::setTransport(nullptr);
    FileIO::setSearchPaths({std::string(ORVALIS_SOURCE_DIR) + "/assets"});
    FileIO::setWritablePath(data().string());
    srand48(7);
    bool ready = false;
    {
        GameSession session(START_NEW_GAME);
        session.saveGameOverride = [] {};
        session.initScenary();
        Airline* airline = session.getAirport().getAirlineWithId(1);
        airline->state = Airline::OFFERING;
        ASSERT_TRUE(
            AirlineCommands::acceptOffer(session.getAirport(), *airline, Config::getInstance())
                .isDone());
        const float dt = 1.0f / 30;
        for (double t = 0; t < 900 && !ready; t += dt) {
            session.frame(dt);
            const Airplane* next = session.getAirTraffic().getNextPlane();
            ready = next != nullptr && next->status == PLANE_STATUS_APPROACHING &&
                    next->arrivalTime < 3;
        }
        ASSERT_TRUE(ready) << "no plane came near";
        ASSERT_TRUE(session.writeSave(FileManager::GAME_FILE));
    }
    bb::EventDispatcher::getInstance()->cleanUpEvents();

    ASSERT_EQ(
        play("wait 420\nshot " + shot("ticker.png") + "\ndump " + at("ticker.json") + "\nquit\n",
             "--start continue"),
        0)
        << output;
    Dump d(at("ticker.json"));
    ASSERT_TRUE(d.ok());
    ASSERT_NE(d.find("warningMsg", HUD), nullptr) << "the ticker is hidden";
    const std::string message = d.text("warningMsg/descript", HUD);
    EXPECT_TRUE(message == "A plane is landing." || message == "A plane is approaching.")
        << message;
    // It has slid down from above the screen into its place below the meters.
    Box box = d.rect("warningMsg/box", HUD);
    EXPECT_GT(box.y, 95);
    EXPECT_LT(box.y + box.h, 200);
}
