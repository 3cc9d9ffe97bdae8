/*
 * Adds motion to a power station's picture: cycling frames for the animated type and a particle
 * plume for the smoking one. reset() lets the base class run first, then stores the frame names
 * and creates or removes the smoke according to shownType. update() works from that stored state,
 * choosing the frame by the station's age and the smoke's emission by its condition.
 */
#include "scene/PowerStationView.h"

#include "engine/Particles.h"
#include "model/PowerStation.h"
#include "scene/GameSprite.h"

#include <cmath>

namespace {

const char* const FRAME_KEYS[PowerStationView::FRAMES] = {"basefile", "basefile2", "basefile3",
                                                          "basefile4"};

} // namespace

PowerStationView* PowerStationView::create(Airport* airport, AirportController* controller,
                                           PowerStation* station) {
    return new PowerStationView(airport, controller, station);
}

// The ID seeds the generator, so a station repeats the same sequence of speeds; a null station
// gets seed 1. The body runs after the members are set up, so rollSpeed() can already draw from
// random.
PowerStationView::PowerStationView(Airport* airport, AirportController* controller,
                                   PowerStation* station)
    : BuildingInfoView(airport, controller, station, "powerStations"),
      random(station ? static_cast<unsigned>(station->getID()) + 1u : 1u) {
    rollSpeed();
}

void PowerStationView::rollSpeed() {
    speed = std::uniform_int_distribution<int>(8, 15)(random);
}

void PowerStationView::reset() {
    BuildingInfoView::reset();
    auto* station = objectCast<PowerStation>(getObject());
    if (!station) {
        return;
    }
    for (int i = 0; i < FRAMES; ++i) {
        frames[i] = config(FRAME_KEYS[i]);
    }
    // A station that is no longer the smoking type loses its plume, and the null pointer tells
    // update() to leave smoke alone.
    if (shownType != SMOKING_TYPE) {
        if (smoke) {
            smoke->removeFromParent();
            smoke = nullptr;
        }
        return;
    }
    if (!smoke) {
        smoke = eng::ParticleSystem::createSmoke(32);
        smoke->setPosition(54, 64);
        smoke->setDuration(eng::ParticleSystem::kDurationInfinity);
        smoke->setPosVar({30, 0});
        smoke->setAngle(90);
        smoke->setAngleVar(220);
        smoke->setSpeed(8);
        smoke->setSpeedVar(0);
        smoke->setGravity({0, 18});
        smoke->setLife(1.64f);
        smoke->setLifeVar(0.46f);
        smoke->setStartSize(10.11f);
        smoke->setStartSizeVar(10.11f);
        smoke->setEndSize(57.26f);
        smoke->setEndSizeVar(30.32f);
        smoke->setEmissionRate(10);
        addChild(smoke, SMOKE_ORDER);
    }
}

void PowerStationView::update(float dt) {
    BuildingInfoView::update(dt);
    auto* station = objectCast<PowerStation>(getObject());
    if (!station || !mainPicture) {
        return;
    }
    // A station that needs no fuel is never out of it, whatever fuelLeft holds.
    bool outOfFuel = station->needsFuel && station->fuelLeft < 1;
    if (shownType == ANIMATED_TYPE && !station->upgrading) {
        int second = static_cast<int>(station->age);
        if (second % 10 == 1) {
            rollSpeed();
        }
        // The frame follows from the age, with no counter kept: speed 10 at age 2.75 gives 27.5,
        // cut to 27, and 27 % 4 picks frame 3.
        int frame = static_cast<int>(std::trunc(speed * station->age)) % FRAMES;
        mainPicture->setFrame(frames[frame]);
    }
    if (smoke) {
        bool runs = !station->upgrading && !station->repairing && !outOfFuel;
        // Only the rate changes, so the emitter stays in place and resumes when the station runs
        // again.
        smoke->setEmissionRate(runs ? 10.0f : 0.0f);
    }
    if (outOfFuel) {
        showActionIcon("action_icons/action_coal.png");
    }
}
