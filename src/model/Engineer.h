// Engineer: upgrades and repairs buildings. A free engineer has no building; the menus assign
// one and start the building's upgrade or repair, and the engineer's step runs the work.
#pragma once

#include "model/GameObject.h"

class Building;

class Engineer : public GameObject {
public:
    static constexpr int GROUP_ID = 31;
    static constexpr uint32_t KIND = KIND_ENGINEER;
    static constexpr int TYPE = 11;

    explicit Engineer(int col = 1, int row = 1);

    void getData(JsonObject& data) override;
    // Counts down an upgrade or raises the health of a repair; finishes the work with its
    // events, and becomes free the step after.
    void update(float dt) override;

    // Completes the work at once (the player paid to skip the wait); the next update finishes
    // it normally.
    void finish();

    Building* building = nullptr; // the building it works on; null when free; not owned
};
