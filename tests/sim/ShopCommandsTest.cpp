// The shop's orders: buying resources and engineers, the map tools' edits with their count,
// charge and undo, and placing a bought building, each with its refusals.
#include "sim/ShopCommands.h"

#include "CommandFixture.h"
#include "map/CTile.h"

#include <gtest/gtest.h>

namespace {

// Runs the shop's orders against a fixture airport and checks each result together with the money,
// gold, tiles, play state and events it leaves behind. Map edits and placements take several
// calls: startEditing opens one and changes the airport's state, the test lays tiles or moves the
// pending building, and a build or back call closes it. Shop, commands and test body share one
// airport, so balances carry over from order to order within a test. Events wait in a queue, so a
// test drains it before reading them, and drains it beforehand to drop earlier ones.
ShopItem item(int group, int type, float price, bool inGold = false, int level = 0) {
    ShopItem made;
    made.groupId = group;
    made.typeId = type;
    made.price = price;
    made.inGold = inGold;
    made.level = level;
    return made;
}

class ShopCommandsTest : public CommandTest {
protected:
    // What a tool's touch does to a tile: the new type, and the earlier one recorded.
    void lay(int col, int row, int type) {
        // The old type has to be read before the next line overwrites it; afterwards backing out
        // would have nothing to restore and the changed tiles could not be told from the untouched
        // ones.
        airport.addEditableTile(col, row, airport.map.getTile(col, row)->getTileType());
        airport.map.setTileOfColAndRowWitType(col, row, type);
    }
    int tileType(int col, int row) { return airport.map.getTile(col, row)->getTileType(); }

    // Declared before commands because members are initialised in this order and commands is built
    // from shop.
    Shop shop{&airport};
    ShopCommands commands{airport, shop, commandCatalogue()};
};

TEST_F(ShopCommandsTest, BuyChargesTheItemsCurrencyThroughTheAirport) {
    struct Case {
        ShopItem item;
        int count;
        float money;
        int gold;
        bool bought;
        float moneyAfter;
        int goldAfter;
    };
    // The first two rows sit on either side of the exact price: 3 x 40 = 120 is covered by 120
    // money, while 119 is refused although 99 gold is at hand, so buy does not switch currency by
    // itself. The level 5 row is refused with 1000 money for a price of 40, so it is the level
    // that stops it.
    const Case cases[] = {
        {item(28, 1, 40), 3, 120, 0, true, 0, 0},
        {item(28, 1, 40), 3, 119, 99, false, 119, 99},
        {item(28, 1, 5, true), 2, 0, 10, true, 0, 0},
        {item(28, 1, 2.5f, true), 1, 0, 3, true, 0, 0}, // whole gold: rounded up
        {item(28, 1, 40, false, 5), 1, 1000, 0, false, 1000, 0},
        {item(28, 1, -10), 1, 0, 0, false, 0, 0}, // would pay the player
    };
    for (const Case& c : cases) {
        // Both balances are set anew for each row, so no row depends on what the one before it
        // spent.
        airport.setMoney(c.money);
        airport.setGold(c.gold);
        EXPECT_EQ(shop.buy(c.item, c.count), c.bought) << c.item.price << " x " << c.count;
        EXPECT_FLOAT_EQ(airport.getMoney(), c.moneyAfter);
        EXPECT_EQ(airport.getGold(), c.goldAfter);
    }
    EXPECT_FALSE(Shop().buy(item(28, 1, 0), 1)); // no airport to charge
}

TEST_F(ShopCommandsTest, ResourcesAreBoughtInMoneyOrOfferedForGold) {
    const ShopItem uranium = item(31, 7, 250);
    // 300 covers one purchase at 250 and leaves 50, so the same order runs short of money the
    // second time.
    airport.setMoney(300);
    EXPECT_TRUE(commands.buyResource(uranium).isDone());
    EXPECT_FLOAT_EQ(airport.getMoney(), 50);
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(7), 4); // the catalogue's quantity
    events.drain();
    const std::vector<bb::Event> heard = events.heard;
    ASSERT_FALSE(heard.empty());
    // The purchase is the last event delivered; its text names the kind of goods and its value
    // carries the type id.
    EXPECT_EQ(heard.back().type, EVENT_ITEM_BOUGHT);
    EXPECT_EQ(heard.back().text, "resource");
    EXPECT_EQ(heard.back().value, 7);

