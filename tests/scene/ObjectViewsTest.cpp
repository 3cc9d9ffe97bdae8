// The object views against the real model and catalogue: picture directions and animation
// steps, shadows, shields, the burst of a plane that left, crash effects, the money bundle's
// fly-off, the status bubble's meter and icons, and views whose pooled object left.
#include "ViewFixture.h"
#include "engine/Label.h"
#include "engine/Particles.h"
#include "engine/ProgressBar.h"
#include "model/Collectable.h"
#include "model/Truck.h"
#include "scene/AircraftView.h"
#include "scene/AirplaneInfoView.h"
#include "scene/CollectableView.h"
#include "scene/GameSprite.h"
#include "scene/TruckView.h"

#include <cmath>

using namespace eng;

namespace {

// Walks the view's direct children and counts the emitters of the given kind, skipping children of
// other types through the failed cast. getTrail() can name one emitter at most, so this count is
// what shows a second one left behind or added twice.
int countParticles(Node* view, ParticleSystem::Kind kind) {
    int n = 0;
    for (Node* child : view->getChildren()) {
        if (auto* p = dynamic_cast<ParticleSystem*>(child); p && p->getKind() == kind) {
            ++n;
        }
    }
    return n;
}

} // namespace

// Fixture for the view tests. A test puts a model object on the airport, adds a view for it,
// changes fields of the model directly and calls step() so that the view catches up. Checks made
// before a step() would still see the previous frame.
class ObjectViews : public ViewTest {
protected:
    // A listed, active plane of airline 1 on the ground, away from every building.
    Airplane* plane(int type = 1, int status = PLANE_STATUS_IDLE) {
        // Group 22 holds the planes and the type picks one of them. The factory returns a general
        // game object, so the cast also checks that the group really gave an Airplane.
        auto* p = objectCast<Airplane>(Factory::createGameObjectOfGroupIDandType(22, type));
        EXPECT_NE(p, nullptr);
        p->airlineID = 1;
        p->active = true;
        p->setPos(640, 0, 640);
        p->heading = {-1, 0, 0};
        p->status = status;
        // With nothing to offload, repair or refuel and the departure still 100 away, the plane
        // starts without a pending service or a glow. A test then sets the fields it is about, and
        // a changed picture can be put down to those.
        p->isOffloaded = true;
        p->health = 100;
        p->fuel = p->fuelCapacity;
        p->departTime = 100;
        p->boardingTime = 100;
        // The plane joins the airport's list after its fields are filled in. Later tests take it
        // off again with removePlane() and expect the view's getObject() to turn null.
        airport().addAirplane(p);
        return p;
    }
    AircraftView* aircraftView(Airplane* p) {
        return add(AircraftView::create(&airport(), &controller(), p));
    }
    AirplaneInfoView* bubble(Airplane* p) {
        return add(AirplaneInfoView::create(&airport(), &controller(), p));
    }
};

// Splits the circle into four ranges, with the angle cut to whole degrees: 46 to 134 gives 2, 135
// to 225 gives 0, 226 to 314 gives 1 and the rest, through 0, gives 3, except that 45 and 315 also
// give 0. So 44.5 is cut to 44 and gives 3, while 46.5 is cut to 46 and gives 2.
TEST(AircraftDirection, WholeDegreesPickOneOfFourPictures) {
    struct Case {
        double degrees;
        int direction;
    };
    // Off the diagonals, half degrees keep the float heading clear of the truncation edge.
    const Case cases[] = {{45, 0},    {135, 0},   {225, 0},  {315, 0},   {180, 0},  {136.5, 0},
                          {224.5, 0}, {226.5, 1}, {270, 1},  {314.5, 1}, {46.5, 2}, {90, 2},
                          {134.5, 2}, {0, 3},     {44.5, 3}, {316.5, 3}, {359.5, 3}};
    for (const Case& c : cases) {
        // The angle runs from +x towards +z: heading {1, 0, 0} is 0 degrees, {0, 0, 1} is 90 and
        // {0, 0, -1} is 270. The headings set in the tests below follow the same rule.
        double r = c.degrees * M_PI / 180.0;
        float x = static_cast<float>(std::cos(r)), z = static_cast<float>(std::sin(r));
        EXPECT_EQ(AircraftView::directionOf(x, z), c.direction) << c.degrees << " degrees";
    }
    // Diagonal unit headings, as the vehicles normalise them.
    const float h = std::sqrt(0.5f);
    // These are 45, 225 and 315 degrees. A diagonal is the delicate case: an angle falling just
    // short of 45 would be cut to 44 and give 3, and one just short of 315 would be cut to 314 and
    // give 1.
    EXPECT_EQ(AircraftView::directionOf(h, h), 0);
    EXPECT_EQ(AircraftView::directionOf(-h, -h), 0);
    EXPECT_EQ(AircraftView::directionOf(h, -h), 0);
}

