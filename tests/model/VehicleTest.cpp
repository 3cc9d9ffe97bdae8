// Vehicle steering: seek, arrive, the movement step and path following with its slow-down
// before corners and the last waypoint.
#include "model/Vehicle.h"

#include "map/CPath.h"

#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.0f / 60;

Vehicle makeVehicle(float maxSpeed = 100) {
    return Vehicle(maxSpeed, 2, 4, 38);
}

void expectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(VehicleTest, SeekAndArriveSteerTowardsThePoint) {
    Vehicle v = makeVehicle();
    v.setPos(0, 0, 0);
    v.velocity = Vector3(0, 0, 5);

    v.seek(Vector3(300, 0, 400), 10);
    expectNear(v.accel, Vector3(6, 0, 3)); // (0.6, 0, 0.8) x 10 minus the velocity

    // Far away: full speed; near: d / 0.3 per second, so the vehicle slows as it comes in.
    v.arrive(Vector3(300, 0, 400), 10, 1);
    expectNear(v.accel, Vector3(6, 0, 3));
    v.arrive(Vector3(0, 0, 3), 70, 1);
    expectNear(v.accel, Vector3(0, 0, 10 - 5));

    v.arrive(v.pos, 70, 1);
    EXPECT_EQ(v.accel, Vector3());
}

TEST(VehicleTest, UpdateAppliesTheWholeSteeringChangeAndTurnsTheHeading) {
    Vehicle v = makeVehicle();
    v.setPos(100, 0, 100);
    v.heading = Vector3(0, 0, 1);
    v.velocity = Vector3(10, 0, 0);
    v.accel = Vector3(-10, 3, 40);
    v.update(0.5f);
    EXPECT_EQ(v.velocity, Vector3(0, 3, 40));
    EXPECT_EQ(v.pos, Vector3(100, 1.5f, 120));
    EXPECT_EQ(v.heading, Vector3(0, 0, 1)); // x and z of the velocity, normalised
    EXPECT_EQ(v.age, 0.5f);

    // A crawl below 0.01 units per second is a stop.
    v.velocity = Vector3(0.005f, 0, 0);
    v.accel = Vector3();
    v.update(1);
    EXPECT_EQ(v.velocity, Vector3());
    EXPECT_EQ(v.pos, Vector3(100, 1.5f, 120));
}

TEST(VehicleTest, QueuedWaypointsAreReachedInTravelOrder) {
    Vehicle v = makeVehicle();
    v.queueWaypoint(Vector3(1, 0, 0));
    v.queueWaypoint(Vector3(2, 0, 0));
    ASSERT_EQ(v.path.size(), 2u);
    EXPECT_EQ(v.path.back(), Vector3(1, 0, 0)); // the next one last
    v.clearPath();
    EXPECT_TRUE(v.path.empty());

    v.queueWaypoint(Vector3(9, 0, 9));
    CPath route(nullptr, nullptr, {Vector3(3, 0, 4), Vector3(3, 0, 5), Vector3(4, 0, 5)});
    v.queuePath(route);
    EXPECT_EQ(v.path, (std::vector<Vector3>{Vector3(4, 0, 5), Vector3(3, 0, 5), Vector3(3, 0, 4),
                                            Vector3(9, 0, 9)}));
}

TEST(VehicleTest, FollowPathSlowsForCornersAndTheLastLeg) {
    struct Case {
        const char* name;
        std::initializer_list<Vector3> waypoints; // travel order
        bool arrives;                             // arrive (slowing) rather than seek
    };
    // The vehicle stands on tile (0, 0), 320 units from the next waypoint (5, 0, 0).
    const Case cases[] = {
        {"straight on", {Vector3(5, 0, 0), Vector3(6, 0, 0), Vector3(7, 0, 0)}, false},
        {"corner at the next", {Vector3(5, 0, 0), Vector3(5, 0, 1), Vector3(5, 0, 2)}, true},
        {"corner one later", {Vector3(5, 0, 0), Vector3(6, 0, 0), Vector3(6, 0, 1)}, false},
        {"last two", {Vector3(5, 0, 0), Vector3(6, 0, 0)}, true},
        {"last one", {Vector3(5, 0, 0)}, false},
    };
    for (const Case& c : cases) {
        Vehicle v = makeVehicle(2000);
        v.prevTarget = Vector3(0, 0, 0);
        for (const Vector3& w : c.waypoints) {
            v.queueWaypoint(w);
        }
        EXPECT_TRUE(v.followPath(FRAME)) << c.name;
        EXPECT_EQ(v.target, Vector3(320, 0, 0)) << c.name;
        // seek asks for the full 2000; arrive for 320 / 0.3.
        EXPECT_NEAR(v.accel.x, c.arrives ? 320 / 0.3f : 2000, 0.01f) << c.name;
        EXPECT_EQ(v.path.size(), c.waypoints.size()) << c.name;
    }
}

TEST(VehicleTest, AWaypointWithinSixteenUnitsIsPassed) {
    Vehicle v = makeVehicle();
    v.queueWaypoint(Vector3(1, 0, 0));
    v.queueWaypoint(Vector3(1, 0, 1));
    v.setPos(64 - 15.9f, 0, 0);
    EXPECT_TRUE(v.followPath(FRAME));
    EXPECT_EQ(v.path.size(), 1u);
    EXPECT_EQ(v.prevTarget, Vector3(1, 0, 0));
    v.setPos(64, 0, 64 - 16);
    EXPECT_TRUE(v.followPath(FRAME));
    EXPECT_EQ(v.path.size(), 1u); // exactly 16 units is not within
}

TEST(VehicleTest, DrivesAnLShapedPathToItsEndAndStops) {
    Vehicle v = makeVehicle(120);
    v.setPos(64, 0, 64);
    v.prevTarget = Vector3(1, 0, 1);
    for (int col = 2; col <= 5; ++col) {
        v.queueWaypoint(Vector3(col, 0, 1));
    }
    for (int row = 2; row <= 4; ++row) {
        v.queueWaypoint(Vector3(5, 0, row));
    }
    int frames = 0;
    while (v.followPath(FRAME) && frames < 60 * 60) {
        v.update(FRAME);
        ++frames;
    }
    EXPECT_LT(frames, 60 * 60);
    EXPECT_LT(v.pos.dist(Vector3(320, 0, 256)), 16);
    EXPECT_EQ(v.prevTarget, Vector3(5, 0, 4));
    EXPECT_EQ(v.velocity, Vector3());
    EXPECT_EQ(v.accel, Vector3());
}

} // namespace
