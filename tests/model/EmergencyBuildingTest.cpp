// The crash-clearing queue of emergency buildings: queueing, lookup, first come first served
// clearing while the building works, and the references between wrecks and the building.
#include "model/EmergencyBuilding.h"

#include "model/Airplane.h"
#include "support/EventRecorder.h"
#include "support/SavedObject.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// GoogleTest builds a new fixture for each test, so the queue starts empty. Members are destroyed
// in reverse order: the station goes first, while the wrecks it may still point to exist.
struct EmergencyBuildingTest : ::testing::Test {
    EventRecorder events;
    Airplane first, second;
    std::unique_ptr<EmergencyBuilding> station =
        std::make_unique<EmergencyBuilding>(41, 5, 5, 2, 2, 100, 3, -1, 0);

    void SetUp() override {
        first.active = second.active = true;
        first.crashed = second.crashed = true;
    }
    // The power is a copy made for this call, so each step starts with a full supply and nothing
    // the station draws carries over to the next.
    void step(float dt, float power = 10) { station->update(dt, power); }
};

TEST_F(EmergencyBuildingTest, QueuesEachWreckOnceAndFindsItById) {
    EXPECT_FALSE(station->isBusy());
    EXPECT_TRUE(station->cleanUpPlane(&first, 30, 40));
    // A wreck already queued is refused whatever times come with it. The entry read below still
    // holds 30 and 40 from the first call, not 5 and 5.
    EXPECT_FALSE(station->cleanUpPlane(&first, 5, 5));
    EXPECT_FALSE(station->cleanUpPlane(nullptr, 5, 5));
    EXPECT_TRUE(station->isBusy());
    EXPECT_EQ(station->queue.size(), 1u);
    EXPECT_EQ(first.emergencyBuilding, station.get());
    EXPECT_TRUE(station->isInQuee(&first));
    EXPECT_FALSE(station->isInQuee(&second));
    ASSERT_NE(station->getDetailsOfPlane(&first), nullptr);
    EXPECT_EQ(station->getDetailsOfPlane(&first)->timeLeft, 30);
    EXPECT_EQ(station->getDetailsOfPlane(&first)->maxTimeToCleanCrash, 40);
    EXPECT_EQ(station->getDetailsOfPlane(&second), nullptr);
    EXPECT_TRUE(events.drain().empty());
}

TEST_F(EmergencyBuildingTest, ClearsOneWreckAtATimeFirstQueuedFirst) {
    station->cleanUpPlane(&first, 10, 10);
    station->cleanUpPlane(&second, 4, 4);
    EXPECT_EQ(station->queue.front().plane, &second); // newest at the front

    // Work is taken from the back of the queue, where the oldest entry sits. 10 - 10 leaves 0, and
    // only the next half second brings the time below zero and ends the job.
    step(10);
    EXPECT_TRUE(first.active); // exactly 0 left is not done
    EXPECT_EQ(station->getDetailsOfPlane(&second)->timeLeft, 4);
    step(0.5f);
    EXPECT_FALSE(first.active);
    EXPECT_EQ(first.emergencyBuilding, nullptr);
    EXPECT_EQ(station->queue.size(), 1u);

    // The second wreck still had its full 4 after the first ten seconds. These 3 leave it at or
    // above zero, and the 2 after them take it below.
    step(3);
    EXPECT_TRUE(second.active);
    step(2);
    EXPECT_FALSE(second.active);
    EXPECT_FALSE(station->isBusy());
    EXPECT_TRUE(events.drain().empty());
}

TEST_F(EmergencyBuildingTest, ClearsNothingWhileUnpoweredRepairingOrUpgrading) {
    // With one second of work, any of the three 5 s steps would finish the job if it counted. The
    // time is still 1 afterwards, so a blocked step takes nothing off.
    station->cleanUpPlane(&first, 1, 1);
    step(5, 2); // needs 3 power
    station->repairing = true;
    step(5);
    station->repairing = false;
    station->upgrading = true;
    step(5);
    station->upgrading = false;
    EXPECT_TRUE(first.active);
    EXPECT_EQ(station->queue.back().timeLeft, 1);
    station->queue.back().timeLeft = -100; // the instant action
    step(0.001f);
    EXPECT_FALSE(first.active);
}

TEST_F(EmergencyBuildingTest, ABuildingThatGoesClearsTheReferencesOfItsWrecks) {
    station->cleanUpPlane(&first, 10, 10);
    // The wreck is still queued here and outlives the station, so without the clearing its pointer
    // would dangle.
    station.reset();
    EXPECT_EQ(first.emergencyBuilding, nullptr);
}

TEST_F(EmergencyBuildingTest, SavesTheQueueFrontFirstByPlaneNumber) {
    first.planenum = 445;
    second.planenum = 512;
    station->cleanUpPlane(&first, 12.5f, 30);
    station->cleanUpPlane(&second, 40, 60);
    SavedObject saved(*station);
    // Indexes run from the front of the queue, so the wreck queued last gets index 0. Index 2 is
    // past the end and reads as an empty string.
    EXPECT_EQ(saved.get("numPlanes"), "2");
    EXPECT_EQ(saved.get("planenum0"), "512");
    EXPECT_EQ(saved.get("timeLeft0"), "40");
    EXPECT_EQ(saved.get("maxTimeToCleanCrash0"), "60");
    EXPECT_EQ(saved.get("planenum1"), "445");
    EXPECT_EQ(saved.get("timeLeft1"), "12.5");
    EXPECT_EQ(saved.get("maxTimeToCleanCrash1"), "30");
    EXPECT_EQ(saved.get("planenum2"), "");

    // Reading leaves the queue to the loader, which queues each wreck again from the last.
    EmergencyBuilding loaded(41, 1, 1, 2, 2, 100, 3, -1, 0);
    saved.restoreInto(loaded);
    EXPECT_TRUE(loaded.queue.empty());
}

} // namespace
