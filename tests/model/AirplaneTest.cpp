// The airplane's status machine: status changes and their events, delays, emergencies and
// crashes, the landing glide, taxiing with pause and coast, the take-off run, and the service
// steps that end in events 21, 23, 15, 17 and 19.
#include "model/Airplane.h"

#include "core/EventTypes.h"
#include "support/EventRecorder.h"
#include "support/SavedObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One step at 60 frames per second. The frame limits below are written as 60 x seconds, so that a
// movement that never ends fails the test instead of hanging it.
constexpr float FRAME = 1.0f / 60;

// An airplane on the ground with room for 10 passengers and 100 fuel, far from any deadline.
struct PlaneFixture : ::testing::Test {
    EventRecorder events;
    // The 40 is the airplane's maxSpeed, which the crash test relies on for its sinking distance.
    Airplane plane{3, 40, 1};

    // The service test also calls this by hand between its cases. It restores amounts and
    // deadlines but leaves the status and the flags alone, so a caller that changes those must
    // reset them itself.
    void SetUp() override {
        plane.passengerCapacity = 10;
        plane.passengers = 10;
        plane.fuelCapacity = 100;
        plane.fuel = 100;
        plane.health = 100;
        plane.departTime = 1000;
        plane.boardingTime = 1000;
        plane.arrivalTime = 1000;
    }

    // Builds the expected events with this airplane as sender and value 0. The result is compared
    // as a vector, so the order and number of events count as well as their types.
    std::vector<Heard> heard(std::initializer_list<int> types) {
        std::vector<Heard> result;
        for (int type : types) {
            result.push_back({type, &plane, 0});
        }
        return result;
    }
};

using AirplaneTest = PlaneFixture;

TEST_F(AirplaneTest, SetStatusPostsTheChangeThenTheStatusEvent) {
    struct Case {
        int from, to;
        std::initializer_list<int> events;
    };
    // Event 92 reports a real change of status and comes first. The event that belongs to the new
    // status follows even when the status was already set, so ordering a landing twice gives 28
    // twice but 92 once.
    const Case cases[] = {
        {PLANE_STATUS_IDLE, PLANE_STATUS_APPROACHING, {92, 26}},
        {PLANE_STATUS_APPROACHING, PLANE_STATUS_LANDING, {92, 28}},
        {PLANE_STATUS_LANDING, PLANE_STATUS_LANDING, {28}}, // unchanged: no 92, but 28 again
        {PLANE_STATUS_IDLE, PLANE_STATUS_TAXIING, {92, 32}},
        {PLANE_STATUS_TAXIING, PLANE_STATUS_TAXIING, {32}},
        {PLANE_STATUS_TAXIING, PLANE_STATUS_IDLE, {92}},
        {PLANE_STATUS_IDLE, PLANE_STATUS_IDLE, {}},
        {PLANE_STATUS_IDLE, PLANE_STATUS_REFUELING, {92}},
    };
    for (const Case& c : cases) {
        // The starting status is written to the field, not through setStatus, so that it posts
        // nothing that would mix with the events under test.
        plane.status = c.from;
        plane.setStatus(c.to);
        EXPECT_EQ(plane.status, c.to);
        EXPECT_EQ(events.drain(), heard(c.events)) << c.from << " -> " << c.to;
    }
}

TEST_F(AirplaneTest, LandingOrderedTwicePostsTheLandingEventTwiceAndTheChangeOnce) {
    // Unlike the table above, both orders are given before a single drain, which shows the
    // sequence across the two calls.
    plane.status = PLANE_STATUS_APPROACHING;
    plane.setStatus(PLANE_STATUS_LANDING);
    plane.setStatus(PLANE_STATUS_LANDING);
    EXPECT_EQ(events.drain(), heard({92, 28, 28}));
}

