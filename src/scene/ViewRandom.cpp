/*
 * Keeps one generator, created on first use, which seed restarts and getRand draws from.
 */
#include "scene/ViewRandom.h"

void ViewRandom::seed(unsigned value) {
    engine().seed(value);
}

int ViewRandom::getRand(int min, int max) {
    return std::uniform_int_distribution<int>(min, max)(engine());
}

std::minstd_rand& ViewRandom::engine() {
    static std::minstd_rand stream(1);
    return stream;
}
