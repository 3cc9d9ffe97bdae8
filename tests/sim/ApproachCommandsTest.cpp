// The approach list's controls: the delay and its fuel rule, diverting, and switching runways,
// each only for an airplane still in the approach.
#include "sim/ApproachCommands.h"

#include "CommandFixture.h"
#include "model/Runway.h"
#include "model/Tower.h"
#include "sim/ATController.h"

#include <gtest/gtest.h>

namespace {

// Sets up three usable runways that share one tower and an airplane approaching the first of them.
// The tests then take away one condition at a time.
class ApproachCommandsTest : public CommandTest {
protected:
    ApproachCommandsTest() {
        // A runway needs a powered tower to be usable; without this, switching would find no
        // runway to go to.
        tower.powered = true;
        for (int row : {2, 6, 10}) {
            auto* runway = static_cast<Runway*>(place(25, 1, 2, row));
            runway->tower = &tower;
            runways.push_back(runway);
        }
        plane = airplane(3);
        plane->status = PLANE_STATUS_APPROACHING;
        atc.addApproach(plane, runways[0]);
        // Placing the runways and adding the approach may post events, which must not appear in
        // the lists the tests compare.
        events.drain();
    }

    Tower tower{1, 0, 0, 1, 1, 100, 0, -1, 0}; // serves every runway, not on the map
    std::vector<Runway*> runways;
    Airplane* plane = nullptr;
    ATController atc{&airport, commandCatalogue()};
};

TEST_F(ApproachCommandsTest, ADelayMustLeaveTenSecondsOfFuelAtTheArrival) {
    // The fuel is compared with the arrival time as it stands before the delay: 30 - 20 leaves 10
    // and is accepted, 30 - 21 leaves 9 and is refused. An overdue arrival counts as 0, so at -5 a
    // fuel of 9 is too little and 10 is enough.
    struct Case {
        float arrival, fuel;
        bool accepted;
    };
    const Case cases[] = {{20, 30, true}, {21, 30, false}, {-5, 9, false}, {-5, 10, true}};
    for (const Case& c : cases) {
        plane->arrivalTime = c.arrival;
        plane->fuel = c.fuel;
        // The same airplane serves every case, so the mark from an accepted delay is cleared
        // before the next one.
        plane->delayed = false;
        const CommandResult result = ApproachCommands::delayArrival(atc, *plane);
        EXPECT_EQ(result.isDone(), c.accepted) << c.arrival << " with " << c.fuel;
        // The ten seconds are added to the real arrival time even when it is negative: -5 becomes
        // 5.
        EXPECT_FLOAT_EQ(plane->arrivalTime, c.accepted ? c.arrival + 10 : c.arrival);
        EXPECT_EQ(plane->delayed, c.accepted);
        const std::vector<int> expected =
            c.accepted ? std::vector<int>{EVENT_PLANE_DELAYED, EVENT_ARRIVAL_POSTPONED}
                       : std::vector<int>{EVENT_SHOW_MESSAGE};
        EXPECT_EQ(events.drainTypes(), expected);
        if (!c.accepted) {
            EXPECT_EQ(result.messageKey, "delayNtpssible");
        }
    }
}

TEST_F(ApproachCommandsTest, OnlyAnApproachingAirplaneIsControlled) {
    plane->arrivalTime = 5;
    plane->fuel = 100;
    Airplane* landed = airplane(3);
    landed->status = PLANE_STATUS_IDLE;
    // This airplane has an entry in the approach list but the wrong status; the next one has the
    // right status but no entry. Both are needed for a command to be accepted.
    atc.addApproach(landed, runways[1]);
    Airplane* elsewhere = airplane(3); // approaching but in no approach list
    elsewhere->status = PLANE_STATUS_APPROACHING;
    elsewhere->fuel = 100;
    for (Airplane* other : {landed, elsewhere}) {
        EXPECT_EQ(ApproachCommands::delayArrival(atc, *other).outcome, CommandResult::REFUSED);
        EXPECT_EQ(ApproachCommands::divertAirplane(atc, *other).outcome, CommandResult::REFUSED);
        EXPECT_EQ(ApproachCommands::switchRunway(atc, *other).outcome, CommandResult::REFUSED);
        EXPECT_FALSE(other->diverted);
        EXPECT_FALSE(other->delayed);
    }
    EXPECT_EQ(atc.getApproachOf(landed)->runway, runways[1]);

    // A diverted airplane cannot be delayed or diverted again.
    EXPECT_TRUE(ApproachCommands::divertAirplane(atc, *plane).isDone());
    EXPECT_TRUE(plane->diverted);
    EXPECT_EQ(ApproachCommands::divertAirplane(atc, *plane).outcome, CommandResult::REFUSED);
    EXPECT_EQ(ApproachCommands::delayArrival(atc, *plane).outcome, CommandResult::REFUSED);
    EXPECT_FLOAT_EQ(plane->arrivalTime, 5);
    // These refusals are silent, unlike a delay refused for lack of fuel, which shows a message.
    EXPECT_TRUE(messages().empty());
}

TEST_F(ApproachCommandsTest, DivertingNeedsThirtySecondsOfFuelAndNoTutorial) {
    struct Case {
        float fuel;
        bool tutorial;
        bool diverted;
    };
    // The accepted case has to come last, because a diverted airplane refuses to be diverted
    // again. The middle case has just enough fuel, so there it is the tutorial that refuses.
    const Case cases[] = {{29.9f, false, false}, {30, true, false}, {45.7f, false, true}};
    for (const Case& c : cases) {
        plane->fuel = c.fuel;
        airport.tutorialOn = c.tutorial;
        EXPECT_EQ(ApproachCommands::divertAirplane(atc, *plane).isDone(), c.diverted) << c.fuel;
        EXPECT_EQ(plane->diverted, c.diverted) << c.fuel;
    }
}

TEST_F(ApproachCommandsTest, SwitchingCyclesThroughTheUsableRunways) {
    // A reference to the list's own entry, so each switch is seen in place.
    ApproachDetails& entry = *atc.getApproachOf(plane);
    for (Runway* next : {runways[1], runways[2], runways[0]}) {
        EXPECT_TRUE(ApproachCommands::switchRunway(atc, *plane).isDone());
        EXPECT_EQ(entry.runway, next);
    }
    airport.tutorialOn = true;
    EXPECT_EQ(ApproachCommands::switchRunway(atc, *plane).outcome, CommandResult::REFUSED);
    airport.tutorialOn = false;

    runways[1]->upgrading = true;
    runways[2]->tower = nullptr; // one usable runway is no choice
    EXPECT_EQ(ApproachCommands::switchRunway(atc, *plane).outcome, CommandResult::REFUSED);
    EXPECT_EQ(entry.runway, runways[0]);
    entry.runway = nullptr; // an entry without a runway diverts and cannot be switched
    // With the second runway usable again there would be a choice, so this refusal is due to the
    // entry having no runway.
    runways[1]->upgrading = false;
    EXPECT_EQ(ApproachCommands::switchRunway(atc, *plane).outcome, CommandResult::REFUSED);
    EXPECT_EQ(entry.runway, nullptr);
}

} // namespace
