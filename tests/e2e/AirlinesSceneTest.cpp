// Scripted sessions of the real game from a new airport: the HUD's airlines button opens the
// airlines list, an accepted offer shows the contract notice, the airline's first plane
// approaches, the panel opens the approach list, and a delay closes it and puts the arrival
// 10 s later. Each
// step replays the steps before it (the game is deterministic with a seed and a fixed step),
// pressing what the previous step's dump showed. Screenshots in build/tests/e2e/shots/.
#include "ScriptedGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using scripted::readText;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct Dump {
    rapidjson::Document doc;

    explicit Dump(const fs::path& file) { doc.Parse(readText(file).c_str()); }
    bool ok() const { return doc.IsObject() && doc.HasMember("nodes"); }
    const rapidjson::Value& session() const { return doc["session"]; }
    int events(const char* type) const {
        const auto& e = session()["events"];
        return e.HasMember(type) ? e[type].GetInt() : 0;
    }
    // The shown nodes whose path contains `inPath` and whose name is `name` (any name if empty).
    std::vector<const rapidjson::Value*> nodes(const std::string& inPath,
                                               const std::string& name = "") const {
        std::vector<const rapidjson::Value*> found;
        for (const auto& n : doc["nodes"].GetArray()) {
            if (contains(n["path"].GetString(), inPath) &&
                (name.empty() || name == n["name"].GetString())) {
                found.push_back(&n);
            }
        }
        return found;
    }
    static std::string text(const rapidjson::Value* n) {
        return n != nullptr && n->HasMember("text") ? (*n)["text"].GetString() : "";
    }
    // "tap X Y" at the middle of the node's rectangle.
    static std::string tap(const rapidjson::Value* n) {
        const auto& r = (*n)["rect"];
        return "tap " + std::to_string(static_cast<int>(r[0].GetFloat() + r[2].GetFloat() / 2)) +
               " " + std::to_string(static_cast<int>(r[1].GetFloat() + r[3].GetFloat() / 2)) + "\n";
    }
};

// Seconds of a "HH:MM:SS" countdown.
int seconds(const std::string& time) {
    int h = 0, m = 0, s = 0;
    std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s);
    return h * 3600 + m * 60 + s;
}

class AirlinesSceneTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        dir = fs::temp_directory_path() / ("orvalis-airlines-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        shots = fs::path(ORVALIS_BINARY_DIR) / "tests/e2e/shots" / name;
        fs::create_directories(shots);
    }
    void TearDown() override {
        if (!HasFailure()) {
            fs::remove_all(dir);
        }
    }

    // Plays the steps so far, then `last`, in a new game; the dump it writes is returned.
    Dump play(const std::string& last, const std::string& shotName = "") {
        const fs::path dumpFile = dir / "dump.json";
        fs::remove(dumpFile);
        fs::remove_all(dir / "data");
        std::string lines = steps + last;
        if (!shotName.empty()) {
            lines += "shot " + (shots / shotName).string() + "\n";
        }
        lines += "dump " + dumpFile.string() + "\nquit\n";
        const scripted::Player player{dir / "data", dir, "", "--start new", GetParam()};
        std::string output;
        EXPECT_EQ(scripted::play(player, lines, output), 0) << output;
        return Dump(dumpFile);
    }

    std::string steps; // the script of the steps done so far
    fs::path dir;
    fs::path shots; // kept in the build tree to be looked at
};

} // namespace

