// World-space vector. The ground plane is x/z, y is the height above the ground; one tile is
// 64 world units. Operations that change the vector do so in place. The operations are inline:
// the movers' steering and the collision pairs call them many times a frame.
#pragma once

#include <cmath>

struct Vector3 {
    float x = 0; // world units
    float y = 0; // height above the ground, world units
    float z = 0; // world units

    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    float len() const { return std::sqrt(x * x + y * y + z * z); }
    float dist(const Vector3& other) const { return std::sqrt(dist2(other)); }
    // Squared distance, no square root.
    float dist2(const Vector3& other) const {
        const float dx = x - other.x;
        const float dy = y - other.y;
        const float dz = z - other.z;
        return dx * dx + dy * dy + dz * dz;
    }
    void sub(const Vector3& other) {
        x -= other.x;
        y -= other.y;
        z -= other.z;
    }
    // Makes the vector unit length; a zero vector stays zero (there is no direction to keep).
    void nor() {
        const float length = len();
        if (length == 0) {
            return;
        }
        x /= length;
        y /= length;
        z /= length;
    }

    bool operator==(const Vector3&) const = default;
};
