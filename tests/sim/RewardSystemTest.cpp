// Rewards: XP, money collectables and reputation per airplane event, halved once delayed, nothing
// for wrecks; the departure removes the airplane; a mission's delivery needs a road.
#include "sim/RewardSystem.h"

#include "core/EventTypes.h"
#include "model/Airline.h"
#include "model/Collectable.h"
#include "model/DeliveryTruck.h"
#include "sim/AirportFixture.h"
#include "sim/SimCatalogue.h"
#include "support/EventRecorder.h"

#include <gtest/gtest.h>

namespace {

// Hands events straight to the reward system's handler and reads the outcome from the airport, the
// airline and the money lying on the map. The constructor gives airline 1 a full airplane standing
// at the terminal, so a reward has a building to put money at and an airline whose reputation can
// move. Table-driven tests reset these shared values before each row, and the mission test builds
// its own airports instead of using this class.
class RewardSystemTest : public ::testing::Test {
protected:
    RewardSystemTest() {
        airline = new Airline(1);
        fixture.airport.addAirline(airline);
        plane = makePlane();
        plane->passengerCapacity = 12;
        plane->passengers = 12;
        plane->airlineID = 1;
        fixture.airport.addAirplane(plane);
        fixture.terminal->addPlane(plane);
        events.drain();
    }

    // The money collectables standing on the airport.
    std::vector<Collectable*> money() const {
        std::vector<Collectable*> found;
        for (GameObject* object : fixture.airport.objects) {
            auto* c = dynamic_cast<Collectable*>(object);
            // Inactive collectables are skipped, so a test can reset the money by clearing the
            // flag while the objects stay in the airport's list.
            if (c != nullptr && c->active && c->type == RESOURCE_MONEY) {
                found.push_back(c);
            }
        }
        return found;
    }

    float moneyTotal() const {
        float total = 0;
        for (const Collectable* c : money()) {
            total += c->quantity;
        }
        return total;
    }

    // The order of these members matters: the reward system takes the address of the fixture's
    // airport, so the fixture has to be built before it. The recorder comes first and is therefore
    // destroyed last.
    EventRecorder events;
    AirportFixture fixture;
    RewardSystem rewards{&fixture.airport, simCatalogue()};
    Airline* airline = nullptr;
    Airplane* plane = nullptr;
};

struct RewardCase {
    int type;     // event about the airplane
    bool delayed; // the airplane is delayed
    bool crashed; // the airplane is a wreck
    int xp;       // XP gained
    float money;  // money put on the map
    // Added to the starting values of 10 and 50, so a crash at -5 must leave the airport at 5 and
    // the airline at 45.
    float rep;    // reputation change of the airport and of the airline
};

TEST_F(RewardSystemTest, EachAirplaneEventPaysAndMovesReputation) {
    // Halving drops the fraction of the XP, 15 to 7, while money goes from 40 to 20. Delay leaves
    // the +0.05 for a finished service as it is, and a wreck's landing still earns that reputation
    // though it pays neither XP nor money.
    const RewardCase cases[] = {
        {EVENT_PLANE_LANDED, false, false, 15, 40, 0.05f},
        {EVENT_PLANE_LANDED, true, false, 7, 20, 0.05f},
        {EVENT_REFUEL_FINISHED, false, false, 15, 40, 0.05f},
        {EVENT_PLANE_REPAIR_FINISHED, true, false, 7, 20, 0.05f},
        {EVENT_OFFLOAD_FINISHED, false, false, 15, 40, 0.05f},
        {EVENT_LOAD_FINISHED, false, false, 15, 40, 0.05f},
        {EVENT_PLANE_LANDED, false, true, 0, 0, 0.05f},
        {EVENT_PLANE_DELAYED, true, false, 0, 0, -0.5f},
        {EVENT_PLANE_CRASHED, false, true, 0, 0, -5},
        {EVENT_PLANE_DIVERTED, false, false, 0, 0, -1},
        {EVENT_DIVERT_NO_RUNWAY, false, false, 0, 0, -1},
        {EVENT_TAXI_FINISHED, false, false, 0, 0, 0},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.type << " delayed " << c.delayed);
        // Money from the previous row would otherwise be counted again: the second row would total
        // 40 + 20 = 60 instead of 20.
        for (Collectable* collectable : money()) {
            collectable->active = false;
        }
        fixture.airport.rep = 10;
        fixture.airport.currentXp = 0;
        airline->rep = 50;
        plane->delayed = c.delayed;
        plane->crashed = c.crashed;

        rewards.onEvent({c.type, "", plane});

        EXPECT_EQ(fixture.airport.currentXp, c.xp);
        EXPECT_FLOAT_EQ(moneyTotal(), c.money);
        EXPECT_FLOAT_EQ(fixture.airport.rep, 10 + c.rep);
        EXPECT_FLOAT_EQ(airline->rep, 50 + c.rep);
    }
}

