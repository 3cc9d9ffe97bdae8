// Air traffic control: the wave rules, arrivals and their limit, airplane creation, landings on
// good and worn runways, emergencies, diversions, the approach walk and its ordering pass, and the
// runway switch.
#include "sim/ATController.h"

#include "core/EventTypes.h"
#include "model/Airline.h"
#include "sim/AirportFixture.h"
#include "sim/SimCatalogue.h"
#include "support/EventRecorder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// --- Wave rules ------------------------------------------------------------------------------

struct RulesCase {
    double d, p;
    int level;
    // Expected degrees in the order the initialisers give them: a is compared with falling, b with
    // expected, c with rising, dLow with low, e with middle and f with high. The fourth is spelled
    // dLow because d is already taken by the first input.
    double a, b, c, dLow, e, f; // degrees
    int kind;
};

TEST(WaveRules, DegreesAndTheChosenKind) {
    // Each row holds the three inputs, then the six degrees, then the kind. A row with one degree
    // out of place still compiles, so count the columns when adding one.
    const RulesCase cases[] = {
        // nothing changed, nothing served, level 0: quiet
        {0, 0, 0, 0, 1, 0, 1, 0, 0, WAVE_QUIET},
        // reputation rose in a wave that could earn nothing: as expected (not a division by 0)
        // and rising at once, which at level 0 gives medium
        {0.5, 0, 0, 0, 1, 1, 1, 0, 0, WAVE_MEDIUM},
        // falling fast at level 0
        {-5, 1, 0, 1, 0, 0, 1, 0, 0, WAVE_QUIET},
        // half of what could be earned at level 15: as expected, middle level -> medium
        {0.5, 1, 15, 0, 1, 0.25, 0, 1, 0, WAVE_MEDIUM},
        // all of it at level 25: rising, high level -> busy
        {1, 1, 25, 0, 0, 1, 0, 0, 0.5, WAVE_BUSY},
        // rising at level 0 -> medium
        {2, 1, 0, 0, -2, 1, 1, 0, 0, WAVE_MEDIUM},
    };
    // The loop variable hides nothing but reads oddly: c is the row, so c.c is its rising degree
    // and c.d its first input. The trace prints the inputs, which tells failing rows apart.
    for (const RulesCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.d << " p " << c.p << " level " << c.level);
        const WaveRules r = WaveRules::evaluate(c.d, c.p, c.level);
        EXPECT_DOUBLE_EQ(r.falling, c.a);
        EXPECT_DOUBLE_EQ(r.expected, c.b);
        EXPECT_DOUBLE_EQ(r.rising, c.c);
        EXPECT_DOUBLE_EQ(r.low, c.dLow);
        EXPECT_DOUBLE_EQ(r.middle, c.e);
        EXPECT_DOUBLE_EQ(r.high, c.f);
        EXPECT_EQ(r.kind, c.kind);
    }
}

// --- The controller on a working airport -----------------------------------------------------

class ATControllerTest : public ::testing::Test {
protected:
    // The tests drive ATController alone, so the links a running airport would have are set by
    // hand: a contracted airline that may send airplanes, and a powered tower on the runway.
    // Without the tower each due airplane would divert. The final drain removes what the set-up
    // posted, so a test hears its own events.
    ATControllerTest() {
        // A fixed seed makes draws from the drand48 family repeat from run to run, so a failing
        // range check can be reproduced.
        srand48(7);
        airline = Factory::createAirline(1, simCatalogue());
        airline->state = Airline::CONTRACTED;
        fixture.airport.addAirline(airline);
        fixture.runway->tower = fixture.tower;
        fixture.tower->powered = true;
        events.drain();
    }

    // A new airplane in the approach, due after `arrival` seconds, for `runway`.
    Airplane* approaching(float arrival, Runway* runway) {
        // Type 3, airline 1. The new airplane comes with an arrival time of 45 s, which the next
        // line replaces. A null runway is allowed and gives an entry without one.
        Airplane* plane = atc.createPlane(3, 1);
        plane->arrivalTime = arrival;
        atc.addApproach(plane, runway);
        return plane;
    }

    // The order of these members matters. The controller holds a pointer to the fixture's airport,
    // so it is declared after the fixture and destroyed before it, while the airport still exists.
    EventRecorder events;
    AirportFixture fixture;
    ATController atc{&fixture.airport, simCatalogue()};
    Airline* airline = nullptr;
};

