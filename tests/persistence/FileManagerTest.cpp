// The save document: the starting level loads into the airport it describes, the document's
// members and keys, and a save read back and saved again is the same document.
#include "model/Airline.h"
#include "model/Building.h"
#include "model/Engineer.h"
#include "persistence/FileManagerFixture.h"
#include "sim/ATController.h"
#include "sim/Airport.h"

namespace {

using FileManagerTest = SaveTest;

TEST_F(FileManagerTest, TheStartingLevelLoadsIntoTheAirportItDescribes) {
    GameSession& game = start(START_NEW_GAME);
    Airport& airport = game.getAirport();
    EXPECT_EQ(report.origin, GameOrigin::NEW_GAME);
    EXPECT_TRUE(report.load.readable);
    EXPECT_EQ(report.load.skipped, 0);
    const Json level(
        readWholeFile(std::string(ORVALIS_SOURCE_DIR) + "/assets/res_core/gamedata.json"));
    int buildings = 0;
    for (GameObject* object : airport.objects) {
        buildings += dynamic_cast<Building*>(object) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(buildings, level.getCount("buildings"));
    EXPECT_EQ(airport.airlines.size(), 9u);
    EXPECT_EQ(airport.engineers.size(), 1u);
    EXPECT_EQ(airport.name, "Orvalis Field");
    EXPECT_EQ(airport.getMoney(), 3000);
    EXPECT_EQ(game.getAirTraffic().waveDelay, 90);
    EXPECT_TRUE(exists(FileManager::LEVEL_FILE));
    EXPECT_FALSE(exists(FileManager::GAME_FILE));
}

TEST_F(FileManagerTest, TheStartingLevelSavedReadAndSavedAgainIsTheSameDocument) {
    const std::string first = start(START_NEW_GAME).saveDocument();
    const std::string second = start(START_VIEW_AIRPORT, first).saveDocument();
    EXPECT_EQ(withoutIdsAndTimes(second), withoutIdsAndTimes(first));
}

} // namespace