    // Money short: 250 / 100 = 2.5, cut to 2 whole gold; nothing changes until accepted.
    const CommandResult offer = commands.buyResource(uranium);
    EXPECT_EQ(offer.outcome, CommandResult::OFFER_GOLD);
    EXPECT_EQ(offer.gold, 2);
    EXPECT_EQ(airport.getGold(), 50);
    EXPECT_TRUE(commands.buyResourceWithGold(uranium).isDone());
    EXPECT_EQ(airport.getGold(), 48);
    // The gold form delivers the same quantity as the money form: 4 from the first purchase and 4
    // from this one.
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(7), 8);
    EXPECT_FLOAT_EQ(airport.getMoney(), 50);

    // One gold is less than the 2 that the price converts to, and the money is still 50, so both
    // forms are refused. Each refusal posts its own message, hence two in the list.
    airport.setGold(1);
    events.drain();
    EXPECT_EQ(commands.buyResource(uranium).messageKey, "ntenufmoney");
    EXPECT_EQ(commands.buyResourceWithGold(uranium).messageKey, "ntenufmoney");
    EXPECT_EQ(messages(), (std::vector<std::string>{"ntenufmoney", "ntenufmoney"}));
    EXPECT_EQ(airport.getGold(), 1);
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(7), 8);

    // A locked item cannot be reached: refused without a message.
    EXPECT_EQ(commands.buyResource(item(31, 7, 1, false, 3)).outcome, CommandResult::REFUSED);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ShopCommandsTest, GoldIsNeverOfferedForGold) {
    // Gold: 5 for 1 500 money. With the money short, paying gold instead would take 15 gold for
    // 5, so the shop refuses as for any other shortage and the gold form is refused too.
    const ShopItem gold = item(31, 16, 1500);
    // Money is short of 1500, but 40 gold would cover the converted 15, so the refusal comes from
    // the item being gold and not from an empty purse.
    airport.setMoney(100);
    airport.setGold(40);
    events.drain();
    const CommandResult result = commands.buyResource(gold);
    EXPECT_EQ(result.outcome, CommandResult::REFUSED);
    EXPECT_EQ(result.messageKey, "ntenufmoney");
    EXPECT_EQ(commands.buyResourceWithGold(gold).outcome, CommandResult::REFUSED);
    EXPECT_EQ(airport.getGold(), 40);
    EXPECT_FLOAT_EQ(airport.getMoney(), 100);

    // With the money it is bought as usual.
    airport.setMoney(1500);
    EXPECT_TRUE(commands.buyResource(gold).isDone());
    EXPECT_FLOAT_EQ(airport.getMoney(), 0);

    struct Case {
        ShopItem item;
        bool offered;
    };
    const Case cases[] = {
        {item(31, 16, 1500), false},    // gold
        {item(31, 7, 1200), true},      // uranium
        {item(31, 13, 3, true), false}, // shields, priced in gold already
        {item(28, 16, 1500), true},     // a building of type 16 is no gold
    };
    // offersGoldInstead is asked about the item alone, without an airport, so balances play no
    // part in these answers.
    for (const Case& c : cases) {
        EXPECT_EQ(Shop::offersGoldInstead(c.item), c.offered)
            << c.item.groupId << " " << c.item.typeId;
    }
}

TEST_F(ShopCommandsTest, TheEngineerItemAddsAnEngineerNotAResource) {
    // The airport has one engineer beforehand, so the new one stands at index 1, active and
    // without a building, ready for work.
    EXPECT_TRUE(commands.buyResource(item(31, ShopCommands::ENGINEER, 100)).isDone());
    ASSERT_EQ(airport.engineers.size(), 2u);
    EXPECT_TRUE(airport.engineers[1]->active);
    EXPECT_EQ(airport.engineers[1]->building, nullptr);
    // The engineer's id goes through the resource order, so it must not also be stored as a
    // quantity of that type.
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(ShopCommands::ENGINEER), 0);
    EXPECT_FLOAT_EQ(airport.getMoney(), 4900);
}

