// The building menus' orders: upgrades with money, gold or at once, repairs, finishing running
// work, moving with its price and its way back, removing buildings and road tiles, and the
// refusals of each.
#include "sim/BuildingCommands.h"

#include "CommandFixture.h"
#include "map/CTile.h"
#include "model/EmergencyBuilding.h"
#include "model/PlaneBuilding.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The tests count from the balances they start with, 5000 money and 50 gold, and from a single
// engineer who is free.
class BuildingCommandsTest : public CommandTest {
protected:
    BuildingCommandsTest() { terminal = place(29, 2, 4, 4); }

    int tileType(int col, int row) { return airport.map.getTile(col, row)->getTileType(); }
    // Compares addresses and does not look into the building, so it can be asked about one that
    // has left the airport.
    bool listed(const Building* building) {
        for (const GameObject* object : airport.objects) {
            if (object == building) {
                return true;
            }
        }
        return false;
    }

    BuildingCommands commands{airport, commandCatalogue()};
    Building* terminal = nullptr; // type 2 at (4, 4), 2 x 2, next level 3
};

TEST_F(BuildingCommandsTest, UpgradingATerminalChargesTheDifferenceOfTheLevels) {
    // The quote has to be read before the upgrade, which replaces the terminal's type and with it
    // the next level that the quote describes.
    const std::optional<UpgradeQuote> quote = commands.getUpgradeQuote(*terminal);
    ASSERT_TRUE(quote.has_value());
    EXPECT_EQ(quote->money, 1500);
    EXPECT_EQ(quote->gold, 50); // 2 x (2 500 / 100)
    EXPECT_FLOAT_EQ(quote->buildTime, 90);

    EXPECT_TRUE(commands.upgradeBuilding(*terminal).isDone());
    EXPECT_FLOAT_EQ(airport.getMoney(), 3500);
    EXPECT_EQ(terminal->type, 3);
    // 0 stands for no further level, which is why the quote at the end of this test is empty.
    EXPECT_EQ(terminal->upgradable, 0);
    EXPECT_TRUE(terminal->upgrading);
    EXPECT_FLOAT_EQ(terminal->upgradeTime, 90);
    EXPECT_FLOAT_EQ(terminal->buildTime, 90);
    EXPECT_EQ(engineer->building, terminal);
    // The gates are made anew for the new level. This is the reason an upgrade is refused while an
    // airplane stands at one of them.
    EXPECT_EQ(static_cast<PlaneBuilding*>(terminal)->gates.size(), 2u);
    EXPECT_TRUE(delivers(EVENT_BUILDING_RECONFIGURED));
    // A building at its last level has nothing to upgrade to.
    EXPECT_FALSE(commands.getUpgradeQuote(*terminal).has_value());
}

TEST_F(BuildingCommandsTest, AnUpgradeShortOfMoneyIsOfferedForGold) {
    // One short of the price of 1500. The offer is for the whole price, 1500 / 100 = 15 gold, and
    // not for the missing part.
    airport.setMoney(1499);
    const CommandResult offer = commands.upgradeBuilding(*terminal);
    EXPECT_EQ(offer.outcome, CommandResult::OFFER_GOLD);
    EXPECT_EQ(offer.gold, 15);
    // An offer changes nothing yet; the upgrade starts with the separate call that accepts the
    // gold price.
    EXPECT_EQ(terminal->type, 2);
    EXPECT_TRUE(commands.upgradeBuildingWithGold(*terminal).isDone());
    EXPECT_EQ(airport.getGold(), 35);
    EXPECT_FLOAT_EQ(airport.getMoney(), 1499);
    EXPECT_EQ(terminal->type, 3);
    EXPECT_EQ(engineer->building, terminal);
}