TEST_F(RewardSystemTest, MoneyStandsAtTheBuildingsCentreAndMerges) {
    rewards.onEvent({EVENT_PLANE_LANDED, "", plane});
    rewards.onEvent({EVENT_OFFLOAD_FINISHED, "", plane});

    // Has to be an ASSERT, because front() on an empty vector is undefined behaviour. The two
    // rewards of 40 share one collectable of 80.
    ASSERT_EQ(money().size(), 1u);
    const Collectable* collectable = money().front();
    EXPECT_FLOAT_EQ(collectable->quantity, 80);
    const Terminal& t = *fixture.terminal; // 3 x 3 at (14, 7)
    // Half of a 3-tile side is 3 * 32 = 96, measured from the building's pos.
    EXPECT_FLOAT_EQ(collectable->pos.x, t.pos.x + 3 * 32);
    EXPECT_FLOAT_EQ(collectable->pos.y, 50);
    EXPECT_FLOAT_EQ(collectable->pos.z, t.pos.z + 3 * 32);
    // One collectable joined the airport (event 4), and XP was announced twice.
    std::vector<Heard> added;
    for (const Heard& h : events.drain()) {
        if (h.type == EVENT_OBJECT_ADDED) {
            added.push_back(h);
        }
    }
    EXPECT_EQ(added, (std::vector<Heard>{{EVENT_OBJECT_ADDED, money().front(), 0}}));
}

TEST_F(RewardSystemTest, AnAirplaneAtNoBuildingEarnsXpButNoMoney) {
    // The constructor put the airplane at the terminal, so both the building's record and the
    // airplane's own pointer are cleared to leave it nowhere.
    fixture.terminal->removePlane(plane);
    plane->currentBuilding = nullptr;

    rewards.onEvent({EVENT_PLANE_LANDED, "", plane});

    EXPECT_EQ(fixture.airport.currentXp, 15);
    EXPECT_TRUE(money().empty());
}

struct DepartureCase {
    float passengers; // aboard of 12
    bool delayed;
    float rep; // change for the airport and the airline
    int xp;
};