// Each case runs a whole edit: start, lay tiles, turn some back, count, build. The charge is the
// count times 5, so 12 changed tiles cost 60 and leave 940 of the 1000.
TEST_F(ShopCommandsTest, TheRoadToolChargesTheChangedTilesOnly) {
    const ShopItem roads = item(36, ShopCommands::ROADS, 5);
    struct Case {
        int laid;    // tiles turned into road
        int undone;  // of those, turned back to bare ground again
        bool before; // one tile was road already before the edit
        int charged; // tiles paid
    };
    // In the last case two tiles are laid, one of them is turned back and an old road is touched.
    // Three tiles are recorded, but only one differs from its earlier type, so 1 x 5 = 5 money is
    // paid.
    const Case cases[] = {
        {1, 0, false, 1}, {0, 0, false, 0}, {12, 0, false, 12}, {3, 3, false, 0}, {2, 1, true, 1}};
    for (const Case& c : cases) {
        airport.setMoney(1000);
        if (c.before) {
            // Set straight on the map before the edit starts, so road counts as this tile's
            // earlier type.
            airport.map.setTileOfColAndRowWitType(20, 20, TILE_ROAD);
        }
        ASSERT_TRUE(commands.startEditing(roads).isDone());
        EXPECT_EQ(airport.state, AIRPORT_STATE_ROAD);
        for (int i = 0; i < c.laid; ++i) {
            lay(2 + i, 3, TILE_ROAD);
        }
        // Turning a tile back calls lay on it a second time, when its current type is already
        // road. The count comes out right only if the tile is judged by its type before the first
        // touch, not by the one passed last.
        for (int i = 0; i < c.undone; ++i) {
            lay(2 + i, 3, TILE_BARE_GROUND);
        }
        if (c.before) {
            lay(20, 20, TILE_ROAD); // a road touched again stays road and costs nothing
        }
        EXPECT_EQ(commands.countChangedTiles(), c.charged) << c.laid;
        // Whatever was queued before the click is delivered here, so the counts below see the
        // events of the build alone.
        events.drain();
        EXPECT_TRUE(commands.onBuildButtonClicked().isDone());
        EXPECT_FLOAT_EQ(airport.getMoney(), 1000 - 5 * c.charged) << c.laid;
        EXPECT_EQ(airport.state, AIRPORT_STATE_PLAY);
        EXPECT_TRUE(airport.editableTiles.empty());
        EXPECT_FALSE(commands.isEditing());
        // Nothing laid is nothing bought: no charge and no purchase event.
        events.drain();
        int moneyEvents = 0, bought = 0;
        for (const bb::Event& e : events.heard) {
            moneyEvents += e.type == EVENT_MONEY_CHANGED;
            if (e.type == EVENT_ITEM_BOUGHT) {
                ++bought;
                EXPECT_EQ(e.text, "36");
                EXPECT_EQ(e.value, ShopCommands::ROADS);
            }
        }
        // One money event is expected even for 12 tiles: the edit is charged as one sum, not tile
        // by tile.
        EXPECT_EQ(moneyEvents, c.charged > 0 ? 1 : 0) << c.laid;
        EXPECT_EQ(bought, c.charged > 0 ? 1 : 0) << c.laid;
        // Left out when tiles were turned back, as the tile at column 2 is the first to be undone.
        if (c.laid > 0 && c.undone == 0) {
            EXPECT_EQ(tileType(2, 3), TILE_ROAD); // the edits stay as made
        }
        // The cases share one map. Road left over in row 3 would be the earlier type of those
        // tiles in the next case and lower its count. The longest case reaches columns 2 to 13,
        // well within this range.
        for (int col = 1; col < 31; ++col) {
            airport.map.setTileOfColAndRowWitType(col, 3, TILE_BARE_GROUND);
        }
        airport.map.setTileOfColAndRowWitType(20, 20, TILE_BARE_GROUND);
    }
}

