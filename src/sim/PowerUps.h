// PowerUps: the HUD's two power-ups, each paid with one item of its own from the inventory.
// The shield protects every airplane on the airport from collisions for 30 seconds; the
// sunshine clears the airport of every airplane at once, wrecks and their crash queues
// included. Neither works while the tutorial runs.
#pragma once

#include "sim/CommandResult.h"

class Airport;

namespace PowerUps {

constexpr int SHIELD_ITEM = 13;
constexpr int SUNSHINE_ITEM = 17;
constexpr float SHIELD_TIME = 30; // s of collision protection

// One shield item: every active airplane of the airport is shielded for SHIELD_TIME.
// "getmoreShield" without a shield item.
CommandResult useShield(Airport& airport);
// One sunshine item, after the player confirmed: every active airplane of the airport leaves
// its gate, the crash queue holding it is emptied, and it is deactivated (the simulation step
// then takes it out). "getmoreSunhine" without a sunshine item.
CommandResult useSunshine(Airport& airport);

} // namespace PowerUps
