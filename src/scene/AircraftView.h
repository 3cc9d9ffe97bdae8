// The picture of one airplane on the map: the plane in one of four directions (animated while
// it moves on its own when its type has propeller steps), its shadow growing with altitude,
// smoke or meteor trails while landing and taking off, fire and smoke once crashed, and a
// burst where it vanished when it left the airport.
#pragma once

#include "scene/GameObjectView.h"

#include <array>
#include <string>

class Airplane;
class GameSprite;
namespace eng {
class ParticleSystem;
}

class AircraftView : public GameObjectView {
public:
    static constexpr int ROWS = 5;       // four animation steps, then the shadows
    static constexpr int DIRECTIONS = 4; // dl, dr, tl, tr
    static constexpr int SHADOW_ROW = 4;
    // Draw orders of the trail, the crash smoke and a resting plane.
    static constexpr int TRAIL_ORDER = -22;
    static constexpr int SMOKE_ORDER = 22;
    static constexpr int RESTING_ORDER = -3999999;
    static constexpr float FINISH_SECONDS = 2; // the burst plays this long where the plane left

    static AircraftView* create(Airport* airport, AirportController* controller, Airplane* plane);

    void reset() override;
    void update(float dt) override;
    // Picks the plane and shadow frames from the heading and the animation step.
    void updateDirection(const Airplane& plane);

    // The picture direction of a heading: 0 dl, 1 dr, 2 tl, 3 tr.
    static int directionOf(float headingX, float headingZ);

    // For inspection.
    GameSprite* getPlaneSprite() const { return planeSprite; }
    GameSprite* getShadowSprite() const { return shadowSprite; }
    const std::string& getFrame(int row, int direction) const { return frames[row][direction]; }
    eng::ParticleSystem* getTrail() const { return trail; }
    bool isAnimated() const { return animated; }
    bool isBurning() const { return burning; }
    bool isFinishing() const { return finishing; }

private:
    AircraftView(Airport* airport, AirportController* controller, Airplane* plane);
    Airplane* plane() const; // the airplane while the airport holds it, else null
    void startBurst();
    void updateEffects(const Airplane& plane);
    // Adds a particle effect whose particles stay in the map's space.
    void addEffect(eng::ParticleSystem* effect, int order);
    void removeTrail();

    GameSprite* planeSprite = nullptr;  // child; created on the first reset
    GameSprite* shadowSprite = nullptr; // child, drawn beneath the plane
    std::array<std::array<std::string, DIRECTIONS>, ROWS> frames; // built on each reset
    int direction = 0;                                            // current direction code
    float shadowDistance = 5;                                     // points
    eng::ParticleSystem* trail = nullptr; // child: trail or crash smoke; may be null
    bool animated = false;                // the type has four propeller steps
    bool burning = false;                 // the crash fire has been shown
    bool finishing = false;               // the plane left; the burst plays
    bool lastActive = false;              // the plane's active flag last seen
    float finishClock = 0;                // seconds since the plane left
};
