// Game object placement, the building power and wear step, repair and upgrade takeover, and the
// per-period production of the general building kinds.
#include "core/EventTypes.h"
#include "core/IsoUtl.h"
#include "model/Decoration.h"
#include "model/NameBoard.h"
#include "model/PowerStation.h"
#include "model/ProducingBuildings.h"
#include "model/ResourceStorage.h"
#include "model/Tower.h"
#include "support/EventRecorder.h"
#include "support/SavedObject.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A 2 x 2 building of group 34 at tile (3, 4), health 100.
Building makeBuilding(float powerUse = 0, float damageTime = -1) {
    // The arguments run group, type, col, row, column span, row span, health, power use, damage
    // time and upgrade type. The default damage time of -1 switches wear off, so health only falls
    // in tests that pass their own value.
    return Building(34, 12, 3, 4, 2, 2, 100, powerUse, damageTime, 0);
}

TEST(GameObjectTest, PositionAndTiles) {
    struct Case {
        float x, y, z;
        int col, row;
    };
    const Case cases[] = {
        {130.5f, 7, 64, 2, 1},          // fractions of a tile drop
        {-10, 0, -70, 0, -1},           // truncated toward zero, not down
        {1e30f, 0, 63.9f, 15625000, 0}, // far outside the map: limited, no overflow
    };
    for (const Case& c : cases) {
        GameObject object(22, 0, 0, 1, 1, 3);
        object.setPos(c.x, c.y, c.z);
        EXPECT_EQ(object.col, c.col) << c.x;
        EXPECT_EQ(object.row, c.row) << c.z;
        // Only the tile is truncated or limited; the position keeps the exact floats it was given,
        // even 1e30.
        EXPECT_EQ(object.pos, Vector3(c.x, c.y, c.z));
    }

    // The constructor goes the other way, from tile to position: 5 * 64 = 320 and 6 * 64 = 384,
    // with height 0.
    GameObject object(22, 5, 6, 1, 1, 3);
    EXPECT_EQ(object.pos, Vector3(320, 0, 384));
    // Unlike setPos, which let row -1 through above, setColAndRow holds the tile inside 0 to 31
    // and derives the position from the limited tile: 31 * 64 = 1984.
    object.setColAndRow(40, -3);
    EXPECT_EQ(object.col, 31);
    EXPECT_EQ(object.row, 0);
    EXPECT_EQ(object.pos, Vector3(1984, 0, 0));

    object.setPos(100, 10, 20);
    // The expected numbers match an isometric projection: x - z = 100 - 20 = 80, and half of x + z
    // is 60, to which the height adds 10 times K.
    bb::CPoint2D& screen = object.getPosToScreen2D();
    EXPECT_FLOAT_EQ(screen.x, 80);
    EXPECT_FLOAT_EQ(screen.y, 10 * bb::IsoUtl::K + 60);
    // Both calls hand back the same object, so a caller that needs the earlier value after another
    // call has to copy it.
    EXPECT_EQ(&object.getPosToScreen2D(), &screen);
}

// update takes the remaining power by reference and subtracts its use only when there is enough.
// The first building leaves 10 - 6 = 4; the second needs 6, goes unpowered and takes nothing, so 4
// is still there for later buildings. The order of the update calls is therefore the order of
// priority.
TEST(BuildingTest, EarlierBuildingsAreServedFirstWhenPowerIsShort) {
    Building first = makeBuilding(6), second = makeBuilding(6), free = makeBuilding(0);
    float power = 10;
    first.update(1, power);
    second.update(1, power);
    EXPECT_TRUE(first.powered);
    EXPECT_FALSE(second.powered);
    EXPECT_FLOAT_EQ(power, 4);

    // A building that uses no power counts as powered even with nothing left, so the comparison
    // must accept 0 against 0.
    power = 0;
    free.update(1, power);
    EXPECT_TRUE(free.powered);
}