TEST_F(AirplaneTest, FlagSettersPostOnlyWhatTheyAnnounce) {
    plane.setEmergencyDeclared(true);
    plane.setEmergencyDeclared(true);  // unchanged
    plane.setEmergencyDeclared(false); // withdrawn silently
    plane.setDelayed(false);
    plane.setDelayed(true);
    // An old crash time must not survive: setCrashed(true) starts the count again at 0.
    plane.crashTime = 7;
    plane.setCrashed(true);
    // Six setter calls give three events: 35 for the declared emergency, 30 for the delay and 31
    // for the crash. Repeating a value or clearing a flag adds none.
    EXPECT_EQ(events.drain(), heard({35, 30, 31}));
    EXPECT_FALSE(plane.emergencyDeclared);
    EXPECT_TRUE(plane.delayed);
    EXPECT_TRUE(plane.crashed);
    EXPECT_EQ(plane.crashTime, 0);
}

TEST_F(AirplaneTest, ReadyMeansIdleOrOverdueInTheApproach) {
    struct Case {
        int status;
        float arrivalTime;
        bool ready;
    };
    // The arrival time matters only during the approach. An idle airplane is ready with 5 s still
    // to go, while a landing, offloading or resting one is not ready even when overdue.
    const Case cases[] = {
        {PLANE_STATUS_IDLE, 5, true},         {PLANE_STATUS_APPROACHING, 5, false},
        {PLANE_STATUS_APPROACHING, -1, true}, {PLANE_STATUS_LANDING, -1, false},
        {PLANE_STATUS_OFFLOADING, -1, false}, {PLANE_STATUS_RESTING, -1, false},
    };
    for (const Case& c : cases) {
        plane.status = c.status;
        plane.arrivalTime = c.arrivalTime;
        EXPECT_EQ(plane.isReady(), c.ready) << c.status << " " << c.arrivalTime;
    }
}

TEST_F(AirplaneTest, DepartureDelayedOnceBeyondThirtySecondsLate) {
    struct Case {
        float departTime;
        bool delayed;
    };
    // The limit is 30 s past the departure time. With the extra 0.001 s taken off by the first
    // step, the check sees about -29 in one case and -31 in the other.
    const Case cases[] = {{-29, false}, {-31, true}};
    for (const Case& c : cases) {
        Airplane late(3, 40, 1);
        late.status = PLANE_STATUS_RESTING;
        late.boardingTime = 1000;
        late.departTime = c.departTime + 0.001f; // the step counts down by the frame time first
        late.update(0.001f);
        late.update(0.001f); // still late: no second event
        EXPECT_EQ(late.delayed, c.delayed) << c.departTime;
        std::vector<Heard> expected;
        if (c.delayed) {
            expected.push_back({EVENT_PLANE_DELAYED, &late, 0});
        }
        EXPECT_EQ(events.drain(), expected) << c.departTime;
    }
}

TEST_F(AirplaneTest, TakingOffStopsTheDepartureCountdowns) {
    plane.status = PLANE_STATUS_TAKING_OFF;
    // One more second would give -30.5, past the 30 s limit, and would bring the boarding time to
    // -0.5. Both would have an effect if the countdowns still ran, so the unchanged values prove
    // that they stop.
    plane.departTime = -29.5f;
    plane.boardingTime = 0.5f;
    plane.update(1);
    EXPECT_EQ(plane.departTime, -29.5f);
    EXPECT_EQ(plane.boardingTime, 0.5f);
    EXPECT_FALSE(plane.delayed);
}

TEST_F(AirplaneTest, BoardingReadyIsAnnouncedOnce) {
    // The first step brings the time to -0.5 and posts the event. The second brings it to -1.5 but
    // finds isBoardingReadyMsgSent set, so it stays silent.
    plane.boardingTime = 0.5f;
    plane.update(1);
    plane.update(1);
    EXPECT_TRUE(plane.isBoardingReadyMsgSent);
    EXPECT_EQ(events.drain(), heard({EVENT_PLANE_DEPARTURE_DUE}));
}

