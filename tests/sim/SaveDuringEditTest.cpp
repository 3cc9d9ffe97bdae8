// Saving while the map is edited: the document holds the airport as it was before the edit
// (a moved building at its old tile, a bought one left out, the tools' tiles with their earlier
// types), and the edit itself goes on untouched.
#include "CommandFixture.h"
#include "map/CTile.h"
#include "sim/ATController.h"
#include "sim/BuildingCommands.h"
#include "sim/FileManager.h"
#include "sim/ShopCommands.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace {

ShopItem item(int group, int type, float price) {
    ShopItem made;
    made.groupId = group;
    made.typeId = type;
    made.price = price;
    return made;
}

// What a reloaded airport holds: every tile's type, every building, the purse, the engineers.
struct Loaded {
    std::vector<int> tiles;
    std::vector<std::tuple<int, int, int, int>> buildings; // group, type, col, row
    float money = 0;
    int gold = 0;
    std::vector<int> engineerBuildings; // the type of the building each engineer works on, or 0

    bool operator==(const Loaded& o) const {
        return tiles == o.tiles && buildings == o.buildings && money == o.money && gold == o.gold &&
               engineerBuildings == o.engineerBuildings;
    }
};

class SaveDuringEditTest : public CommandTest {
protected:
    SaveDuringEditTest() {
        terminal = place(29, 2, 4, 4);
        for (int col = 10; col < 14; ++col) {
            airport.map.setTileOfColAndRowWitType(col, 10, 700); // grass
        }
    }

    Loaded saveAndLoad() {
        ATController controller(&airport, commandCatalogue());
        const std::string text = FileManager::saveToString(airport, nullptr, controller, nullptr);
        Airport copy;
        ATController copyController(&copy, commandCatalogue());
        Json document(text);
        FileManager::loadGame(document, copy, nullptr, copyController, nullptr, commandCatalogue());
        Loaded loaded;
        for (int row = 0; row < copy.map.getRows(); ++row) {
            for (int col = 0; col < copy.map.getCols(); ++col) {
                loaded.tiles.push_back(copy.map.getTile(col, row)->getTileType());
            }
        }
        for (GameObject* object : copy.objects) {
            if (auto* building = objectCast<Building>(object)) {
                loaded.buildings.emplace_back(building->typeId, building->type, building->col,
                                              building->row);
            }
        }
        loaded.money = copy.getMoney();
        loaded.gold = copy.getGold();
        for (Engineer* e : copy.engineers) {
            loaded.engineerBuildings.push_back(e->building != nullptr ? e->building->type : 0);
        }
        return loaded;
    }

    // A tool's touch as the controller makes it: the earlier type recorded, the new one laid.
    void lay(int col, int row, int type) {
        airport.addEditableTile(col, row, airport.map.getTile(col, row)->getTileType());
        airport.map.setTileOfColAndRowWitType(col, row, type);
    }
    int tileType(int col, int row) { return airport.map.getTile(col, row)->getTileType(); }

    Shop shop{&airport};
    ShopCommands shopCommands{airport, shop, commandCatalogue()};
    BuildingCommands buildingCommands{airport, commandCatalogue()};
    Building* terminal = nullptr; // type 2 at (4, 4), 2 x 2
};

TEST_F(SaveDuringEditTest, EachEditSavesTheAirportAsItWasBefore) {
    // The terminal is under repair, so its engineer's reference must survive a move too.
    terminal->health = 40;
    ASSERT_TRUE(buildingCommands.repairBuilding(*terminal, false).isDone());
    const Loaded before = saveAndLoad();
    ASSERT_EQ(before.engineerBuildings, std::vector<int>{2});

    struct Case {
        const char* what;
        std::function<void()> edit;  // starts the edit and changes the map
        std::function<void()> check; // the live edit after the save, unchanged
        std::function<void()> end;   // leaves the edit
    };
    const Case cases[] = {
        {"road tool",
         [&] {
             ASSERT_TRUE(shopCommands.startEditing(item(36, ShopCommands::ROADS, 5)).isDone());
             lay(20, 20, 400);
             lay(21, 20, 400);
         },
         [&] {
             EXPECT_EQ(airport.state, AIRPORT_STATE_ROAD);
             EXPECT_EQ(tileType(21, 20), 400);
             EXPECT_EQ(shopCommands.countChangedTiles(), 2);
         },
         [&] { EXPECT_TRUE(shopCommands.backOutOfEditing()); }},
        {"taxiway tool",
         [&] {
             ASSERT_TRUE(shopCommands.startEditing(item(36, ShopCommands::TAXIWAYS, 5)).isDone());
             lay(20, 22, 500);
         },
         [&] {
             EXPECT_EQ(airport.state, AIRPORT_STATE_TAXIWAY);
             EXPECT_EQ(tileType(20, 22), 500);
         },
         [&] { EXPECT_TRUE(shopCommands.backOutOfEditing()); }},
        {"grass tool",
         [&] {
             ASSERT_TRUE(
                 shopCommands.startEditing(item(36, ShopCommands::CLEAR_GRASS, 5)).isDone());
             lay(10, 10, 345);
             lay(11, 10, 345);
         },
         [&] {
             EXPECT_EQ(airport.state, AIRPORT_STATE_GRASS);
             EXPECT_EQ(tileType(10, 10), 345);
         },
         [&] { EXPECT_TRUE(shopCommands.backOutOfEditing()); }},
        {"placing a bought building",
         [&] {
             ASSERT_TRUE(shopCommands.startEditing(item(32, 1, 20)).isDone());
             airport.pendingBuilding->setColAndRow(8, 8);
         },
         [&] {
             EXPECT_EQ(airport.state, AIRPORT_STATE_PLACING);
             ASSERT_NE(airport.pendingBuilding, nullptr);
             EXPECT_EQ(airport.pendingBuilding->col, 8);
         },
         [&] {
             Building* bought = airport.pendingBuilding;
             EXPECT_TRUE(shopCommands.backOutOfEditing());
             airport.removeBuilding(bought); // as the session's listener of event 3 does
         }},
        {"moving a building",
         [&] {
             ASSERT_TRUE(buildingCommands.startMove(*terminal).isDone());
             terminal->setColAndRow(15, 15);
         },
         [&] {
             EXPECT_EQ(airport.state, AIRPORT_STATE_PLACING);
             EXPECT_EQ(airport.pendingBuilding, terminal);
             EXPECT_EQ(terminal->col, 15);
             EXPECT_EQ(tileType(4, 4), 345); // still off the map
             EXPECT_EQ(engineer->building, terminal);
         },
         [&] {
             EXPECT_TRUE(buildingCommands.cancelMove());
             EXPECT_EQ(terminal->col, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        EXPECT_TRUE(saveAndLoad() == before);
        c.check();
        c.end();
        EXPECT_EQ(airport.state, AIRPORT_STATE_PLAY);
        EXPECT_TRUE(saveAndLoad() == before);
    }
}

TEST_F(SaveDuringEditTest, ACommittedMoveSavesTheNewTile) {
    ASSERT_TRUE(buildingCommands.startMove(*terminal).isDone());
    terminal->setColAndRow(15, 15);
    ASSERT_TRUE(buildingCommands.commitMove().isDone());
    const Loaded after = saveAndLoad();
    ASSERT_EQ(after.buildings.size(), 1u);
    EXPECT_EQ(after.buildings[0], std::make_tuple(29, 2, 15, 15));
    EXPECT_EQ(after.gold, 40); // "movingCost" 10, once
}

} // namespace
