// The two point types of the isometric projection: a screen position and a world position.
#pragma once

namespace bb {

// A position in the scene's screen coordinate space.
struct CPoint2D {
    float x = 0;
    float y = 0;
};

// An isometric world position; same axes as Vector3 (x/z ground, y height).
struct CPoint3D {
    float x = 0;
    float y = 0;
    float z = 0;
};

} // namespace bb