// The step comes from the plane's age and its status decides whether the step is used. The
// expected frames fit four steps of a fifteenth of a second: age 0.14 is 2.1 steps and shows 2,
// age 0.27 is 4.05 steps and wraps to 0.
TEST_F(ObjectViews, AnimatedPlanesCycleTheirStepsOnlyWhileMovingOnTheirOwn) {
    Airplane* p = plane(1, PLANE_STATUS_TAXIING);
    AircraftView* v = aircraftView(p);
    ASSERT_TRUE(v->isAnimated());
    // The first argument is the animation step, the second the direction, with 3 for tr and 1 for
    // dr. The shadow has a row of its own, with one picture for a direction and no steps.
    EXPECT_EQ(v->getFrame(0, 3), "airline1/plane1/anim/tr/0.png");
    EXPECT_EQ(v->getFrame(AircraftView::SHADOW_ROW, 1), "shadows/plane1/dr.png");
    p->heading = {1, 0, 0}; // tr
    struct Case {
        int status;
        float age;
        std::string frame;
    };
    // The last two rows use ages that would give steps 3 and 2 on a moving plane. They expect step
    // 0, so it is the status that holds the picture still.
    const Case cases[] = {
        {PLANE_STATUS_TAXIING, 0.0f, "airline1/plane1/anim/tr/0.png"},
        {PLANE_STATUS_TAXIING, 0.07f, "airline1/plane1/anim/tr/1.png"},
        {PLANE_STATUS_LANDING, 0.14f, "airline1/plane1/anim/tr/2.png"},
        {PLANE_STATUS_TAKING_OFF, 0.21f, "airline1/plane1/anim/tr/3.png"},
        {PLANE_STATUS_TAKING_OFF, 0.27f, "airline1/plane1/anim/tr/0.png"},
        {PLANE_STATUS_IDLE, 0.21f, "airline1/plane1/anim/tr/0.png"},
        {PLANE_STATUS_OFFLOADING, 0.14f, "airline1/plane1/anim/tr/0.png"},
    };
    for (const Case& c : cases) {
        p->status = c.status;
        p->age = c.age;
        step(0.016f);
        EXPECT_EQ(v->getPlaneSprite()->getSpriteFrameName(), c.frame)
            << "status " << c.status << " age " << c.age;
        // The shadow turns with the heading but keeps one picture through the steps, so this
        // expectation is the same for the whole table.
        EXPECT_EQ(v->getShadowSprite()->getSpriteFrameName(), "shadows/plane1/tr.png");
    }

    // A type without propeller steps always shows its still row.
    Airplane* jet = plane(5, PLANE_STATUS_TAXIING);
    AircraftView* j = aircraftView(jet);
    EXPECT_FALSE(j->isAnimated());
    jet->heading = {0, 0, 1}; // 90 degrees: tl
    // A plane with steps would be at step 2 at this age. The path expected here has no step in it,
    // just the direction.
    jet->age = 0.14f;
    step(0.016f);
    EXPECT_EQ(j->getPlaneSprite()->getSpriteFrameName(), "airline1/plane5/tl.png");
}

