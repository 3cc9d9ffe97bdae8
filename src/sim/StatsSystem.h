// StatsSystem: counts what happens to airplanes (landings, delays, take-offs, crashes and
// diversions), once in the airport's statistics and once in those of the airplane's airline.
// The game session hands it every event, before the rewards.
#pragma once

#include "core/Event.h"

class Airport;

class StatsSystem {
public:
    explicit StatsSystem(Airport* airport) : airport(airport) {}

    // Events 29, 30, 25, 31 and 43 add one to landings, delays, takeoffs, crashes and diverts.
    // A diversion for want of a runway (82) is not counted; every other event changes nothing.
    void onEvent(const bb::Event& event);

    Airport* airport; // not owned
};
