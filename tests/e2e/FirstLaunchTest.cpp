// The first launch of the real game on an empty data directory, played by a script through the
// splash, the language screen, the new airport's naming and the region choice, judged by the
// script's dumps, the saved files and the kept screenshots (build/tests/e2e/shots/) in windows
// 1136 and 1280 pixels wide. A second launch goes from the splash straight to the airport.
#include "ScriptedGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using scripted::languageText;
using scripted::readText;

// The dump with look-ups by the raw end of a path, so that a tail such as
// "AirportTransitionView/splash" also finds a screen's own nodes at the top of the tree.
struct Dump {
    rapidjson::Document doc;

    explicit Dump(const fs::path& file) { doc.Parse(readText(file).c_str()); }
    bool ok() const { return doc.IsObject() && doc.HasMember("nodes"); }
    std::string scene() const { return doc["session"]["scene"].GetString(); }
    // The first visible node whose path ends with `tail`.
    const rapidjson::Value* node(const std::string& tail) const {
        for (const auto& n : doc["nodes"].GetArray()) {
            const std::string path = n["path"].GetString();
            if (path.size() >= tail.size() &&
                path.compare(path.size() - tail.size(), tail.size(), tail) == 0) {
                return &n;
            }
        }
        return nullptr;
    }
    std::string text(const std::string& tail) const {
        const rapidjson::Value* n = node(tail);
        return n != nullptr && n->HasMember("text") && (*n)["text"].IsString()
                   ? (*n)["text"].GetString()
                   : "<none>";
    }
};

class FirstLaunchTest : public scripted::GameFolderTest {
protected:
    FirstLaunchTest() : GameFolderTest("orvalis-first-") {}

    // Plays the script from the splash (no --start) and returns the exit code.
    int play(const std::string& lines, const std::string& window, const std::string& options = "") {
        const scripted::Player player{data(), dir, "", options, window};
        return scripted::play(player, lines, output);
    }

    std::string output;
};

// A window point for a design point of a centred 1136 x 640 screen (y from the bottom).
std::string point(int width, float x, float y) {
    const int offset = (width - 1136) / 2;
    return std::to_string(static_cast<int>(x) + offset) + " " +
           std::to_string(static_cast<int>(640 - y));
}

} // namespace

