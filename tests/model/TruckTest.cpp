// Road vehicles: trucks arriving at the end of their path, background traffic leaving, fire
// trucks waiting for the wreck to be cleared, delivery trucks and buses with their cargo and
// expiry, and trains driving in to their platform.
#include "core/EventTypes.h"
#include "model/Airplane.h"
#include "model/Collectable.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/FireTruck.h"
#include "model/OrdinaryTruck.h"
#include "model/Train.h"
#include "support/EventRecorder.h"
#include "support/SavedObject.h"

#include <gtest/gtest.h>

namespace {

// Steps single vehicles by hand through update and checks what is left: position, the arrived and
// active flags, the links to cargo or building, and the events. Where an EventRecorder is used, it
// is made before the vehicle moves and drain is compared with a whole list, so a missing or second
// event fails. A vehicle leaves by losing active. The last test takes vehicles through their saved
// form instead.
constexpr float FRAME = 1.0f / 60;

// Waypoints are in tiles and positions in units, 64 to a tile, so the last waypoint (3, 0, 1) is
// the point (192, 0, 64). The cap of 600 frames, ten seconds, turns a truck that misses its end
// into a failure, not an endless loop.
TEST(TruckTest, ArrivesOnceAtTheEndOfItsPathAndStops) {
    EventRecorder events;
    Truck truck(3, 120, 1);
    truck.active = true;
    truck.setPos(64, 0, 64);
    truck.queueWaypoint(Vector3(2, 0, 1));
    truck.queueWaypoint(Vector3(3, 0, 1));
    int frames = 0;
    while (!truck.arrived && frames < 600) {
        truck.update(FRAME);
        ++frames;
    }
    EXPECT_TRUE(truck.arrived);
    EXPECT_LT(truck.pos.dist(Vector3(192, 0, 64)), 16);
    // Movement forced on an arrived truck must be gone after update. The second update also shows
    // that the arrival event is not sent again.
    truck.velocity = Vector3(50, 0, 0);
    truck.accel = Vector3(0, -9, 0);
    truck.update(FRAME);
    truck.update(FRAME);
    EXPECT_EQ(truck.velocity, Vector3());
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_TRUCK_ARRIVED, &truck, 0}}));
    EXPECT_TRUE(truck.active); // a plain truck stays
}

TEST(TruckTest, NeverSinksBelowTheGround) {
    Truck truck(3, 120, 1);
    truck.arrived = true;
    truck.setPos(10, -5, 10);
    truck.update(FRAME);
    EXPECT_EQ(truck.pos.y, 0);
}

// Leaving takes two updates: the first sets arrived and sends the event with the truck still
// active, the second clears active.
TEST(TruckTest, OrdinaryTruckLeavesTheStepAfterArriving) {
    EventRecorder events;
    OrdinaryTruck traffic(11, 120, 1);
    traffic.active = true;
    traffic.update(FRAME); // empty path: arrived at once
    EXPECT_TRUE(traffic.arrived);
    EXPECT_TRUE(traffic.active);
    traffic.update(FRAME);
    EXPECT_FALSE(traffic.active);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_TRUCK_ARRIVED, &traffic, 0}}));
}

TEST(TruckTest, FireTruckStaysUntilTheQueueIsEmpty) {
    Airplane wreck;
    wreck.active = true;
    EmergencyBuilding station(41, 5, 5, 2, 2, 100, 0, -1, 0);
    station.cleanUpPlane(&wreck, 1, 1);
    FireTruck truck(1, 100, 1);
    truck.active = true;
    truck.emergencyBuilding = &station;
    float power = 10;
    truck.update(FRAME);
    EXPECT_TRUE(truck.active);
    // The station works off the wreck first; the truck looks at the queue in its own next update,
    // then lets go of the station and leaves.
    station.update(2, power);
    EXPECT_FALSE(wreck.active);
    truck.update(FRAME);
    EXPECT_FALSE(truck.active);
    EXPECT_EQ(truck.emergencyBuilding, nullptr);

    FireTruck orphan(1, 100, 1); // a save that named no building
    orphan.active = true;
    orphan.update(FRAME);
    EXPECT_FALSE(orphan.active);
}

TEST(TruckTest, BusStandsAtItsBuildingUntilItExpires) {
    EventRecorder events;
    Bus bus(4, 80, 1);
    bus.active = true;
    bus.expiryTime = 30;
    bus.setPos(320, 0, 320);
    for (int i = 0; i < 29; ++i) {
        bus.update(1);
    }
    EXPECT_TRUE(bus.arrived);
    EXPECT_TRUE(bus.active);
    EXPECT_EQ(bus.pos, Vector3(320, 0, 320));
    bus.update(1);
    EXPECT_TRUE(bus.active); // exactly 0 left
    bus.update(0.1f);
    EXPECT_FALSE(bus.active);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_TRUCK_ARRIVED, &bus, 0}}));
}