// The rating is 3 at the start of the wave and 3 now, and nothing could be earned, so the inputs
// are 0 and 0, as in the first row of the rules table.
TEST_F(ATControllerTest, AWaveChosenAtNoChangeIsQuiet) {
    fixture.airport.rep = 3;
    atc.startOfWaveRating = 3;
    atc.maxRep = 0;
    // A count below zero means the wave is used up, so the next update has to choose a new one.
    atc.waveCount = -1;

    atc.update(0.1f);

    EXPECT_EQ(atc.lastaction, WAVE_QUIET);
    EXPECT_GE(atc.waveCount, 3);
    EXPECT_LE(atc.waveCount, 8);
    // Size and count are still equal because a step of 0.1 s is too short to bring the first
    // airplane of the new wave.
    EXPECT_EQ(atc.waveSize, atc.waveCount);
    EXPECT_GE(atc.waveDelay, 90);
    EXPECT_LE(atc.waveDelay, 180);
    EXPECT_EQ(atc.action_count, 0); // the first wave changes the kind (4 before)
    EXPECT_FLOAT_EQ(atc.startOfWaveRating, 3);
    EXPECT_FLOAT_EQ(atc.maxRep, 0);
}

TEST_F(ATControllerTest, TheFifthWaveOfOneKindMayBeForcedToChange) {
    // Level 25 and a full gain make the rules choose busy every time.
    fixture.airport.level = 25;
    // Whether the fifth wave changes is left to chance, so one trial proves nothing. Over 64
    // trials both outcomes must turn up, and each is checked for the counter it leaves behind.
    int forced = 0;
    int kept = 0;
    for (int trial = 0; trial < 64; ++trial) {
        // Each trial starts from the same state, whatever the one before left. A gain of 1 out of
        // a possible 1 at level 25 matches the busy row of the rules table.
        atc.lastaction = WAVE_BUSY;
        atc.action_count = 2; // three busy waves so far: no change yet
        atc.startOfWaveRating = 0;
        atc.maxRep = 1;
        fixture.airport.rep = 1;
        atc.selectWave();
        ASSERT_EQ(atc.lastaction, WAVE_BUSY);
        ASSERT_EQ(atc.action_count, 3);

        // Set again so that the second choice also sees a gain of 1 out of 1, whatever the first
        // call left in these two fields.
        atc.startOfWaveRating = 0;
        atc.maxRep = 1;
        atc.selectWave(); // the fifth
        // Quiet cannot come from the rules with these inputs, so it marks a forced change, which
        // starts the counter again at 0. A wave that is kept counts on from 3 to 4.
        if (atc.lastaction == WAVE_QUIET) {
            ++forced;
            EXPECT_EQ(atc.action_count, 0);
        } else {
            ++kept;
            EXPECT_EQ(atc.lastaction, WAVE_BUSY);
            EXPECT_EQ(atc.action_count, 4);
        }
    }
    EXPECT_GT(forced, 0);
    EXPECT_GT(kept, 0);
}

TEST_F(ATControllerTest, ArrivalsStopAtTwentyAirplanes) {
    for (int i = 0; i < 18; ++i) {
        // An arrival a million seconds away keeps these 18 in the approach for the whole test.
        approaching(1e6f, fixture.runway);
    }
    fixture.airport.addAirplane(makePlane()); // one on the ground
    // Far beyond the wave delay, so time is not what holds an arrival back. The total goes from 19
    // to 20 here.
    atc.timeSinceLastPlane = 1000;
    atc.update(0.1f);
    ASSERT_EQ(atc.approaches.size(), 19u); // 18 + one arrival

    // A large count keeps the wave from running out, which leaves the limit of twenty as the
    // reason why ten more frames bring nobody.
    atc.waveCount = 100;
    for (int frame = 0; frame < 10; ++frame) {
        atc.timeSinceLastPlane = 1000;
        atc.update(0.1f);
    }
    EXPECT_EQ(atc.approaches.size(), 19u);
    EXPECT_EQ(fixture.airport.planes.size(), 1u);
}

