// The picture of a resource (its catalogue "basefile" in the "resources" group) put where a
// layout's dummy node stands; the dummy itself is hidden.
#pragma once

#include "content/Config.h"

namespace eng {
class Node;
class Sprite;
} // namespace eng

// The sprite, added beside the dummy under the dummy's parent at its position and scaled by
// `scale`; null (nothing added) when the resource has no picture.
eng::Sprite* placeResourcePicture(eng::Node* dummy, int resourceId, float scale,
                                  const Json& catalogue);