TEST_F(ObjectViews, ShadowsShieldsAndDrawOrder) {
    Airplane* p = plane(6, PLANE_STATUS_LANDING);
    AircraftView* v = aircraftView(p);
    struct Case {
        float altitude;
        float distance;
    };
    // The shadow lies half the altitude away, but at least 5: altitude 4 would give 2 and is
    // raised to 5, 10 gives exactly 5, and 40 gives 20. The same distance goes to the left in x
    // and up in y.
    for (Case c : {Case{0, 5}, Case{4, 5}, Case{10, 5}, Case{40, 20}, Case{100, 50}}) {
        p->pos.y = c.altitude;
        step(0.016f);
        EXPECT_EQ(v->getShadowSprite()->getPosition(), Vec2(-c.distance, c.distance))
            << "altitude " << c.altitude;
    }
    p->pos.y = 0;
    // A running shield makes the plane partly transparent. The second half of the check matters as
    // much: opacity has to return to 255 once the time is used up.
    p->shieldTimeleft = 3;
    step(0.016f);
    EXPECT_EQ(v->getPlaneSprite()->getOpacity(), 120);
    p->shieldTimeleft = 0;
    step(0.016f);
    EXPECT_EQ(v->getPlaneSprite()->getOpacity(), 255);

    // Approaching planes show in the approach panel, not on the map.
    p->status = PLANE_STATUS_APPROACHING;
    step(0.016f);
    EXPECT_FALSE(v->isVisible());

    // Resting: behind every map object, large types smaller; at a building: in front of it.
    p->status = PLANE_STATUS_RESTING;
    step(0.016f);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->getLocalZOrder(), AircraftView::RESTING_ORDER);
    EXPECT_FLOAT_EQ(v->getPlaneSprite()->getScale(), 0.8f);
    p->status = PLANE_STATUS_OFFLOADING;
    step(0.016f);
    // At a building the order is worked out as if the plane stood 64 further along x. Once it
    // taxis, its real position counts again, as the next check shows. The scale must also come
    // back from 0.8 after resting.
    EXPECT_EQ(v->getLocalZOrder(), GameObjectView::drawOrderOf(640 + 64, 0, 640));
    EXPECT_FLOAT_EQ(v->getPlaneSprite()->getScale(), 1.0f);
    p->status = PLANE_STATUS_TAXIING;
    step(0.016f);
    EXPECT_EQ(v->getLocalZOrder(), GameObjectView::drawOrderOf(640, 0, 640));

    // Refuelling at a gate in the back half of the fuel station: still in front of it.
    FuelStation* station = first<FuelStation>();
    ASSERT_NE(station, nullptr);
    // The station's own view is needed because the test compares two draw orders. Comparing them
    // keeps the test valid wherever the station stands on the map.
    BuildingInfoView* stationView = viewFor(station);
    ASSERT_TRUE(station->addPlane(p));
    Vector3 gate = station->getGatePosForPlane(p);
    // The plane is moved 96 past its gate in z, one and a half times the 64 by which the order is
    // shifted elsewhere, so an order taken from its position alone need not put it in front.
    p->setPos(gate.x, 0, gate.z + 96);
    p->status = PLANE_STATUS_REFUELING;
    step(0.016f);
    EXPECT_GT(v->getLocalZOrder(), stationView->getLocalZOrder());
}

// Follows one view through three statuses, so the trail has to be replaced and removed and not
// just created. Landing gives a meteor trail, and taking off with an emergency declared gives
// smoke.
TEST_F(ObjectViews, TrailsWhileLandingAndTakingOff) {
    Airplane* p = plane(1, PLANE_STATUS_LANDING);
    AircraftView* v = aircraftView(p);
    step(0.016f);
    ASSERT_NE(v->getTrail(), nullptr);
    EXPECT_EQ(v->getTrail()->getKind(), ParticleSystem::Kind::Meteor);
    EXPECT_EQ(v->getTrail()->getLocalZOrder(), AircraftView::TRAIL_ORDER);
    EXPECT_FLOAT_EQ(v->getTrail()->getEmissionRate(), 5);
    p->emergencyDeclared = true;
    p->status = PLANE_STATUS_TAKING_OFF;
    step(0.016f);
    ASSERT_NE(v->getTrail(), nullptr);
    EXPECT_EQ(v->getTrail()->getKind(), ParticleSystem::Kind::Smoke);
    // The trail pointer alone would not reveal a second smoke emitter among the children, so they
    // are counted too.
    EXPECT_EQ(countParticles(v, ParticleSystem::Kind::Smoke), 1);
    p->status = PLANE_STATUS_IDLE;
    step(0.016f);
    // The emergency is still declared here. The idle status is enough to end the trail, and its
    // emitter must leave the children as well.
    EXPECT_EQ(v->getTrail(), nullptr);
    EXPECT_EQ(countParticles(v, ParticleSystem::Kind::Smoke), 0);
}