TEST_F(ATControllerTest, AnArrivalComesAfterTheWaveDelayFromAContractedAirline) {
    atc.update(30); // 40 s since the last airplane, delay 45
    EXPECT_TRUE(atc.approaches.empty());

    // The clock now reads 46 s, past the delay of 45.
    atc.update(6);
    ASSERT_EQ(atc.approaches.size(), 1u);
    const ApproachDetails& entry = atc.approaches.front();
    EXPECT_EQ(entry.runway, fixture.runway);
    EXPECT_EQ(entry.plane->airlineID, 1);
    EXPECT_FLOAT_EQ(atc.timeSinceLastPlane, 0);
    EXPECT_EQ(atc.waveCount, 4);
    // After sending an airplane the airline gets a new waiting time of its own, apart from the
    // controller's wave delay.
    EXPECT_GE(airline->timeToNextPlane, 60);
    EXPECT_LE(airline->timeToNextPlane, 200);
    EXPECT_EQ(events.drainTypes(),
              (std::vector<int>{EVENT_PLANE_STATUS_CHANGED, EVENT_PLANE_APPROACHING}));

    airline->state = Airline::OFFERING;
    atc.update(1000);
    EXPECT_EQ(atc.approaches.size(), 0u); // the first landed; no airline sends another
}

TEST_F(ATControllerTest, ANewAirplaneIsNumberedAndProvisioned) {
    for (int trial = 0; trial < 20; ++trial) {
        // No airplane is active at the start of a trial, so the first one gets the number 444.
        // While it is active the second must get another, between 100 and 999.
        Airplane* first = approaching(45, nullptr);
        Airplane* second = atc.createPlane(3, 2);
        SCOPED_TRACE(trial);
        EXPECT_EQ(first->planenum, 444);
        EXPECT_NE(second->planenum, 444);
        EXPECT_GE(second->planenum, 100);
        EXPECT_LE(second->planenum, 999);
        EXPECT_EQ(second->airlineID, 2);
        EXPECT_TRUE(second->active);
        EXPECT_EQ(second->status, PLANE_STATUS_APPROACHING);
        EXPECT_FALSE(second->isOffloaded);
        EXPECT_GE(second->health, 50);
        EXPECT_LE(second->health, 100);
        EXPECT_FLOAT_EQ(second->arrivalTime, 45);
        EXPECT_EQ(second->requiredSparePart, 6); // types up to 3
        EXPECT_GE(second->passengers, 1);
        EXPECT_LE(second->passengers, 12);
        EXPECT_GE(second->fuel, 45 + 20);
        EXPECT_LE(second->fuel, 1000);
        // The slack is what remains of the departure time after the fixed parts. With health 80
        // and 10 passengers these add up to 45 + 1000 + 20 + 10 + 12 = 1087, so the departure must
        // lie between 1147 and 1707.
        const float slack =
            second->departTime - (45 + 1000 + (100 - second->health) + second->passengers + 12);
        EXPECT_GE(slack, 60);
        EXPECT_LE(slack, 620);
        // Boarding starts 12 s plus 60 to 120 s before departure. For a departure at 1200 that is
        // between 1068 and 1128.
        const float boardingGap = second->departTime - 12 - second->boardingTime;
        EXPECT_GE(boardingGap, 60);
        EXPECT_LE(boardingGap, 120);
        // Both airplanes are given back so that 444 is free for the next trial. The approach list
        // is cleared first, so the controller keeps no entry for an airplane that is no longer in
        // use.
        second->active = false;
        atc.approaches.clear();
        first->active = false;
    }
}

TEST_F(ATControllerTest, ADueAirplaneLandsOnItsRunway) {
    Airplane* plane = approaching(0.5f, fixture.runway);
    // Plenty of fuel, so the landing cannot turn into a fuel emergency, which would change the
    // required spare part from 8.
    plane->fuel = 500;
    events.drain();

    atc.update(1);

    EXPECT_TRUE(atc.approaches.empty());
    EXPECT_EQ(events.drainTypes(),
              (std::vector<int>{EVENT_PLANE_ARRIVAL_DUE, EVENT_OBJECT_ADDED,
                                EVENT_PLANE_STATUS_CHANGED, EVENT_PLANE_LANDING}));
    EXPECT_EQ(plane->status, PLANE_STATUS_LANDING);
    EXPECT_EQ(plane->requiredSparePart, 8);
    EXPECT_FALSE(plane->emergencyDeclared);
    EXPECT_EQ(plane->currentBuilding, fixture.runway);
    EXPECT_NE(fixture.runway->getGateOfPlane(plane), nullptr);
    EXPECT_EQ(fixture.airport.planes, std::vector<Airplane*>{plane});
    const Vector3& r = fixture.runway->pos;
    // The airplane starts 1000 units along x from its target and 500 up, at the same z, so the
    // descent runs along x alone.
    EXPECT_FLOAT_EQ(plane->target.x, r.x);
    EXPECT_FLOAT_EQ(plane->target.z, r.z + 64);
    EXPECT_FLOAT_EQ(plane->pos.x, r.x + 1000);
    EXPECT_FLOAT_EQ(plane->pos.y, 500);
    EXPECT_FLOAT_EQ(plane->pos.z, r.z + 64);
    EXPECT_FALSE(fixture.airport.potholesInfoShown);
}

