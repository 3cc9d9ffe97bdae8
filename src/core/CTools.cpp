#include "core/CTools.h"

#include <cstdlib>

int CTools::getRand(int min, int max) {
    // An empty range has no value inside it; like an overshoot it clamps to max.
    if (max <= min) {
        return max;
    }
    const long span = static_cast<long>(max) - min + 1;
    const long value = min + lrand48() % span;
    return value > max ? max : static_cast<int>(value);
}
