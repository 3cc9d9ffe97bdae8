// A scripted session of the real game for a plane's whole stay: landed with passengers, worn
// and short of fuel, it is dragged to the terminal ("OFFLOAD"), the hangar ("REPAIR"), the fuel
// station ("REFUEL"), the plane park, the terminal again ("LOAD") and the runway ("TAKE OFF"),
// each by drag and tap found through the dump, until it departs; experience and money grow and
// the ticker tells of it. Each run goes on from the save the run before it left, so every stop
// costs only its own frames. Screenshots in build/tests/e2e/shots/ServingCycleTest/.
#include "LandedPlaneSave.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/Inventory.h"
#include "model/PlanePark.h"
#include "model/Runway.h"
#include "model/Terminal.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace landed;

namespace {

const std::string WINDOW = "1136x640";

class ServingCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orvalis-serving-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        shots = fs::path(ORVALIS_BINARY_DIR) / "tests/e2e/shots/ServingCycleTest";
        fs::create_directories(shots);
    }
    void TearDown() override {
        if (!HasFailure()) {
            fs::remove_all(dir);
        }
    }

    std::string shot(const std::string& file) const { return (shots / file).string(); }
    std::string at(const std::string& file) const { return (dir / file).string(); }

    // Plays the map's pull, the lines and a dump into `file` on from the last run's save
    // (every run starts with the map where the saved game puts it), and returns that dump,
    // whose map layer then gives the places of the next run with the same pull.
    std::unique_ptr<Dump> run(const std::string& lines, const std::string& file,
                              bool fresh = false) {
        std::string log;
        // The pull starts clear of every airplane (a press on one would drag it away), and
        // one too short to pan would be a tap, which opens the menu of what lies there: then
        // the map goes down and back.
        const std::pair<float, float> STARTS[] = {{600, 400}, {300, 300}, {850, 300}, {300, 500},
                                                  {850, 500}, {600, 200}, {600, 560}};
        std::pair<float, float> start = STARTS[0];
        for (const auto& [x, y] : STARTS) {
            const float ex = x + pan.first, ey = y + pan.second;
            bool clear = ex > 40 && ex < 1096 && ey > 40 && ey < 600 && y + 100 < 600;
            for (const Box& plane : planesAtStart) {
                clear = clear && std::hypot(plane.cx() - x, plane.cy() - y) > 150;
            }
            if (clear) {
                start = {x, y};
                break;
            }
        }
        const auto [x, y] = start;
        const bool shortPull = std::hypot(pan.first, pan.second) < 40;
        const std::string pull =
            "wait 3\n" +
            (shortPull ? "drag " + pos(x, y) + " " + pos(x, y + 100) + " 20\nwait 2\ndrag " +
                             pos(x, y + 100) + " " + pos(x + pan.first, y + pan.second)
                       : "drag " + pos(x, y) + " " + pos(x + pan.first, y + pan.second)) +
            " 20\nwait 2\n";
        EXPECT_EQ(
            playOnSave(dir, pull + lines + "dump " + at(file) + "\nquit\n", WINDOW, log, fresh), 0)
            << log;
        auto dump = std::make_unique<Dump>(at(file));
        EXPECT_TRUE(dump->ok()) << log;
        if (dump->ok()) {
            layer = boxOf((*dump->nodes("panZoom").front())["rect"]);
            // The next run starts with the map where this one's pull found it.
            planesAtStart.clear();
            for (const auto& plane : dump->doc["airplanes"].GetArray()) {
                Box at = boxOf(plane["rect"]);
                at.x -= pan.first;
                at.y -= pan.second;
                planesAtStart.push_back(at);
            }
        }
        return dump;
    }

    // The pull changed so that the window points `from` and `to` of the last dump lie about
    // the middle of the window, clear of the HUD and of the edges that scroll the map under a
    // dragged plane; then a look at the map so pulled.
    std::unique_ptr<Dump> frame(const Box& from, const Box& to, const std::string& file) {
        const float dx = 540 - (from.x + to.x) / 2;
        const float dy = 360 - (from.y + to.y) / 2;
        pan = {std::clamp(pan.first + dx, -500.0f, 500.0f),
               std::clamp(pan.second + dy, -380.0f, 230.0f)};
        return run("", "look-" + file + ".json");
    }

    // The window point of a point on the map layer.
    Box onWindow(const bb::CPoint2D& point) const {
        return {layer.x + point.x, layer.y + layer.h - point.y, 0, 0};
    }
    // Where a touch meets the plane in that dump.
    Box planeIn(const Dump& dump) const {
        const rapidjson::Value* plane = dump.airplane(planenum);
        EXPECT_NE(plane, nullptr);
        if (plane == nullptr) {
            return {};
        }
        const Box view = boxOf((*plane)["rect"]);
        return {view.x + touchOffset.first, view.y + touchOffset.second, 0, 0};
    }
    int status(const Dump& dump) const {
        const rapidjson::Value* plane = dump.airplane(planenum);
        return plane == nullptr ? -1 : (*plane)["status"].GetInt();
    }

    // The plane of `dump` dragged onto the building and left to taxi there.
    std::unique_ptr<Dump> dragTo(const Dump& dump, const std::string& building) {
        const std::unique_ptr<Dump> look =
            frame(planeIn(dump), onWindow(targets.at(building)), building);
        const Box from = planeIn(*look);
        const Box to = onWindow(targets.at(building));
        return run("press " + pos(from.x, from.y) + "\nmove " +
                       pos((from.x + to.x) / 2, (from.y + to.y) / 2) + " 15\nmove " +
                       pos(to.x, to.y) + " 15\nrelease " + pos(to.x, to.y) + "\nwait 1500\n",
                   "at-" + building + ".json");
    }

    // A tap on the plane of `dump` opens its menu, whose task button has that title; its press
    // starts the service, which is left `frames` to run.
    std::unique_ptr<Dump> serve(const Dump& dump, const std::string& title, int frames) {
        std::string file = title;
        std::replace(file.begin(), file.end(), ' ', '-');
        const std::unique_ptr<Dump> look = frame(planeIn(dump), planeIn(dump), file);
        const Box plane = planeIn(*look);
        const std::string tapPlane = "tap " + pos(plane.x, plane.y) + "\nwait 2\n";
        std::unique_ptr<Dump> open =
            run(tapPlane + "shot " + shot(file + ".png") + "\n", "menu-" + file + ".json");
        std::vector<const rapidjson::Value*> task = open->nodes("taskButton", "PlaneInfoMenuView");
        EXPECT_EQ(task.size(), 1u) << "no plane menu for " << title;
        if (task.size() != 1) {
            return open;
        }
        EXPECT_EQ(Dump::text(task.front()), title);
        EXPECT_TRUE((*task.front())["enabled"].GetBool()) << title;
        const Box button = boxOf((*task.front())["rect"]);
        return run(tapPlane + "tap " + pos(button.cx(), button.cy()) + "\nwait " +
                       std::to_string(frames) + "\n",
                   "served-" + file + ".json");
    }

    fs::path dir;
    fs::path shots;
    int planenum = 0;
    std::map<std::string, bb::CPoint2D> targets; // the middles of the buildings, on the map
    Box layer;                                   // the map layer's rectangle after the pull
    std::pair<float, float> pan{0, -200};        // the pull at each run's start
    std::vector<Box> planesAtStart;              // the airplanes' views as the next run starts
    std::pair<float, float> touchOffset;         // a touch on the plane, from its view's corner
};

