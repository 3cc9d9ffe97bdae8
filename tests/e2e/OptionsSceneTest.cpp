// The options screen in scripted sessions of the real game, found and pressed through the
// script's dump: the music slider released at 35 stores 35 and sets the music volume to 0.35;
// restart level and new game, each confirmed in its alert, pass the transition screen and open
// the airport again as the level snapshot or a new game. Shots in build/tests/e2e/shots/.
#include "ScriptedGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using scripted::Box;
using scripted::Dump;
using scripted::readText;

std::string pos(float x, float y) {
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

class OptionsSceneTest : public scripted::GameFolderTest {
protected:
    OptionsSceneTest() : GameFolderTest("orvalis-options-") {}
    int play(const std::string& lines, const std::string& window = "1136x640") {
        const scripted::Player player{data(), dir, "", "--start new", window};
        return scripted::play(player, lines, output);
    }
    // The settings button's centre and, with the options open, the dump of the screen.
    std::string openOptions(const std::string& window) {
        fs::remove_all(data());
        EXPECT_EQ(play("wait 3\ndump " + at("hud.json") + "\nquit\n", window), 0) << output;
        Dump hud(at("hud.json"));
        EXPECT_TRUE(hud.ok());
        Box settings = hud.rect("settingsButton");
        EXPECT_GT(settings.w, 0);
        return "wait 3\ntap " + pos(settings.cx(), settings.cy()) + "\nwait 1\n";
    }

    std::string output;
};

} // namespace

TEST_F(OptionsSceneTest, TheMusicSliderReleasedAt35StoresItAndSetsTheVolume) {
    for (const char* window : {"1136x640", "1280x640"}) {
        SCOPED_TRACE(window);
        const std::string open = openOptions(window);
        fs::remove_all(data());
        ASSERT_EQ(play(open + "shot " + shot(std::string("options-") + window + ".png") +
                           "\ndump " + at("options.json") + "\nquit\n",
                       window),
                  0)
            << output;
        Dump options(at("options.json"));
        ASSERT_TRUE(options.ok());
        Box slider = options.rect("musicVolumeSlider");
        ASSERT_GT(slider.w, 0) << "the options screen is open";
        EXPECT_NE(options.find("OptionsView"), nullptr);

        fs::remove_all(data());
        ASSERT_EQ(play(open + "tap " + pos(slider.x + slider.w * 0.35f + 0.5f, slider.cy()) +
                           "\nwait 1\ndump " + at("after.json") + "\nquit\n",
                       window),
                  0)
            << output;
        Dump after(at("after.json"));
        ASSERT_TRUE(after.ok());
        EXPECT_NEAR(after.doc["session"]["music_volume"].GetDouble(), 0.35, 1e-4);
        const std::string settings = readText(data() / "settings.json");
        EXPECT_NE(settings.find("\"music\":\"35\""), std::string::npos) << settings;
    }
}

TEST_F(OptionsSceneTest, RestartLevelAndNewGamePassTheTransitionScreen) {
    const struct {
        const char* button;
        const char* startedFrom;
    } cases[] = {{"restartLabelBtn", "level_snapshot"}, {"newGameBtn", "new_game"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string open = openOptions("1136x640");
        fs::remove_all(data());
        ASSERT_EQ(play(open + "dump " + at("options.json") + "\nquit\n"), 0) << output;
        Dump options(at("options.json"));
        ASSERT_TRUE(options.ok());
        Box button = options.rect(c.button);
        ASSERT_GT(button.w, 0);

        const std::string pressed = open + "tap " + pos(button.cx(), button.cy()) + "\nwait 1\n";
        fs::remove_all(data());
        ASSERT_EQ(play(pressed + "shot " + shot(std::string(c.button) + "-alert.png") + "\ndump " +
                       at("alert.json") + "\nquit\n"),
                  0)
            << output;
        Dump alert(at("alert.json"));
        ASSERT_TRUE(alert.ok());
        Box ok = alert.rect("okButton");
        ASSERT_GT(ok.w, 0) << "the alert is up";

        // The level snapshot the restart reads: the game as the alert's run left it.
        fs::copy_file(data() / "game.data", data() / "gamelevel.data",
                      fs::copy_options::overwrite_existing);
        ASSERT_EQ(play(pressed + "tap " + pos(ok.cx(), ok.cy()) + "\nwait 1\ndump " +
                       at("leaving.json") + "\nwait 10\nshot " +
                       shot(std::string(c.button) + "-after.png") + "\ndump " + at("after.json") +
                       "\nquit\n"),
                  0)
            << output;
        // The old scene left through the transition screen and a new one was made: its clock
        // started again at the confirm.
        const size_t created = output.find("AIRPORT VIEW CREATED");
        const size_t deleted = output.find("AIRPORT VIEW DELETED");
        ASSERT_NE(deleted, std::string::npos) << output;
        EXPECT_NE(output.find("AIRPORT VIEW CREATED", deleted), std::string::npos);
        EXPECT_LT(created, deleted);
        Dump leaving(at("leaving.json"));
        ASSERT_TRUE(leaving.ok());
        EXPECT_LT(leaving.doc["session"]["game_seconds"].GetDouble(), 0.05);
        Dump after(at("after.json"));
        ASSERT_TRUE(after.ok());
        EXPECT_STREQ(after.doc["session"]["scene"].GetString(), "AirportView");
        EXPECT_STREQ(after.doc["session"]["started_from"].GetString(), c.startedFrom);
        EXPECT_EQ(after.find("OptionsView"), nullptr);
    }
}
