// FixedStep: the model's clock. The model always advances in steps of STEP seconds, whatever the
// frame took: the motion rules (an arrival that brakes over 0.3 s, a waypoint taken within 16
// units, a take-off that gains speed per step) hold only for short steps, so a slow frame must
// not become a long step. A frame runs as many whole steps as its time holds and carries the
// rest to the next frame. A frame counts for at most MAX_FRAME seconds; the time of a longer one
// beyond that is dropped, so a device that stalls slows the game down instead of running a
// burst of steps after it.
#pragma once

class FixedStep {
public:
    static constexpr double STEP = 1.0 / 60;              // s of game time in one model step
    static constexpr int MAX_STEPS = 15;                  // steps one frame runs at most
    static constexpr double MAX_FRAME = MAX_STEPS * STEP; // 0.25 s

    // Adds the frame's time (at most MAX_FRAME; nothing for 0, negative or not a number) and
    // returns how many steps it now holds; the rest, under one step, is kept for the next frame.
    int take(double frameTime);

    double carried = 0; // s of game time not yet stepped
};
