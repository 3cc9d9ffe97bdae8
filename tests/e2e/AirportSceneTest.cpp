// Scripted sessions of the real game on the airport scene, judged by the script's dumps and kept
// screenshots (build/tests/e2e/shots/): the starting level with its buildings, pan and zoom that
// keep the map covering the screen, a landed plane dragged onto the terminal, a money bundle
// tapped away, the back key's dialog and what it saves, in three window sizes.
//
// Saves with a landed plane or a money bundle are prepared with the game model itself: the
// starting level played headless until the moment wanted, then written as "game.data".
#include "ScriptedGame.h"
#include "content/Config.h"
#include "core/EventDispatcher.h"
#include "map/MapGeometry.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Collectable.h"
#include "model/Terminal.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "sim/ATController.h"
#include "sim/AirlineCommands.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using scripted::Box;
using scripted::readText;

struct RunResult {
    int exitCode = -1;
    std::string output; // standard output and error
};

Box boxOf(const rapidjson::Value& rect) {
    return {rect[0].GetFloat(), rect[1].GetFloat(), rect[2].GetFloat(), rect[3].GetFloat()};
}

// A parsed dump.
struct Dump {
    rapidjson::Document doc;

    explicit Dump(const fs::path& file) { doc.Parse(readText(file).c_str()); }
    bool ok() const { return doc.IsObject() && doc.HasMember("nodes"); }
    const rapidjson::Value& session() const { return doc["session"]; }
    double number(const char* key) const { return session()[key].GetDouble(); }
    // The nodes whose kind (or name) is that.
    std::vector<const rapidjson::Value*> nodes(const std::string& kindOrName) const {
        std::vector<const rapidjson::Value*> found;
        for (const auto& n : doc["nodes"].GetArray())
            if (kindOrName == n["kind"].GetString() || kindOrName == n["name"].GetString())
                found.push_back(&n);
        return found;
    }
    const rapidjson::Value* building(const std::string& group) const {
        for (const auto& b : doc["buildings"].GetArray())
            if (group == b["group"].GetString())
                return &b;
        return nullptr;
    }
    const rapidjson::Value* airplane(int planenum) const {
        for (const auto& p : doc["airplanes"].GetArray())
            if (p["planenum"].GetInt() == planenum)
                return &p;
        return nullptr;
    }
};

// The starting level played with the model until `ready` holds, then saved as game.data.
// Returns false when it never held within the game time.
bool prepareSave(const fs::path& dataDir, const std::function<bool(GameSession&)>& ready,
                 double seconds) {
    fs::create_directories(dataDir);
    Log::setSink([](const std::string&) {});
    Network::setTransport(nullptr);
    FileIO::setSearchPaths({std::string(ORVALIS_SOURCE_DIR) + "/assets"});
    FileIO::setWritablePath(dataDir.string());
    srand48(7);
    bool held = false;
    {
        GameSession session(START_NEW_GAME);
        session.saveGameOverride = [] {}; // the game saves only when asked here
        session.initScenary();
        Airline* airline = session.getAirport().getAirlineWithId(1);
        airline->state = Airline::OFFERING;
        if (!AirlineCommands::acceptOffer(session.getAirport(), *airline, Config::getInstance())
                 .isDone())
            return false;
        const float dt = 1.0f / 30;
        for (double t = 0; t < seconds && !held; t += dt) {
            session.frame(dt);
            held = ready(session);
        }
        if (held)
            held = session.writeSave(FileManager::GAME_FILE);
    }
    bb::EventDispatcher::getInstance()->cleanUpEvents();
    return held;
}

Airplane* landedPlane(GameSession& session) {
    for (Airplane* plane : session.getAirport().planes)
        if (plane->active && plane->status == PLANE_STATUS_IDLE && !plane->crashed)
            return plane;
    return nullptr;
}

Collectable* moneyBundle(GameSession& session) {
    for (GameObject* object : session.getAirport().objects) {
        auto* c = objectCast<Collectable>(object);
        if (c != nullptr && c->active && c->type == RESOURCE_MONEY)
            return c;
    }
    return nullptr;
}

class AirportSceneTest : public scripted::GameFolderTest {
protected:
    AirportSceneTest() : GameFolderTest("orvalis-scene-") {}

