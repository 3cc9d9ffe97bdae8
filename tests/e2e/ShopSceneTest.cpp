// Scripted sessions of the real game in the shop, judged by the script's dumps and kept
// screenshots (build/tests/e2e/shots/): the page headers, a page with locked cards, a terminal
// bought into the edit bar and carried over the map (green where it fits, red where it does
// not), built with its engineer at work; the road tool over twelve tiles, its cost confirmed and
// charged. The shop opens from the HUD's shop button.
#include "ScriptedGame.h"
#include "map/MapGeometry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using scripted::Box;
using scripted::readText;

Box boxOf(const rapidjson::Value& rect) {
    return {rect[0].GetFloat(), rect[1].GetFloat(), rect[2].GetFloat(), rect[3].GetFloat()};
}

struct Dump {
    rapidjson::Document doc;

    explicit Dump(const fs::path& file) { doc.Parse(readText(file).c_str()); }
    bool ok() const { return doc.IsObject() && doc.HasMember("nodes"); }
    const rapidjson::Value& session() const { return doc["session"]; }
    int state() const { return session()["state"].GetInt(); }
    double money() const { return session()["money"].GetDouble(); }
    // The visible nodes of that name, in draw order.
    std::vector<const rapidjson::Value*> nodes(const std::string& name) const {
        std::vector<const rapidjson::Value*> found;
        for (const auto& n : doc["nodes"].GetArray())
            if (name == n["name"].GetString() || name == n["kind"].GetString())
                found.push_back(&n);
        return found;
    }
    // The first visible node of that name whose path holds `within`.
    const rapidjson::Value* node(const std::string& name, const std::string& within = "") const {
        for (const rapidjson::Value* n : nodes(name))
            if (std::string((*n)["path"].GetString()).find(within) != std::string::npos)
                return n;
        return nullptr;
    }
    std::string text(const std::string& name, const std::string& within = "") const {
        const rapidjson::Value* n = node(name, within);
        return n != nullptr && n->HasMember("text") ? (*n)["text"].GetString() : "";
    }
    // The building views at that tile.
    const rapidjson::Value* buildingAt(const std::string& group, int col, int row) const {
        for (const auto& b : doc["buildings"].GetArray())
            if (group == b["group"].GetString() && b["col"].GetInt() == col &&
                b["row"].GetInt() == row)
                return &b;
        return nullptr;
    }
    // The item cards from left to right (the chosen one is drawn last).
    std::vector<Box> cards() const {
        std::vector<Box> found;
        for (const rapidjson::Value* n : nodes("shopItem"))
            found.push_back(boxOf((*n)["rect"]));
        std::sort(found.begin(), found.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
        return found;
    }
    int buildings(const std::string& group) const {
        int n = 0;
        for (const auto& b : doc["buildings"].GetArray())
            n += group == b["group"].GetString();
        return n;
    }
    // The window point of a tile's middle, from the pan-and-zoom layer's rectangle (scale 1).
    std::string tile(int col, int row) const {
        const Box layer = boxOf((*node("panZoom"))["rect"]);
        const bb::CPoint2D p = MapGeometry::tileToScreen(col, row);
        return std::to_string(static_cast<int>(layer.x + p.x)) + " " +
               std::to_string(static_cast<int>(layer.y + layer.h - p.y));
    }
};

std::string at(const Box& b) {
    return std::to_string(static_cast<int>(b.cx())) + " " +
           std::to_string(static_cast<int>(b.cy()));
}

class ShopSceneTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        dir =
            fs::temp_directory_path() / ("orvalis-shop-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        shots = fs::path(ORVALIS_BINARY_DIR) / "tests/e2e/shots" / name;
        fs::create_directories(shots);
    }
    void TearDown() override {
        if (!HasFailure())
            fs::remove_all(dir);
    }
    std::string shot(const std::string& file) const { return (shots / file).string(); }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    // Plays the script in a new game of seed 1 at the test's window size; each run starts
    // afresh, so a later run can repeat an earlier one's steps and go further.
    int play(const std::string& lines) {
        fs::remove_all(dir / "data");
        const scripted::Player player{dir / "data", dir, "", "--start new", GetParam()};
        return scripted::play(player, lines);
    }

