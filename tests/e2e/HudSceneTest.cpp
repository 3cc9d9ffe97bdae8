// The HUD in scripted sessions of the real game, judged by the script's dumps and kept
// screenshots (build/tests/e2e/shots/): the meters show the new game's money, gold and level,
// keep to the left edge while the buttons keep to the right at 1136 and 1600 pixels wide, a
// button found through the dump posts its event, and the ticker shows a traffic message.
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

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A window rectangle from the top left.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
    float right() const { return x + w; }
};

struct Dump {
    rapidjson::Document doc;

    explicit Dump(const fs::path& file) { doc.Parse(readText(file).c_str()); }
    bool ok() const { return doc.IsObject() && doc.HasMember("nodes"); }
    const rapidjson::Value& session() const { return doc["session"]; }
    // The first visible node whose path ends with that part of the HUD ("moneyMeter/descript").
    const rapidjson::Value* hud(const std::string& part) const {
        const std::string tail = "/" + part;
        for (const auto& n : doc["nodes"].GetArray()) {
            const std::string path = n["path"].GetString();
            if (path.find("/HudView/") != std::string::npos && path.size() >= tail.size() &&
                path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
                return &n;
        }
        return nullptr;
    }
    std::string text(const std::string& part) const {
        const rapidjson::Value* n = hud(part);
        return n != nullptr && n->HasMember("text") ? (*n)["text"].GetString() : "<none>";
    }
    Box rect(const std::string& part) const {
        const rapidjson::Value* n = hud(part);
        if (n == nullptr)
            return {};
        const auto& r = (*n)["rect"];
        return {r[0].GetFloat(), r[1].GetFloat(), r[2].GetFloat(), r[3].GetFloat()};
    }
    int eventCount(int type) const {
        const auto& events = session()["events"];
        const std::string key = std::to_string(type);
        return events.HasMember(key.c_str()) ? events[key.c_str()].GetInt() : 0;
    }
};

class HudSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir =
            fs::temp_directory_path() / ("orvalis-hud-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        shots = fs::path(ORVALIS_BINARY_DIR) / "tests/e2e/shots" / name;
        fs::create_directories(shots);
    }
    void TearDown() override {
        if (!HasFailure())
            fs::remove_all(dir);
    }

    fs::path data() const { return dir / "data"; }
    std::string shot(const std::string& file) const { return (shots / file).string(); }
    std::string at(const std::string& file) const { return (dir / file).string(); }

    // Plays the script and returns the exit code; the output goes to `output`.
    int play(const std::string& lines, const std::string& options = "--start new",
             const std::string& window = "1136x640") {
        fs::path file = dir / "session.txt";
        std::ofstream(file) << lines;
        std::string command = "'" + std::string(ORVALIS_PROGRAM) +
                              "' --headless --seed 1 --fixed-dt 0.0166667 --window " + window +
                              " " + options + " --data-dir '" + data().string() + "' --script '" +
                              file.string() + "' 2>&1";
        output.clear();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return -1;
        std::array<char, 4096> buffer;
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            output.append(buffer.data(), n);
        int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string name;
    fs::path dir;
    fs::path shots;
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
        EXPECT_EQ(d.text("moneyMeter/descript"), std::to_string(d.session()["money"].GetInt()));
        EXPECT_EQ(d.text("goldMeter/descript"), std::to_string(d.session()["gold"].GetInt()));
        EXPECT_EQ(d.text("levelText"), std::to_string(d.session()["level"].GetInt()));
        EXPECT_EQ(d.text("levelMeter/descript"),
                  std::to_string(d.session()["xp"].GetInt()) + "/" +
                      std::to_string(d.session()["xp_required"].GetInt()));
        // The meters from the left edge, the buttons at the right edge, all on the screen.
        EXPECT_LT(d.rect("moneyMeter").x, 100);
        EXPECT_LT(d.rect("coalMeter").right(), 1136);
        for (const char* button :
             {"shopButton", "airlinesButton", "sunshineBtn", "settingsButton", "engineerButton"}) {
            Box b = d.rect(button);
            EXPECT_GE(b.w, 88) << button;
            EXPECT_GE(b.h, 88) << button;
            EXPECT_LE(b.right(), width) << button;
            EXPECT_GT(b.x, width - 200) << button;
            EXPECT_GE(b.y, 0) << button;
            EXPECT_LE(b.y + b.h, 640) << button;
        }
        // The home button is for visits only.
        EXPECT_EQ(d.hud("gobackToHomeBtn"), nullptr);
    }
}

TEST_F(HudSceneTest, AButtonFoundThroughTheDumpPostsItsEvent) {
    ASSERT_EQ(play("wait 3\ndump " + at("before.json") + "\nquit\n"), 0) << output;
    Dump before(at("before.json"));
    ASSERT_TRUE(before.ok());
    Box shop = before.rect("shopButton");
    Box shield = before.rect("shieldBtn");
    ASSERT_GT(shop.w, 0);
    const std::string shields = before.text("numShield");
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
    EXPECT_EQ(after.text("numShield"), std::to_string(std::stoi(shields) - 1));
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
    ASSERT_NE(d.hud("warningMsg"), nullptr) << "the ticker is hidden";
    const std::string message = d.text("warningMsg/descript");
    EXPECT_TRUE(message == "A plane is landing." || message == "A plane is approaching.")
        << message;
    // It has slid down from above the screen into its place below the meters.
    Box box = d.rect("warningMsg/box");
    EXPECT_GT(box.y, 95);
    EXPECT_LT(box.y + box.h, 200);
}