// The fire belongs to the moment of the crash and the smoke to the crashed state. A view that has
// seen its plane whole shows fire when the flag appears; a view made for a plane that is already a
// wreck shows smoke alone.
TEST_F(ObjectViews, ACrashShowsFireThenSmokeAndALoadedWreckOnlySmoke) {
    Airplane* p = plane(1, PLANE_STATUS_TAXIING);
    AircraftView* v = aircraftView(p);
    // This frame with a whole plane is needed: without it the view would meet a wreck at its first
    // update, as in the second half of the test, and show no fire.
    step(0.016f);
    p->crashed = true;
    step(0.016f);
    EXPECT_TRUE(v->isBurning());
    EXPECT_EQ(countParticles(v, ParticleSystem::Kind::Fire), 1);
    EXPECT_EQ(v->getTrail(), nullptr); // the smoke comes back on the next frame
    step(0.016f);
    ASSERT_NE(v->getTrail(), nullptr);
    EXPECT_EQ(v->getTrail()->getKind(), ParticleSystem::Kind::Smoke);
    EXPECT_EQ(v->getTrail()->getLocalZOrder(), AircraftView::SMOKE_ORDER);
    // One more frame checks that the smoke is kept and not added anew with each update.
    step(0.016f);
    EXPECT_EQ(countParticles(v, ParticleSystem::Kind::Smoke), 1);

    Airplane* wreck = plane(2, PLANE_STATUS_IDLE);
    // The flag is set before the view exists, which is how a wreck from a loaded game looks to it.
    wreck->crashed = true;
    AircraftView* w = aircraftView(wreck);
    step(0.016f);
    EXPECT_EQ(countParticles(w, ParticleSystem::Kind::Fire), 0);
    EXPECT_EQ(countParticles(w, ParticleSystem::Kind::Smoke), 1);

    // The wreck is cleared and its pooled plane comes back whole: no smoke, and a new crash
    // bursts into fire again.
    airport().removePlane(wreck);
    // 300 steps of 0.016 make 4.8 seconds, long enough for the fire of the vanishing plane to go.
    // Otherwise it would be counted together with the fire of the new crash below.
    for (int i = 0; i < 300; ++i) { // the burst where it vanished plays out and goes
        step(0.016f);
    }
    EXPECT_EQ(countParticles(w, ParticleSystem::Kind::Fire), 0);
    // The plane is made whole and active and is back on the airport before reset(), so the view
    // starts again from a healthy plane.
    wreck->crashed = false;
    wreck->active = true;
    airport().addAirplane(wreck);
    w->reset();
    EXPECT_FALSE(w->isBurning());
    // The frame between reset() and the new crash lets the view see the plane whole, which the
    // fire depends on.
    step(0.016f);
    EXPECT_EQ(countParticles(w, ParticleSystem::Kind::Smoke), 0);
    wreck->crashed = true;
    step(0.016f);
    EXPECT_EQ(countParticles(w, ParticleSystem::Kind::Fire), 1);
}

