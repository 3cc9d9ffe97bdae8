// Layers and scenes: plain nodes that cover the visible area. A scene is the root of a tree
// the director runs; a layer groups nodes inside it.
#pragma once

#include "engine/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create() { return new Layer(); }

protected:
    Layer();
};

class Scene : public Node {
public:
    static Scene* create() { return new Scene(); }

protected:
    Scene();
};

} // namespace eng
