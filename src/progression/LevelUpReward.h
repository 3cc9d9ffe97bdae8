// The money bonus paid when a level is finished, from how the level went. The bonus is paid, whole,
// when the level-up screen opens; the screen shows it counting up.
#pragma once

// The level's figures: each counter now minus its value when the level began.
struct LevelFigures {
    int landings = 0;
    int delays = 0;
    int takeoffs = 0;
    int crashes = 0;
    int diversions = 0;
};

class LevelUpReward {
public:
    // 5 per landing and take-off, less 5 per diversion, 10 per crash and 2 per delay; the whole
    // part when positive, else 0 (never negative), at most INT_MAX. Paid in money (resource 5).
    static int calculateReward(const LevelFigures& figures);
};