// Removing a plane starts a finishing phase of two seconds in the view, which then has no object.
// During it the view stays visible at its last position, and after it the view hides until reset()
// ties it to the plane again.
TEST_F(ObjectViews, APlaneThatLeftFreezesForTwoSecondsWithItsBurstThenHides) {
    Airplane* p = plane(1, PLANE_STATUS_TAKING_OFF);
    AircraftView* v = aircraftView(p);
    step(0.016f);
    Vec2 where = v->getPosition();
    airport().removePlane(p); // deactivated and off the lists: back in its pool
    EXPECT_EQ(v->getObject(), nullptr);
    p->setPos(0, 0, 0); // the pool may move it: the view must not follow
    step(0.016f);
    EXPECT_TRUE(v->isFinishing());
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->getPosition(), where);
    EXPECT_EQ(countParticles(v, ParticleSystem::Kind::Fire), 1);
    // With the step above, 111 steps of 0.016 make 1.78 seconds, just short of two. The 20 steps
    // that follow bring the total to 2.1 seconds, just past the end.
    for (int i = 0; i < 110; ++i) {
        step(0.016f);
    }
    EXPECT_TRUE(v->isFinishing());
    for (int i = 0; i < 20; ++i) {
        step(0.016f);
    }
    EXPECT_FALSE(v->isFinishing());
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->getPosition(), where);

    // The pool hands the plane out again: the scene resets the view, which follows it.
    p->active = true;
    // The new place differs from the old one, so the last check can tell a view that follows the
    // plane from one still frozen.
    p->setPos(1280, 0, 640);
    p->status = PLANE_STATUS_IDLE;
    airport().addAirplane(p);
    v->reset();
    step(0.016f);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->isFinishing());
    EXPECT_NE(v->getPosition(), where);
}

// Trucks and bubbles have no finishing phase: one frame after the removal they are hidden. The
// truck is moved after it left, and the unchanged view position shows that the view no longer
// reads it.
TEST_F(ObjectViews, ViewsOfObjectsThatLeftShowNothingAndDoNotFollowThem) {
    auto* truck = objectCast<Truck>(Factory::createGameObjectOfGroupIDandType(38, 11));
    ASSERT_NE(truck, nullptr);
    truck->active = true;
    truck->setPos(64 * 10, 0, 64 * 27);
    airport().addGameObject(truck);
    TruckView* t = add(TruckView::create(&airport(), &controller(), truck));
    Airplane* p = plane();
    AirplaneInfoView* b = bubble(p);
    step(0.016f);
    EXPECT_TRUE(t->isVisible());
    Vec2 truckAt = t->getPosition();

    truck->active = false;
    airport().removeGameObject(truck);
    airport().removePlane(p);
    truck->setPos(0, 0, 0);
    step(0.016f);
    EXPECT_EQ(t->getObject(), nullptr);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(t->getPosition(), truckAt);
    EXPECT_EQ(b->getObject(), nullptr);
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(b->getMeter()->isVisible());
    EXPECT_FALSE(b->getIntentionIcon()->isVisible());
}

TEST_F(ObjectViews, TrucksFaceTheirHeadingAndMeetHeadOnInOrder) {
    auto* a = objectCast<Truck>(Factory::createGameObjectOfGroupIDandType(38, 11));
    auto* b = objectCast<Truck>(Factory::createGameObjectOfGroupIDandType(38, 12));
    ASSERT_TRUE(a && b);
    // Both trucks stand on the same spot, so their positions alone would give the same draw order
    // and leave open which one is in front.
    for (Truck* t : {a, b}) {
        t->active = true;
        t->setPos(640, 0, 640);
        airport().addGameObject(t);
    }
    TruckView* va = add(TruckView::create(&airport(), &controller(), a));
    a->heading = {0, 0, -1}; // 270 degrees: dr
    step(0.016f);
    EXPECT_EQ(va->getTruckSprite()->getSpriteFrameName(), "trucks/truck11/dr.png");
    EXPECT_EQ(va->getLocalZOrder(), GameObjectView::drawOrderOf(640, 0, 640));

    // Truck a knows the one it meets, and the two velocities point against each other. Along z,
    // a's order is taken 64 further in z; along x, it is taken 64 further in x. The position
    // itself stays at 640, 640.
    a->nearTruck = b;
    a->velocity = {0, 0, -10};
    b->velocity = {0, 0, 10};
    step(0.016f);
    EXPECT_EQ(va->getLocalZOrder(), GameObjectView::drawOrderOf(640, 0, 640 + 64));
    a->velocity = {10, 0, 0};
    b->velocity = {-10, 0, 0};
    step(0.016f);
    EXPECT_EQ(va->getLocalZOrder(), GameObjectView::drawOrderOf(640 + 64, 0, 640));
}