// Wear per step is 100 * seconds / damageTime. With damageTime 100, ten seconds cost 10 points and
// leave 90; with 0 taken as 1 the loss would be 1000 points, and health stops at 0.
TEST(BuildingTest, WearAndBusyStep) {
    struct Case {
        float damageTime;
        bool upgrading;
        float healthAfter; // after 10 s from 100
    };
    const Case cases[] = {
        {100, false, 90}, // 100 points per damageTime
        {-1, false, 100}, // negative: no wear
        {0, false, 0},    // 0 counts as 1 s
        {100, true, 100}, // busy: neither wear nor power
    };
    for (const Case& c : cases) {
        Building b = makeBuilding(3, c.damageTime);
        b.upgrading = c.upgrading;
        float power = 5;
        b.update(10, power);
        EXPECT_FLOAT_EQ(b.health, c.healthAfter) << c.damageTime;
        // Age advances in every case, the busy one included, so it does not depend on power or
        // wear.
        EXPECT_FLOAT_EQ(b.age, 10);
        EXPECT_EQ(b.powered, !c.upgrading);
        // A powered building takes its 3 from 5 and leaves 2. A busy one leaves the supply
        // untouched, which makes it available to the buildings updated after it.
        EXPECT_FLOAT_EQ(power, c.upgrading ? 5 : 2);
    }
}

// setHealth holds the value between 0 and 100. The good condition test is strict: exactly 1 fails
// and 1.5 passes.
TEST(BuildingTest, ConditionAndGuards) {
    Building b = makeBuilding();
    b.setHealth(130);
    EXPECT_FLOAT_EQ(b.health, 100);
    b.setHealth(-4);
    EXPECT_FLOAT_EQ(b.health, 0);
    b.setHealth(1);
    EXPECT_FALSE(b.isInGoodCondition());
    b.setHealth(1.5f);
    EXPECT_TRUE(b.isInGoodCondition());

    EXPECT_FALSE(b.isBusy());
    // The flag is written directly, so this checks isBusy alone, without the event that setRepair
    // posts.
    b.repairing = true;
    EXPECT_TRUE(b.isBusy());

    // The inherited update without a power balance must not be used on a building, so it throws
    // instead of skipping the power step. The message is compared in full, so rewording it breaks
    // this test.
    try {
        b.update(1.0f);
        FAIL() << "the one-argument update must throw";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "update not be use ..use update with consumble");
    }

    // The entrance is an offset from the building's own tile and may be negative: (3 + 1, 4 - 1)
    // gives tile (4, 3).
    b.entrance = {1, -1};
    EXPECT_EQ(b.getEntranceTile().col, 4);
    EXPECT_EQ(b.getEntranceTile().row, 3);
}

// The event has the same content for start and stop, with value 0 both times, so a listener has to
// read the repairing flag of the building to learn the new state.
TEST(BuildingTest, SetRepairPostsEachChange) {
    EventRecorder events;
    Building b = makeBuilding();
    b.setRepair(true);
    b.setRepair(false);
    EXPECT_FALSE(b.repairing);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_REPAIR_STATE_CHANGED, &b, 0},
                                                  {EVENT_REPAIR_STATE_CHANGED, &b, 0}}));
}

