/*
 * Turns the state of one airplane into sprites, draw order and particle effects, frame by frame.
 * reset() has to come first: it creates the sprites and builds the table of frame names for the
 * plane's airline and type, and without sprites update() stops early. update() then looks for the
 * moment the plane turns inactive and plays a burst in place; otherwise it sets visibility,
 * picture, depth and shadow, and hands over to updateEffects(). The effects share one trail
 * pointer for the flight trail and the crash smoke, while the bursts are added and left to run
 * out.
 */
#include "scene/AircraftView.h"

#include "engine/Particles.h"
#include "map/MapGeometry.h"
#include "model/Airplane.h"
#include "model/PlaneBuilding.h"
#include "model/PlanePark.h"
#include "persistence/TextNumbers.h"
#include "scene/GameSprite.h"

#include <algorithm>
#include <cmath>

namespace {

// The order is that of the codes directionOf() returns, which index this array and the columns of
// the frame table.
const char* const DIRECTION_NAMES[AircraftView::DIRECTIONS] = {"dl", "dr", "tl", "tr"};
constexpr double PI = 3.14159265358979323846;
constexpr float MIN_SHADOW = 5;
constexpr uint8_t SHIELDED_OPACITY = 120;
constexpr int LARGE_TYPES_FROM = 6; // plane types drawn smaller while they rest

} // namespace

AircraftView* AircraftView::create(Airport* airport, AirportController* controller,
                                   Airplane* plane) {
    return new AircraftView(airport, controller, plane);
}

AircraftView::AircraftView(Airport* airport, AirportController* controller, Airplane* plane)
    : GameObjectView(airport, controller, plane) {}

Airplane* AircraftView::plane() const {
    return objectCast<Airplane>(getObject());
}

// The angle is brought into 0..359 whole degrees and sorted into quarters: heading (1, 0) gives 0
// and tr, (0, 1) gives 90 and tl, (-1, 0) gives 180 and dl, (0, -1) gives 270 and dr. A zero
// heading counts as 0 degrees, so tr.
int AircraftView::directionOf(float headingX, float headingZ) {
    double degrees =
        std::atan2(static_cast<double>(headingZ), static_cast<double>(headingX)) * 180.0 / PI;
    if (degrees < 0) {
        degrees += 360;
    }
    // A diagonal heading comes out a hair under its whole degree (-45 + 360 as 314.99...);
    // the nudge keeps it on the degree the table names.
    int a = static_cast<int>(degrees + 1e-6) % 360;
    // The four exact diagonals belong to none of the ranges below and all show dl. Without this
    // test they would fall through to tr.
    if (a == 45 || a == 135 || a == 225 || a == 315) {
        return 0;
    }
    if (a >= 136 && a <= 224) {
        return 0; // dl
    }
    if (a >= 226 && a <= 314) {
        return 1; // dr
    }
    if (a >= 46 && a <= 134) {
        return 2; // tl
    }
    return 3; // tr: 316-359 and 0-44
}

void AircraftView::reset() {
    Airplane* p = plane();
    if (!p) {
        return;
    }
    finishing = false;
    finishClock = 0;
    // Taking over the present flag keeps the next update() from mistaking the reuse of this view
    // for a departure and starting a burst.
    lastActive = p->active;
    // A plane loaded crashed smokes without the fire burst; a pooled plane back for a new life
    // starts without its old effects.
    burning = p->crashed;
    removeTrail();
    std::string folder = attribute("airlines", "aircraftFolder", p->airlineID);
    std::string base = folder + attribute("airplane", "basefile", p->type);
    // The sprites are made once and reused by later resets. The shadow is added first so that it
    // lies beneath the plane.
    if (!planeSprite) {
        shadowSprite = GameSprite::createWithSpriteFrameName(base);
        shadowSprite->setOpacity(100);
        shadowSprite->setPosition(-MIN_SHADOW, MIN_SHADOW);
        addChild(shadowSprite);
        planeSprite = GameSprite::createWithSpriteFrameName(base);
        addChild(planeSprite);
    } else {
        planeSprite->setFrame(base);
    }

    // A reused view may hold the steps of an animated type. Clearing all rows keeps those names
    // from surviving when the new type fills only row 0 and the shadows.
    for (auto& row : frames) {
        row.fill("");
    }
    std::string still = folder + attribute("airplane", "basefileFolder", p->type);
    for (int d = 0; d < DIRECTIONS; ++d) {
        frames[0][d] = still + DIRECTION_NAMES[d] + ".png";
    }
    animated = attributeInt("airplane", "animation", p->type) != 0;
    // An animated type replaces the still pictures in row 0 as well, so step 0 is its picture at
    // rest too. Names have the form folder, direction, step, as in "dl/2.png".
    if (animated) {
        std::string steps = folder + attribute("airplane", "animFolder", p->type);
        for (int i = 0; i < 4; ++i) {
            for (int d = 0; d < DIRECTIONS; ++d) {
                frames[i][d] = steps + DIRECTION_NAMES[d] + "/" + std::to_string(i) + ".png";
            }
        }
    }
    std::string shadows = "shadows/" + attribute("airplane", "shadowFolder", p->type);
    for (int d = 0; d < DIRECTIONS; ++d) {
        frames[SHADOW_ROW][d] = shadows + DIRECTION_NAMES[d] + ".png";
    }

    // The size comes from the sprite, so this has to follow the choice of the base frame above.
    size = planeSprite->getContentSize();
    setOffset(attributeFloat("airplane", "offsetX", p->type),
              attributeFloat("airplane", "offsetY", p->type));
    setLocalZOrder(drawOrderOf(p->pos.x, p->pos.y, p->pos.z));
}