    // Plays the script in a new game (or the start given) and returns the run.
    RunResult play(const std::string& lines, const std::string& options = "--start new",
                   const std::string& window = "1136x640") {
        const scripted::Player player{data(), dir, "", options, window};
        RunResult run;
        run.exitCode = scripted::play(player, lines, run.output);
        return run;
    }
};

std::string pos(float x, float y) {
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

} // namespace

TEST_F(AirportSceneTest, TheStartingLevelShowsEveryBuildingTheRunwayNameAndTheNameBoard) {
    RunResult run = play("wait 3\nshot " + shot("start.png") + "\ndump " + at("start.json") +
                         "\nwheel 568 320 -8\nwait 2\nshot " + shot("overview.png") + "\ndump " +
                         at("overview.json") + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Dump start(at("start.json"));
    ASSERT_TRUE(start.ok());
    EXPECT_EQ(start.doc["window"][0].GetInt(), 1136);
    EXPECT_EQ(std::string(start.session()["scene"].GetString()), "AirportView");
    EXPECT_EQ(start.session()["state"].GetInt(), 1);
    EXPECT_EQ(std::string(start.session()["started_from"].GetString()), "new_game");

    // Every building of the level has a view, and every view shows its catalogue picture.
    const int buildings = start.session()["buildings"].GetInt();
    EXPECT_EQ(static_cast<int>(start.doc["buildings"].GetArray().Size()), buildings);
    EXPECT_GE(buildings, 10);
    for (const char* group : {"runways", "terminals", "hangars", "fuelstations", "towers", "other"})
        EXPECT_NE(start.building(group), nullptr) << group;
    Dump overview(at("overview.json"));
    ASSERT_TRUE(overview.ok());
    int pictures = 0;
    for (const auto& n : overview.doc["nodes"].GetArray()) {
        std::string path = n["path"].GetString();
        if (path.find("/scenary/") != std::string::npos && n.HasMember("frame")) {
            EXPECT_NE(std::string(n["frame"].GetString()), "") << path;
            ++pictures;
        }
    }
    EXPECT_GE(pictures, buildings);
    // The runway's name and the name board's text are on the screen.
    bool runwayName = false, boardName = false;
    for (const auto& n : overview.doc["nodes"].GetArray()) {
        std::string path = n["path"].GetString();
        if (!n.HasMember("text") || std::string(n["text"].GetString()).empty())
            continue;
        runwayName |= path.find("RunwayView") != std::string::npos ||
                      std::string(n["name"].GetString()) == "descript";
        boardName |= std::string(n["name"].GetString()) == "nameLabel";
    }
    EXPECT_TRUE(runwayName);
    EXPECT_TRUE(boardName);
}

TEST_F(AirportSceneTest, DragAndWheelMoveTheMapWhichStillCoversTheScreen) {
    // Far drags and zooms that would uncover the screen are held back at the map's edge.
    // (Quickly, before the first airline offer's notice covers the map.)
    RunResult run = play("wait 3\ndump " + at("start.json") + "\ndrag 200 100 1100 600 40\n" +
                         "wait 1\nshot " + shot("edge.png") + "\ndump " + at("edge.json") +
                         "\ndrag 600 300 500 250 10\nwheel 568 320 -10\nwait 1\nshot " +
                         shot("moved.png") + "\ndump " + at("moved.json") + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Dump start(at("start.json")), moved(at("moved.json")), edge(at("edge.json"));
    ASSERT_TRUE(start.ok() && moved.ok() && edge.ok());
    EXPECT_TRUE(edge.nodes("AlertDialog").empty());
    EXPECT_TRUE(moved.nodes("AlertDialog").empty());
    auto layer = [](const Dump& d) { return boxOf((*d.nodes("panZoom").front())["rect"]); };
    // The far drag moved the map as far as it goes; the drag and the zoom out moved it again.
    EXPECT_GT(layer(edge).x, layer(start).x);
    EXPECT_NE(layer(moved).x, layer(edge).x);
    EXPECT_LT(layer(moved).w, layer(edge).w);
    // The ground's tiles still reach past all four sides of the window.
    for (const Dump* d : {&moved, &edge}) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const rapidjson::Value* tile : d->nodes("TileView")) {
            Box b = boxOf((*tile)["rect"]);
            x0 = std::min(x0, b.cx());
            y0 = std::min(y0, b.cy());
            x1 = std::max(x1, b.cx());
            y1 = std::max(y1, b.cy());
        }
        EXPECT_LE(x0, 0);
        EXPECT_LE(y0, 0);
        EXPECT_GE(x1, 1136);
        EXPECT_GE(y1, 640);
    }
}

