// Scripted sessions of the building and tile menus on the starting level, judged by the
// script's dumps and kept screenshots (build/tests/e2e/shots/): the pop-up beside a tapped
// building, the information rows, an upgrade (and its finishing at once refused for want of gold),
// a repair, each with what it charges, a move backed out and one committed, a road tile removed,
// and a move cut off by the back key's exit.
//
// Each session is deterministic (seed 1, fixed frame time), so a first run finds where the
// buttons are and the next replays the same taps and goes further.
#include "ScriptedGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using scripted::readText;

// A window rectangle from the top left.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    std::string tap() const {
        return std::to_string(static_cast<int>(x + w / 2)) + " " +
               std::to_string(static_cast<int>(y + h / 2));
    }
};

Box boxOf(const rapidjson::Value& rect) {
    return {rect[0].GetFloat(), rect[1].GetFloat(), rect[2].GetFloat(), rect[3].GetFloat()};
}

struct Dump {
    rapidjson::Document doc;

    explicit Dump(const fs::path& file) { doc.Parse(readText(file).c_str()); }
    bool ok() const { return doc.IsObject() && doc.HasMember("nodes"); }
    const rapidjson::Value& session() const { return doc["session"]; }
    double number(const char* key) const { return session()[key].GetDouble(); }
    int events(const char* type) const {
        const auto& events = session()["events"];
        return events.HasMember(type) ? events[type].GetInt() : 0;
    }
    // The first shown node of that name whose path holds `within`; null when none.
    const rapidjson::Value* node(const std::string& name, const std::string& within = "") const {
        for (const auto& n : doc["nodes"].GetArray()) {
            if (name == n["name"].GetString() &&
                std::string(n["path"].GetString()).find(within) != std::string::npos) {
                return &n;
            }
        }
        return nullptr;
    }
    std::string text(const std::string& name, const std::string& within = "") const {
        const rapidjson::Value* n = node(name, within);
        return n != nullptr && n->HasMember("text") ? (*n)["text"].GetString() : "";
    }
    const rapidjson::Value* building(int buildingnum) const {
        for (const auto& b : doc["buildings"].GetArray())
            if (b["buildingnum"].GetInt() == buildingnum)
                return &b;
        return nullptr;
    }
    const rapidjson::Value* building(const std::string& group, int type) const {
        for (const auto& b : doc["buildings"].GetArray())
            if (group == b["group"].GetString() && b["type"].GetInt() == type)
                return &b;
        return nullptr;
    }
};

// Tile (col, row)'s middle on the starting screen, window points from the top left.
std::string tileTap(int col, int row) {
    return std::to_string(64 * (col - row) + 632) + " " + std::to_string(1136 - 32 * (col + row));
}

class BuildingMenusSceneTest : public scripted::GameFolderTest {
protected:
    BuildingMenusSceneTest() : GameFolderTest("orvalis-menus-") {}

    // Plays the script and returns its exit code; the output goes to `output`.
    int play(const std::string& lines, const std::string& start = "new",
             const std::string& window = "1136x640") {
        const scripted::Player player{dir / "data", dir, "", "--start " + start, window};
        return scripted::play(player, lines + "quit\n", output);
    }
    // Plays the script, then its dump.
    Dump playAndDump(const std::string& lines, const std::string& file,
                     const std::string& start = "new", const std::string& window = "1136x640") {
        EXPECT_EQ(play(lines + "dump " + at(file) + "\n", start, window), 0) << output;
        return Dump(at(file));
    }
    // The tap on a button of the last dump.
    static std::string tapOn(const Dump& d, const std::string& name, const std::string& within) {
        const rapidjson::Value* n = d.node(name, within);
        EXPECT_NE(n, nullptr) << name << " in " << within;
        return n != nullptr ? "tap " + boxOf((*n)["rect"]).tap() + "\nwait 6\n" : "";
    }

    std::string output;
};

// The hangar (buildingnum 4, at column 11, row 11) is tapped near its middle.
const std::string TAP_HANGAR = "wait 3\ntap 632 330\nwait 6\n";