TEST_F(ATControllerTest, AnAirplaneAlmostOutOfFuelDeclaresAnEmergency) {
    Airplane* plane = approaching(0.5f, fixture.runway);
    plane->fuel = 5.5f; // 5 after the step

    // The extra 0.001 takes the arrival time just below 0 and the fuel to 4.999, so both limits
    // are crossed in the same step.
    atc.update(0.5f + 0.001f);

    EXPECT_TRUE(plane->emergencyDeclared);
    EXPECT_EQ(plane->requiredSparePart, 15); // type 3
}

struct WornCase {
    float runwayHealth;
    float lowest, highest; // airplane condition after landing
    int part;              // required spare part
};

TEST_F(ATControllerTest, AWornRunwayDamagesTheAirplane) {
    // The ranges narrow as the runway gets worse. At 40 the airplane keeps 5 at most and needs
    // part 9 instead of 8.
    const WornCase cases[] = {{85, 5, 80, 8}, {60, 5, 12, 8}, {40, 1, 5, 9}};
    bool potholesPosted = false;
    for (const WornCase& c : cases) {
        SCOPED_TRACE(c.runwayHealth);
        fixture.runway->health = c.runwayHealth;
        // The damage varies within its range, so each runway condition is tried twelve times. The
        // 36 steps add up to 7.2 s, too little for the controller to send an airplane of its own.
        for (int trial = 0; trial < 12; ++trial) {
            Airplane* plane = approaching(0.1f, fixture.runway);
            plane->fuel = 500;
            events.drain();
            atc.update(0.2f);
            EXPECT_GE(plane->health, c.lowest);
            EXPECT_LE(plane->health, c.highest);
            EXPECT_EQ(plane->requiredSparePart, c.part);
            // The emergency follows from the condition after landing, not from the runway. At
            // runway health 60 a result of 10 declares one and a result of 12 does not.
            EXPECT_EQ(plane->emergencyDeclared, plane->health < 11);
            for (const Heard& h : events.drain()) {
                if (h.type == EVENT_RUNWAY_POTHOLES) {
                    EXPECT_FALSE(potholesPosted) << "event 67 is posted once per airport";
                    EXPECT_EQ(h.packet, fixture.runway);
                    potholesPosted = true;
                }
            }
            // Taken off the airport, so the 36 landings do not pile up there.
            fixture.airport.removePlane(plane);
        }
    }
    EXPECT_TRUE(potholesPosted);
    EXPECT_TRUE(fixture.airport.potholesInfoShown);
}

TEST_F(ATControllerTest, TheTutorialWithdrawsEmergenciesAndDelays) {
    fixture.airport.tutorialOn = true;
    // A runway this worn leaves an airplane with 5 or less, which declares an emergency outside
    // the tutorial. A flag that is still false therefore shows that the tutorial withdrew it.
    fixture.runway->health = 40;
    Airplane* plane = approaching(0.1f, fixture.runway);
    plane->delayed = true;

    atc.update(0.2f);

    EXPECT_EQ(plane->status, PLANE_STATUS_LANDING);
    EXPECT_FALSE(plane->emergencyDeclared);
    EXPECT_FALSE(plane->delayed);
}