TEST_F(AirportSceneTest, ALandedPlaneDraggedOntoTheTerminalTaxisThereBehindItsDottedLine) {
    // The plane's and the terminal's touch points on the map layer.
    int planenum = 0;
    bb::CPoint2D planeAt, terminalAt;
    ASSERT_TRUE(prepareSave(
        data(),
        [&](GameSession& session) {
            Airplane* plane = landedPlane(session);
            if (plane == nullptr)
                return false;
            planenum = plane->planenum;
            planeAt = MapGeometry::groundToScreen(plane->pos);
            for (GameObject* object : session.getAirport().objects)
                if (auto* terminal = objectCast<Terminal>(object))
                    terminalAt = MapGeometry::tileToScreen(terminal->col + terminal->colSpan / 2,
                                                           terminal->row + terminal->rowSpan / 2);
            return true;
        },
        900));
    // First look where the plane and the terminal are on the screen.
    // The runway lies at the bottom of the screen: the map is first pulled up.
    const std::string pan = "wait 3\ndrag 600 500 600 300 20\nwait 2\n";
    RunResult look = play(pan + "dump " + at("look.json") + "\nquit\n", "--start continue");
    ASSERT_EQ(look.exitCode, 0) << look.output;
    Dump where(at("look.json"));
    ASSERT_TRUE(where.ok());
    const rapidjson::Value* plane = where.airplane(planenum);
    const rapidjson::Value* terminal = where.building("terminals");
    ASSERT_NE(plane, nullptr) << planenum;
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ((*plane)["status"].GetInt(), 0);
    // Map-layer points to window pixels: the layer's bottom left corner is its origin (scale 1).
    Box layer = boxOf((*where.nodes("panZoom").front())["rect"]);
    auto onWindow = [&](const bb::CPoint2D& p) {
        return Box{layer.x + p.x, layer.y + layer.h - p.y, 0, 0};
    };
    Box from = onWindow(planeAt);
    Box to = onWindow(terminalAt);
    ASSERT_TRUE(from.cx() > 0 && from.cx() < 1136 && from.cy() > 0 && from.cy() < 640)
        << "the landed plane is off the screen";

    const float midX = (from.cx() + to.cx()) / 2, midY = (from.cy() + to.cy()) / 2;
    RunResult run = play(pan + "press " + pos(from.cx(), from.cy()) + "\nmove " + pos(midX, midY) +
                             " 15\nshot " + shot("mid-drag.png") + "\ndump " + at("mid.json") +
                             "\nmove " + pos(to.cx(), to.cy()) + " 15\nrelease " +
                             pos(to.cx(), to.cy()) + "\nwait 3\nshot " + shot("taxiing.png") +
                             "\ndump " + at("after.json") + "\nquit\n",
                         "--start continue");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Dump mid(at("mid.json")), after(at("after.json"));
    ASSERT_TRUE(mid.ok() && after.ok());
    // Mid-drag the map stood still and the dotted line ran from the plane to the finger.
    EXPECT_EQ(boxOf((*mid.nodes("panZoom").front())["rect"]).x,
              boxOf((*where.nodes("panZoom").front())["rect"]).x);
    int dots = 0;
    for (const auto& n : mid.doc["nodes"].GetArray())
        if (std::string(n["path"].GetString()).find("dragLine/") != std::string::npos)
            ++dots;
    EXPECT_GE(dots, 2);
    for (const auto& n : after.doc["nodes"].GetArray())
        EXPECT_EQ(std::string(n["path"].GetString()).find("dragLine/"), std::string::npos);
    // Then it taxis to the terminal, with its status bubble.
    const rapidjson::Value* taxiing = after.airplane(planenum);
    ASSERT_NE(taxiing, nullptr);
    EXPECT_EQ((*taxiing)["status"].GetInt(), 3);
    EXPECT_FALSE(after.nodes("AirplaneInfoView").empty());
}

