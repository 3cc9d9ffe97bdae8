#include "progression/LevelUpReward.h"

#include <climits>

int LevelUpReward::calculateReward(const LevelFigures& figures) {
    // In double, so counters of any size neither overflow nor lose the units.
    double bonus = 5.0 * figures.landings + 5.0 * figures.takeoffs - 5.0 * figures.diversions -
                   10.0 * figures.crashes - 2.0 * figures.delays;
    if (bonus <= 0) {
        return 0;
    }
    if (bonus >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(bonus);
}
