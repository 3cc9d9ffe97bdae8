// Projection between isometric world points and screen points.
#pragma once

#include "core/Point.h"

namespace bb {

class IsoUtl {
public:
    // Height factor: cos(pi/6) * sqrt(1/2) in single precision, 0.6123724.
    static const float K;

    static void isoToScreen(const CPoint3D& iso, CPoint2D& screen);
    // Exact inverse of isoToScreen on the ground plane; the result has y = 0.
    static void screenToIso(const CPoint2D& screen, CPoint3D& iso);
};

} // namespace bb