    // The first airline's offer comes up two seconds into a new game: the script waits for it,
    // closes it and presses the HUD's shop button, both found through a dump.
    std::string openShop() {
        if (!opening.empty())
            return opening;
        const std::string start = "wait 150\n";
        if (play(start + "dump " + file("notice.json") + "\nquit\n") != 0)
            return "";
        Dump notice(file("notice.json"));
        const rapidjson::Value* close =
            notice.ok() ? notice.node("closeButton", "AlertDialog") : nullptr;
        const rapidjson::Value* shopButton = notice.ok() ? notice.node("shopButton") : nullptr;
        if (close == nullptr || shopButton == nullptr)
            return "";
        // The map is pulled down first: the free ground the tests build on comes to the middle.
        opening = start + "tap " + at(boxOf((*close)["rect"])) +
                  "\nwait 3\ndrag 568 150 568 400 20\nwait 3\ntap " +
                  at(boxOf((*shopButton)["rect"])) + "\nwait 3\n";
        return opening;
    }

    std::string name;
    fs::path dir;
    fs::path shots;
    std::string opening; // the script that opens the shop
};

} // namespace

TEST_P(ShopSceneTest, ATerminalBoughtIsCarriedOverTheMapAndBuiltByAnEngineer) {
    ASSERT_NE(openShop(), "");
    ASSERT_EQ(play(openShop() + "shot " + shot("1-headers.png") + "\ndump " + file("headers.json") +
                   "\nquit\n"),
              0);
    Dump headers(file("headers.json"));
    ASSERT_TRUE(headers.ok());
    EXPECT_EQ(headers.text("shopTitleText"), "Shop");
    EXPECT_EQ(headers.text("moneyText"), "3000");
    EXPECT_EQ(headers.text("itemName", "shopHeaderItem"), "Runways");
    EXPECT_EQ(headers.node("buyButton"), nullptr); // hidden until a card is chosen
    EXPECT_EQ(headers.node("backButton", "shop_layout"), nullptr);
    // The second header is the terminals page.
    ASSERT_GE(headers.nodes("shopHeaderItem").size(), 2u);
    const Box terminals = boxOf((*headers.nodes("shopHeaderItem")[1])["rect"]);

    // The terminals page: the first card chosen and enlarged, the larger terminals locked.
    const std::string page = openShop() + "tap " + at(terminals) + "\nwait 70\n";
    ASSERT_EQ(
        play(page + "shot " + shot("2-terminals.png") + "\ndump " + file("page.json") + "\nquit\n"),
        0);
    Dump terminalsPage(file("page.json"));
    ASSERT_TRUE(terminalsPage.ok());
    EXPECT_EQ(terminalsPage.text("itemName", "shopItem"), "Regional terminal");
    EXPECT_EQ(terminalsPage.text("levelText", "shopItem"), "level 3");
    EXPECT_NE(terminalsPage.node("ImageLocked"), nullptr);
    EXPECT_NE(terminalsPage.text("descriptText"), "");
    const rapidjson::Value* buy = terminalsPage.node("buyButton");
    ASSERT_NE(buy, nullptr);
    const std::vector<Box> cards = terminalsPage.cards();
    ASSERT_GE(cards.size(), 2u);
    // The first card, chosen, grew by a fifth and is drawn over the others; the locked second
    // kept its size.
    EXPECT_NEAR(cards[0].w, 1.2f * cards[1].w, 4);
    EXPECT_EQ(std::string((*terminalsPage.nodes("itemName").back())["text"].GetString()),
              "Small terminal");

    // Bought: the edit bar, the terminal waiting at column 16, row 16 (a free spot).
    const std::string bought = page + "tap " + at(boxOf((*buy)["rect"])) + "\nwait 5\n";
    ASSERT_EQ(play(bought + "dump " + file("bar.json") + "\nquit\n"), 0);
    Dump bar(file("bar.json"));
    ASSERT_TRUE(bar.ok());
    EXPECT_EQ(bar.state(), 4);
    EXPECT_EQ(bar.text("buildText"), "Place it on the map, then confirm.");
    EXPECT_EQ(bar.node("shopTitleText"), nullptr); // the shop layout is hidden
    EXPECT_NE(bar.buildingAt("terminals", 16, 16), nullptr);
    const rapidjson::Value* build = bar.node("buildButton");
    ASSERT_NE(build, nullptr);

    // Carried onto free ground it shows green, onto the hangar red.
    const std::string free =
        "press " + bar.tile(16, 17) + "\nmove " + bar.tile(17, 16) + " 20\nwait 3\n";
    const std::string onHangar = "move " + bar.tile(15, 11) + " 20\nwait 3\n";
    ASSERT_EQ(play(bought + free + "shot " + shot("3-fits.png") + "\ndump " + file("fits.json") +
                   "\n" + onHangar + "shot " + shot("4-taken.png") + "\ndump " +
                   file("taken.json") + "\nmove " + bar.tile(17, 16) + " 20\nrelease " +
                   bar.tile(17, 16) + "\nwait 3\ntap " + at(boxOf((*build)["rect"])) +
                   "\nwait 30\nshot " + shot("5-building.png") + "\ndump " + file("built.json") +
                   "\nquit\n"),
              0);
    Dump fits(file("fits.json")), taken(file("taken.json")), built(file("built.json"));
    ASSERT_TRUE(fits.ok() && taken.ok() && built.ok());
    // The tint shows as the colour of the building view's pictures.
    auto tinted = [](const Dump& d, const char* colour) {
        for (const auto& n : d.doc["nodes"].GetArray()) {
            if (!n.HasMember("color") ||
                std::string(n["path"].GetString()).find("/scenary/") == std::string::npos)
                continue;
            const std::string c = std::to_string(n["color"][0].GetInt()) + "," +
                                  std::to_string(n["color"][1].GetInt()) + "," +
                                  std::to_string(n["color"][2].GetInt());
            if (c == colour)
                return true;
        }
        return false;
    };
    EXPECT_NE(fits.buildingAt("terminals", 17, 16), nullptr);
    EXPECT_TRUE(tinted(fits, "200,255,200"));
    EXPECT_FALSE(tinted(fits, "255,200,200"));
    EXPECT_NE(taken.buildingAt("terminals", 15, 11), nullptr);
    EXPECT_TRUE(tinted(taken, "255,200,200"));
    // Built: back in play, 400 charged, the terminal under construction with its meter.
    EXPECT_EQ(built.state(), 1);
    EXPECT_EQ(built.money(), 3000 - 400);
    EXPECT_NE(built.buildingAt("terminals", 17, 16), nullptr);
    EXPECT_EQ(built.node("ShopView"), nullptr);
    EXPECT_EQ(built.node("editBar"), nullptr);
    EXPECT_FALSE(tinted(built, "200,255,200"));
    // The construction's meter shows the time left above the new terminal.
    bool meter = false;
    for (const auto& n : built.doc["nodes"].GetArray())
        meter |=
            std::string(n["name"].GetString()) == "progressBar" &&
            boxOf(n["rect"]).cy() < boxOf((*built.buildingAt("terminals", 17, 16))["rect"]).y +
                                        boxOf((*built.buildingAt("terminals", 17, 16))["rect"]).h;
    EXPECT_TRUE(meter);
}

