// Scripted sessions of the real game for the plane's menus, judged by the script's dumps and
// kept screenshots (build/tests/e2e/shots/): a landed plane dragged onto the terminal shows
// "OFFLOAD" in its menu once it stands there, and the press starts the unloading; a crashed
// plane dragged onto the fire station opens the wreck's menu, whose instant removal clears it.
// Both in a phone's window and a wider one.
//
// The saves are prepared with the game model itself: the starting level played headless until
// a plane has landed, then written as "game.data".
#include "LandedPlaneSave.h"
#include "model/EmergencyBuilding.h"
#include "model/Terminal.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

using namespace landed;

class PlaneMenuTest : public scripted::GameFolderTest {
protected:
    PlaneMenuTest() : GameFolderTest("orvalis-planemenu-") {}

    // Plays the script on the prepared save in the window and returns its exit code; the
    // output goes to `log`.
    int play(const std::string& lines, const std::string& window, std::string& log) {
        return playOnSave(dir, lines, window, log);
    }

    // The script lines that pull the runway into view and drag the plane onto its target, in
    // that window (the map layer's place read from a first run).
    std::string dragScript(const Prepared& p, const std::string& window,
                           const std::string& pan = PAN_UP) {
        std::string log;
        const std::string look = "look-" + window + ".json";
        EXPECT_EQ(play(pan + "dump " + at(look) + "\nquit\n", window, log), 0) << log;
        Dump where(at(look));
        EXPECT_TRUE(where.ok());
        if (!where.ok()) {
            return "";
        }
        const Box layer = boxOf((*where.nodes("panZoom").front())["rect"]);
        auto onWindow = [&](const bb::CPoint2D& point) {
            return Box{layer.x + point.x, layer.y + layer.h - point.y, 0, 0};
        };
        const Box from = onWindow(p.planeAt);
        const Box to = onWindow(p.targetAt);
        const rapidjson::Value* plane = where.airplane(p.planenum);
        EXPECT_NE(plane, nullptr);
        if (plane != nullptr) {
            const Box view = boxOf((*plane)["rect"]);
            touchOffset = {from.x - view.x, from.y - view.y};
        }
        return pan + "press " + pos(from.x, from.y) + "\nmove " +
               pos((from.x + to.x) / 2, (from.y + to.y) / 2) + " 15\nmove " + pos(to.x, to.y) +
               " 15\nrelease " + pos(to.x, to.y) + "\n";
    }

    // Where a touch meets an airplane, from the top left of its view's rectangle.
    std::pair<float, float> touchOffset;
    // The runway lies at the bottom of the screen: the map is first pulled up, far for the
    // terminal, a little for the fire station at the top.
    static inline const std::string PAN_UP = "wait 3\ndrag 600 500 600 300 20\nwait 2\n";
    static inline const std::string PAN_A_LITTLE = "wait 3\ndrag 600 500 600 400 20\nwait 2\n";
};

} // namespace

TEST_F(PlaneMenuTest, APlaneAtTheTerminalOffersOffloadAndThePressUnloadsIt) {
    Prepared p;
    ASSERT_TRUE(prepareSave(dir / "prepared", p, [](GameSession& session, Airplane&) {
        return firstOf<Terminal>(session);
    }));
    for (const std::string window : {"1136x640", "1280x640"}) {
        SCOPED_TRACE(window);
        const std::string drag = dragScript(p, window);
        ASSERT_FALSE(drag.empty());
        // Dragged there, it taxis to its gate and stands ready.
        std::string log;
        const std::string arrived = "arrived-" + window + ".json";
        ASSERT_EQ(play(drag + "wait 1500\ndump " + at(arrived) + "\nquit\n", window, log), 0)
            << log;
        Dump there(at(arrived));
        ASSERT_TRUE(there.ok());
        const rapidjson::Value* plane = there.airplane(p.planenum);
        ASSERT_NE(plane, nullptr);
        ASSERT_EQ((*plane)["status"].GetInt(), PLANE_STATUS_IDLE);
        const Box view = boxOf((*plane)["rect"]);
        const Box planeBox{view.x + touchOffset.first, view.y + touchOffset.second, 0, 0};

        // A tap on it opens its menu, whose task is the unloading.
        const std::string menu = "menu-" + window + ".json";
        ASSERT_EQ(play(drag + "wait 1500\ntap " + pos(planeBox.cx(), planeBox.cy()) +
                           "\nwait 2\nshot " + shot("offload-" + window + ".png") + "\ndump " +
                           at(menu) + "\nquit\n",
                       window, log),
                  0)
            << log;
        Dump open(at(menu));
        ASSERT_TRUE(open.ok());
        std::vector<const rapidjson::Value*> task = open.nodes("taskButton", "PlaneInfoMenuView");
        ASSERT_EQ(task.size(), 1u) << "no plane menu";
        EXPECT_EQ(Dump::text(task.front()), "OFFLOAD");
        EXPECT_TRUE((*task.front())["enabled"].GetBool());
        std::vector<const rapidjson::Value*> status = open.nodes("status", "PlaneInfoMenuView");
        ASSERT_EQ(status.size(), 1u);
        EXPECT_NE(Dump::text(status.front()), "");
        // The menu lies within the window.
        for (const char* part : {"name", "status", "taskButton", "instantButton", "closeButton"}) {
            std::vector<const rapidjson::Value*> found = open.nodes(part, "PlaneInfoMenuView");
            ASSERT_EQ(found.size(), 1u) << part;
            const Box b = boxOf((*found.front())["rect"]);
            EXPECT_GE(b.x, 0) << part;
            EXPECT_LE(b.x + b.w, std::stof(window.substr(0, 4))) << part;
            EXPECT_GE(b.y, 0) << part;
            EXPECT_LE(b.y + b.h, 640) << part;
        }

        // The press starts the unloading and closes the menu.
        const Box button = boxOf((*task.front())["rect"]);
        const std::string after = "after-" + window + ".json";
        ASSERT_EQ(play(drag + "wait 1500\ntap " + pos(planeBox.cx(), planeBox.cy()) +
                           "\nwait 2\ntap " + pos(button.cx(), button.cy()) + "\nwait 30\nshot " +
                           shot("unloading-" + window + ".png") + "\ndump " + at(after) +
                           "\nquit\n",
                       window, log),
                  0)
            << log;
        Dump unloading(at(after));
        ASSERT_TRUE(unloading.ok());
        plane = unloading.airplane(p.planenum);
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ((*plane)["status"].GetInt(), PLANE_STATUS_OFFLOADING);
        EXPECT_TRUE(unloading.nodes("taskButton", "PlaneInfoMenuView").empty());
    }
}