TEST_F(FirstLaunchTest, SplashLanguageNameAndRegionLeadIntoTheTutorial) {
    for (int width : {1136, 1280}) {
        SCOPED_TRACE(width);
        const std::string tag = std::to_string(width);
        // The language panel stands above the splash's tip line, whose height varies with the
        // width: a first look finds where "Deutsch" is.
        fs::remove_all(data());
        ASSERT_EQ(play("wait 1\ndump " + at("splash.json") + "\nquit\n", tag + "x640"), 0)
            << output;
        const Dump first(at("splash.json"));
        const rapidjson::Value* deutsch = first.node("item1/button");
        ASSERT_NE(deutsch, nullptr);
        const auto& rect = (*deutsch)["rect"];
        const std::string deutschPoint =
            std::to_string(static_cast<int>(rect[0].GetFloat() + rect[2].GetFloat() / 2)) + " " +
            std::to_string(static_cast<int>(rect[1].GetFloat() + rect[3].GetFloat() / 2));
        fs::remove_all(data());
        const std::string script = "wait 1\n"
                                   "shot " +
                                   shot("splash-" + tag + ".png") +
                                   "\n"
                                   "dump " +
                                   at("splash.json") +
                                   "\n"
                                   // The second language: "Deutsch", then the question's confirm.
                                   "tap " +
                                   deutschPoint +
                                   "\n"
                                   "wait 2\n"
                                   "shot " +
                                   shot("language-question-" + tag + ".png") +
                                   "\n"
                                   "tap " +
                                   point(width, 568, 176) +
                                   "\n"
                                   "wait 60\n"
                                   "shot " +
                                   shot("welcome-" + tag + ".png") +
                                   "\n"
                                   "dump " +
                                   at("welcome.json") +
                                   "\n"
                                   "tap " +
                                   point(width, 568, 290) +
                                   "\n"
                                   "text \"Test Field\"\n"
                                   "key Enter\n"
                                   "wait 2\n"
                                   "shot " +
                                   shot("welcome-named-" + tag + ".png") +
                                   "\n"
                                   "tap " +
                                   point(width, 568, 150) +
                                   "\n"
                                   "wait 10\n"
                                   "shot " +
                                   shot("region-" + tag + ".png") +
                                   "\n"
                                   "dump " +
                                   at("region.json") +
                                   "\n"
                                   "tap " +
                                   point(width, 398, 410) +
                                   "\n"
                                   "wait 10\n"
                                   "dump " +
                                   at("playing.json") +
                                   "\n"
                                   "quit\n";
        ASSERT_EQ(play(script, tag + "x640"), 0) << output;

        // The splash with its tip, under the language screen of a first launch.
        Dump splash(at("splash.json"));
        ASSERT_TRUE(splash.ok());
        EXPECT_EQ(splash.scene(), "SplashView");
        EXPECT_EQ(splash.text("tipLine").rfind(languageText("english.xml", "tip") + ": ", 0), 0u)
            << splash.text("tipLine");
        EXPECT_NE(splash.node("LanguageSelectionView/language_select_layout/title"), nullptr);
        EXPECT_EQ(splash.text("item1/button"), "Deutsch");

        // Once German is chosen the texts are German.
        Dump welcome(at("welcome.json"));
        ASSERT_TRUE(welcome.ok());
        EXPECT_EQ(welcome.scene(), "AirportView");
        EXPECT_EQ(welcome.text("WelcomeScreen/WelcomeScreen/title"),
                  languageText("german.xml", "wlcomeNewManager"));

        Dump region(at("region.json"));
        ASSERT_TRUE(region.ok());
        EXPECT_EQ(region.node("WelcomeScreen"), nullptr);
        EXPECT_NE(region.node("WelcomeSelectRegionView/WelcomeSelectRegion/europe"), nullptr);

        Dump playing(at("playing.json"));
        ASSERT_TRUE(playing.ok());
        EXPECT_EQ(playing.node("WelcomeSelectRegionView"), nullptr);
        EXPECT_TRUE(playing.doc["session"]["tutorial_on"].GetBool());
        EXPECT_EQ(playing.doc["session"]["events"]["81"].GetInt(), 1);

        // The files: the language and the region in the settings, the name in the save.
        const std::string settings = readText(data() / "settings.json");
        EXPECT_NE(settings.find("\"language\":\"2\""), std::string::npos) << settings;
        EXPECT_NE(settings.find("\"languagesShown\":\"1\""), std::string::npos) << settings;
        EXPECT_NE(settings.find("\"region\":\"1\""), std::string::npos) << settings;
        EXPECT_NE(readText(data() / "game.data").find("\"name\":\"Test Field\""),
                  std::string::npos);
    }

    // A second launch: no language screen, the splash, then straight to the airport.
    ASSERT_EQ(play("wait 1\nshot " + shot("splash-again.png") + "\ndump " + at("again.json") +
                       "\nwait 30\ndump " + at("again-airport.json") + "\nquit\n",
                   "1136x640"),
              0)
        << output;
    Dump again(at("again.json"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.scene(), "SplashView");
    EXPECT_EQ(again.node("LanguageSelectionView"), nullptr);
    EXPECT_NE(again.node("tipLine"), nullptr);
    Dump airport(at("again-airport.json"));
    ASSERT_TRUE(airport.ok());
    EXPECT_EQ(airport.scene(), "AirportView");
}

TEST_F(FirstLaunchTest, RestartingTheLevelPassesTheTransitionScreen) {
    // The frame after event 54 shows the transition screen; the next one the new airport.
    const std::string dumpScript = "wait 3\nevent 54\nwait 1\ndump " + at("transition.json") +
                                   "\nwait 5\ndump " + at("after.json") + "\nquit\n";
    ASSERT_EQ(play(dumpScript, "1136x640", "--start new"), 0) << output;
    Dump transition(at("transition.json"));
    ASSERT_TRUE(transition.ok());
    EXPECT_EQ(transition.scene(), "AirportTransitionView");
    EXPECT_EQ(transition.text("tipLine").rfind(languageText("english.xml", "tip") + ": ", 0), 0u)
        << transition.text("tipLine");
    EXPECT_NE(transition.node("loadingMarker/loadingIcon"), nullptr);
    EXPECT_NE(transition.node("AirportTransitionView/splash"), nullptr);
    Dump after(at("after.json"));
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(after.scene(), "AirportView");
    EXPECT_EQ(after.doc["session"]["started_from"].GetString(), std::string("level_snapshot"));

    for (const char* window : {"1136x640", "1280x640"}) {
        ASSERT_EQ(play("wait 3\nevent 54\nwait 1\nshot " +
                           shot("transition-" + std::string(window) + ".png") + "\nquit\n",
                       window, "--start new"),
                  0)
            << output;
    }
}
