// A small isometric scene of flat-shaded polygons in world units (x along columns, z along
// rows, y up; one tile is 64 units), projected exactly like the game projects the world and
// painted back to front with cairo. Every primitive is one item; items are sorted by depth,
// and the faces of a convex item are culled by their normal, so they never overlap.
#pragma once

#include "Draw.h"

#include <functional>
#include <vector>

namespace artgen {

constexpr double kIsoK = 0.6123724; // height factor of the projection

struct V3 {
    double x = 0;
    double y = 0;
    double z = 0;
};
inline V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double dot(V3 a, V3 b);
V3 cross(V3 a, V3 b);
V3 normalised(V3 a);

struct P2 {
    double u = 0; // picture x, right
    double v = 0; // picture y, down
};
inline P2 project(V3 p) {
    return {p.x - p.z, -(p.y * kIsoK + (p.x + p.z) * 0.5)};
}

// The closed outline through the projected points, with the world origin at pixel (u0, v0).
void projectedPath(cairo_t* cr, const std::vector<V3>& points, double u0, double v0);

struct Bounds {
    double minU = 1e9, minV = 1e9, maxU = -1e9, maxV = -1e9;
    void add(P2 p);
};

// How a face is coloured: lit by the sun, or shown in its own colour (glass, lights, paint).
enum class Lighting { Lit, Flat };

struct Face {
    std::vector<V3> points;
    Rgb colour;
    double alpha = 1.0;
    Lighting lighting = Lighting::Lit;
};

struct Item {
    std::vector<Face> faces;    // culled by normal when the item is convex
    std::vector<Face> overlays; // painted after the faces, each only when its normal faces us
    bool convex = true;         // false: two-sided faces, sorted among themselves
    bool sortFaces = true;      // false: a two-sided item paints its faces in the given order
    int layer = 1;              // lower layers paint first (0: ground decals)
    double depthBias = 0;       // added to the depth; positive paints earlier
};

class IsoScene {
public:
    Item& add(Item item);

    // Solids.
    Item& box(V3 lo, V3 hi, Rgb colour);
    Item& frustum(const std::vector<V3>& bottom, const std::vector<V3>& top, Rgb colour);
    // A solid of revolution from a to b; profile holds (t along the axis 0..1, radius).
    // colourOf(ring, sector angle from "up" in radians) gives each face its colour.
    Item& lathe(V3 a, V3 b, const std::vector<std::pair<double, double>>& profile, int segments,
                const std::function<Rgb(int, double)>& colourOf, V3 up = {0, 1, 0});
    Item& cylinder(V3 a, V3 b, double radius, int segments, Rgb colour, V3 up = {0, 1, 0});
    Item& cone(V3 base, double radius, double height, int segments, Rgb colour);
    Item& dome(V3 centre, double radius, double height, int segments, Rgb colour);
    // Flat pieces: a two-sided polygon, or a decal painted on the ground first.
    Item& panel(const std::vector<V3>& points, Rgb colour, Lighting lighting = Lighting::Lit);
    Item& decal(const std::vector<V3>& points, Rgb colour, double alpha = 1.0);

    Bounds bounds() const;
    // Paints with the world origin at picture pixel (u0, v0).
    void render(cairo_t* cr, double u0, double v0) const;
    // Paints every face flattened onto the ground in one colour (a cast shadow).
    void renderShadow(cairo_t* cr, double u0, double v0, Rgb colour) const;

    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

// Ground-plane rectangle corners, for decals and panels.
std::vector<V3> rectXZ(double x0, double z0, double x1, double z1, double y = 0);
// A rotation about the vertical axis that maps local +x to heading (hx, hz).
struct Frame2 {
    double hx = 1;
    double hz = 0;
    V3 origin;
    V3 operator()(V3 local) const; // local x forward, z to the left, y up
};

} // namespace artgen
