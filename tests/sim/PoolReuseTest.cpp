// The pools hand out only objects that have left the airport, and a cleared wreck leaves at
// once: an object taken from a pool while still listed would be in two places at a time.
#include "content/Factory.h"
#include "model/Airline.h"
#include "model/Collectable.h"
#include "sim/ATController.h"
#include "sim/AirportFixture.h"
#include "sim/FixedStep.h"
#include "sim/GameSession.h"
#include "sim/SimCatalogue.h"
#include "support/EventRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Marks every free object of a pool but `keep` as taken for the test's time, so that the next
// request gets `keep` when it is free and a new object when it is not.
template <typename Pool>
class OnlyFreeOne {
public:
    OnlyFreeOne(Pool& pool, const GameObject* keep) {
        for (auto& pooled : pool) {
            if (pooled.get() != keep && Factory::isFree(*pooled)) {
                pooled->active = true;
                taken.push_back(pooled.get());
            }
        }
    }
    ~OnlyFreeOne() {
        for (GameObject* object : taken) {
            object->active = false;
        }
    }

private:
    std::vector<GameObject*> taken;
};

bool isListed(const Airport& airport, const GameObject* object) {
    return std::find(airport.objects.begin(), airport.objects.end(), object) !=
           airport.objects.end();
}

TEST(PoolReuse, AnObjectStillListedOrAtAGateIsNotHandedOut) {
    EventRecorder events;
    AirportFixture f;

    Airplane* left = makePlane();
    f.airport.addAirplane(left);
    left->active = false; // deactivated in a step; the next step takes it out
    {
        OnlyFreeOne only(Factory::getPlanePool(), left);
        auto* next =
            Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 3, fixtureCatalogue());
        EXPECT_NE(next, left);
        next->active = true; // held by the test until the end of the block
        f.airport.removePlane(left);
        EXPECT_EQ(
            Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 3, fixtureCatalogue()),
            left); // once out of the list it is free again
        next->active = false;
    }

    Airplane* parked = makePlane();
    f.terminal->addPlane(parked);
    parked->active = false; // at a gate, in no list
    {
        OnlyFreeOne only(Factory::getPlanePool(), parked);
        EXPECT_NE(
            Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 3, fixtureCatalogue()),
            parked);
    }
    f.terminal->removePlane(parked);

    Collectable* picked = Factory::createCollectable(5, 10);
    picked->active = true;
    f.airport.addGameObject(picked);
    picked->active = false; // tapped; still listed
    {
        OnlyFreeOne only(Factory::getCollectablePool(), picked);
        EXPECT_NE(Factory::createCollectable(5, 20), picked);
    }
    f.airport.removeGameObject(picked);
}

TEST(PoolReuse, AClearedWreckLeavesTheAirportInTheStepThatClearsIt) {
    EventRecorder events;
    GameSession session(START_CONTINUE, simCatalogue());
    Airport& airport = session.getAirport();
    layOutFixtureAirport(airport);

    // A wreck on the list, then an emergency building bought after it: the building comes later
    // in the walk than the wreck it clears.
    Airplane* wreck = makePlane(300, 600);
    airport.addAirplane(wreck);
    wreck->setCrashed(true);
    auto* station =
        placeBuilding(airport, makeBuilding<EmergencyBuilding>(41, 2, 2, ColRow{1, 2}), 16, 14);
    ASSERT_TRUE(station->cleanUpPlane(wreck, 0.001f, 90));
    // And an arrival due in the same step.
    Airline* airline = airport.getAirlineWithId(1);
    ASSERT_NE(airline, nullptr);
    airline->state = Airline::CONTRACTED;
    ATController& airTraffic = session.getAirTraffic();
    airTraffic.timeSinceLastPlane = airTraffic.waveDelay + 1;
    const size_t approachesBefore = airTraffic.approaches.size();

    const auto step = static_cast<float>(FixedStep::STEP);
    Airplane* arrival = nullptr;
    {
        OnlyFreeOne only(Factory::getPlanePool(), wreck);
        session.update(step);
        ASSERT_EQ(airTraffic.approaches.size(), approachesBefore + 1);
        arrival = airTraffic.approaches.back().plane;
    }

    EXPECT_TRUE(station->queue.empty());
    EXPECT_FALSE(isListed(airport, wreck) && !wreck->active); // no inactive wreck left listed
    EXPECT_FALSE(isListed(airport, arrival)) << "an approaching airplane is on the ground list";
    EXPECT_EQ(std::count(airport.planes.begin(), airport.planes.end(), arrival), 0);
    // Walked once a step: its countdown runs at the game's pace.
    const float arrivalTime = arrival->arrivalTime;
    session.update(step);
    EXPECT_NEAR(arrival->arrivalTime, arrivalTime - step, 1e-5);
}

} // namespace