void AircraftView::updateDirection(const Airplane& p) {
    direction = directionOf(p.heading.x, p.heading.z);
    int step = 0;
    if (animated && (p.status == PLANE_STATUS_LANDING || p.status == PLANE_STATUS_TAXIING ||
                     p.status == PLANE_STATUS_TAKING_OFF)) {
        // The picture changes 15 times per unit of age and repeats after four: age 0.5 gives 7.5,
        // cut to 7, and 7 % 4 is step 3. In other states the step stays 0.
        step = static_cast<int>(std::trunc(p.age * 15)) % 4;
    }
    if (!frames[step][direction].empty()) {
        planeSprite->setFrame(frames[step][direction]);
    }
    if (!frames[SHADOW_ROW][direction].empty()) {
        shadowSprite->setFrame(frames[SHADOW_ROW][direction]);
    }
}

// The burst is not stored in trail, so removeTrail() does not cut it short. Without gravity, the
// tangential acceleration swirls the particles round the spot while they shrink to nothing.
void AircraftView::startBurst() {
    auto* burst = eng::ParticleSystem::createFire(200);
    burst->setDuration(FINISH_SECONDS);
    burst->setPosition(0, 0);
    burst->setAngle(90);
    burst->setAngleVar(90);
    burst->setSpeed(40);
    burst->setSpeedVar(50);
    burst->setGravity({0, 0});
    burst->setTangentialAccel(400);
    burst->setTangentialAccelVar(400);
    burst->setLife(1);
    burst->setLifeVar(1);
    burst->setStartSize(16);
    burst->setStartSizeVar(16);
    burst->setEndSize(0);
    burst->setStartColor({0, 0, 0, 1});
    burst->setStartColorVar({1, 1, 1, 0});
    burst->setEndColor({0, 0, 0, 0});
    burst->setEndColorVar({1, 1, 1, 0});
    addChild(burst);
}

void AircraftView::update(float dt) {
    Airplane* p = plane();
    // A plane the airport no longer holds comes back as null and counts as inactive, so its
    // removal starts the burst just as a cleared flag does.
    bool active = p && p->active;
    if (active != lastActive) {
        lastActive = active;
        if (!active) {
            finishing = true;
            finishClock = 0;
            removeTrail();
            startBurst();
        }
    }
    if (finishing) {
        // The burst plays where the plane vanished; the view is not moved meanwhile.
        finishClock += dt;
        if (finishClock > FINISH_SECONDS) {
            finishing = false;
        }
        // Returning here also skips setVisible(), so the view is not hidden while its child burst
        // is playing.
        return;
    }
    GameObjectView::update(dt);
    if (!p || !planeSprite) {
        removeTrail();
        return;
    }
    bool visible = p->status != PLANE_STATUS_APPROACHING && p->active;
    planeSprite->setOpacity(p->shieldTimeleft > 0 ? SHIELDED_OPACITY : 255);
    if (p->inHangar && (p->isReady() || p->status == PLANE_STATUS_REPAIRING)) {
        visible = false; // its hangar draws it
    }
    setVisible(visible);
    if (visible) {
        updateDirection(*p);
    }
    // The scale is set back on each frame because only the resting branch below shrinks the plane;
    // otherwise a large type would stay at 0.8 after leaving the park.
    planeSprite->setScale(1.0f);

    bool atPark = objectCast<PlanePark>(p->currentBuilding) != nullptr;
    if (p->status == PLANE_STATUS_RESTING || (p->isReady() && atPark)) {
        // The very low order puts a resting plane beneath what is sorted by map position.
        setLocalZOrder(RESTING_ORDER);
        if (p->type >= LARGE_TYPES_FROM) {
            planeSprite->setScale(0.8f);
        }
    } else if (p->status == PLANE_STATUS_TAXIING && !p->isReady()) {
        setLocalZOrder(drawOrderOf(p->pos.x, p->pos.y, p->pos.z));
    } else {
        // Planes that are not taxiing are sorted as if one tile further along x, which shifts
        // their depth against their surroundings.
        int order = drawOrderOf(p->pos.x + MapGeometry::TILE_SIZE, p->pos.y, p->pos.z);
        // A plane at a building draws in front of it, also where the gate lies in the back
        // half of the footprint (under a fuel station's canopy) and the shift alone would
        // leave it hidden.
        if (const PlaneBuilding* at = p->currentBuilding) {
            const float half = MapGeometry::HALF_TILE;
            // The building is measured at the middle of its footprint, half a tile per column and
            // row from its corner. If that gives 50 and the plane has 40, the plane gets 51; a
            // plane already at 60 keeps 60.
            int building = drawOrderOf(at->pos.x + half * static_cast<float>(at->colSpan), 0,
                                       at->pos.z + half * static_cast<float>(at->rowSpan));
            order = std::max(order, building + 1);
        }
        setLocalZOrder(order);
    }

    // The shadow lies half the altitude away, but at least 5 points: altitude 100 gives an offset
    // of (-50, 50), and anything up to 10 gives (-5, 5).
    shadowDistance = std::max(p->pos.y * 0.5f, MIN_SHADOW);
    shadowSprite->setPosition(-shadowDistance, shadowDistance);
    updateEffects(*p);
}