TEST_F(BuildingCommandsTest, UpgradeRefusals) {
    Building* other = place(34, 0, 10, 10);
    Airplane* plane = airplane(3);
    // Each case spoils one condition of an upgrade that would otherwise succeed. An empty key
    // means that the refusal comes without a message.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* key;
    };
    // In the case without either currency, 15 gold is worth 15 x 100 = 1500, which is not more
    // than the price, so not even the offer is made. The instant upgrade would need 50.
    const Case cases[] = {
        {"no free engineer", [&] { engineer->building = other; }, "getmoreEngineer"},
        {"neither currency", [&] { airport.setMoney(1000), airport.setGold(15); }, "getgold"},
        {"plane at a gate", [&] { static_cast<PlaneBuilding*>(terminal)->addPlane(plane); }, ""},
        {"repairing", [&] { terminal->setRepair(true); }, ""},
        {"upgrading", [&] { terminal->upgrading = true; }, ""},
        {"tutorial", [&] { airport.tutorialOn = true; }, ""},
        {"editing the map", [&] { airport.setState(AIRPORT_STATE_ROAD); }, ""},
        {"last level", [&] { terminal->upgradable = 0; }, ""},
        {"unknown level", [&] { terminal->upgradable = 9; }, ""},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Arranging a case can post events itself, such as a changed balance or state, so they are
        // dropped before the commands run.
        events.drain();
        const float money = airport.getMoney();
        const int gold = airport.getGold();
        // Both commands run on the same arrangement, which works because a refusal leaves
        // everything as it was.
        for (const CommandResult& result :
             {commands.upgradeBuilding(*terminal), commands.instantUpgrade(*terminal)}) {
            EXPECT_EQ(result.outcome, CommandResult::REFUSED) << c.what;
            EXPECT_EQ(result.messageKey, c.key) << c.what;
        }
        // Two refused commands give two messages, or none when the key is empty.
        EXPECT_EQ(messages().size(), *c.key ? 2u : 0u) << c.what;
        EXPECT_EQ(terminal->type, 2) << c.what;
        EXPECT_FLOAT_EQ(airport.getMoney(), money) << c.what;
        EXPECT_EQ(airport.getGold(), gold) << c.what;

        // Back to a terminal the upgrade would accept.
        engineer->building = nullptr;
        static_cast<PlaneBuilding*>(terminal)->removePlane(plane);
        terminal->setRepair(false);
        terminal->upgrading = false;
        terminal->upgradable = 3;
        airport.tutorialOn = false;
        airport.setState(AIRPORT_STATE_PLAY);
        airport.setMoney(5000);
        airport.setGold(50);
    }
}

TEST_F(BuildingCommandsTest, AnInstantUpgradeIsPaidInGoldAndDoneAtOnce) {
    EXPECT_TRUE(commands.instantUpgrade(*terminal).isDone());
    EXPECT_EQ(airport.getGold(), 0);
    EXPECT_FLOAT_EQ(airport.getMoney(), 5000);
    EXPECT_EQ(terminal->type, 3);
    EXPECT_FLOAT_EQ(terminal->upgradeTime, 0);
    // The instant upgrade leaves no time to wait but the building is still marked as upgrading.
    // The engineer's next step, however short, ends the work and posts the event.
    engineer->update(0.1f);
    EXPECT_FALSE(terminal->upgrading);
    EXPECT_TRUE(delivers(EVENT_UPGRADE_FINISHED));
}

