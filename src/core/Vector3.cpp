/*
 * Derives distances from the squared distance and scales vectors in place by their own length.
 */
#include "core/Vector3.h"

#include <cmath>

float Vector3::len() const {
    return std::sqrt(x * x + y * y + z * z);
}

float Vector3::dist(const Vector3& other) const {
    return std::sqrt(dist2(other));
}

float Vector3::dist2(const Vector3& other) const {
    const float dx = x - other.x;
    const float dy = y - other.y;
    const float dz = z - other.z;
    return dx * dx + dy * dy + dz * dz;
}

void Vector3::sub(const Vector3& other) {
    x -= other.x;
    y -= other.y;
    z -= other.z;
}

// The length is taken once, before any component changes: (3, 0, 4) has length 5 and becomes (0.6,
// 0, 0.8).
void Vector3::nor() {
    const float length = len();
    if (length == 0) {
        return;
    }
    x /= length;
    y /= length;
    z /= length;
}
