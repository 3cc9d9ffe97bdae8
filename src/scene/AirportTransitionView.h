// The screen between two airports: the splash picture, a random tip and the loading marker. On
// its first frame it runs the action it was given (which makes the next airport's scene and
// makes it the running scene). The old airport's scene, and with it its whole model, is gone by
// then.
#pragma once

#include "engine/Scene.h"

#include <functional>

class AirportTransitionView : public eng::Scene {
public:
    static AirportTransitionView* create(std::function<void()> next);
    void update(float dt) override;

private:
    explicit AirportTransitionView(std::function<void()> next);

    std::function<void()> next; // empty once it ran
};