TEST_F(BuildingCommandsTest, RepairPricesAndCurrencies) {
    struct Case {
        float health;
        bool instant;
        float money;
        int gold;
        CommandResult::Outcome outcome;
        float moneyAfter;
        int goldAfter;
    };
    // An ordinary repair costs money and falls back to a gold offer; an instant one is paid in
    // gold alone, so plenty of money does not help when the gold is short. Health 50 is still in
    // the cheaper range.
    const Case cases[] = {
        {40, false, 5000, 50, CommandResult::DONE, 4970, 50},   // "repaircost" 30
        {50, true, 5000, 50, CommandResult::DONE, 5000, 49},    // 1 gold at 50
        {49, true, 5000, 50, CommandResult::DONE, 5000, 48},    // 2 gold below 50
        {99.5f, true, 5000, 50, CommandResult::DONE, 5000, 49}, // below 100 it can be repaired
        {40, false, 29, 1, CommandResult::OFFER_GOLD, 29, 1},   // 1 x 100 > 30
        {40, false, 29, 0, CommandResult::REFUSED, 29, 0},
        {49, true, 5000, 1, CommandResult::REFUSED, 5000, 1},
        {100, false, 5000, 50, CommandResult::REFUSED, 5000, 50}, // nothing to repair
    };
    for (const Case& c : cases) {
        // The terminal, engineer and balances are set anew for each case, since an accepted repair
        // leaves the building under repair and the engineer occupied.
        terminal->setHealth(c.health);
        terminal->setRepair(false);
        engineer->building = nullptr;
        airport.setMoney(c.money);
        airport.setGold(c.gold);
        const CommandResult result = commands.repairBuilding(*terminal, c.instant);
        EXPECT_EQ(result.outcome, c.outcome) << c.health << (c.instant ? " instant" : "");
        EXPECT_FLOAT_EQ(airport.getMoney(), c.moneyAfter) << c.health;
        EXPECT_EQ(airport.getGold(), c.goldAfter) << c.health;
        if (c.outcome == CommandResult::DONE) {
            EXPECT_TRUE(terminal->repairing);
            EXPECT_EQ(engineer->building, terminal);
            // An instant repair restores the health within the command, yet the building stays
            // marked as under repair with the engineer assigned. An ordinary one leaves the health
            // for the engineer to raise over time.
            EXPECT_FLOAT_EQ(terminal->health, c.instant ? 100 : c.health);
        } else {
            EXPECT_FALSE(terminal->repairing);
            EXPECT_EQ(engineer->building, nullptr);
        }
        // The undamaged building is refused as well, but not for want of gold, so the key is not
        // expected there.
        if (c.outcome == CommandResult::REFUSED && c.health < 100) {
            EXPECT_EQ(result.messageKey, "getgold");
        }
    }
    terminal->setHealth(40);
    terminal->setRepair(false);
    airport.setMoney(0);
    airport.setGold(1);
    EXPECT_EQ(commands.repairBuilding(*terminal, false).outcome, CommandResult::OFFER_GOLD);
    // The gold price of an ordinary repair is at least 1: 30 / 100 is below one, so the single
    // gold piece is taken.
    EXPECT_TRUE(commands.repairBuildingWithGold(*terminal).isDone());
    EXPECT_EQ(airport.getGold(), 0);
    EXPECT_TRUE(terminal->repairing);
}