TEST_F(AirplaneTest, ApproachCountsDownAndIsDelayedOnlyWhileFuelLasts) {
    struct Case {
        float fuel;
        bool delayed;
    };
    // Overdue by more than 10 s: delayed while fuel is left after this frame's burn.
    const Case cases[] = {{3, true}, {1, false}, {0, false}};
    for (const Case& c : cases) {
        Airplane holding(3, 40, 1);
        holding.fuelCapacity = 100;
        holding.fuel = c.fuel;
        holding.status = PLANE_STATUS_APPROACHING;
        holding.arrivalTime = -11;
        holding.departTime = holding.boardingTime = 1000;
        // The arrival time is already negative, so this flag keeps the arrival event out of the
        // way and leaves the delay as the only possible event.
        holding.isArrivalMessageSent = true;
        holding.update(1);
        EXPECT_EQ(holding.arrivalTime, -12);
        EXPECT_EQ(holding.fuel, std::fmax(0.0f, c.fuel - 1));
        EXPECT_EQ(holding.delayed, c.delayed) << c.fuel;
        std::vector<Heard> expected;
        if (c.delayed) {
            expected.push_back({EVENT_PLANE_DELAYED, &holding, 0});
        }
        EXPECT_EQ(events.drain(), expected) << c.fuel;
    }
}

TEST_F(AirplaneTest, ApproachWithAnEmergencyIsNotDelayed) {
    plane.status = PLANE_STATUS_APPROACHING;
    // At -20 s with 100 fuel this airplane would otherwise count as delayed, so the emergency is
    // the one thing that holds the delay back.
    plane.arrivalTime = -20;
    plane.isArrivalMessageSent = true;
    plane.emergencyDeclared = true;
    plane.update(1);
    EXPECT_FALSE(plane.delayed);
    EXPECT_TRUE(events.drain().empty());
}

TEST_F(AirplaneTest, ArrivalDueIsAnnouncedOnceWhenTheCountdownRunsOut) {
    plane.status = PLANE_STATUS_APPROACHING;
    // The countdown runs 0.5, -0.5, -1.5. The event comes at the second step, where it passes
    // zero, and isArrivalMessageSent keeps the third step quiet.
    plane.arrivalTime = 1.5f;
    plane.update(1);
    EXPECT_TRUE(events.drain().empty());
    plane.update(1);
    plane.update(1);
    EXPECT_EQ(events.drain(), heard({EVENT_PLANE_ARRIVAL_DUE}));
    EXPECT_TRUE(plane.isReady());
}

TEST_F(AirplaneTest, LandingGlidesDownAndTouchesDownAtTheTarget) {
    // As air traffic control sets it up: 1000 units beyond the touch-down point, 500 up.
    plane.target = Vector3(640, 0, 704);
    // The start is set with x = 640 + 1000 and the same z as the target, so the approach runs
    // straight along the x axis.
    plane.setPos(1640, 500, 704);
    plane.status = PLANE_STATUS_LANDING;
    float lowest = plane.pos.y;
    int frames = 0;
    while (plane.status == PLANE_STATUS_LANDING && frames < 60 * 120) {
        plane.update(FRAME);
        EXPECT_GE(plane.pos.y, 0);
        // The small tolerance allows for float rounding between frames. Apart from that, the
        // height may only stay or fall.
        EXPECT_LE(plane.pos.y, lowest + 0.001f) << "the glide never climbs, frame " << frames;
        lowest = std::fmin(lowest, plane.pos.y);
        ++frames;
    }
    EXPECT_EQ(plane.status, PLANE_STATUS_IDLE);
    // Touching down means coming within 5 units of the target, not hitting it exactly. The height
    // and the velocity, however, are set to exactly zero.
    EXPECT_LE(plane.pos.dist(plane.target), 5);
    EXPECT_EQ(plane.pos.y, 0);
    EXPECT_EQ(plane.velocity, Vector3());
    EXPECT_EQ(events.drain(), heard({92, 29}));
}

TEST_F(AirplaneTest, LandingStraightAboveTheTargetComesDown) {
    // No horizontal steering left: the glide has no time to spread the height over, so the
    // airplane steers straight down instead of hovering or dividing by zero.
    plane.target = Vector3(640, 0, 704);
    plane.setPos(640, 100, 704);
    plane.status = PLANE_STATUS_LANDING;
    // 600 frames are 10 s for a drop of 100 units. The ASSERT stops at the first height that is
    // not a finite number, since later frames would only repeat the failure.
    for (int i = 0; i < 600 && plane.status == PLANE_STATUS_LANDING; ++i) {
        plane.update(FRAME);
        ASSERT_TRUE(std::isfinite(plane.pos.y)) << i;
    }
    EXPECT_EQ(plane.status, PLANE_STATUS_IDLE);
}

