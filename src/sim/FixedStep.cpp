#include "sim/FixedStep.h"

#include <algorithm>
#include <cmath>

namespace {

// A frame time handed over as a float is a hair off a whole number of steps (1/60 as a float is
// 1.00000005 steps, 0.1 is 6.00000009); this much short of a step still counts as one.
constexpr double ROUNDING = 1e-6; // steps

} // namespace

int FixedStep::take(double frameTime) {
    if (frameTime > 0) {
        carried += std::min(frameTime, MAX_FRAME);
    }
    const int steps = std::min(static_cast<int>(std::floor(carried / STEP + ROUNDING)), MAX_STEPS);
    carried = std::max(0.0, carried - steps * STEP);
    return steps;
}
