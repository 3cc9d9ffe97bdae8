// Engineers: upgrade countdowns, repairs at the building's repair rate, the events that finish
// the work, the paid skip, and becoming free again.
#include "model/Engineer.h"

#include "core/EventTypes.h"
#include "model/Building.h"
#include "support/EventRecorder.h"
#include "support/SavedObject.h"

#include <gtest/gtest.h>

namespace {

// A building that counts the hooks the engineer calls.
struct HookedBuilding : Building {
    HookedBuilding() : Building(34, 12, 3, 3, 2, 2, 100, 0, -1, 0) {}
    // The hooks only count and do not call the base class, so the flags these tests see cleared
    // are cleared outside them.
    void onFinishUpgrade() override { ++upgradesFinished; }
    void onFinishRepair() override { ++repairsFinished; }
    int upgradesFinished = 0;
    int repairsFinished = 0;
};

TEST(EngineerTest, RepairTakesTheRepairTimeShareOfTheMissingHealth) {
    EventRecorder events;
    HookedBuilding building;
    building.repairTime = 50;
    building.setHealth(40);
    building.setRepair(true);
    Engineer engineer;
    engineer.building = &building;
    // Drops whatever the setup posted, so the checks below hear only what the engineer's steps
    // cause.
    events.drain();

    // 60 of 100 health is missing, so the work takes 50 * 60 / 100 = 30 s, or 2 health a second.
    // After 29 steps that gives 40 + 58 = 98, compared with a tolerance because the sum builds up
    // in floats.
    for (int i = 0; i < 29; ++i) {
        engineer.update(1);
    }
    EXPECT_FLOAT_EQ(building.health, 98);
    EXPECT_TRUE(events.drain().empty());
    engineer.update(1);
    EXPECT_EQ(building.health, 100);
    EXPECT_FALSE(building.repairing);
    EXPECT_EQ(building.repairsFinished, 1);
    EXPECT_EQ(engineer.building, &building); // free one step later
    // The order counts too: the repair state changes before the repair is reported finished.
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_REPAIR_STATE_CHANGED, &building, 0},
                                                  {EVENT_REPAIR_FINISHED, &building, 0}}));
    engineer.update(1);
    EXPECT_EQ(engineer.building, nullptr);
    // 29 + 1 + 1 steps of one second. The last one, which only frees the engineer, adds to the age
    // as well.
    EXPECT_EQ(engineer.age, 31);
    EXPECT_TRUE(events.drain().empty());
}

TEST(EngineerTest, UpgradeCountsDownAndFinishesWithItsEvent) {
    EventRecorder events;
    HookedBuilding building;
    building.upgrading = true;
    building.upgradeTime = 2;
    Engineer engineer;
    engineer.building = &building;
    // 2 - 1.5 leaves 0.5, and the next step brings it to exactly 0, which is enough to finish an
    // upgrade. Both numbers are exact in floats.
    engineer.update(1.5f);
    EXPECT_TRUE(building.upgrading);
    engineer.update(0.5f);
    EXPECT_FALSE(building.upgrading);
    EXPECT_EQ(building.upgradesFinished, 1);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_UPGRADE_FINISHED, &building, 0}}));
    engineer.update(1);
    EXPECT_EQ(engineer.building, nullptr);
}

TEST(EngineerTest, FinishCompletesTheWorkOnTheNextStep) {
    EventRecorder events;
    HookedBuilding upgraded, repaired;
    upgraded.upgrading = true;
    upgraded.upgradeTime = 500;
    repaired.repairing = true;
    repaired.repairTime = 0; // read as 1
    repaired.setHealth(10);
    Engineer first, second, idle;
    first.building = &upgraded;
    second.building = &repaired;
    // Neither job could end in a 0.01 s step by itself: one has 500 s left, the other 90 health to
    // restore. An engineer without a building must accept the call too.
    first.finish();
    second.finish();
    idle.finish();
    first.update(0.01f);
    second.update(0.01f);
    EXPECT_FALSE(upgraded.upgrading);
    EXPECT_FALSE(repaired.repairing);
    // The replacement for the zero is written back to the building, not just used in the
    // calculation.
    EXPECT_EQ(repaired.repairTime, 1);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_UPGRADE_FINISHED, &upgraded, 0},
                                                  {EVENT_REPAIR_STATE_CHANGED, &repaired, 0},
                                                  {EVENT_REPAIR_FINISHED, &repaired, 0}}));
}

TEST(EngineerTest, SavesTheNumberOfItsBuilding) {
    HookedBuilding building;
    building.buildingnum = 7;
    Engineer engineer;
    // Having no building is saved as 0. The number is read when the object is saved, so the second
    // save sees the building assigned in between.
    EXPECT_EQ(SavedObject(engineer).get("buildinNum"), "0");
    engineer.building = &building;
    EXPECT_EQ(SavedObject(engineer).get("buildinNum"), "7");
}

} // namespace