TEST_F(ShopCommandsTest, BackUndoesEveryEditAndChargesNothing) {
    // The tile starts as something other than bare ground, so clearing it counts as a change and
    // backing out has something to restore.
    airport.map.setTileOfColAndRowWitType(5, 5, 712);
    ASSERT_TRUE(commands.startEditing(item(36, ShopCommands::CLEAR_GRASS, 3)).isDone());
    EXPECT_EQ(airport.state, AIRPORT_STATE_GRASS);
    lay(5, 5, TILE_BARE_GROUND);
    EXPECT_EQ(commands.countChangedTiles(), 1);

    airport.tutorialOn = true; // the bar's back button waits for the lesson
    EXPECT_FALSE(commands.backOutOfEditing());
    EXPECT_EQ(airport.state, AIRPORT_STATE_GRASS);
    airport.tutorialOn = false;

    // Drained first, so the map event found below was posted by backing out and not by the edit
    // before it.
    events.drain();
    EXPECT_TRUE(commands.backOutOfEditing());
    EXPECT_EQ(tileType(5, 5), 712);
    EXPECT_EQ(airport.state, AIRPORT_STATE_PLAY);
    EXPECT_TRUE(airport.editableTiles.empty());
    EXPECT_FLOAT_EQ(airport.getMoney(), 5000);
    EXPECT_TRUE(delivers(EVENT_MAP_CHANGED));
    EXPECT_FALSE(commands.onBuildButtonClicked().isDone()); // no edit open any more
}

TEST_F(ShopCommandsTest, ManyTilesWithTooLittleMoneyArePaidInGold) {
    airport.setMoney(50);
    const ShopItem taxiways = item(36, ShopCommands::TAXIWAYS, 30);
    ASSERT_TRUE(commands.startEditing(taxiways).isDone());
    EXPECT_EQ(airport.state, AIRPORT_STATE_TAXIWAY);
    // Columns 2 to 8 make seven tiles, and 7 x 30 = 210 money is more than the 50 at hand.
    for (int col = 2; col < 9; ++col) {
        lay(col, 4, TILE_TAXIWAY);
    }
    EXPECT_FLOAT_EQ(commands.getEditPrice(), 210);
    const CommandResult offer = commands.onBuildButtonClicked();
    EXPECT_EQ(offer.outcome, CommandResult::OFFER_GOLD);
    EXPECT_EQ(offer.gold, 2); // 210 / 100
    // An offer changes nothing yet: the edit stays open with its tiles until buildWithGold accepts
    // it.
    EXPECT_EQ(airport.state, AIRPORT_STATE_TAXIWAY);
    EXPECT_TRUE(commands.buildWithGold().isDone());
    EXPECT_EQ(airport.getGold(), 48);
    // The gold covers the whole price; the 50 money is not used up as a part payment.
    EXPECT_FLOAT_EQ(airport.getMoney(), 50);
    EXPECT_EQ(tileType(8, 4), TILE_TAXIWAY);
    EXPECT_EQ(airport.state, AIRPORT_STATE_PLAY);

    // Neither currency covers it: refused, the edit stays open for the back button.
    airport.setGold(1);
    ASSERT_TRUE(commands.startEditing(taxiways).isDone());
    // The first stretch stays in row 4 as taxiway and laying it again would change nothing, so
    // this one goes to row 6.
    for (int col = 2; col < 9; ++col) {
        lay(col, 6, TILE_TAXIWAY);
    }
    events.drain();
    EXPECT_EQ(commands.onBuildButtonClicked().messageKey, "ntenufmoney");
    EXPECT_EQ(commands.buildWithGold().messageKey, "ntenufmoney");
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(airport.getGold(), 1);
    EXPECT_EQ(airport.state, AIRPORT_STATE_TAXIWAY);
    EXPECT_TRUE(commands.backOutOfEditing());
    EXPECT_EQ(tileType(8, 6), TILE_BARE_GROUND);
}