// The fly-off is driven by the view and not by the model. It starts when the bundle turns inactive
// and must finish even though the bundle is removed from the airport halfway.
TEST_F(ObjectViews, ACollectedBundleFliesUpAThousandPointsOverTwoSecondsThenHides) {
    Terminal* terminal = first<Terminal>();
    ASSERT_NE(terminal, nullptr);
    Collectable* money = AirportController::addCollectable(airport(), 5, terminal->pos, 250);
    money->active = true;
    CollectableView* v = add(CollectableView::create(&airport(), &controller(), money));
    step(0.016f);
    EXPECT_EQ(v->getValueLabel()->getString(), "250");
    EXPECT_EQ(v->getLocalZOrder(), CollectableView::TOP_ORDER);
    EXPECT_EQ(v->getIcon()->getSpriteFrameName(), "resources/money.png");
    EXPECT_FLOAT_EQ(v->getIcon()->getScale(), 0.2f);

    money->quantity = 300; // another drop merged into it
    step(0.016f);
    EXPECT_EQ(v->getValueLabel()->getString(), "300");

    // Collected: the controller gives the money and deactivates the bundle.
    money->active = false;
    step(0.016f);
    EXPECT_TRUE(v->isLeaving());
    EXPECT_FALSE(v->getBackground()->isVisible());
    EXPECT_FALSE(v->getValueLabel()->isVisible());
    for (int i = 0; i < 60; ++i) {
        step(1.0f / 60);
    }
    // After 60 steps of a sixtieth, one of the two seconds is over, so the icon is 500 above its
    // start at 5. The margin of 20 leaves room for the frame that started the flight, worth about
    // 8 points.
    EXPECT_NEAR(v->getIcon()->getPosition().y, 5 + 500, 20);
    airport().removeGameObject(money); // the next simulation step takes it out
    // The extra step carries the flight safely past two seconds. The tight margin below then shows
    // that the icon stops at 1000, since one more frame of flight would add about 8 points.
    for (int i = 0; i < 61; ++i) {
        step(1.0f / 60);
    }
    EXPECT_NEAR(v->getIcon()->getPosition().y, 5 + 1000, 0.01);
    EXPECT_FALSE(v->isLeaving());
    EXPECT_FALSE(v->isVisible());
}

TEST_F(ObjectViews, TheBubbleMeterShowsTheServiceAndNeverDividesByZero) {
    Airplane* p = plane(1);
    AirplaneInfoView* b = bubble(p);
    // A row gives the plane's state and the expected meter. Text and percent are compared when the
    // meter is shown, so in the hidden rows they are mere fillers.
    struct Case {
        int status;
        float passengers, capacity, health, fuel, fuelCapacity;
        bool shown;
        std::string text;
        float percent;
    };
    // The text cuts its numbers to whole ones while the bar uses the exact values: 9.6 of 12 reads
    // 9/12 but fills 80 percent. With a capacity of zero the bar is empty for 0 and full for more
    // than 0, so 4/0 gives 100. The last row's 75 comes from none of its own figures.
    const Case cases[] = {
        {PLANE_STATUS_IDLE, 5, 10, 100, 5, 10, false, "", 0},
        {PLANE_STATUS_RESTING, 5, 10, 100, 5, 10, false, "", 0},
        {PLANE_STATUS_APPROACHING, 5, 10, 100, 5, 10, false, "", 0},
        {PLANE_STATUS_LANDING, 5, 10, 100, 5, 10, false, "", 0},
        {PLANE_STATUS_TAXIING, 5, 10, 100, 5, 10, false, "", 0},
        {PLANE_STATUS_TAKING_OFF, 5, 10, 100, 5, 10, false, "", 0},
        {PLANE_STATUS_OFFLOADING, 9.6f, 12, 100, 5, 10, true, "9/12", 80},
        {PLANE_STATUS_LOADING, 3, 12, 100, 5, 10, true, "3/12", 25},
        {PLANE_STATUS_LOADING, 0, 0, 100, 5, 10, true, "0/0", 0},
        {PLANE_STATUS_OFFLOADING, 4, 0, 100, 5, 10, true, "4/0", 100},
        {PLANE_STATUS_REPAIRING, 5, 10, 42.5f, 5, 10, true, "42/100", 42.5f},
        {PLANE_STATUS_REFUELING, 5, 10, 100, 45, 180, true, "45/180", 25},
        {PLANE_STATUS_REFUELING, 5, 10, 100, 0, 0, true, "0/0", 0},
        {PLANE_STATUS_REFUELING, 5, 10, 100, 3, 0, true, "3/0", 100},
        {42, 5, 10, 100, 5, 10, true, "75%", 75},
    };
    for (const Case& c : cases) {
        p->status = c.status;
        p->passengers = c.passengers;
        p->passengerCapacity = c.capacity;
        p->health = c.health;
        p->fuel = c.fuel;
        p->fuelCapacity = c.fuelCapacity;
        step(0.016f);
        EXPECT_EQ(b->getMeter()->isVisible(), c.shown) << "status " << c.status;
        if (c.shown) {
            EXPECT_EQ(b->getMeterText()->getString(), c.text) << "status " << c.status;
            EXPECT_FLOAT_EQ(b->getProgressBar()->getPercent(), c.percent) << c.text;
        }
    }
}

