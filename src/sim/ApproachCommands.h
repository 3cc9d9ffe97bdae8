// ApproachCommands: the three controls of an approach list entry, as operations on the air
// traffic controller. Each acts on an airplane still in the approach (found by the airplane,
// so an entry is held by its airplane while the list changes); the list's buttons are disabled
// in the other cases, so those orders are refused silently.
#pragma once

#include "sim/CommandResult.h"

class Airplane;
class ATController;

namespace ApproachCommands {

constexpr float DELAY_TIME = 10;   // s added to the arrival time by one delay
constexpr float FUEL_RESERVE = 10; // s of fuel a delayed airplane must keep at its arrival
constexpr float DIVERT_FUEL = 30;  // s of fuel below which an airplane cannot be diverted

// "delayButton": holds the airplane back by DELAY_TIME (event 30 by setDelayed, then event 75).
// "delayNtpssible" when it would arrive with less than FUEL_RESERVE of fuel, or has less now.
CommandResult delayArrival(ATController& atc, Airplane& plane);
// "divertPlane": the airplane is sent elsewhere when its arrival time runs out. Not while the
// tutorial runs, below DIVERT_FUEL, or twice.
CommandResult divertAirplane(ATController& atc, Airplane& plane);
// "runwayToggleButton": the entry takes the next usable runway. Not while the tutorial runs,
// without a runway, or with fewer than two usable runways.
CommandResult switchRunway(ATController& atc, Airplane& plane);

} // namespace ApproachCommands