TEST_F(BuildingCommandsTest, RunningWorkIsFinishedForItsInstantPrice) {
    terminal->setHealth(30);
    ASSERT_TRUE(commands.repairBuilding(*terminal, false).isDone());
    EXPECT_EQ(commands.getFinishNowPrice(*terminal), 2); // 30 / 100 below one: 2 x 1
    airport.setGold(1);
    // Finishing needs 2 gold and there is 1. The refusal shows its message and leaves the health
    // and the running repair alone.
    EXPECT_EQ(commands.finishNow(*terminal).messageKey, "ntenufgold");
    EXPECT_FLOAT_EQ(terminal->health, 30);
    EXPECT_EQ(messages(), std::vector<std::string>{"ntenufgold"});
    airport.setGold(3);
    EXPECT_TRUE(commands.finishNow(*terminal).isDone());
    EXPECT_EQ(airport.getGold(), 1);
    EXPECT_FLOAT_EQ(terminal->health, 100);

    // Without the engineer nothing happens and nothing is charged.
    Building* hangar = place(30, 1, 10, 4);
    // The hangar is marked as upgrading by hand while the engineer is still at the terminal, so
    // there is work to finish but nobody doing it.
    hangar->upgrading = true;
    hangar->upgradeTime = 50;
    EXPECT_EQ(commands.finishNow(*hangar).outcome, CommandResult::REFUSED);
    EXPECT_FLOAT_EQ(hangar->upgradeTime, 50);
    EXPECT_EQ(airport.getGold(), 1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(BuildingCommandsTest, MovingAndBackingOutCostsNothing) {
    // Starting a move takes the building off the map and out of the object list; until the move
    // ends it is held as the pending building.
    ASSERT_TRUE(commands.startMove(*terminal).isDone());
    EXPECT_EQ(airport.state, AIRPORT_STATE_PLACING);
    EXPECT_EQ(airport.pendingBuilding, terminal);
    EXPECT_FALSE(listed(terminal));
    EXPECT_EQ(tileType(4, 4), TILE_BARE_GROUND);
    // Stands for dragging the building about. Its own position is overwritten, so backing out has
    // to restore the place remembered from the start of the move.
    terminal->setColAndRow(12, 12);

    EXPECT_TRUE(commands.cancelMove());
    EXPECT_EQ(airport.state, AIRPORT_STATE_PLAY);
    EXPECT_EQ(airport.pendingBuilding, nullptr);
    EXPECT_TRUE(listed(terminal));
    EXPECT_EQ(terminal->col, 4);
    EXPECT_EQ(terminal->row, 4);
    // (5, 5) is the far corner of the 2 x 2 footprint, so the whole building is back on the map
    // and not just its first tile.
    EXPECT_EQ(tileType(5, 5), 29);
    EXPECT_EQ(airport.getGold(), 50);
    EXPECT_FLOAT_EQ(airport.getMoney(), 5000);
}

TEST_F(BuildingCommandsTest, AMoveIsChargedItsMovingCostOnce) {
    ASSERT_TRUE(commands.startMove(*terminal).isDone());
    // Column 0 belongs to the map's edge, where no building may touch.
    terminal->setColAndRow(0, 8);
    EXPECT_EQ(commands.commitMove().messageKey, "ntvlidpos");
    terminal->setColAndRow(12, 12);
    // One short of the moving cost of 10.
    airport.setGold(9);
    EXPECT_EQ(commands.commitMove().messageKey, "moveGolderror");
    // A refused commit leaves the move open, so the player can choose another place, find the gold
    // or back out.
    EXPECT_EQ(airport.state, AIRPORT_STATE_PLACING);
    EXPECT_EQ(airport.getGold(), 9);
    EXPECT_EQ(messages(), (std::vector<std::string>{"ntvlidpos", "moveGolderror"}));

    airport.setGold(25);
    EXPECT_TRUE(commands.commitMove().isDone());
    // 25 - 10 = 15: the two refused attempts before were not charged.
    EXPECT_EQ(airport.getGold(), 15);
    EXPECT_EQ(airport.state, AIRPORT_STATE_PLAY);
    EXPECT_EQ(airport.pendingBuilding, nullptr);
    EXPECT_TRUE(listed(terminal));
    EXPECT_EQ(tileType(13, 13), 29);
    EXPECT_EQ(tileType(4, 4), TILE_BARE_GROUND);
    EXPECT_EQ(commands.commitMove().outcome, CommandResult::REFUSED); // no move open
    EXPECT_EQ(airport.getGold(), 15);
}

TEST_F(BuildingCommandsTest, UnmovableAndOccupiedBuildingsStay) {
    Building* statue = place(32, 40, 10, 2);
    Building* station = place(37, 21, 10, 4);
    Building* hangar = place(30, 1, 14, 4);
    auto* fireStation = static_cast<EmergencyBuilding*>(place(34, 41, 18, 4));
    Airplane* plane = airplane(3);
    static_cast<PlaneBuilding*>(hangar)->addPlane(plane);
    Airplane* wreck = airplane(3);
    // The queued wreck blocks removal but not moving, which is why the fire station's row has an
    // empty key for the move.
    fireStation->cleanUpPlane(wreck, 30, 30);
    struct Case {
        Building* building;
        const char* move; // refusal of the move; empty: it may move
        const char* remove;
    };
    const Case cases[] = {
        {statue, "unmoveablebuildin", "unmoveablebuildin"},
        {station, "unmoveablebuildin", "unmoveablebuildin"},
        {hangar, "buidinOccupied", "buidinOccupied"},
        {fireStation, "", "emergRepairin"},
    };
    for (const Case& c : cases) {
        const int col = c.building->col;
        const CommandResult moved = commands.startMove(*c.building);
        EXPECT_EQ(moved.messageKey, c.move) << c.building->typeId;
        // An accepted move leaves the airport in the placing state, so it is cancelled before the
        // removal is tried.
        if (moved.isDone()) {
            EXPECT_TRUE(commands.cancelMove());
        }
        EXPECT_EQ(commands.removeBuilding(*c.building).messageKey, c.remove);
        EXPECT_TRUE(listed(c.building));
        EXPECT_EQ(c.building->col, col);
        EXPECT_EQ(airport.state, AIRPORT_STATE_PLAY);
    }
    static_cast<PlaneBuilding*>(hangar)->removePlane(plane);
    // The queue and the wreck point at each other, so clearing the link by hand takes both ends.
    fireStation->queue.clear();
    wreck->emergencyBuilding = nullptr;
}

TEST_F(BuildingCommandsTest, RemovingReleasesTheEngineerAndRefundsNothing) {
    terminal->setHealth(20);
    ASSERT_TRUE(commands.repairBuilding(*terminal, false).isDone());
    // Read after the repair has been paid, so an unchanged balance shows that its price is not
    // given back.
    const float money = airport.getMoney();
    events.drain();
    EXPECT_TRUE(commands.removeBuilding(*terminal).isDone());
    EXPECT_EQ(engineer->building, nullptr);
    EXPECT_FALSE(listed(terminal));
    EXPECT_EQ(tileType(4, 4), TILE_BARE_GROUND);
    EXPECT_FLOAT_EQ(airport.getMoney(), money);
    events.drain();
    ASSERT_EQ(events.heard.size(), 1u);
    EXPECT_EQ(events.heard[0].type, EVENT_BUILDING_REMOVED);
    // Removal has two stages. The command takes the building off the map and the list and posts it
    // with the event; it still exists here, so that listeners can use the packet.
    EXPECT_EQ(events.heard[0].packet, terminal);
    // The second stage deletes the building. No such listener runs in this test, so the test makes
    // the call itself; the pointer must not be used afterwards.
    airport.removeBuilding(terminal); // what the listener of event 3 does
}

TEST_F(BuildingCommandsTest, OnlyRoadAndTaxiwayTilesOfTheEditableAreaAreRemoved) {
    airport.map.setTileOfColAndRowWitType(2, 2, TILE_ROAD);
    airport.map.setTileOfColAndRowWitType(3, 2, TILE_TAXIWAY);
    airport.map.setTileOfColAndRowWitType(4, 2, 710);
    airport.map.setTileOfColAndRowWitType(2, 28, TILE_ROAD);
    // An expected type of 0 marks a position off the map, where there is no tile to read back.
    struct Case {
        int col, row;
        bool removed;
        int after;
    };
    // The tile at (2, 28) is a road but lies outside the editable area, and (5, 5) is part of the
    // terminal, which cannot be taken apart tile by tile.
    const Case cases[] = {{2, 2, true, TILE_BARE_GROUND},
                          {3, 2, true, TILE_BARE_GROUND},
                          {4, 2, false, 710},
                          {5, 5, false, 29},
                          {2, 28, false, TILE_ROAD},
                          {-1, 2, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(commands.removeTile(c.col, c.row), c.removed) << c.col << "," << c.row;
        if (c.after != 0) {
            EXPECT_EQ(tileType(c.col, c.row), c.after);
        }
        // The map change is announced just when a tile was removed, so a refused attempt causes no
        // update.
        EXPECT_EQ(delivers(EVENT_MAP_CHANGED), c.removed);
    }
    // Removing tiles neither costs nor refunds money.
    EXPECT_FLOAT_EQ(airport.getMoney(), 5000);
}

} // namespace