TEST(BuildingTest, SetTakesThePrototypesConfiguration) {
    EventRecorder events;
    Building b = makeBuilding(2, 50);
    // These flags and the low health stand for a building in the middle of its work, so the checks
    // below show that the takeover resets them and that the values were not simply right
    // beforehand.
    b.upgrading = b.repairing = b.powered = b.roadConnected = true;
    b.health = 30;
    b.name = "old";
    // The prototype differs in tile and size as well as in configuration, which lets the test tell
    // copied fields from kept ones.
    Building next(34, 13, 9, 9, 3, 3, 100, 7, 0, 14);
    next.repairTime = 0;
    next.buildTime = 40;
    next.name = "new";
    next.needsRoad = true;

    b.set(&next);
    EXPECT_EQ(b.type, 13);
    EXPECT_EQ(b.upgradable, 14);
    EXPECT_FLOAT_EQ(b.powerUse, 7);
    EXPECT_FLOAT_EQ(b.buildTime, 40);
    EXPECT_FLOAT_EQ(b.health, 100);
    EXPECT_FLOAT_EQ(b.repairTime, 1); // zeros become 1
    EXPECT_FLOAT_EQ(b.damageTime, 1);
    EXPECT_EQ(b.name, "new");
    EXPECT_TRUE(b.needsRoad);
    EXPECT_FALSE(b.upgrading || b.repairing || b.powered);
    EXPECT_EQ(b.col, 3); // stays where it stands
    EXPECT_EQ(b.rowSpan, 2);
    // The repairing flag went from true to false, yet only the reconfigured event is posted. A
    // listener that follows repairs must handle this event too.
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_BUILDING_RECONFIGURED, &b, 0}}));

    // A null prototype is accepted and ends without an event.
    b.set(nullptr);
    EXPECT_TRUE(events.drain().empty());
}

TEST(BuildingTest, SubclassesTakeTheirOwnFields) {
    EventRecorder events;
    PowerStation station(1, 3, 3, 2, 2, 100, 0, 100, 2);
    // Health 50 matters here: the configured supply of 40 is scaled to 40 * 50 / 100 = 20, and
    // that scaled figure is what the upgraded station receives. The fuel set below keeps the
    // supply from being 0.
    PowerStation stationNext(2, 6, 6, 2, 2, 50, 0, 100, 0);
    stationNext.powerSupply = 40;
    stationNext.fuelType = 7;
    stationNext.needsFuel = true;
    stationNext.fuelLeft = 600;
    station.set(&stationNext);
    EXPECT_FLOAT_EQ(station.powerSupply, 20); // the prototype's current supply
    EXPECT_EQ(station.fuelType, 7);
    EXPECT_TRUE(station.needsFuel);
    EXPECT_FLOAT_EQ(station.fuelLeft, 600);

    CommercialBuilding shop(1, 3, 3, 1, 1, 100, 0, -1, 2);
    CommercialBuilding shopNext(2, 3, 3, 1, 1, 100, 0, -1, 0);
    shopNext.earnings = 75;
    // A nearly finished period does not survive the upgrade. The shop ends with the 500 seconds of
    // a fresh one, which is also what the prototype holds.
    shop.periodLeft = 3;
    shop.set(&shopNext);
    EXPECT_FLOAT_EQ(shop.earnings, 75);
    EXPECT_FLOAT_EQ(shop.periodLeft, 500);

    ResourceStorage storage(11, 3, 3, 1, 1, 100, 0, -1, 12);
    ResourceStorage storageNext(12, 3, 3, 1, 1, 100, 0, -1, 0);
    storageNext.capacity = 300;
    storageNext.amount = 450;
    storageNext.resourceId = 1;
    storage.set(&storageNext);
    EXPECT_FLOAT_EQ(storage.capacity, 300);
    EXPECT_FLOAT_EQ(storage.amount, 300); // limits enforced
    EXPECT_EQ(storage.resourceId, 1);
    // Writing amount directly bypasses the limits, so enforceLimits has to follow; it raises -5 to
    // 0 just as set lowered 450 to the capacity of 300.
    storage.amount = -5;
    storage.enforceLimits();
    EXPECT_FLOAT_EQ(storage.amount, 0);

    // A prototype of another kind changes only the building part.
    PassengerBuilding stop(1, 3, 3, 1, 1, 100, 0, -1, 2);
    stop.earnings = 9;
    stop.set(&shopNext);
    EXPECT_FLOAT_EQ(stop.earnings, 9);
    EXPECT_EQ(stop.type, 2);
    // One event per set call, in call order: the subclass part adds its fields without posting a
    // second event.
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_BUILDING_RECONFIGURED, &station, 0},
                                                  {EVENT_BUILDING_RECONFIGURED, &shop, 0},
                                                  {EVENT_BUILDING_RECONFIGURED, &storage, 0},
                                                  {EVENT_BUILDING_RECONFIGURED, &stop, 0}}));
}