// Runs on each frame and creates an effect only if the wanted one is missing. A crash comes before
// the flight trails, and a plane in neither state loses its trail.
void AircraftView::updateEffects(const Airplane& p) {
    if (p.crashed) {
        if (!trail) {
            trail = eng::ParticleSystem::createSmoke(32);
            trail->setDuration(eng::ParticleSystem::kDurationInfinity);
            trail->setPosVar({30, 0});
            trail->setAngle(90);
            trail->setAngleVar(220);
            trail->setSpeed(8);
            trail->setSpeedVar(0);
            trail->setGravity({0, 118});
            trail->setLife(1.64f);
            trail->setLifeVar(0.46f);
            trail->setStartSize(10.11f);
            trail->setStartSizeVar(10.11f);
            trail->setEndSize(57.26f);
            trail->setEndSizeVar(30.32f);
            trail->setStartSpinVar(142.11f);
            addEffect(trail, SMOKE_ORDER);
        }
        if (!burning) {
            // The crash itself: a fire burst first, the smoke comes back on the next frame.
            removeTrail();
            burning = true;
            auto* fire = eng::ParticleSystem::createFire(400);
            fire->setDuration(FINISH_SECONDS);
            fire->setAngle(90);
            fire->setAngleVar(90);
            fire->setSpeed(100);
            fire->setSpeedVar(200);
            fire->setGravity({0, 0});
            fire->setLife(0.89f);
            fire->setLifeVar(0.89f);
            fire->setStartSize(32);
            fire->setStartSizeVar(32);
            fire->setEndSize(0);
            addEffect(fire, SMOKE_ORDER);
        }
        return;
    }
    if (p.status == PLANE_STATUS_LANDING || p.status == PLANE_STATUS_TAKING_OFF) {
        auto kind = p.emergencyDeclared ? eng::ParticleSystem::Kind::Smoke
                                        : eng::ParticleSystem::Kind::Meteor;
        // An emergency declared or ended during the landing or take-off changes the wanted kind,
        // so the old trail gives way to a new one at once.
        if (trail && trail->getKind() != kind) {
            removeTrail();
        }
        if (!trail) {
            trail = eng::ParticleSystem::create(
                kind, kind == eng::ParticleSystem::Kind::Smoke ? 200 : 150);
            trail->setPosition(0, 0);
            trail->setLife(1);
            trail->setLifeVar(1);
            trail->setEmissionRate(5);
            trail->setGravity({60, 30});
            trail->setScale(0.5f);
            addEffect(trail, TRAIL_ORDER);
        }
        return;
    }
    removeTrail();
}

void AircraftView::addEffect(eng::ParticleSystem* effect, int order) {
    // Particles live in the scenery layer's space, so a trail stays where it was left on the
    // ground and pans and zooms with the map instead of hanging on the screen.
    effect->setPositionSpace(getParent());
    addChild(effect, order);
}

void AircraftView::removeTrail() {
    if (trail) {
        trail->removeFromParent();
        // The null is what lets updateEffects() create the next effect, and it keeps the removed
        // child from being used again.
        trail = nullptr;
    }
}
