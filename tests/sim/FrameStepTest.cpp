// The model's clock: whatever the frames take, the game advances in steps of 1/60 s, carries
// what a frame leaves over, plays at most a quarter of a second a frame, and delivers what a
// step posts before the next step.
#include "model/Engineer.h"
#include "sim/ATController.h"
#include "sim/AirportFixture.h"
#include "sim/FixedStep.h"
#include "sim/GameSession.h"
#include "sim/SimCatalogue.h"
#include "support/EventRecorder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr double STEP = FixedStep::STEP;

TEST(FixedStep, FramesRunTheWholeStepsTheirTimeHoldsAndCarryTheRest) {
    struct Case {
        const char* what;
        std::vector<double> frames; // frame times, in order
        int steps;                  // steps all of them run
        double carried;             // s left over at the end
    };
    const float sixtieth = 1.0f / 60; // a frame time as the engine hands it over
    const std::vector<Case> cases = {
        {"one 1/60 s frame", {sixtieth}, 1, 0},
        {"a 0.1 s frame", {0.1f}, 6, 0},
        {"a quarter of a second", {0.25}, 15, 0},
        {"half a step, twice", {STEP / 2, STEP / 2}, 1, 0},
        {"1.5 steps, then 0.6", {1.5 * STEP, 0.6 * STEP}, 2, 0.1 * STEP},
        {"a frame over a quarter of a second plays only that", {1.0}, 15, 0},
        {"nor does a carried rest push it over", {0.9 * STEP, 0.25}, 15, 0.9 * STEP},
        {"nothing for nothing", {0, -1, std::numeric_limits<double>::quiet_NaN()}, 0, 0},
    };
    for (const Case& c : cases) {
        FixedStep clock;
        int steps = 0;
        for (double frame : c.frames) {
            steps += clock.take(frame);
        }
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_NEAR(clock.carried, c.carried, 1e-6) << c.what;
    }

    // An hour of frames at 60 and at 144 frames per second runs exactly an hour of steps.
    for (double fps : {60.0, 144.0}) {
        FixedStep clock;
        long steps = 0;
        for (long i = 0; i < static_cast<long>(3600 * fps); ++i) {
            steps += clock.take(static_cast<float>(1 / fps));
        }
        EXPECT_EQ(steps, 3600 * 60) << fps;
    }
}

class FrameStepTest : public ::testing::Test {
protected:
    FrameStepTest() : session(START_CONTINUE, simCatalogue()) {}

    float sinceLastPlane() { return session.getAirTraffic().timeSinceLastPlane; }

    EventRecorder events;
    GameSession session;
};

TEST_F(FrameStepTest, AFramePlaysItsTimeInStepsUpToAQuarterOfASecond) {
    float before = sinceLastPlane();
    EXPECT_TRUE(session.frame(0.1f));
    EXPECT_NEAR(sinceLastPlane() - before, 0.1, 1e-5);

    before = sinceLastPlane();
    EXPECT_TRUE(session.frame(1));
    EXPECT_NEAR(sinceLastPlane() - before, 0.25, 1e-5);

    // A frame shorter than a step plays nothing yet; the next one plays the step it completes.
    before = sinceLastPlane();
    EXPECT_TRUE(session.frame(static_cast<float>(STEP / 2)));
    EXPECT_FLOAT_EQ(sinceLastPlane(), before);
    session.frame(static_cast<float>(STEP / 2));
    EXPECT_NEAR(sinceLastPlane() - before, STEP, 1e-6);

    // A modal screen pauses play in every frame, with or without a step in it.
    EXPECT_FALSE(session.frame(1, true));
    EXPECT_FALSE(session.frame(static_cast<float>(STEP / 4), true));
}

TEST_F(FrameStepTest, WhatAStepPostsIsDeliveredBeforeTheNextStep) {
    // An upgrade that ends in the third step of a quarter-second frame: its event 9 saves the
    // game, and the save sees the air traffic three steps on, not fifteen.
    auto* tower = makeBuilding<Tower>(1, 1, 1);
    ASSERT_TRUE(session.getAirport().addBuildingAt(2, 2, tower));
    tower->upgrading = true;
    tower->upgradeTime = static_cast<float>(2.5 * STEP);
    auto* engineer = new Engineer();
    session.getAirport().addEngineer(engineer);
    engineer->active = true;
    engineer->building = tower;

    std::vector<float> seenAtSave;
    session.saveGameOverride = [&] { seenAtSave.push_back(sinceLastPlane()); };
    const float before = sinceLastPlane();
    session.frame(0.25f);

    ASSERT_EQ(seenAtSave.size(), 1u);
    EXPECT_NEAR(seenAtSave[0] - before, 3 * STEP, 1e-5);
    EXPECT_NEAR(sinceLastPlane() - before, 15 * STEP, 1e-5);
}

} // namespace
