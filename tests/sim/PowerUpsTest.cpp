// The HUD's power-ups: each costs one item of its own, the shield protects every airplane on
// the airport for 30 s, the sunshine clears them all away with their crash queues.
#include "sim/PowerUps.h"

#include "CommandFixture.h"
#include "model/EmergencyBuilding.h"
#include "model/PlaneBuilding.h"

#include <gtest/gtest.h>

namespace {

// Tries the shield and the sunshine on an airport holding three airplanes: one at a terminal, one
// wreck handed to the fire station and one already inactive but still listed. Each test climbs the
// same steps: no item, an item while the tutorial runs, then a use that succeeds. The constructor
// drains the events last, so the tests do not hear what the setup posted.
class PowerUpsTest : public CommandTest {
protected:
    PowerUpsTest() {
        terminal = static_cast<PlaneBuilding*>(place(29, 2, 4, 4));
        fireStation = static_cast<EmergencyBuilding*>(place(34, 41, 10, 4));
        atGate = airplane(3);
        terminal->addPlane(atGate);
        wreck = airplane(3);
        wreck->setCrashed(true);
        fireStation->cleanUpPlane(wreck, 30, 30);
        parked = airplane(3);
        parked->active = false; // left the airport, waiting for the step to take it out
        for (Airplane* plane : {atGate, wreck, parked}) {
            airport.addAirplane(plane);
        }
        events.drain();
    }

    PlaneBuilding* terminal = nullptr;
    EmergencyBuilding* fireStation = nullptr;
    Airplane* atGate = nullptr;
    Airplane* wreck = nullptr;
    Airplane* parked = nullptr;
};

TEST_F(PowerUpsTest, AShieldProtectsEveryActiveAirplane) {
    EXPECT_EQ(PowerUps::useShield(airport).messageKey, "getmoreShield");
    EXPECT_EQ(messages(), std::vector<std::string>{"getmoreShield"});
    EXPECT_FLOAT_EQ(atGate->shieldTimeleft, 0);

    airport.inventory.addItem(PowerUps::SHIELD_ITEM, 1);
    airport.tutorialOn = true;
    EXPECT_EQ(PowerUps::useShield(airport).outcome, CommandResult::REFUSED);
    // A refusal must leave the stock alone: the item added above is still there, and the use after
    // the tutorial takes it from 1 to 0.
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(PowerUps::SHIELD_ITEM), 1);
    airport.tutorialOn = false;

    EXPECT_TRUE(PowerUps::useShield(airport).isDone());
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(PowerUps::SHIELD_ITEM), 0);
    EXPECT_FLOAT_EQ(atGate->shieldTimeleft, 30);
    EXPECT_FLOAT_EQ(wreck->shieldTimeleft, 30);
    EXPECT_FLOAT_EQ(parked->shieldTimeleft, 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PowerUpsTest, SunshineClearsEveryAirplaneAndTheCrashQueues) {
    EXPECT_EQ(PowerUps::useSunshine(airport).messageKey, "getmoreSunhine");
    EXPECT_TRUE(atGate->active);

    // With two items in stock, the 1 left at the end shows that a use takes a single item rather
    // than emptying the stock.
    airport.inventory.addItem(PowerUps::SUNSHINE_ITEM, 2);
    airport.tutorialOn = true;
    EXPECT_EQ(PowerUps::useSunshine(airport).outcome, CommandResult::REFUSED);
    EXPECT_TRUE(atGate->active);
    airport.tutorialOn = false;

    EXPECT_TRUE(PowerUps::useSunshine(airport).isDone());
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(PowerUps::SUNSHINE_ITEM), 1);
    // The third airplane is left out because it was inactive from the start, so its flag would
    // prove nothing here.
    for (const Airplane* plane : {atGate, wreck}) {
        EXPECT_FALSE(plane->active);
        EXPECT_EQ(plane->emergencyBuilding, nullptr);
    }
    EXPECT_FALSE(terminal->hasPlane());
    EXPECT_TRUE(fireStation->queue.empty());
    EXPECT_FALSE(fireStation->isBusy());
}

} // namespace