TEST_F(AirplaneTest, PausedTaxiingCoastsAtNinetyPercentPerFrameAndStopsAtFour) {
    plane.status = PLANE_STATUS_TAXIING;
    plane.taxinPaused = true;
    // The waypoint gives the airplane somewhere to go, so it is the pause that stops it. The path
    // still holds this point at the end, because a paused airplane does not use up its path.
    plane.queueWaypoint(Vector3(20, 0, 0));
    plane.velocity = Vector3(100, 0, 0);
    plane.accel = Vector3(5, 0, 0);
    float expected = 100;
    int frames = 0;
    // The loop repeats the airplane's own calculation: 100, 90, 81 and so on. After 30 frames the
    // speed is about 4.24 and still above 4; the 31st frame brings it to about 3.8 and ends the
    // loop.
    while (expected > 4) {
        expected *= 0.9f;
        const float x = plane.pos.x;
        plane.update(FRAME);
        ++frames;
        EXPECT_FLOAT_EQ(plane.velocity.x, expected) << frames;
        // The airplane moves with the reduced speed in this same frame, even in the last one that
        // falls below 4. The stop comes one frame later.
        EXPECT_GT(plane.pos.x, x) << "still moving, frame " << frames;
        EXPECT_EQ(plane.accel, Vector3());
    }
    EXPECT_EQ(frames, 31); // 100 x 0.9^31 = 3.8
    const float x = plane.pos.x;
    // The 32nd frame finds the speed at or below 4 and sets it to zero before moving, so the
    // position no longer changes.
    plane.update(FRAME);
    EXPECT_EQ(plane.velocity, Vector3());
    EXPECT_EQ(plane.pos.x, x);
    // Standing still is not arriving: the status stays TAXIING, so the airplane can go on once the
    // pause is lifted.
    EXPECT_EQ(plane.status, PLANE_STATUS_TAXIING);
    EXPECT_EQ(plane.path.size(), 1u);
    EXPECT_TRUE(events.drain().empty());
}

TEST_F(AirplaneTest, TaxiingFollowsThePathAndEndsAtTheGate) {
    // Waypoints are in tiles and positions in world units, 64 to a tile. (64, 0, 64) is therefore
    // tile (1, 1), which matches prevTarget.
    plane.setPos(64, 0, 64);
    plane.prevTarget = Vector3(1, 0, 1);
    // The points are queued in the order they are to be reached. The last one, (3, 0, 2), ends up
    // as prevTarget once the path is finished.
    for (const Vector3& w : {Vector3(2, 0, 1), Vector3(3, 0, 1), Vector3(3, 0, 2)}) {
        plane.queueWaypoint(w);
    }
    plane.finalPos = Vector3(200, 0, 150);
    // The length of 3 is deliberate: the heading must come out as the unit vector (0, 0, -1), not
    // as a plain copy.
    plane.finalDir = Vector3(0, 0, -3);
    plane.status = PLANE_STATUS_TAXIING;
    int frames = 0;
    while (plane.status == PLANE_STATUS_TAXIING && frames < 60 * 60) {
        plane.update(FRAME);
        ++frames;
    }
    EXPECT_EQ(plane.status, PLANE_STATUS_IDLE);
    // The comparison is exact because the airplane is put on finalPos at the end, whatever point
    // its steering had reached by then.
    EXPECT_EQ(plane.pos, plane.finalPos);
    EXPECT_EQ(plane.heading, Vector3(0, 0, -1));
    EXPECT_EQ(plane.prevTarget, Vector3(3, 0, 2));
    EXPECT_EQ(events.drain(), heard({92, EVENT_TAXI_FINISHED}));
}