TEST_F(ObjectViews, AWreckAtAnEmergencyBuildingShowsItsCleanUp) {
    auto* station = build<EmergencyBuilding>(34, 41);
    ASSERT_NE(station, nullptr);
    Airplane* p = plane(1);
    p->crashed = true;
    AirplaneInfoView* b = bubble(p);
    step(0.016f);
    EXPECT_FALSE(b->getMeter()->isVisible()); // no building holds it yet
    // 90 seconds are left of 120, so 30 are done: the bar stands at 25 percent and the text shows
    // the remaining time as 00:01:30.
    ASSERT_TRUE(station->cleanUpPlane(p, 90, 120));
    step(0.016f);
    EXPECT_TRUE(b->getMeter()->isVisible());
    EXPECT_EQ(b->getMeterText()->getString(), "00:01:30");
    EXPECT_FLOAT_EQ(b->getProgressBar()->getPercent(), 25);
    // The last entry of the queue is the one just added for this plane. Whole and rest are both
    // set to zero, and the expected bar is 0 percent.
    station->queue.back().maxTimeToCleanCrash = 0; // a zero whole never divides
    station->queue.back().timeLeft = 0;
    step(0.016f);
    EXPECT_FLOAT_EQ(b->getProgressBar()->getPercent(), 0);
    EXPECT_FALSE(b->getEffectSprite()->isVisible());
    EXPECT_FALSE(b->getIntentionIcon()->isVisible());
}

