// World-space vector. The ground plane is x/z, y is the height above the ground; one tile is
// 64 world units. Operations that change the vector do so in place.
#pragma once

struct Vector3 {
    float x = 0; // world units
    float y = 0; // height above the ground, world units
    float z = 0; // world units

    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    float len() const;
    float dist(const Vector3& other) const;
    float dist2(const Vector3& other) const; // squared distance, no square root
    void sub(const Vector3& other);
    // Makes the vector unit length; a zero vector stays zero (there is no direction to keep).
    void nor();

    bool operator==(const Vector3&) const = default;
};