TEST_F(AirplaneTest, TakeOffRunAcceleratesToOneHundredThirtyClimbsPastTheTargetAndLeaves) {
    // As the take-off order leaves it: standing still, target 64 units ahead along -x.
    plane.setPos(1000, 0, 300);
    plane.target = Vector3(936, 0, 300);
    plane.status = PLANE_STATUS_TAKING_OFF;
    int frames = 0;
    while (plane.status == PLANE_STATUS_TAKING_OFF && frames < 60 * 120) {
        // This is taken before the step, so the frame that carries the airplane across the target
        // must still end on the ground. Climbing may begin in the frame after it.
        const bool pastTarget = plane.pos.x < plane.target.x;
        plane.update(FRAME);
        ++frames;
        EXPECT_EQ(plane.velocity.z, 0);
        // The run speeds up to about 130 along -x and may end slightly above it, so 133 is the
        // bound while it lasts and 130 the least speed expected at the end.
        EXPECT_GT(plane.velocity.x, -133) << frames;
        if (!pastTarget) {
            EXPECT_EQ(plane.pos.y, 0) << "no climb before the target, frame " << frames;
        }
    }
    EXPECT_EQ(plane.status, PLANE_STATUS_IDLE);
    // The airplane leaves when it is more than 640 units, or ten tiles, past the target.
    EXPECT_GT(plane.target.x - plane.pos.x, 640);
    EXPECT_LT(plane.velocity.x, -130);
    EXPECT_GT(plane.pos.y, 0);
    EXPECT_EQ(events.drain(), heard({92, EVENT_PLANE_DEPARTED}));
}

TEST_F(AirplaneTest, ACrashedAirplaneOnlySinks) {
    plane.status = PLANE_STATUS_APPROACHING;
    plane.setPos(100, 50, 100);
    plane.velocity = Vector3(30, 0, 0);
    plane.shieldTimeleft = 5;
    plane.setCrashed(true);
    // Throws away the event posted by setCrashed, so that the final check sees only what the
    // updates post.
    events.drain();
    plane.update(1);
    // 50 - 40 x 1 = 10. The x position stays at 100 although the velocity was 30, so a wreck does
    // not drift forward.
    EXPECT_EQ(plane.pos, Vector3(100, 10, 100)); // sinks at maxSpeed 40
    plane.update(1);
    // The second step would reach 10 - 40 = -30, but the ground stops it at 0.
    EXPECT_EQ(plane.pos.y, 0);
    EXPECT_EQ(plane.velocity, Vector3());
    // Crash time and shield keep running, two steps of one second each: 0 + 2 = 2 and 5 - 2 = 3.
    EXPECT_EQ(plane.crashTime, 2);
    EXPECT_EQ(plane.shieldTimeleft, 3);
    EXPECT_EQ(plane.arrivalTime, 1000); // the status machine does not run
    EXPECT_EQ(plane.departTime, 1000);
    EXPECT_TRUE(events.drain().empty());
}

TEST_F(AirplaneTest, IdleAfterOffloadingGoesToRestWhenAutoParked) {
    // Both conditions are needed, auto-parking and finished offloading. The first update has only
    // one of them and must change nothing.
    plane.isAutoPark = true;
    plane.update(FRAME);
    EXPECT_EQ(plane.status, PLANE_STATUS_IDLE); // not offloaded yet
    plane.isOffloaded = true;
    plane.update(FRAME);
    EXPECT_EQ(plane.status, PLANE_STATUS_RESTING);
    // The flag is used up by the move to rest, so a later idle phase does not send the airplane to
    // rest again by itself.
    EXPECT_FALSE(plane.isAutoPark);
    EXPECT_EQ(events.drain(), heard({92}));
}