template <typename T>
bb::CPoint2D middleOf(GameSession& session) {
    T* building = firstOf<T>(session);
    return MapGeometry::tileToScreen(building->col + building->colSpan / 2,
                                     building->row + building->rowSpan / 2);
}

} // namespace

TEST_F(ServingCycleTest, ALandedPlaneIsServedAtEveryStopAndDeparts) {
    Prepared p;
    ASSERT_TRUE(prepareSave(dir / "prepared", p, [this](GameSession& session, Airplane& plane) {
        // Worn and short of fuel, so the hangar and the fuel station have work; boarding and
        // departure due, so loading and the take-off need not wait for the clock.
        plane.health = 60;
        plane.fuel = plane.fuelCapacity * 0.8f;
        plane.boardingTime = 0;
        plane.departTime = 0;
        targets["terminal"] = middleOf<Terminal>(session);
        targets["hangar"] = middleOf<Hangar>(session);
        targets["fuel"] = middleOf<FuelStation>(session);
        targets["park"] = middleOf<PlanePark>(session);
        targets["runway"] = middleOf<Runway>(session);
        return firstOf<Terminal>(session);
    }));
    planenum = p.planenum;

    std::unique_ptr<Dump> now = run("", "landed.json", true);
    ASSERT_TRUE(now->ok());
    ASSERT_EQ(status(*now), PLANE_STATUS_IDLE);
    {
        const Box from = onWindow(p.planeAt);
        const Box view = boxOf((*now->airplane(planenum))["rect"]);
        touchOffset = {from.x - view.x, from.y - view.y};
    }
    const double xpBefore = now->doc["session"]["xp"].GetDouble();
    const double moneyBefore = now->doc["session"]["money"].GetDouble();

    struct Stop {
        std::string building; // where the plane is dragged
        std::string title;    // its menu's task there; none at the park
        int frames;           // left to the service
        int during;           // the plane's status while the service runs
    };
    const Stop stops[] = {
        {"terminal", "OFFLOAD", 1800, PLANE_STATUS_OFFLOADING},
        {"hangar", "REPAIR", 1800, PLANE_STATUS_REPAIRING},
        {"fuel", "REFUEL", 1800, PLANE_STATUS_REFUELING},
        {"park", "", 0, PLANE_STATUS_RESTING},
        {"terminal", "LOAD", 1800, PLANE_STATUS_LOADING},
        {"runway", "TAKE OFF", 900, PLANE_STATUS_TAKING_OFF},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.building + " " + stop.title);
        now = dragTo(*now, stop.building);
        ASSERT_TRUE(now->ok());
        if (stop.title.empty()) {
            EXPECT_TRUE(status(*now) == PLANE_STATUS_RESTING || status(*now) == PLANE_STATUS_IDLE)
                << status(*now);
            continue;
        }
        ASSERT_EQ(status(*now), PLANE_STATUS_IDLE) << "it did not arrive";
        now = serve(*now, stop.title, stop.frames);
        ASSERT_TRUE(now->ok());
        if (stop.title == "TAKE OFF") {
            break;
        }
        ASSERT_EQ(status(*now), PLANE_STATUS_IDLE) << "the service has not finished";
    }
    // It has gone, or is climbing away.
    const int last = status(*now);
    EXPECT_TRUE(last == -1 || last == PLANE_STATUS_TAKING_OFF) << last;
    EXPECT_GT(now->doc["session"]["takeoffs"].GetInt(), 0);
    // The ticker has told of the traffic.
    std::vector<const rapidjson::Value*> ticker = now->nodes("descript", "warningMsg");
    ASSERT_FALSE(ticker.empty()) << "the ticker is hidden";
    EXPECT_NE(Dump::text(ticker.front()), "");

    // The stay paid in bundles on the map: each in the open part of the window is tapped.
    std::string collect;
    for (const auto& n : now->doc["nodes"].GetArray()) {
        const std::string path = n["path"].GetString();
        if (path.find("CollectableView") != std::string::npos && path.ends_with("/GameSprite[0]")) {
            const Box b = boxOf(n["rect"]);
            if (b.cx() > 120 && b.cx() < 920 && b.cy() > 110 && b.cy() < 520) {
                collect += "tap " + pos(b.cx(), b.cy()) + "\nwait 5\n";
            }
        }
    }
    EXPECT_NE(collect, "") << "no bundle to collect";
    now = run(collect + "wait 30\nshot " + shot("departed.png") + "\n", "collected.json");
    ASSERT_TRUE(now->ok());
    EXPECT_GT(now->doc["session"]["xp"].GetDouble(), xpBefore);
    EXPECT_GT(now->doc["session"]["money"].GetDouble(), moneyBefore);
}