TEST_F(ATControllerTest, TheTutorialBringsOneAirplaneAtATime) {
    fixture.airport.tutorialOn = true;
    atc.timeSinceLastPlane = 0;
    // In the tutorial the gap is 10 s: at 9 nothing has come, and one more second brings the
    // airplane.
    atc.update(9);
    EXPECT_TRUE(atc.approaches.empty());
    atc.update(1);
    ASSERT_EQ(atc.approaches.size(), 1u);
    // 10 s to arrive, of which this step's second has run
    EXPECT_FLOAT_EQ(atc.approaches.front().plane->arrivalTime, 9);

    atc.update(5); // one is there: the clock stays at 0
    EXPECT_FLOAT_EQ(atc.timeSinceLastPlane, 0);
    EXPECT_EQ(atc.approaches.size(), 1u);
}

struct DivertCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*spoil)(AirportFixture&); // what goes wrong before the airplane is due
    bool withRunway;                // the entry has a runway
    int event;                      // posted when due
};

TEST_F(ATControllerTest, AnAirplaneThatCannotLandDiverts) {
    const DivertCase cases[] = {
        {"no runway", [](AirportFixture&) {}, false, EVENT_DIVERT_NO_RUNWAY},
        {"tower unpowered", [](AirportFixture& f) { f.tower->powered = false; }, true,
         EVENT_PLANE_DIVERTED},
        {"no tower", [](AirportFixture& f) { f.runway->tower = nullptr; }, true,
         EVENT_PLANE_DIVERTED},
        {"runway upgrading", [](AirportFixture& f) { f.runway->upgrading = true; }, true,
         EVENT_PLANE_DIVERTED},
        {"runway repairing", [](AirportFixture& f) { f.runway->repairing = true; }, true,
         EVENT_PLANE_DIVERTED},
        {"runway full",
         [](AirportFixture& f) {
             // Pool airplanes fill the gates, so the runway has no place left although its tower
             // works.
             for (Gate& gate : f.runway->gates) {
                 gate.occupant = makePlane();
             }
         },
         true, EVENT_PLANE_DIVERTED},
    };
    for (const DivertCase& c : cases) {
        SCOPED_TRACE(c.name);
        Airplane* plane = approaching(1, c.withRunway ? fixture.runway : nullptr);
        c.spoil(fixture);
        atc.update(0.5f); // marked now, due later
        // The faults are undone before the airplane is due, so the diversion must come from the
        // mark made in the step before. The gates stay filled, as they are part of the case
        // itself.
        fixture.runway->tower = fixture.tower;
        fixture.tower->powered = true;
        fixture.runway->upgrading = fixture.runway->repairing = false;
        events.drain();

        atc.update(1);

        EXPECT_TRUE(atc.approaches.empty());
        EXPECT_FALSE(plane->active);
        EXPECT_TRUE(fixture.airport.planes.empty());
        std::vector<Heard> heard = events.drain();
        ASSERT_FALSE(heard.empty());
        // The diversion has to be the last event of the step. Others may come before it.
        EXPECT_EQ(heard.back(), (Heard{c.event, plane, 0}));
        // The airplanes used to fill the gates go back to the pool, and the runway is empty again
        // for the next row.
        for (Gate& gate : fixture.runway->gates) {
            if (gate.occupant != nullptr) {
                gate.occupant->active = false;
                gate.occupant = nullptr;
            }
        }
    }
}

TEST_F(ATControllerTest, EveryEntryIsWalkedOnceWhenArrivalsRemoveOthers) {
    Airplane* due = approaching(0.5f, fixture.runway);
    // With two entries for one airplane, landing it takes both out during the walk. A walk by
    // plain index would then skip the entry behind them or update the airplane twice.
    atc.addApproach(due, fixture.runway); // a second entry of the same airplane
    Airplane* later = approaching(10, fixture.runway);
    const float dueFuel = due->fuel;
    events.drain();

    atc.update(1);

    EXPECT_FLOAT_EQ(due->fuel, dueFuel - 1); // updated once, not once per entry
    EXPECT_FLOAT_EQ(later->arrivalTime, 9);  // reached although an earlier removal shifted it
    ASSERT_EQ(atc.approaches.size(), 1u);
    EXPECT_EQ(atc.approaches.front().plane, later);
    // One object added means the airplane landed once, although it was listed twice.
    int added = 0;
    for (const Heard& h : events.drain()) {
        added += h.type == EVENT_OBJECT_ADDED ? 1 : 0;
    }
    EXPECT_EQ(added, 1);
}