TEST_F(AirplaneTest, ServiceStepsFinishWithTheirEvents) {
    struct Case {
        const char* name;
        int status;
        // A lambda without captures converts to this plain function pointer. The step below is a
        // pointer to a member function, which lets one loop run all the services.
        void (*prepare)(Airplane&);
        void (Airplane::*step)(float);
        float amount;
        int finished; // 0: still running
    };
    // Starting from SetUp's full values, 10 - 4 leaves 6 aboard while 12 empties the cabin;
    // loading gives 2 + 4 = 6 or 2 + 9, more than the 10 seats; repair gives 40 + 59 = 99 or
    // exactly 100. Rest goes on with boarding 60 s away and ends at 59 s.
    const Case cases[] = {
        {"offload part", PLANE_STATUS_OFFLOADING, [](Airplane&) {}, &Airplane::offload, 4, 0},
        {"offload all", PLANE_STATUS_OFFLOADING, [](Airplane&) {}, &Airplane::offload, 12, 21},
        {"offload empty", PLANE_STATUS_OFFLOADING, [](Airplane& p) { p.passengers = 0; },
         &Airplane::offload, 0, 21},
        {"load part", PLANE_STATUS_LOADING, [](Airplane& p) { p.passengers = 2; }, &Airplane::load,
         4, 0},
        {"load full", PLANE_STATUS_LOADING, [](Airplane& p) { p.passengers = 2; }, &Airplane::load,
         9, 23},
        {"refuel part", PLANE_STATUS_REFUELING, [](Airplane& p) { p.fuel = 10; }, &Airplane::reFuel,
         50, 0},
        {"refuel full", PLANE_STATUS_REFUELING, [](Airplane& p) { p.fuel = 10; }, &Airplane::reFuel,
         1e6f, 15},
        {"repair part", PLANE_STATUS_REPAIRING, [](Airplane& p) { p.health = 40; },
         &Airplane::repair, 59, 0},
        {"repair full", PLANE_STATUS_REPAIRING,
         [](Airplane& p) {
             p.health = 40;
             // A finished repair also clears the emergency. The check at the end of the loop would
             // fail for this case if the flag stayed set.
             p.emergencyDeclared = true;
         },
         &Airplane::repair, 60, 17},
        {"rest early", PLANE_STATUS_RESTING, [](Airplane& p) { p.boardingTime = 60; },
         &Airplane::rest, 1, 0},
        {"rest done", PLANE_STATUS_RESTING, [](Airplane& p) { p.boardingTime = 59; },
         &Airplane::rest, 1, 19},
    };
    for (const Case& c : cases) {
        // The fixture runs SetUp once per test, not once per case, so the amounts are restored
        // here. The two flags and the status are not part of SetUp and follow by hand.
        SetUp();
        plane.isOffloaded = false;
        plane.emergencyDeclared = false;
        plane.status = c.status;
        c.prepare(plane);
        (plane.*c.step)(c.amount);
        if (c.finished == 0) {
            EXPECT_EQ(plane.status, c.status) << c.name;
            EXPECT_TRUE(events.drain().empty()) << c.name;
            continue;
        }
        EXPECT_EQ(plane.status, PLANE_STATUS_IDLE) << c.name;
        // Finishing sets the status to idle first and then posts the service's own event, so a
        // listener to that event already finds the airplane idle.
        EXPECT_EQ(events.drain(), heard({92, c.finished})) << c.name;
        // Finished offloading alone sets isOffloaded; the other services leave it false.
        EXPECT_EQ(plane.isOffloaded, c.finished == EVENT_OFFLOAD_FINISHED) << c.name;
        EXPECT_FALSE(plane.emergencyDeclared) << c.name;
    }
}

TEST_F(AirplaneTest, ServiceAmountsAreClampedToTheCapacities) {
    plane.status = PLANE_STATUS_LOADING;
    plane.passengers = 5;
    // 5 - 20 would be -15, so the passenger count stops at 0. The same limiting holds at the top:
    // fuel and health both end at 100 despite larger amounts.
    plane.load(-20);
    EXPECT_EQ(plane.passengers, 0);
    plane.fuel = 50;
    plane.reFuel(1e9f);
    EXPECT_EQ(plane.fuel, 100);
    plane.health = 99;
    plane.repair(5);
    EXPECT_EQ(plane.health, 100);
}

TEST_F(AirplaneTest, AReadyAirplaneIsNotServed) {
    plane.status = PLANE_STATUS_IDLE;
    // Being ready holds back the finish, not the amount: the 10 passengers still go to 0, but no
    // event is posted and isOffloaded stays false. The rest step with boardingTime 0 is likewise
    // ignored.
    plane.offload(100);
    plane.boardingTime = 0;
    plane.rest(1);
    EXPECT_EQ(plane.passengers, 0);
    EXPECT_FALSE(plane.isOffloaded);
    EXPECT_TRUE(events.drain().empty());
}