TEST_P(AirlinesSceneTest, SigningAnAirlineBringsAPlaneWhoseDelayClosesTheApproachList) {
    steps = "wait 30\n";
    Dump start = play("");
    ASSERT_TRUE(start.ok());
    const auto panels = start.nodes("/approach/", "AirplaneAproachView");
    ASSERT_EQ(panels.size(), 1u);
    const std::string tapPanel = Dump::tap(panels.front());

    // The HUD's airlines button opens the airlines list.
    const auto airlinesButton = start.nodes("", "airlinesButton");
    ASSERT_EQ(airlinesButton.size(), 1u);
    steps += Dump::tap(airlinesButton.front()) + "wait 30\n";
    Dump list = play("", "airlines.png");
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list.nodes("menuManager/AirlinesView", "AirlinesView").size(), 1u);
    const auto menus = list.nodes("/AirlinesView/", "AirlineMenuView");
    EXPECT_GE(menus.size(), 2u);
    EXPECT_GE(list.nodes("/AirlineMenuView/", "logo").size(), 2u);
    EXPECT_GE(list.nodes("/AirlineMenuView/", "fleetPicture").size(), 4u);
    const rapidjson::Value* accept = nullptr;
    for (const rapidjson::Value* button : list.nodes("/AirlineMenuView/", "acceptButton")) {
        if (Dump::text(button) == "Accept" && (*button)["enabled"].GetBool()) {
            accept = button;
            break;
        }
    }
    ASSERT_NE(accept, nullptr) << "no open offer shown";

    // Accepting signs the contract: the list closes and the airline's notice says so.
    steps += Dump::tap(accept) + "wait 30\n";
    Dump signed_ = play("", "contract.png");
    ASSERT_TRUE(signed_.ok());
    EXPECT_TRUE(signed_.nodes("AirlinesView").empty());
    EXPECT_EQ(signed_.session()["airlines_contracted"].GetInt(), 1);
    bool notice = false;
    for (const rapidjson::Value* text : signed_.nodes("AlertDialog", "descriptText")) {
        notice |= contains(Dump::text(text), "Orvalis Air");
    }
    EXPECT_TRUE(notice);

    // The notices are closed one by one, then a tap on the panel calls the next plane in.
    auto nextClose = [](const Dump& d) {
        const auto closes = d.nodes("AlertDialog", "closeButton");
        return closes.empty() ? std::string() : Dump::tap(closes.back());
    };
    std::string close = nextClose(signed_);
    for (int i = 0; i < 6 && !close.empty(); ++i) {
        steps += close + "wait 30\n";
        Dump clear = play("");
        ASSERT_TRUE(clear.ok());
        close = nextClose(clear);
    }
    ASSERT_TRUE(close.empty()) << "notices keep coming";
    steps += tapPanel + "wait 240\n";
    Dump approach = play("", "approach.png");
    ASSERT_TRUE(approach.ok());
    ASSERT_EQ(approach.nodes("/AirplaneAproachView/", "topText").size(), 1u) << "no plane shown";

    // The panel opens the approach list with the plane's item.
    steps += tapPanel + "wait 20\n";
    Dump atc = play("", "atc.png");
    ASSERT_TRUE(atc.ok());
    ASSERT_EQ(atc.nodes("menuManager/ATCView", "ATCView").size(), 1u);
    ASSERT_EQ(atc.nodes("/ATCView/", "ApproachPlanesItemView").size(), 1u);
    EXPECT_TRUE(
        contains(Dump::text(atc.nodes("/ApproachPlanesItemView/", "timeText").front()), "EST "));
    const auto delay = atc.nodes("/ApproachPlanesItemView/", "delayButton");
    ASSERT_EQ(delay.size(), 1u);
    const int before =
        seconds(Dump::text(atc.nodes("/AirplaneAproachView/", "bottomText").front()));

    // The delay closes the list (events 75 and 70) and the arrival is 10 s later than it was
    // meant to be, one second of play later.
    steps += Dump::tap(delay.front()) + "wait 60\n";
    Dump delayed = play("", "delayed.png");
    ASSERT_TRUE(delayed.ok());
    EXPECT_TRUE(delayed.nodes("ATCView").empty());
    EXPECT_EQ(delayed.events("75"), 1);
    EXPECT_EQ(delayed.events("70"), 1);
    const int after =
        seconds(Dump::text(delayed.nodes("/AirplaneAproachView/", "bottomText").front()));
    EXPECT_GE(after - before, 8);
    EXPECT_LE(after - before, 9);
}

INSTANTIATE_TEST_SUITE_P(Windows, AirlinesSceneTest, ::testing::Values("1136x640", "1280x640"));