TEST(TruckTest, DeliveryCarriesItsCargoAndLeavesWhenItIsTaken) {
    Collectable parcel(16, 5);
    parcel.active = true;
    DeliveryTruck truck(2, 100, 1);
    truck.active = true;
    truck.setPos(100, 0, 200);
    truck.cargo = &parcel;
    truck.update(FRAME);
    EXPECT_EQ(parcel.pos, Vector3(100, 50, 200));
    EXPECT_TRUE(truck.active);

    parcel.active = false; // the player tapped it
    truck.update(FRAME);
    EXPECT_FALSE(truck.active);
    EXPECT_EQ(truck.cargo, nullptr);
    // Two frames take about 0.03 from the starting 60, so the truck left because of its cargo, not
    // because its time ran out.
    EXPECT_GT(truck.expiryTime, 59);
}

TEST(TruckTest, ExpiredDeliveryTakesItsCargoAlong) {
    Collectable parcel(16, 5);
    parcel.active = true;
    DeliveryTruck truck(2, 100, 1);
    truck.active = true;
    truck.cargo = &parcel;
    EXPECT_EQ(truck.expiryTime, 60);
    truck.update(60.5f);
    EXPECT_FALSE(truck.active);
    EXPECT_FALSE(parcel.active);
}

// At 120 units per second a frame covers 2 units. The train starts 960 units out and jumps onto
// the target once it is within 128, so the drive is 832 units, about 6.93 seconds or 416 frames.
TEST(TruckTest, TrainDrivesInAtItsSpeedAndSnapsOntoThePlatform) {
    EventRecorder events;
    Train train(5, 120, 1);
    train.active = true;
    train.move = true;
    train.expiryTime = 30;
    train.target = Vector3(640, 0, 320);
    train.setPos(640 + 960, 0, 320);
    float x = train.pos.x;
    int frames = 0;
    while (train.pos != train.target && frames < 60 * 20) {
        train.update(FRAME);
        ++frames;
        if (train.pos != train.target) {
            EXPECT_NEAR(x - train.pos.x, 120 * FRAME, 0.01f) << frames;
            // A step may begin just over 128 units out and end 2 units nearer without the jump, so
            // the bound is 126.
            EXPECT_GT(train.pos.dist(train.target), 128 - 120 * FRAME) << frames;
        }
        x = train.pos.x;
    }
    EXPECT_EQ(train.pos, train.target);
    EXPECT_NEAR(frames * FRAME, (960 - 128) / 120.0f, 0.05f);
    EXPECT_TRUE(train.arrived);
    train.update(FRAME);
    EXPECT_EQ(train.pos, train.target);
    // A train has no road path, so the truck step counts it as arrived from the first frame.
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_TRUCK_ARRIVED, &train, 0}}));

    // Without move there is no drive: a single update takes the train from x = 500 to its target
    // at 0.
    Train parked(6, 120, 1); // without the move flag it stays where it is put
    parked.active = true;
    parked.target = Vector3(0, 0, 0);
    parked.setPos(500, 0, 0);
    parked.update(FRAME);
    EXPECT_EQ(parked.pos, parked.target);
}

// Links are saved as numbers: the cargo by its uniqueID, the building by its buildingnum, and 0
// when there is none.
TEST(TruckTest, SaveKeysOfTheVehiclesTheirCargoAndTheirBuilding) {
    Collectable parcel(16, 12.75f);
    parcel.uniqueID = 3;
    Train train(5, 120, 1);
    train.crashed = true;
    train.arrived = true;
    train.delivered = true;
    train.expiryTime = 25.5f;
    train.cargo = &parcel;
    train.move = true;
    train.queueWaypoint(Vector3(4, 0, 5));
    SavedObject saved(train);
    EXPECT_EQ(saved.get("collectableID"), "3");
    EXPECT_EQ(saved.get("pathnum"), "1");
    Train loaded(5, 120, 1);
    saved.restoreInto(loaded);
    EXPECT_TRUE(loaded.crashed);
    EXPECT_TRUE(loaded.arrived);
    EXPECT_TRUE(loaded.delivered);
    EXPECT_EQ(loaded.expiryTime, 25.5f);
    EXPECT_TRUE(loaded.move);
    EXPECT_EQ(loaded.path, train.path);
    EXPECT_EQ(loaded.cargo, nullptr); // the loader finds the cargo by its number

    Bus bus(4, 80, 1);
    EXPECT_EQ(SavedObject(bus).get("collectableID"), "0");
    EXPECT_EQ(SavedObject(bus).get("move"), "");

    EmergencyBuilding station(41, 5, 5, 2, 2, 100, 0, -1, 0);
    station.buildingnum = 7;
    FireTruck fireTruck(1, 100, 1);
    EXPECT_EQ(SavedObject(fireTruck).get("buildinNum"), "0");
    fireTruck.emergencyBuilding = &station;
    EXPECT_EQ(SavedObject(fireTruck).get("buildinNum"), "7");
    EXPECT_EQ(SavedObject(fireTruck).get("arrived"), "0");

    SavedObject savedParcel(parcel);
    // Quantity is cut to a whole number both ways: 12.75 is written as 12, and 7.9 is read as 7.
    EXPECT_EQ(savedParcel.get("quantity"), "12");
    EXPECT_EQ(savedParcel.get("uniqueID"), "3");
    Collectable loadedParcel(16, 0);
    Json document(savedElement(R"("quantity":"7.9","uniqueID":"4")"));
    loadedParcel.setData(document, SavedObject::GROUP, 0);
    EXPECT_EQ(loadedParcel.quantity, 7);
    EXPECT_EQ(loadedParcel.uniqueID, 4);
}

} // namespace