TEST_F(RewardSystemTest, DepartureJudgesTheSeatsPaysAndRemovesTheAirplane) {
    // With all 12 aboard, the delay decides between +0.05 and no change. With 10 aboard both rows
    // lose 0.9, so the delay shows only in the XP.
    const DepartureCase cases[] = {
        {12, false, 0.05f, 15},
        {12, true, 0, 7},
        {10, false, -0.9f, 15}, // empty seats cost reputation even on time
        {10, true, -0.9f, 7},
    };
    for (const DepartureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.passengers << " aboard, delayed " << c.delayed);
        // Each row needs a new airplane, since the departure takes the previous one off the
        // airport.
        Airplane* leaving = makePlane();
        leaving->passengerCapacity = 12;
        leaving->passengers = c.passengers;
        leaving->delayed = c.delayed;
        leaving->airlineID = 1;
        fixture.airport.addAirplane(leaving);
        fixture.runway->addPlane(leaving);
        fixture.airport.rep = 10;
        fixture.airport.currentXp = 0;
        airline->rep = 50;
        events.drain();

        rewards.onEvent({EVENT_PLANE_DEPARTED, "", leaving});

        EXPECT_FLOAT_EQ(fixture.airport.rep, 10 + c.rep);
        EXPECT_FLOAT_EQ(airline->rep, 50 + c.rep);
        EXPECT_EQ(fixture.airport.currentXp, c.xp);
        // The airplane is read after its departure, so the handler may take it out of the lists
        // but must not delete it on the spot.
        EXPECT_FALSE(leaving->active);
        EXPECT_EQ(
            std::count(fixture.airport.objects.begin(), fixture.airport.objects.end(), leaving), 0);
        // The airport lists an airplane twice, among its objects and among its planes, and the
        // runway holds it at a gate as well. A departure has to clear all three.
        EXPECT_EQ(std::count(fixture.airport.planes.begin(), fixture.airport.planes.end(), leaving),
                  0);
        EXPECT_EQ(fixture.runway->getGateOfPlane(leaving), nullptr);
        const std::vector<Heard> heard = events.drain();
        EXPECT_NE(std::find(heard.begin(), heard.end(), Heard{EVENT_OBJECT_REMOVED, leaving, 0}),
                  heard.end());
    }
}

TEST_F(RewardSystemTest, EngineersWorkPaysTheAirport) {
    // The packet here is a building, not an airplane. XP is not reset between the two events, so
    // the repair's 3 adds to the upgrade's 10 to make 13.
    rewards.onEvent({EVENT_UPGRADE_FINISHED, "", fixture.terminal});
    EXPECT_EQ(fixture.airport.currentXp, 10);
    EXPECT_FLOAT_EQ(fixture.airport.rep, 0.9f);

    rewards.onEvent({EVENT_REPAIR_FINISHED, "", fixture.terminal});
    EXPECT_EQ(fixture.airport.currentXp, 13);
    EXPECT_FLOAT_EQ(airline->rep, 100); // the airlines are not concerned
}

// Stands outside the fixture class because its first half needs an airport without roads. The
// inner block destroys that airport before the second one is built, while the recorder outlives
// both.
TEST(RewardSystemMission, TheDeliveryNeedsARoadToATerminal) {
    EventRecorder events;
    {
        Airport noRoads;
        auto* terminal = makeBuilding<Terminal>(1, 3, 3, {1, 3});
        ASSERT_TRUE(noRoads.addBuildingAt(14, 7, terminal));
        RewardSystem rewards(&noRoads, simCatalogue());
        EXPECT_FALSE(rewards.rewardMission(RESOURCE_GOLD, 5));
        noRoads.tutorialOn = true; // no delivery at all while the tutorial runs
        EXPECT_TRUE(rewards.rewardMission(RESOURCE_GOLD, 5));
        // The terminal is still the only object, so neither call sent a truck, although the second
        // one reported success.
        EXPECT_EQ(noRoads.objects.size(), 1u);
    }
    AirportFixture fixture;
    RewardSystem rewards(&fixture.airport, simCatalogue());
    ASSERT_TRUE(rewards.rewardMission(RESOURCE_GOLD, 5));
    // The lambda returns the cast pointer itself, and a non-null result counts as a match, so the
    // search stops at the first delivery truck.
    const auto truck = std::find_if(fixture.airport.objects.begin(), fixture.airport.objects.end(),
                                    [](GameObject* o) { return dynamic_cast<DeliveryTruck*>(o); });
    ASSERT_NE(truck, fixture.airport.objects.end());
    EXPECT_FLOAT_EQ(static_cast<DeliveryTruck*>(*truck)->expiryTime, 360);
}

} // namespace
