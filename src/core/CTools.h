// The random numbers of the traffic and mission logic.
#pragma once

class CTools {
public:
    // A number from min to max, both inclusive, drawn from lrand48. The game never seeds the
    // generator; tests and the headless runner do, so their runs repeat.
    static int getRand(int min, int max);
};