TEST_F(ObjectViews, TheIntentionIconNamesTheNextServiceAndWigglesWhereItIsOffered) {
    struct Case {
        bool offloaded;
        float health, fuel, boarding, passengers, depart;
        std::string icon;
    };
    // The first need that applies wins, in the order of the rows. The first row would also need
    // repair and fuel but shows offloading; the second lacks a single point of health; the third
    // has 10 of 180 fuel. Boarding shows at half a passenger and take-off at one, both with the
    // departure time reached.
    const Case cases[] = {
        {false, 50, 0, -1, 0, -1, "offloading_1.png"},
        {true, 99, 0, -1, 0, -1, "airplane_repair.png"},
        {true, 100, 10, -1, 0, -1, "refueling_1.png"},
        {true, 100, 180, 0, 0.5f, -1, "bording_1.png"},
        {true, 100, 180, 0, 1, 0, "takeoff.png"},
        {true, 100, 180, 5, 0, 5, "parking_1.png"},
    };
    Airplane* p = plane(1); // fuel capacity 180
    for (const Case& c : cases) {
        p->isOffloaded = c.offloaded;
        p->health = c.health;
        p->fuel = c.fuel;
        p->boardingTime = c.boarding;
        p->passengers = c.passengers;
        p->departTime = c.depart;
        EXPECT_EQ(AirplaneInfoView::intentionIconFor(*p), c.icon);
    }

    // Offloading still to do: wiggling at a terminal, blinking elsewhere.
    Terminal* terminal = first<Terminal>();
    ASSERT_NE(terminal, nullptr);
    p->isOffloaded = false;
    AirplaneInfoView* b = bubble(p);
    struct Step {
        bool atTerminal;
        float age;
        bool visible;
        float rotation;
    };
    // At the terminal the angle changes every 0.2 seconds through -10, 0, 10 and -20, so age 0.8
    // is back at -10. Elsewhere the icon stays upright and shows in odd seconds: hidden at 0.5,
    // shown at 1.5, hidden at 2.5.
    const Step steps[] = {{true, 0.0f, true, -10}, {true, 0.2f, true, 0},   {true, 0.4f, true, 10},
                          {true, 0.6f, true, -20}, {true, 0.8f, true, -10}, {false, 0.5f, false, 0},
                          {false, 1.5f, true, 0},  {false, 2.5f, false, 0}};
    for (const Step& s : steps) {
        // The plane changes place just where the rows change from terminal to elsewhere. The test
        // on currentBuilding keeps it from being added again while the terminal is already its
        // building.
        if (s.atTerminal && p->currentBuilding != terminal) {
            terminal->addPlane(p);
        } else if (!s.atTerminal && p->currentBuilding == terminal) {
            terminal->removePlane(p);
            p->currentBuilding = nullptr;
        }
        // The small addition moves the age off the edge of a step. An age of 0.6 that came out
        // slightly low would still count as the step before and give 10 instead of -20.
        p->age = s.age + 0.001f;
        step(0.016f);
        EXPECT_EQ(b->getIntentionIcon()->getSpriteFrameName(), "offloading_1.png");
        EXPECT_EQ(b->getIntentionIcon()->isVisible(), s.visible) << s.age;
        EXPECT_FLOAT_EQ(b->getIntentionIcon()->getRotation(), s.rotation) << s.age;
    }

    // Not ready (a service runs): no icon.
    p->status = PLANE_STATUS_TAXIING;
    step(0.016f);
    EXPECT_FALSE(b->getIntentionIcon()->isVisible());
}

TEST_F(ObjectViews, TheEffectGlowsForDelayedAndReadyPlanesAndShowsTheShieldWhileMoving) {
    Airplane* p = plane(1);
    AirplaneInfoView* b = bubble(p);
    struct Case {
        int status;
        bool delayed;
        float depart, shield, age;
        std::string frame; // "" = hidden
    };
    // Standing planes glow once the departure time is reached, and the delayed flag picks the
    // other glow. Taking off ends the glow, and a shield shows while moving but not when idle. The
    // shield's steps run faster: it is at step 2 by age 0.14, where the glow is still at step 0 at
    // 0.1 and reaches 1 by 0.6.
    const Case cases[] = {
        {PLANE_STATUS_IDLE, false, 10, 0, 0.1f, ""},
        {PLANE_STATUS_IDLE, false, 0, 0, 0.1f, "planeEffects/ready/0.png"},
        {PLANE_STATUS_IDLE, false, -1, 0, 0.6f, "planeEffects/ready/1.png"},
        {PLANE_STATUS_IDLE, true, -40, 0, 0.6f, "planeEffects/delayed/1.png"},
        {PLANE_STATUS_TAKING_OFF, true, -40, 0, 0.1f, ""},
        {PLANE_STATUS_TAKING_OFF, false, 10, 5, 0.14f, "planeEffects/shield/2.png"},
        {PLANE_STATUS_TAXIING, false, 10, 5, 0.0f, "planeEffects/shield/0.png"},
        {PLANE_STATUS_IDLE, false, 10, 5, 0.0f, ""},
    };
    for (const Case& c : cases) {
        p->status = c.status;
        p->delayed = c.delayed;
        p->departTime = c.depart;
        p->shieldTimeleft = c.shield;
        p->age = c.age;
        step(0.016f);
        GameSprite* e = b->getEffectSprite();
        EXPECT_EQ(e->isVisible(), !c.frame.empty()) << c.frame << " status " << c.status;
        if (!c.frame.empty()) {
            EXPECT_EQ(e->getSpriteFrameName(), c.frame);
        }
    }
}