TEST_F(BuildingMenusSceneTest, ThePopUpStandsBesideTheBuildingAndShowsItsInformation) {
    for (const std::string window : {"1136x640", "1280x640"}) {
        SCOPED_TRACE(window);
        const int width = window == "1136x640" ? 1136 : 1280;
        Dump popup = playAndDump(TAP_HANGAR + "shot " + shot("popup-" + window + ".png") + "\n",
                                 "popup.json", "new", window);
        ASSERT_TRUE(popup.ok());
        const rapidjson::Value* card = popup.node("buildingPopup");
        ASSERT_NE(card, nullptr);
        const Box box = boxOf((*card)["rect"]);
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.x + box.w, width);
        EXPECT_LE(box.y + box.h, 640);
        // Beside the hangar, not over its middle.
        const Box hangar = boxOf((*popup.building(4))["rect"]);
        EXPECT_TRUE(box.x + box.w <= hangar.x + hangar.w / 2 || box.x >= hangar.x + hangar.w / 2);
        EXPECT_EQ(popup.text("nameText", "BuildingOptionsView"), "Hangar shed");
        for (const char* button :
             {"infoButton", "repairButton", "upgradeButton", "moveButton", "removeButton"})
            EXPECT_NE(popup.node(button, "BuildingOptionsView"), nullptr) << button;

        Dump info = playAndDump(TAP_HANGAR + tapOn(popup, "infoButton", "BuildingOptionsView") +
                                    "shot " + shot("info-" + window + ".png") + "\n",
                                "info.json", "new", window);
        ASSERT_TRUE(info.ok());
        EXPECT_EQ(info.node("buildingPopup"), nullptr);
        EXPECT_EQ(info.text("name", "BuildingInfoMenuView"), "Hangar shed");
        for (const char* row : {"powerLabel", "power", "damage", "repair", "health", "custom"})
            EXPECT_FALSE(info.text(row, "BuildingInfoMenuView").empty()) << row;
        EXPECT_EQ(info.node("upgradeButton", "BuildingInfoMenuView"), nullptr);
    }
}

TEST_F(BuildingMenusSceneTest, AnUpgradeChargesThePriceDifferenceAndARepairItsCost) {
    Dump popup = playAndDump(TAP_HANGAR, "popup.json");
    ASSERT_TRUE(popup.ok());
    const std::string upgradeMenu =
        TAP_HANGAR + tapOn(popup, "upgradeButton", "BuildingOptionsView");
    Dump offer = playAndDump(upgradeMenu + "shot " + shot("upgrade.png") + "\n", "offer.json");
    ASSERT_TRUE(offer.ok());
    const std::string cost = offer.text("cost", "BuildingInfoMenuView");
    ASSERT_FALSE(cost.empty());
    EXPECT_NE(offer.text("power", "BuildingInfoMenuView").find(" -> "), std::string::npos);
    EXPECT_FALSE(offer.text("timeToUpgrade", "BuildingInfoMenuView").empty());
    const double money = offer.number("money");

    Dump upgraded = playAndDump(upgradeMenu + tapOn(offer, "upgradeButton", "BuildingInfoMenuView"),
                                "upgraded.json");
    ASSERT_TRUE(upgraded.ok());
    EXPECT_DOUBLE_EQ(upgraded.number("money"), money - std::stod(cost));
    EXPECT_EQ((*upgraded.building(4))["type"].GetInt(), 2);
    EXPECT_EQ(upgraded.node("BuildingInfoMenuView"), nullptr);

    // The repair (the hangar starts at 99 %): its money price, once.
    const std::string repairMenu = TAP_HANGAR + tapOn(popup, "repairButton", "BuildingOptionsView");
    Dump repair = playAndDump(repairMenu + "shot " + shot("repair.png") + "\n", "repair.json");
    ASSERT_TRUE(repair.ok());
    const std::string price = repair.text("cost", "BuildingRepairMenuView");
    ASSERT_FALSE(price.empty());
    EXPECT_EQ(repair.text("costInstant", "BuildingRepairMenuView"), "1");
    Dump repaired = playAndDump(
        repairMenu + tapOn(repair, "repairButton", "BuildingRepairMenuView"), "repaired.json");
    ASSERT_TRUE(repaired.ok());
    EXPECT_DOUBLE_EQ(repaired.number("money"), repair.number("money") - std::stod(price));
    EXPECT_EQ(repaired.node("BuildingRepairMenuView"), nullptr);

    // While it upgrades, the instant button stands in the upgrade button's place. Finishing at
    // once costs more gold than a new game has: the banner names the price, nothing is asked
    // and nothing is charged.
    const std::string upgrading =
        upgradeMenu + tapOn(offer, "upgradeButton", "BuildingInfoMenuView") + TAP_HANGAR;
    Dump working = playAndDump(upgrading, "working.json");
    ASSERT_TRUE(working.ok());
    EXPECT_EQ(working.node("upgradeButton", "BuildingOptionsView"), nullptr);
    Dump refused = playAndDump(upgrading + tapOn(working, "instantButton", "BuildingOptionsView") +
                                   "shot " + shot("instant-refused.png") + "\n",
                               "refused.json");
    ASSERT_TRUE(refused.ok());
    EXPECT_EQ(refused.node("okButton"), nullptr);
    EXPECT_DOUBLE_EQ(refused.number("gold"), working.number("gold"));
    bool named = false;
    for (const auto& n : refused.doc["nodes"].GetArray())
        named |=
            n.HasMember("text") &&
            std::string(n["text"].GetString()).find(offer.text("gold", "BuildingInfoMenuView")) !=
                std::string::npos &&
            std::string(n["path"].GetString()).find("BuildingInfoMenuView") == std::string::npos;
    EXPECT_TRUE(named);
}