TEST_F(AirplaneTest, ZeroCapacityAirplaneFinishesServicesAtOnce) {
    Airplane empty(1, 40, 1); // a catalogue entry without capacities
    empty.departTime = empty.boardingTime = 1000;
    empty.status = PLANE_STATUS_APPROACHING;
    empty.arrivalTime = -20;
    empty.isArrivalMessageSent = true;
    empty.update(1);
    EXPECT_EQ(empty.fuel, 0);
    EXPECT_FALSE(empty.delayed); // no fuel: the delay check is skipped
    // Each service ends by setting the status to idle, and an idle airplane would not finish the
    // next one. The status is therefore set again before every call.
    empty.status = PLANE_STATUS_LOADING;
    empty.load(1);
    empty.status = PLANE_STATUS_OFFLOADING;
    empty.offload(1);
    empty.status = PLANE_STATUS_REFUELING;
    empty.reFuel(1);
    // With a capacity of 0, an amount of 0 is both empty and full. Loading, offloading and
    // refuelling therefore end in their first step, and the limits keep the amounts at 0.
    EXPECT_EQ(empty.passengers, 0);
    EXPECT_EQ(empty.fuel, 0);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{92, &empty, 0},
                                                  {EVENT_LOAD_FINISHED, &empty, 0},
                                                  {92, &empty, 0},
                                                  {EVENT_OFFLOAD_FINISHED, &empty, 0},
                                                  {92, &empty, 0},
                                                  {EVENT_REFUEL_FINISHED, &empty, 0}}));
}

TEST_F(AirplaneTest, SaveKeysRoundTrip) {
    plane.velocity = Vector3(1.5f, -2, 3);
    plane.accel = Vector3(0, 0.25f, 0);
    plane.heading = Vector3(0, 0, -1);
    plane.target = Vector3(640, 0, 704);
    plane.prevTarget = Vector3(9, 0, 10);
    // The waypoints are queued as 10 and then 12.5, but the path is stored in reverse so that the
    // next point can be taken from its end. The saved text keeps that stored order.
    for (const Vector3& w : {Vector3(10, 0, 11), Vector3(12.5f, 0, 11)}) {
        plane.queueWaypoint(w);
    }
    plane.fuel = 42.5f;
    plane.health = 77;
    plane.emergencyDeclared = true;
    plane.passengers = 7;
    plane.arrivalTime = -3.5f;
    plane.departTime = 120.25f;
    plane.status = PLANE_STATUS_TAXIING;
    plane.delayed = true;
    plane.isOffloaded = true;
    plane.finalPos = Vector3(300, 0, 400);
    plane.finalDir = Vector3(-1, 0, 0);
    plane.requiredSparePart = 9;
    plane.inHangar = true;
    plane.shieldTimeleft = 12.75f;
    plane.boardingTime = -4.5f;
    plane.airlineID = 6;
    plane.isArrivalMessageSent = true;
    plane.isAutoPark = true;
    plane.requiredOil = 3;
    plane.diverted = true;
    plane.planenum = 445;
    plane.taxinPaused = true;

    // The saved values are read back as text, so the checks below fix the key names and number
    // formats as well as the values. Changing either would break the reading of existing saves.
    SavedObject saved(plane);
    EXPECT_EQ(saved.get("veloX"), "1.5");
    EXPECT_EQ(saved.get("headinZ"), "-1");
    EXPECT_EQ(saved.get("prevtargetZ"), "10");
    EXPECT_EQ(saved.get("pathnum"), "2");
    EXPECT_EQ(saved.get("path"), "12.5,0,11;10,0,11"); // stored order, the next one last
    EXPECT_EQ(saved.get("status"), "3");
    EXPECT_EQ(saved.get("crashed"), "0");
    EXPECT_EQ(saved.get("taxinPaused"), "1");
    EXPECT_EQ(saved.get("shieldTimeleft"), "12.75");

    Airplane loaded(3, 40, 1);
    // Loading must replace the path. If it added to it, this extra point would make the comparison
    // with the saved path fail.
    loaded.queueWaypoint(Vector3(1, 0, 1)); // left over from an earlier life in the pool
    saved.restoreInto(loaded);
    EXPECT_EQ(loaded.velocity, plane.velocity);
    EXPECT_EQ(loaded.accel, plane.accel);
    EXPECT_EQ(loaded.heading, plane.heading);
    EXPECT_EQ(loaded.target, plane.target);
    EXPECT_EQ(loaded.prevTarget, plane.prevTarget);
    EXPECT_EQ(loaded.path, plane.path);
    EXPECT_EQ(loaded.fuel, 42.5f);
    EXPECT_EQ(loaded.health, 77);
    EXPECT_TRUE(loaded.emergencyDeclared);
    EXPECT_EQ(loaded.passengers, 7);
    // Unlike boardingTime and shieldTimeleft below, the arrival and departure times keep their
    // fractions.
    EXPECT_EQ(loaded.arrivalTime, -3.5f);
    EXPECT_EQ(loaded.departTime, 120.25f);
    EXPECT_EQ(loaded.status, PLANE_STATUS_TAXIING);
    EXPECT_TRUE(loaded.delayed);
    EXPECT_TRUE(loaded.isOffloaded);
    EXPECT_EQ(loaded.finalPos, plane.finalPos);
    EXPECT_EQ(loaded.finalDir, plane.finalDir);
    EXPECT_EQ(loaded.requiredSparePart, 9);
    EXPECT_TRUE(loaded.inHangar);
    EXPECT_EQ(loaded.shieldTimeleft, 12); // read as a whole number
    // Reading as a whole number drops the fraction toward zero, so -4.5 becomes -4 and not -5.
    EXPECT_EQ(loaded.boardingTime, -4);
    EXPECT_EQ(loaded.airlineID, 6);
    EXPECT_TRUE(loaded.isArrivalMessageSent);
    // This flag was not set before saving. It shows that the two message flags are saved
    // separately and not mixed up.
    EXPECT_FALSE(loaded.isBoardingReadyMsgSent);
    EXPECT_TRUE(loaded.isAutoPark);
    EXPECT_EQ(loaded.requiredOil, 3);
    EXPECT_TRUE(loaded.diverted);
    EXPECT_EQ(loaded.planenum, 445);
    EXPECT_TRUE(loaded.taxinPaused);
    EXPECT_TRUE(events.drain().empty()); // loading announces nothing
}