TEST_F(AirportSceneTest, ATappedMoneyBundleFliesOffAndTheMoneyGrows) {
    ASSERT_TRUE(prepareSave(
        data(), [](GameSession& session) { return moneyBundle(session) != nullptr; }, 900));
    RunResult look =
        play("wait 3\nshot " + shot("bundle.png") + "\ndump " + at("look.json") + "\nquit\n",
             "--start continue");
    ASSERT_EQ(look.exitCode, 0) << look.output;
    Dump where(at("look.json"));
    ASSERT_TRUE(where.ok());
    std::vector<const rapidjson::Value*> bundles = where.nodes("CollectableView");
    // The money bundle's view: the one whose icon shows money.
    std::string bundlePath;
    Box bundle;
    for (const auto& n : where.doc["nodes"].GetArray())
        if (n.HasMember("frame") && std::string(n["frame"].GetString()) == "resources/money.png") {
            bundlePath = n["path"].GetString();
            bundle = boxOf(n["rect"]);
        }
    ASSERT_NE(bundlePath, "") << "no money bundle on the screen";
    bundlePath = bundlePath.substr(0, bundlePath.rfind('/'));

    RunResult run =
        play("wait 3\ndump " + at("before.json") + "\ntap " + pos(bundle.cx(), bundle.cy()) +
                 "\nwait 20\nshot " + shot("flying.png") + "\ndump " + at("flying.json") +
                 "\nwait 150\ndump " + at("gone.json") + "\nquit\n",
             "--start continue");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Dump before(at("before.json")), flying(at("flying.json")), gone(at("gone.json"));
    ASSERT_TRUE(before.ok() && flying.ok() && gone.ok());
    EXPECT_GT(flying.number("money"), before.number("money"));
    // The bundle's icon rises while it leaves, then the view is hidden.
    float iconY = 1e9f;
    for (const auto& n : flying.doc["nodes"].GetArray())
        if (std::string(n["path"].GetString()).rfind(bundlePath + "/", 0) == 0)
            iconY = std::min(iconY, n["rect"][1].GetFloat());
    EXPECT_LT(iconY, bundle.y - 50);
    EXPECT_LT(gone.nodes("CollectableView").size(), bundles.size());
}

TEST_F(AirportSceneTest, TheBackKeysDialogSavesAndEndsTheGameAndContinueReopensTheAirport) {
    RunResult look =
        play("wait 3\nkey Escape\nwait 2\nshot " + shot("exit-dialog.png") + "\ndump " +
             at("look.json") + "\nkey Escape\nwait 1\ndump " + at("twice.json") + "\nquit\n");
    ASSERT_EQ(look.exitCode, 0) << look.output;
    Dump where(at("look.json")), twice(at("twice.json"));
    ASSERT_TRUE(where.ok() && twice.ok());
    std::vector<const rapidjson::Value*> ok = where.nodes("okButton");
    ASSERT_EQ(ok.size(), 1u);
    // The back key again closes it.
    EXPECT_EQ(twice.nodes("okButton").size(), 0u);
    Box button = boxOf((*ok.front())["rect"]);

    fs::remove_all(data());
    RunResult confirm =
        play("wait 3\nkey Escape\nwait 2\ndump " + at("saved.json") + "\ntap " +
             pos(button.cx(), button.cy()) + "\nwait 600\ndump " + at("late.json") + "\nquit\n");
    ASSERT_EQ(confirm.exitCode, 0) << confirm.output;
    EXPECT_TRUE(fs::exists(data() / "game.data"));
    // The confirm ended the game at once: the script's last dump never ran.
    EXPECT_FALSE(fs::exists(at("late.json")));
    Dump saved(at("saved.json"));
    ASSERT_TRUE(saved.ok());

    RunResult again = play("wait 3\ndump " + at("again.json") + "\nquit\n", "--start continue");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    Dump reopened(at("again.json"));
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(std::string(reopened.session()["started_from"].GetString()), "save");
    auto layout = [](const Dump& d) {
        std::vector<std::string> places;
        for (const auto& b : d.doc["buildings"].GetArray())
            places.push_back(std::string(b["group"].GetString()) + " " +
                             std::to_string(b["type"].GetInt()) + " at " +
                             std::to_string(b["col"].GetInt()) + "," +
                             std::to_string(b["row"].GetInt()));
        std::sort(places.begin(), places.end());
        return places;
    };
    EXPECT_EQ(layout(reopened), layout(saved));
    EXPECT_EQ(reopened.number("level"), saved.number("level"));
    EXPECT_NEAR(reopened.number("money"), saved.number("money"), 1);
}

