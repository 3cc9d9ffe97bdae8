// Where the bar of a building being placed or moved stands: the shop's edit bar and the move bar
// share one layout, "res/buildbar_layout.csb", as wide as the design. Its parts keep clear of
// the strip at the right that the HUD's buttons take (they stay pressable during an edit), and
// the bar moves right with those buttons in a wider window, away from the approach panels at
// the window's left.
#pragma once

#include "engine/Types.h"

namespace eng {
class Node;
}

// The bar's bottom-left corner in the running scene's points: at the bottom of the visible area,
// as far right as the window is wider than the bar.
eng::Vec2 buildBarOrigin(const eng::Node& bar);
