// A screen that covers the game keeps the touches below it from the map and the HUD: it claims
// and swallows every touch that none of its own widgets (which are above it) took.
#pragma once

namespace eng {
class Node;
}

// Binds the guard to the screen; it hears while the screen is shown and goes with it.
void swallowTouchesBelow(eng::Node* screen);