TEST_F(AirportSceneTest, TheBackKeyClosesTheTopmostScreenBeforeAskingToQuit) {
    // The airlines list: the first back key closes it, the second asks to quit.
    RunResult run =
        play("wait 3\nevent 61\nwait 30\ndump " + at("list.json") + "\nkey Escape\nwait 2\ndump " +
             at("closed.json") + "\nkey Escape\nwait 2\ndump " + at("asked.json") + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Dump list(at("list.json")), closed(at("closed.json")), asked(at("asked.json"));
    ASSERT_TRUE(list.ok() && closed.ok() && asked.ok());
    ASSERT_FALSE(list.nodes("AirlinesView").empty());
    EXPECT_TRUE(closed.nodes("AirlinesView").empty());
    EXPECT_TRUE(closed.nodes("exitDialog").empty());
    EXPECT_EQ(asked.nodes("exitDialog").size(), 1u);
}

TEST_F(AirportSceneTest, TheExitDialogIsCentredInEveryWindow) {
    for (const char* window : {"1136x640", "1024x768", "1280x640"}) {
        SCOPED_TRACE(window);
        int w = 0, h = 0;
        std::sscanf(window, "%dx%d", &w, &h);
        std::string file = std::string("dialog-") + window;
        RunResult run = play("wait 3\nkey Escape\nwait 2\nshot " + shot(file + ".png") + "\ndump " +
                                 at(file + ".json") + "\nquit\n",
                             "--start new", window);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        Dump d(at(file + ".json"));
        ASSERT_TRUE(d.ok());
        // The dialog: the nodes from the title to the buttons.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const char* part : {"titleText", "descriptText", "okButton", "closeButton"}) {
            std::vector<const rapidjson::Value*> found = d.nodes(part);
            ASSERT_EQ(found.size(), 1u) << part;
            Box b = boxOf((*found.front())["rect"]);
            x0 = std::min(x0, b.x);
            y0 = std::min(y0, b.y);
            x1 = std::max(x1, b.x + b.w);
            y1 = std::max(y1, b.y + b.h);
        }
        EXPECT_NEAR((x0 + x1) / 2, w / 2.0f, w * 0.05f);
        EXPECT_NEAR((y0 + y1) / 2, h / 2.0f, h * 0.1f);
    }
}

TEST_F(AirportSceneTest, StartUpRemovesWhatAKilledSaveLeftBehind) {
    fs::create_directories(data());
    std::ofstream(data() / "game.data.tmp-Xy12Zq") << "half a save";
    RunResult run = play("wait 2\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(fs::exists(data() / "game.data.tmp-Xy12Zq"));
    EXPECT_TRUE(fs::exists(data() / "game.data"));
}

TEST_F(AirportSceneTest, TheClockStartsWhereItIsToldAndAdvancesWithTheFrames) {
    // The save's stamp (seconds since 2000) after a run of `frames` on a clock started at `epoch`.
    auto stampAfter = [&](long long epoch, int frames) -> long long {
        fs::remove_all(data());
        RunResult run = play("wait " + std::to_string(frames) + "\nquit\n",
                             "--start new --clock " + std::to_string(epoch));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string save = readText(data() / "game.data");
        const std::string key = "\"lastsavetime\":\"";
        const size_t at = save.find(key);
        return at == std::string::npos ? -1 : std::atoll(save.c_str() + at + key.size());
    };
    const long long start = 1700000000;
    const long long brief = stampAfter(start, 1);
    ASSERT_GT(brief, 0);
    EXPECT_NEAR(static_cast<double>(stampAfter(start, 600) - brief), 10, 1); // 600 frames of 1/60 s
    EXPECT_NEAR(static_cast<double>(stampAfter(start + 86400, 1) - brief), 86400, 1);
}
