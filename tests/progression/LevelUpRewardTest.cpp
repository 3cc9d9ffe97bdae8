// The level-up bonus: the formula, never negative, no overflow on huge counters.
#include "progression/LevelUpReward.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(LevelUpReward, BonusFromTheLevelsFigures) {
    struct Case {
        LevelFigures figures; // landings, delays, take-offs, crashes, diversions
        int bonus;
    };
    const std::vector<Case> cases = {
        {{10, 3, 10, 0, 1}, 89}, // 50 + 50 - 5 - 6
        {{1, 0, 0, 1, 0}, 0},    // 5 - 10: never negative
        {{0, 0, 0, 0, 0}, 0},
        {{2, 5, 0, 0, 0}, 0}, // exactly 0
        {{0, 0, 1, 0, 0}, 5},
        {{0, 1, 1, 0, 0}, 3},
        {{INT_MAX, 0, INT_MAX, 0, 0}, INT_MAX},
        {{INT_MIN, 0, 0, INT_MAX, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelUpReward::calculateReward(c.figures), c.bonus)
            << c.figures.landings << " landings, " << c.figures.crashes << " crashes";
    }
}

} // namespace