// The bench (decoration type 2, 1 x 1 at column 9, row 16) moves to the bare tile (12, 18).
TEST_F(BuildingMenusSceneTest, AMoveBackedOutCostsNothingAndACommittedOneItsGoldOnce) {
    const std::string tapBench = "wait 3\ntap 184 330\nwait 6\n";
    Dump popup = playAndDump(tapBench, "popup.json");
    ASSERT_TRUE(popup.ok());
    const rapidjson::Value* bench = popup.building("decorations", 2);
    ASSERT_NE(bench, nullptr);
    const int number = (*bench)["buildingnum"].GetInt();
    const double gold = popup.number("gold");
    const std::string moving = tapBench + tapOn(popup, "moveButton", "BuildingOptionsView") +
                               "tap " + tileTap(12, 18) + "\nwait 6\n";
    Dump moved = playAndDump(moving + "shot " + shot("moving.png") + "\n", "moving.json");
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved.session()["state"].GetInt(), 4);
    EXPECT_EQ((*moved.building(number))["col"].GetInt(), 12);

    Dump back = playAndDump(moving + tapOn(moved, "backButton", "moveBar"), "back.json");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.session()["state"].GetInt(), 1);
    EXPECT_EQ((*back.building(number))["col"].GetInt(), 9);
    EXPECT_EQ((*back.building(number))["row"].GetInt(), 16);
    EXPECT_DOUBLE_EQ(back.number("gold"), gold);
    EXPECT_EQ(back.node("moveBar"), nullptr);

    const std::string asked = moving + tapOn(moved, "buildButton", "moveBar");
    Dump question = playAndDump(asked + "shot " + shot("movecost.png") + "\n", "question.json");
    ASSERT_TRUE(question.ok());
    ASSERT_NE(question.node("okButton"), nullptr);
    Dump committed =
        playAndDump(asked + tapOn(question, "okButton", "") + "shot " + shot("moved.png") + "\n",
                    "committed.json");
    ASSERT_TRUE(committed.ok());
    EXPECT_EQ(committed.session()["state"].GetInt(), 1);
    EXPECT_EQ((*committed.building(number))["col"].GetInt(), 12);
    EXPECT_EQ((*committed.building(number))["row"].GetInt(), 18);
    const double charged = gold - committed.number("gold");
    EXPECT_GT(charged, 0);
    // The charge matches the price the question named, once.
    EXPECT_NE(question.text("descriptText").find(std::to_string(static_cast<int>(charged))),
              std::string::npos);
}

TEST_F(BuildingMenusSceneTest, ARoadTileIsRemovedFromTheTilePopUp) {
    // The road between the terminal and the hangar (column 10, row 15 is road).
    const std::string tapRoad = "wait 3\ntap " + tileTap(10, 15) + "\nwait 6\n";
    Dump popup = playAndDump(tapRoad + "shot " + shot("tile.png") + "\n", "tile.json");
    ASSERT_TRUE(popup.ok());
    EXPECT_EQ(popup.text("nameText", "TileInfoMenuView"), "Road");
    EXPECT_EQ(popup.node("infoButton", "TileInfoMenuView"), nullptr);
    const std::string asked = tapRoad + tapOn(popup, "removeButton", "TileInfoMenuView");
    Dump question = playAndDump(asked, "question.json");
    ASSERT_TRUE(question.ok());
    Dump removed =
        playAndDump(asked + tapOn(question, "okButton", "") + "shot " + shot("removed.png") + "\n",
                    "removed.json");
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.events("56"), popup.events("56") + 1);
    EXPECT_EQ(removed.node("tilePopup"), nullptr);
    EXPECT_DOUBLE_EQ(removed.number("money"), popup.number("money"));
}

TEST_F(BuildingMenusSceneTest, AMoveCutOffByTheBackKeysExitReopensWithTheBuildingAtItsOldTile) {
    Dump popup = playAndDump(TAP_HANGAR, "popup.json");
    ASSERT_TRUE(popup.ok());
    const std::string moving = TAP_HANGAR + tapOn(popup, "moveButton", "BuildingOptionsView") +
                               "tap 760 420\nwait 6\nkey back\nwait 6\n";
    Dump exit = playAndDump(moving, "exit.json");
    ASSERT_TRUE(exit.ok());
    EXPECT_EQ(exit.session()["state"].GetInt(), 4);
    ASSERT_NE(exit.node("okButton", "exitDialog"), nullptr);
    EXPECT_EQ(play(moving + tapOn(exit, "okButton", "exitDialog")), 0) << output;
    ASSERT_TRUE(fs::exists(dir / "data" / "game.data"));

    Dump reopened = playAndDump("wait 3\n", "reopened.json", "continue");
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.session()["state"].GetInt(), 1);
    EXPECT_EQ(reopened.session()["buildings"].GetInt(), popup.session()["buildings"].GetInt());
    const rapidjson::Value* hangar = reopened.building("hangars", 1);
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ((*hangar)["col"].GetInt(), 11);
    EXPECT_EQ((*hangar)["row"].GetInt(), 11);
}

} // namespace