TEST_F(AirplaneTest, ADamagedPathReadsOnlyThePointsItHolds) {
    struct Case {
        const char* members;
        std::vector<Vector3> path; // stored order
    };
    // The number of points read is the smaller of pathnum and what the text holds, so a count of
    // 2000000000 still gives two points. Missing or unreadable coordinates become 0, and a count
    // that is zero, negative or missing gives an empty path.
    const Case cases[] = {
        {R"("pathnum":"2","path":"1,0,2;3,0,4")", {Vector3(1, 0, 2), Vector3(3, 0, 4)}},
        {R"("pathnum":"1","path":"1,0,2;3,0,4")", {Vector3(1, 0, 2)}},
        {R"("pathnum":"3","path":"1,0,2")", {Vector3(1, 0, 2)}},
        {R"("pathnum":"2000000000","path":"5;x,y")", {Vector3(5, 0, 0), Vector3(0, 0, 0)}},
        {R"("pathnum":"0","path":"1,0,2")", {}},
        {R"("pathnum":"-3","path":"1,0,2")", {}},
        {R"("path":"1,0,2")", {}},
    };
    for (const Case& c : cases) {
        Json document(savedElement(c.members));
        Airplane loaded;
        loaded.setData(document, SavedObject::GROUP, 0);
        EXPECT_EQ(loaded.path, c.path) << c.members;
    }
    Json empty(savedElement(""));
    Airplane loaded;
    loaded.setData(empty, SavedObject::GROUP, 0);
    // With no keys at all, the status reads as idle and the fuel as 0, so an empty element still
    // loads without failing.
    EXPECT_EQ(loaded.status, PLANE_STATUS_IDLE);
    EXPECT_EQ(loaded.fuel, 0);
}

} // namespace