TEST(PowerStationTest, SupplyAndFuel) {
    struct Case {
        float health;
        bool repairing, upgrading, needsFuel;
        float fuelLeft;
        float supply;
    };
    // Supply is 40 * health / 100, so health 50 gives 20. Repairing, upgrading or an empty tank
    // where fuel is needed cuts it to 0, while any remainder, here 0.5, still gives the full 40.
    const Case cases[] = {
        {100, false, false, false, 0, 40}, {50, false, false, false, 0, 20},
        {100, true, false, false, 0, 0},   {100, false, true, false, 0, 0},
        {100, false, false, true, 0, 0},   {100, false, false, true, 0.5f, 40},
    };
    for (const Case& c : cases) {
        PowerStation s(1, 3, 3, 2, 2, c.health, 0, -1, 0);
        s.powerSupply = 40;
        s.repairing = c.repairing;
        s.upgrading = c.upgrading;
        s.needsFuel = c.needsFuel;
        s.fuelLeft = c.fuelLeft;
        EXPECT_FLOAT_EQ(s.getPowerSupply(), c.supply) << c.health << c.needsFuel << c.fuelLeft;
    }

    PowerStation s(1, 3, 3, 2, 2, 100, 5, -1, 0);
    s.needsFuel = true;
    s.fuelLeft = 10;
    float power = 10;
    // Fuel burns at one unit per second: 10 - 4 = 6 after this call. The next one would take 8
    // from 6 and stops at 0. Both calls draw 5 power, so the second uses up the last 5 and is
    // still powered.
    s.update(4, power);
    EXPECT_FLOAT_EQ(s.fuelLeft, 6);
    s.update(8, power); // powered: 10 - 5 = 5 left
    EXPECT_FLOAT_EQ(s.fuelLeft, 0);
    s.fuelLeft = 10;
    power = 1; // not powered: no fuel burnt
    s.update(4, power);
    EXPECT_FLOAT_EQ(s.fuelLeft, 10);
}

// The first period depends on the kind, 500 seconds for a shop and 20 for a passenger building,
// but every restart checked here, after a finished period or an interruption, sets 120.
TEST(ProducingBuildingTest, PeriodsPostTheirEventAndRestartWhenWorkStops) {
    EventRecorder events;
    CommercialBuilding shop(1, 3, 3, 1, 1, 100, 2, -1, 0);
    PassengerBuilding stop(1, 3, 3, 1, 1, 100, 2, -1, 0);
    EXPECT_FLOAT_EQ(shop.periodLeft, 500);
    EXPECT_FLOAT_EQ(stop.periodLeft, 20);

    float power = 10;
    shop.update(497, power);
    EXPECT_FLOAT_EQ(shop.periodLeft, 3);
    // The interruption replaces the remaining 3 seconds with a full 120 and posts nothing, so
    // income that was almost ready is lost.
    power = 0; // loses power with 3 s left
    shop.update(1, power);
    EXPECT_FLOAT_EQ(shop.periodLeft, 120);
    EXPECT_TRUE(events.drain().empty());

    power = 10;
    // The shop finishes exactly at 0, which already counts as the end. The stop overshoots its 20
    // seconds by 5; the surplus is dropped and not taken off the new period, and one event is
    // posted.
    shop.update(120, power);
    stop.update(25, power);
    EXPECT_FLOAT_EQ(shop.periodLeft, 120);
    EXPECT_FLOAT_EQ(stop.periodLeft, 120);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_INCOME_READY, &shop, 0},
                                                  {EVENT_PASSENGERS_READY, &stop, 0}}));

    // Each condition of work, broken on its own, restarts the period.
    for (int broken = 0; broken < 3; ++broken) {
        PassengerBuilding b(1, 3, 3, 1, 1, 100, 0, -1, 0);
        // Case 0 needs a road and has none, case 1 has health 1, just below good condition, and
        // case 2 is under repair. The building uses no power, so power cannot be the cause of the
        // restart.
        b.needsRoad = broken == 0;
        b.roadConnected = false;
        b.health = broken == 1 ? 1 : 100;
        b.repairing = broken == 2;
        float supply = 10;
        b.update(5, supply);
        EXPECT_FLOAT_EQ(b.periodLeft, 120) << broken;
    }
    // The counterpart with the road in place: the first period simply runs down, 20 - 5 = 15.
    PassengerBuilding connected(1, 3, 3, 1, 1, 100, 0, -1, 0);
    connected.needsRoad = connected.roadConnected = true;
    connected.update(5, power);
    EXPECT_FLOAT_EQ(connected.periodLeft, 15);
    EXPECT_TRUE(events.drain().empty());
}