TEST_F(ATControllerTest, OnePassOrdersTheApproachByArrivalAndKeepsEntries) {
    Airplane* a = approaching(30, fixture.runway);
    Airplane* b = approaching(20, fixture.runway);
    Airplane* c = approaching(10, fixture.runway);
    // The address is kept to show that reordering leaves an entry where it is in memory, so a
    // pointer to it stays valid.
    ApproachDetails* entryOfA = atc.getApproachOf(a);

    // A step of zero seconds runs the ordering pass without changing an arrival time. From 30, 20,
    // 10 the first comparison gives 20, 30, 10 and the second gives 20, 10, 30.
    atc.update(0);

    std::vector<Airplane*> order;
    for (const ApproachDetails& e : atc.approaches) {
        order.push_back(e.plane);
    }
    EXPECT_EQ(order, (std::vector<Airplane*>{b, c, a})); // one bubble pass, not a full sort
    EXPECT_EQ(atc.getApproachOf(a), entryOfA);
    EXPECT_EQ(entryOfA->plane, a);
    // The next airplane is the front of the list, here b with 20 s, even though c is due sooner
    // until another pass has run.
    EXPECT_EQ(atc.getNextPlane(), b);
}

TEST_F(ATControllerTest, SwitchingCyclesThroughTheUsableRunways) {
    Airplane* plane = approaching(45, fixture.runway);
    ApproachDetails& entry = atc.approaches.front();
    EXPECT_FALSE(atc.switchRunway(entry)); // one usable runway
    EXPECT_EQ(entry.runway, fixture.runway);

    Runway* second = fixture.place(makeBuilding<Runway>(1, 8, 2), 4, 14);
    Runway* third = fixture.place(makeBuilding<Runway>(1, 8, 2), 4, 18);
    Runway* unusable = fixture.place(makeBuilding<Runway>(1, 8, 2), 16, 18);
    for (Runway* r : {second, third}) {
        r->tower = fixture.tower;
    }
    // A runway without a tower is passed over by the switch, so it must not show up in the taps
    // below.
    unusable->tower = nullptr;

    std::vector<Runway*> seen;
    for (int tap = 0; tap < 4; ++tap) {
        ASSERT_TRUE(atc.switchRunway(entry));
        seen.push_back(entry.runway);
    }
    // After the third runway the cycle returns to the first, so the fourth tap gives the second
    // again.
    EXPECT_EQ(seen, (std::vector<Runway*>{second, third, fixture.runway, second}));

    entry.runway = nullptr; // not among the usable ones: the first
    ASSERT_TRUE(atc.switchRunway(entry));
    EXPECT_EQ(entry.runway, fixture.runway);
    EXPECT_EQ(entry.plane, plane);
}

TEST_F(ATControllerTest, AForgottenRunwayLeavesTheAirplaneWithoutOne) {
    Airplane* plane = approaching(1, fixture.runway);
    atc.forgetBuilding(fixture.runway);
    // The entry stays in the list and loses its runway, so the airplane is still processed and
    // diverts when it is due.
    EXPECT_EQ(atc.approaches.front().runway, nullptr);
    events.drain();

    atc.update(2);

    const std::vector<Heard> heard = events.drain();
    EXPECT_EQ(heard.back(), (Heard{EVENT_DIVERT_NO_RUNWAY, plane, 0}));
}

TEST_F(ATControllerTest, ThePaceCountsServedEventsOnly) {
    const int served[] = {15, 17, 21, 23, 25, 29};
    // Each served type adds 0.05 to what the wave could earn: six of them make 0.30. The second
    // list must add nothing, or the sum would miss the tolerance.
    for (int type : served) {
        atc.onServedEvent(type);
    }
    for (int type : {14, 19, 30, 31, 43, 82}) {
        atc.onServedEvent(type);
    }
    EXPECT_NEAR(atc.maxRep, 6 * 0.05f, 1e-6);
}

TEST(ATControllerLife, AirplanesStillApproachingGoBackToThePool) {
    EventRecorder events;
    AirportFixture fixture;
    Airplane* plane = nullptr;
    {
        // The inner block ends the controller's life while the fixture still exists. Its
        // destructor has to release the airplanes that never landed, or they would stay active and
        // be lost to the pool.
        ATController atc(&fixture.airport, simCatalogue());
        plane = atc.createPlane(3, 1);
        atc.addApproach(plane, fixture.runway);
        ASSERT_TRUE(plane->active);
    }
    EXPECT_FALSE(plane->active);
}

} // namespace