TEST_F(ShopCommandsTest, RefusedEditsLeaveNormalPlay) {
    Airplane* plane = airplane(3);
    // A taxiing airplane keeps the taxiways from being edited, which is what the first case relies
    // on.
    plane->status = PLANE_STATUS_TAXIING;
    airport.addAirplane(plane);
    airport.addEditableTile(3, 3, 345); // left from an earlier edit; only a started edit clears
    events.drain();
    struct Case {
        ShopItem item;
        const char* key;
    };
    // The price of 20 000 is beyond the 5000 money and, at 200 gold, beyond the 50 gold too. An
    // item that neither currency covers is refused at the start, before a building appears.
    const Case cases[] = {
        {item(36, ShopCommands::TAXIWAYS, 5), "taxwaysbusy"},
        {item(32, 1, 20000), "ntenufmoney"}, // 20 000 money or 200 gold
        {item(32, 1, 20, false, 4), ""},     // locked: the card cannot be tapped
        {item(32, 99, 20), ""},              // no such kind
    };
    for (const Case& c : cases) {
        const CommandResult result = commands.startEditing(c.item);
        EXPECT_EQ(result.outcome, CommandResult::REFUSED) << c.key;
        EXPECT_EQ(result.messageKey, c.key);
        EXPECT_EQ(airport.state, AIRPORT_STATE_PLAY);
        EXPECT_EQ(airport.pendingBuilding, nullptr);
        EXPECT_FALSE(commands.isEditing());
        // A refusal with an empty key must also stay silent, so an empty key expects an empty list
        // of messages.
        EXPECT_EQ(messages(),
                  (*c.key ? std::vector<std::string>{c.key} : std::vector<std::string>{}));
    }
    EXPECT_EQ(airport.editableTiles.size(), 1u);
    EXPECT_FLOAT_EQ(airport.getMoney(), 5000);
    airport.removePlane(plane);
}

TEST_F(ShopCommandsTest, ABoughtBuildingIsPlacedAndBuiltByTheFreeEngineer) {
    ASSERT_TRUE(commands.startEditing(item(32, 1, 20)).isDone());
    // Kept as a pointer because building clears pendingBuilding, and the test has to recognise the
    // same object in the airport's list afterwards.
    Building* building = airport.pendingBuilding;
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(airport.state, AIRPORT_STATE_PLACING);
    // A new building first appears on this tile; the next test blocks the same tile to make the
    // spot taken.
    EXPECT_EQ(building->col, 16);
    EXPECT_EQ(building->row, 16);
    EXPECT_TRUE(building->active);
    events.drain();
    ASSERT_FALSE(events.heard.empty());
    // Posted as soon as the building appears for dragging, before it is paid for or an engineer is
    // sent.
    EXPECT_EQ(events.heard.back().type, EVENT_BUILDING_PLACED);
    EXPECT_EQ(events.heard.back().packet, building);

    building->setColAndRow(4, 7); // the player drags it
    EXPECT_TRUE(commands.onBuildButtonClicked().isDone());
    // The price is taken by the build click and not by startEditing: 5000 - 20 = 4980.
    EXPECT_FLOAT_EQ(airport.getMoney(), 4980);
    EXPECT_EQ(airport.pendingBuilding, nullptr);
    EXPECT_EQ(airport.state, AIRPORT_STATE_PLAY);
    EXPECT_EQ(airport.objects.back(), building);
    EXPECT_EQ(tileType(4, 7), building->typeId);
    EXPECT_EQ(engineer->building, building);
    EXPECT_TRUE(building->upgrading);
    EXPECT_FLOAT_EQ(building->upgradeTime, 5); // its build time
    events.drain();
    bool bought = false;
    // Searches the whole drain, since the order of the events a build click posts is not what is
    // tested here.
    for (const bb::Event& e : events.heard) {
        if (e.type == EVENT_ITEM_BOUGHT) {
            bought = true;
            EXPECT_EQ(e.text, "decorations");
            EXPECT_EQ(e.value, 1);
        }
    }
    EXPECT_TRUE(bought);
}

