#include "core/IsoUtl.h"

#include <cmath>

namespace bb {

namespace {

// Computed the way the art was laid out: the single-precision pi, the cosine in double
// precision, times the single-precision root of one half widened to double.
float computeK() {
    const float pi = 3.1415927f;
    const double cosine = std::cos(static_cast<double>(-pi / 6.0f));
    return static_cast<float>(cosine * 0.7071067690849304);
}

} // namespace

const float IsoUtl::K = computeK();

void IsoUtl::isoToScreen(const CPoint3D& iso, CPoint2D& screen) {
    screen.x = iso.x - iso.z;
    screen.y = iso.y * K + (iso.x + iso.z) * 0.5f;
}

void IsoUtl::screenToIso(const CPoint2D& screen, CPoint3D& iso) {
    iso.x = screen.y + screen.x * 0.5f;
    iso.y = 0;
    iso.z = screen.y - screen.x * 0.5f;
}

} // namespace bb
