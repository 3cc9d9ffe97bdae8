// A screen that covers the game keeps the touches below it from the map and the HUD: it claims
// and swallows every touch that none of its own widgets (which are above it) took. A bar that
// covers only part of it keeps the touches on its own band.
#pragma once

namespace eng {
class Node;
}

// Binds the guard to the screen; it hears while the screen is shown and goes with it.
void swallowTouchesBelow(eng::Node* screen);

// Touches that begin on `area` (a node below `owner`) stay with it while `owner` is shown; all
// others pass on. The guard goes with `owner`.
void holdTouchesOn(eng::Node* owner, eng::Node* area);
