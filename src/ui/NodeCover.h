// What a node shows on the screen: its own rectangle united with those of its shown
// descendants, in world points. A map view has no size of its own; its pictures make its cover.
#pragma once

#include "engine/Types.h"

namespace eng {
class Node;
}

eng::Rect coverInWorld(const eng::Node& node);
