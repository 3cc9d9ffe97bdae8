// The level-up balloons: eight balloons rise from the bottom of the screen, each drifting at
// its own speed, and the effect removes itself once all of them are above the target height.
// The speeds come from the views' own random stream (ViewRandom), never the simulation's.
#pragma once

#include "engine/Scene.h"

class CelebrationEffect : public eng::Layer {
public:
    static constexpr int BALLOONS = 8;

    static CelebrationEffect* create(int height) { return new CelebrationEffect(height); }

    void update(float dt) override;

    struct Balloon {
        eng::Node* sprite; // child
        float speedX;      // points per second
        float speedY;      // points per second
    };
    const Balloon& getBalloon(int i) const { return balloons[i]; }

private:
    explicit CelebrationEffect(int height);

    Balloon balloons[BALLOONS];
    int targetHeight; // points
};