TEST(DecorationTest, NeverWearsOut) {
    // With damageTime 1 the general wear rule would take 100 points per second, so a full health
    // after 30 seconds shows that the decoration skips it.
    Decoration d(1, 3, 3, 1, 1, 100, 0, 1, 0);
    float power = 0;
    d.update(30, power);
    EXPECT_FLOAT_EQ(d.health, 100);
}

TEST(BuildingSaveTest, KeysAndRoundTrip) {
    EventRecorder events;
    CommercialBuilding shop(4, 0, 0, 2, 2, 55.5f, 0, -1, 0);
    // setPos also sets the tile that is saved below: 204.75 / 64 gives column 3 and 140 / 64 gives
    // row 2.
    shop.setPos(204.75f, 0, 140);
    shop.active = true;
    shop.upgradeTime = 12.5f;
    shop.upgrading = true;
    shop.repairing = true;
    shop.repairTime = 0;
    shop.buildingnum = 7;
    shop.periodLeft = 33.25f;
    SavedObject saved(shop);
    const std::pair<std::string, std::string> keys[] = {
        {"type", "4"},
        {"typeId", "28"},
        {"row", "2"},
        {"col", "3"},
        {"active", "1"},
        {"posX", "204.75"},
        {"posZ", "140"},
        {"health", "55.5"},
        {"upgradeTime", "12.5"},
        {"upgrading", "1"},
        {"repairing", "1"},
        {"repairTime", "1"}, // 0 is saved as 1
        {"buildingnum", "7"},
        {"timeToEarnings", "33.25"},
    };
    for (const auto& [key, value] : keys) {
        EXPECT_EQ(saved.get(key), value) << key;
    }
    EXPECT_EQ(saved.get("id"), std::to_string(shop.getID()));
    // Saving corrects the object as well as the text: the live shop's repairTime has changed from
    // 0 to 1.
    EXPECT_FLOAT_EQ(shop.repairTime, 1);

    // Type, tile and health start out different from the saved ones, so a key that is not restored
    // shows up in the checks.
    CommercialBuilding loaded(1, 9, 9, 2, 2, 100, 0, -1, 0);
    saved.restoreInto(loaded);
    EXPECT_EQ(loaded.type, 4);
    EXPECT_EQ(loaded.col, 3);
    EXPECT_EQ(loaded.row, 2);
    EXPECT_EQ(loaded.pos, Vector3(204, 0, 140)); // whole world units
    EXPECT_TRUE(loaded.active);
    EXPECT_FLOAT_EQ(loaded.health, 55.5f); // with its fraction
    EXPECT_FLOAT_EQ(loaded.upgradeTime, 12.5f);
    EXPECT_TRUE(loaded.upgrading);
    EXPECT_TRUE(loaded.repairing);
    EXPECT_EQ(loaded.buildingnum, 7);
    EXPECT_FLOAT_EQ(loaded.periodLeft, 33.25f);
    // The flags of the first shop were written directly and saving posts nothing, so the single
    // event comes from restoring the repairing flag into the loaded building.
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_REPAIR_STATE_CHANGED, &loaded, 0}}));
}

