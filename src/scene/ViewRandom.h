// ViewRandom: the random numbers of how things look on screen (a balloon's drift, a flicker).
// It is a stream of its own, apart from the simulation's (CTools::getRand, lrand48): drawing
// from it never changes what a seeded game does, so the game plays the same with or without a
// screen. It starts from a fixed seed, so scripted screenshots repeat; seed() picks another.
#pragma once

#include <random>

class ViewRandom {
public:
    // Restarts the stream from `value`.
    static void seed(unsigned value);
    // An integer from min to max, both included.
    static int getRand(int min, int max);

private:
    static std::minstd_rand& engine();
};