TEST_F(ShopCommandsTest, APlacementNeedsAFreeEngineerAndAFreeSpot) {
    ASSERT_TRUE(commands.startEditing(item(32, 1, 20)).isDone());
    Building* building = airport.pendingBuilding;
    place(32, 1, 16, 16); // the spot it appeared on is taken
    // A second building whose only purpose is to keep the one engineer busy.
    Building* work = place(32, 1, 2, 2);
    engineer->building = work;
    events.drain();

    // Both conditions fail here, the engineer and the spot, and the engineer's message is the one
    // given, so that check comes first. Freeing him lets the next click get as far as the spot.
    EXPECT_EQ(commands.onBuildButtonClicked().messageKey, "getmoreEngineer");
    engineer->building = nullptr;
    EXPECT_EQ(commands.onBuildButtonClicked().messageKey, "ntvlidpos");
    building->setColAndRow(0, 9); // row and column 0 are never buildable
    // The gold form checks the spot as well, so an invalid place cannot be got round by paying
    // differently.
    EXPECT_EQ(commands.buildWithGold().messageKey, "ntvlidpos");
    EXPECT_EQ(messages(), (std::vector<std::string>{"getmoreEngineer", "ntvlidpos", "ntvlidpos"}));
    EXPECT_FLOAT_EQ(airport.getMoney(), 5000);
    EXPECT_EQ(airport.getGold(), 50);
    EXPECT_EQ(airport.state, AIRPORT_STATE_PLACING);
    // Three refusals later the same building is still pending, so the player can drag it elsewhere
    // and try again.
    EXPECT_EQ(airport.pendingBuilding, building);

    // Back drops the building: event 3, whose listener deletes it.
    EXPECT_TRUE(commands.backOutOfEditing());
    EXPECT_EQ(airport.pendingBuilding, nullptr);
    EXPECT_EQ(airport.state, AIRPORT_STATE_PLAY);
    events.drain();
    bool removed = false;
    for (const bb::Event& e : events.heard) {
        removed = removed || (e.type == EVENT_BUILDING_REMOVED && e.packet == building);
    }
    EXPECT_TRUE(removed);
    airport.removeBuilding(building);
}

TEST_F(ShopCommandsTest, ABuildingShortOfMoneyIsOfferedForGold) {
    airport.setMoney(100);
    // 1250 / 100 = 12.5 is cut to 12 gold, which the 50 held covers. That is enough for the
    // building to appear although 100 money is far too little.
    ASSERT_TRUE(commands.startEditing(item(25, 1, 1250)).isDone()); // gold covers 12
    airport.pendingBuilding->setColAndRow(3, 10);
    const CommandResult offer = commands.onBuildButtonClicked();
    EXPECT_EQ(offer.outcome, CommandResult::OFFER_GOLD);
    EXPECT_EQ(offer.gold, 12);
    EXPECT_TRUE(commands.buildWithGold().isDone());
    EXPECT_EQ(airport.getGold(), 38);
    EXPECT_FLOAT_EQ(airport.getMoney(), 100);
    // Paying in gold ends as paying in money does: the building joins the airport's objects and
    // the free engineer works on it.
    EXPECT_EQ(engineer->building, airport.objects.back());
}

TEST_F(ShopCommandsTest, AnOpenEditIsBackedOutWhenTheShopGoes) {
    {
        // A second ShopCommands in its own scope, because the fixture's one lives until the test
        // is over. Its destructor runs with the edit still open and has to restore both the tile
        // and the play state, without a charge.
        ShopCommands closing(airport, shop, commandCatalogue());
        ASSERT_TRUE(closing.startEditing(item(36, ShopCommands::ROADS, 5)).isDone());
        lay(2, 2, TILE_ROAD);
    }
    EXPECT_EQ(tileType(2, 2), TILE_BARE_GROUND);
    EXPECT_EQ(airport.state, AIRPORT_STATE_PLAY);
    EXPECT_FLOAT_EQ(airport.getMoney(), 5000);
}

} // namespace