TEST(BuildingSaveTest, EachKindAddsItsOwnKey) {
    struct Case {
        std::unique_ptr<Building> building;
        std::string key; // empty: only the building keys
        // Returns a reference so that the same function serves to write the field before saving
        // and to read it after loading. It is null for kinds without a key of their own.
        std::function<float&(Building&)> field;
    };
    Case cases[7];
    cases[0] = {std::make_unique<PowerStation>(1, 3, 3, 1, 1, 100, 0, -1, 0),
                "resourceQuantityTime",
                [](Building& b) -> float& { return static_cast<PowerStation&>(b).fuelLeft; }};
    cases[1] = {
        std::make_unique<PassengerBuilding>(1, 3, 3, 1, 1, 100, 0, -1, 0), "timeToPassengers",
        [](Building& b) -> float& { return static_cast<PassengerBuilding&>(b).periodLeft; }};
    // The spelling of the key belongs to the save format and must stay as it is for saved games to
    // load.
    cases[2] = {std::make_unique<ResourceStorage>(11, 3, 3, 1, 1, 100, 0, -1, 0),
                "resourseQuantity",
                [](Building& b) -> float& { return static_cast<ResourceStorage&>(b).amount; }};
    cases[3] = {std::make_unique<Decoration>(1, 3, 3, 1, 1, 100, 0, -1, 0), "", nullptr};
    cases[4] = {std::make_unique<NameBoard>(31, 3, 3, 1, 1, 100, 0, -1, 0), "", nullptr};
    cases[5] = {std::make_unique<Tower>(1, 3, 3, 1, 1, 100, 0, -1, 0), "", nullptr};
    cases[6] = {std::make_unique<Building>(34, 12, 3, 3, 1, 1, 100, 0, -1, 0), "", nullptr};
    for (Case& c : cases) {
        if (c.field) {
            c.field(*c.building) = 42.5f;
        }
        SavedObject saved(*c.building);
        // The building keys end with "buildingnum"; a kind's own key follows them, last.
        const std::string& text = saved.document.getText();
        // Comparing the tail of the text, closing brackets included, also catches a key that a
        // kind adds without being listed here.
        const std::string last =
            c.field ? "\"" + c.key + "\":\"42.5\"}]}" : "\"buildingnum\":\"0\"}]}";
        // Guards the unsigned subtraction below, which would wrap around if the text were shorter
        // than the expected tail.
        ASSERT_GE(text.size(), last.size());
        EXPECT_EQ(text.substr(text.size() - last.size()), last) << text;
        if (!c.field) {
            continue;
        }
        EXPECT_EQ(saved.get(c.key), "42.5");
        // Cleared first, so that 42.5 afterwards can only come from the saved text.
        c.field(*c.building) = 0;
        saved.restoreInto(*c.building);
        EXPECT_FLOAT_EQ(c.field(*c.building), 42.5f) << c.key;
    }
}

TEST(BuildingSaveTest, MissingKeysReadAsZero) {
    EventRecorder events;
    Json empty(savedElement(""));
    PowerStation station(2, 5, 5, 1, 1, 100, 0, -1, 0);
    // Nonzero starting values show that a missing key overwrites the field with 0 or false and
    // does not leave the old value in place.
    station.active = true;
    station.fuelLeft = 600;
    station.setData(empty, SavedObject::GROUP, 0);
    EXPECT_EQ(station.type, 0);
    EXPECT_EQ(station.pos, Vector3());
    EXPECT_FALSE(station.active);
    EXPECT_FLOAT_EQ(station.health, 0);
    EXPECT_FLOAT_EQ(station.fuelLeft, 0);
    EXPECT_EQ(station.typeId, PowerStation::GROUP_ID); // the class keeps its group

    Json odd(savedElement(R"("health":"250","col":"-4","row":"99","posX":"1e40")"));
    station.setData(odd, SavedObject::GROUP, 0);
    EXPECT_FLOAT_EQ(station.health, 100);
    EXPECT_EQ(station.col, 0); // "1e40" is 1 by the integer rule
    // The position is 1 and not the corner of a tile, so the saved posX decides it, not the saved
    // column.
    EXPECT_FLOAT_EQ(station.pos.x, 1);
}

} // namespace