TEST_P(ShopSceneTest, TwelveRoadTilesAreChargedAfterTheirCostIsConfirmed) {
    ASSERT_NE(openShop(), "");
    ASSERT_EQ(play(openShop() + "dump " + file("headers.json") + "\nquit\n"), 0);
    Dump headers(file("headers.json"));
    ASSERT_TRUE(headers.ok());
    const Box first = boxOf((*headers.nodes("shopHeaderItem")[0])["rect"]);
    // Two far drags across the header row open no page; they bring the last one, the map
    // tools, into view.
    const std::string row = std::to_string(static_cast<int>(first.cy()));
    const std::string scrolled = openShop() + "drag 1000 " + row + " 100 " + row +
                                 " 20\nwait 2\ndrag 1000 " + row + " 100 " + row +
                                 " 20\nwait 2\ndrag 1000 " + row + " 100 " + row + " 20\nwait 2\n";
    ASSERT_EQ(play(scrolled + "dump " + file("scrolled.json") + "\nquit\n"), 0);
    Dump across(file("scrolled.json"));
    ASSERT_TRUE(across.ok());
    EXPECT_EQ(across.node("shopItem"), nullptr);
    const auto pages = across.nodes("shopHeaderItem");
    ASSERT_FALSE(pages.empty());
    const Box tools = boxOf((*pages.back())["rect"]);
    EXPECT_EQ(std::string((*across.nodes("itemName").back())["text"].GetString()), "Map tools");

    // The tools page: grass, taxiway and road; the road is the third card.
    const std::string page = scrolled + "tap " + at(tools) + "\nwait 5\n";
    ASSERT_EQ(play(page + "dump " + file("tools.json") + "\nquit\n"), 0);
    Dump toolsPage(file("tools.json"));
    ASSERT_TRUE(toolsPage.ok());
    const std::vector<Box> cards = toolsPage.cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(toolsPage.node("moreInfoBtn"), nullptr);
    const std::string road = page + "tap " + at(cards[2]) + "\nwait 70\ntap " +
                             at(boxOf((*toolsPage.node("buyButton"))["rect"])) + "\nwait 5\n";
    ASSERT_EQ(play(road + "dump " + file("bar.json") + "\nquit\n"), 0);
    Dump bar(file("bar.json"));
    ASSERT_TRUE(bar.ok());
    EXPECT_EQ(bar.state(), 2);

    // Twelve taps lay twelve road tiles on the free ground of rows 18 and 19; build asks
    // first.
    std::string taps;
    for (int row = 18; row <= 19; ++row)
        for (int col = 11; col <= 16; ++col)
            taps += "tap " + bar.tile(col, row) + "\nwait 2\n";
    const std::string asked =
        road + taps + "tap " + at(boxOf((*bar.node("buildButton"))["rect"])) + "\nwait 5\n";
    ASSERT_EQ(
        play(asked + "shot " + shot("road-cost.png") + "\ndump " + file("asked.json") + "\nquit\n"),
        0);
    Dump cost(file("asked.json"));
    ASSERT_TRUE(cost.ok());
    EXPECT_EQ(cost.text("descriptText", "shopDialog"), "Cost: 10x12=120");
    EXPECT_EQ(cost.money(), 3000);                // nothing charged yet
    EXPECT_EQ(cost.node("buildButton"), nullptr); // the bar's buttons wait for the answer
    const rapidjson::Value* ok = cost.node("okButton", "shopDialog");
    ASSERT_NE(ok, nullptr);

    ASSERT_EQ(play(asked + "tap " + at(boxOf((*ok)["rect"])) + "\nwait 5\nshot " +
                   shot("road-built.png") + "\ndump " + file("paid.json") + "\nquit\n"),
              0);
    Dump paid(file("paid.json"));
    ASSERT_TRUE(paid.ok());
    EXPECT_EQ(paid.state(), 1);
    EXPECT_EQ(paid.money(), 3000 - 12 * 10);
    EXPECT_EQ(paid.node("ShopView"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopSceneTest, ::testing::Values("1136x640", "1280x640"));