TEST_F(PlaneMenuTest, ACrashedPlaneDroppedOnTheFireStationOpensTheWreckMenuAndIsCleared) {
    Prepared p;
    ASSERT_TRUE(prepareSave(dir / "prepared", p, [](GameSession& session, Airplane& plane) {
        plane.crashed = true;
        session.getAirport().setGold(100);
        return firstOf<EmergencyBuilding>(session);
    }));
    for (const std::string window : {"1136x640", "1280x640"}) {
        SCOPED_TRACE(window);
        const std::string drag = dragScript(p, window, PAN_A_LITTLE);
        ASSERT_FALSE(drag.empty());
        std::string log;
        const std::string menu = "wreck-" + window + ".json";
        ASSERT_EQ(play(drag + "wait 5\nshot " + shot("wreck-" + window + ".png") + "\ndump " +
                           at(menu) + "\nquit\n",
                       window, log),
                  0)
            << log;
        Dump open(at(menu));
        ASSERT_TRUE(open.ok());
        std::vector<const rapidjson::Value*> instant =
            open.nodes("instantButton", "RemoveCrashedPlaneMenu");
        ASSERT_EQ(instant.size(), 1u) << "no wreck menu";
        std::vector<const rapidjson::Value*> repair =
            open.nodes("repairButton", "RemoveCrashedPlaneMenu");
        ASSERT_EQ(repair.size(), 1u);
        EXPECT_TRUE((*repair.front())["enabled"].GetBool());
        ASSERT_NE(open.airplane(p.planenum), nullptr);

        // The wreck's view: the aircraft view drawn where the wreck's rectangle is.
        const Box wreck = boxOf((*open.airplane(p.planenum))["rect"]);
        std::string wreckView;
        for (const auto& n : open.doc["nodes"].GetArray()) {
            const std::string path = n["path"].GetString();
            const Box b = boxOf(n["rect"]);
            if (path.find("AircraftView") != std::string::npos && b.x == wreck.x &&
                b.y == wreck.y) {
                wreckView = path.substr(0, path.rfind('/'));
            }
        }
        ASSERT_NE(wreckView, "");

        const Box button = boxOf((*instant.front())["rect"]);
        const std::string after = "cleared-" + window + ".json";
        ASSERT_EQ(play(drag + "wait 5\ntap " + pos(button.cx(), button.cy()) + "\nwait 150\nshot " +
                           shot("cleared-" + window + ".png") + "\ndump " + at(after) + "\nquit\n",
                       window, log),
                  0)
            << log;
        Dump cleared(at(after));
        ASSERT_TRUE(cleared.ok());
        EXPECT_EQ(cleared.airplane(p.planenum), nullptr);
        EXPECT_TRUE(cleared.nodes("instantButton", "RemoveCrashedPlaneMenu").empty());
        EXPECT_LT(cleared.doc["session"]["gold"].GetDouble(), 100);
        for (const auto& n : cleared.doc["nodes"].GetArray()) {
            EXPECT_NE(std::string(n["path"].GetString()).rfind(wreckView + "/", 0), 0u)
                << "the wreck is still drawn";
        }
    }
}
