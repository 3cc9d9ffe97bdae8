// Going to the background in the real game: a saved airport with an upgrade 30 s from done is
// resumed, the script's suspend sends it to the background for 600 s of its clock, and the
// reminder file, the catch-up and the save after the return are checked.
#include "ScriptedGame.h"
#include "content/Config.h"
#include "core/EventDispatcher.h"
#include "core/Time.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "sim/BuildingCommands.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr long long CLOCK = 1'800'000'000; // the game's wall clock, s since 1970

using scripted::languageText;
using scripted::readText;

// The save's element of the building with that number, in whichever group it is saved.
const rapidjson::Value* savedBuilding(const rapidjson::Document& save, int buildingnum) {
    if (!save.IsObject()) {
        return nullptr;
    }
    const std::string number = std::to_string(buildingnum);
    for (const auto& group : save.GetObject()) {
        if (!group.value.IsArray()) {
            continue;
        }
        for (const auto& element : group.value.GetArray()) {
            if (element.IsObject() && element.HasMember("buildingnum") &&
                element["buildingnum"].IsString() && number == element["buildingnum"].GetString() &&
                element.HasMember("upgrading")) {
                return &element;
            }
        }
    }
    return nullptr;
}

// A new game whose first building that can be upgraded is being upgraded, `left` s from done,
// saved as game.data at the clock CLOCK. Returns the building's number, or -1.
int prepareUpgrade(const fs::path& dataDir, float left) {
    fs::create_directories(dataDir);
    Log::setSink([](const std::string&) {});
    Network::setTransport(nullptr);
    FileIO::setSearchPaths({std::string(ORVALIS_SOURCE_DIR) + "/assets"});
    FileIO::setWritablePath(dataDir.string());
    bb::Time::setClockForTests([] { return static_cast<std::time_t>(CLOCK); });
    int number = -1;
    {
        GameSession session(START_NEW_GAME);
        session.saveGameOverride = [] {};
        session.initScenary();
        Airport& airport = session.getAirport();
        BuildingCommands commands(airport);
        for (GameObject* object : airport.objects) {
            auto* building = dynamic_cast<Building*>(object);
            if (building == nullptr || !commands.getUpgradeQuote(*building)) {
                continue;
            }
            if (commands.upgradeBuilding(*building).isDone()) {
                building->upgradeTime = left;
                number = building->buildingnum;
                break;
            }
        }
        if (number >= 0 && !session.writeSave(FileManager::GAME_FILE)) {
            number = -1;
        }
    }
    bb::Time::setClockForTests(nullptr);
    bb::EventDispatcher::getInstance()->cleanUpEvents();
    return number;
}

// The game clock's reading (s since 2000, local time) at CLOCK.
long long gameClockAt(long long epoch) {
    bb::Time::setClockForTests([epoch] { return static_cast<std::time_t>(epoch); });
    const long long now = bb::Time::getCurrentTimeInSec();
    bb::Time::setClockForTests(nullptr);
    return now;
}

class LifecycleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orvalis-lifecycle-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) {
            fs::remove_all(dir);
        }
    }

    int play(const std::string& lines) {
        const scripted::Player player{dir / "data", dir, "",
                                      "--start continue --clock " + std::to_string(CLOCK)};
        return scripted::play(player, lines, output);
    }

    fs::path dir;
    std::string output;
};

} // namespace

TEST_F(LifecycleSceneTest, ASuspendRecordsTheUpgradeReminderAndTheReturnCatchesUpAndSaves) {
    // Half a second over 30, so that the frames before the suspend leave 30 whole seconds.
    const int number = prepareUpgrade(dir / "data", 30.5f);
    ASSERT_GE(number, 0);
    {
        rapidjson::Document before;
        before.Parse(readText(dir / "data" / "game.data").c_str());
        const rapidjson::Value* building = savedBuilding(before, number);
        ASSERT_NE(building, nullptr);
        EXPECT_STREQ((*building)["upgrading"].GetString(), "1");
    }
    ASSERT_EQ(play("wait 2\nsuspend 600\nwait 2\nquit\n"), 0) << output;

    // One reminder, "ntfctn_buildingdone", due 30 s after going to the background; delivered
    // while in the background, as the 600 s passed it.
    rapidjson::Document reminders;
    reminders.Parse(readText(dir / "data" / "notifications.json").c_str());
    ASSERT_TRUE(reminders.IsObject()) << readText(dir / "data" / "notifications.json");
    const auto& list = reminders["notifications"];
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(std::string(list[0]["text"].GetString()),
              languageText("english.xml", "ntfctn_buildingdone"));
    const long long backgrounded = gameClockAt(CLOCK);
    const long long due = std::stoll(list[0]["due"].GetString());
    EXPECT_GE(due - backgrounded, 30);
    EXPECT_LE(due - backgrounded, 31);
    EXPECT_STREQ(list[0]["delivered"].GetString(), "1");
    EXPECT_NE(output.find("reminder: " + languageText("english.xml", "ntfctn_buildingdone")),
              std::string::npos)
        << output;

    // The catch-up of the 600 s finished the upgrade, and the save after it says so.
    rapidjson::Document after;
    after.Parse(readText(dir / "data" / "game.data").c_str());
    const rapidjson::Value* building = savedBuilding(after, number);
    ASSERT_NE(building, nullptr);
    EXPECT_STREQ((*building)["upgrading"].GetString(), "0");
    ASSERT_TRUE(after.HasMember("settings")) << "no settings group in game.data";
    const long long saved = std::stoll(after["settings"][0]["lastsavetime"].GetString());
    EXPECT_GE(saved - backgrounded, 600);
}
