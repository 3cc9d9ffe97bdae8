// Painter's algorithm over convex items with sun shading.
#include "Iso.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Direction the viewer looks along, and the sun.
const V3 kView = normalised({1.0, -1.0 / kIsoK, 1.0});
// Points from the scene towards the sun, so a face is lit when its normal has a positive dot
// product with it. Upward faces get the most light, then those facing -x, then -z; faces towards
// +x or +z get none.
const V3 kSun = normalised({-0.75, 1.0, -0.35});

// The plain average of the points, not the centre of the area, so a point that is listed several
// times pulls the result towards itself. An empty list is caught to avoid dividing by zero.
V3 centroid(const std::vector<V3>& pts) {
    V3 c;
    for (const V3& p : pts) {
        c = c + p;
    }
    return pts.empty() ? c : c * (1.0 / pts.size());
}

// Newell's method: every edge contributes, so collinear corners or a slightly bent face still give
// a usable normal. The sign depends on the winding, which facingNormal settles afterwards. A face
// without area yields a zero vector.
V3 newellNormal(const std::vector<V3>& pts) {
    V3 n;
    for (size_t i = 0; i < pts.size(); ++i) {
        const V3& a = pts[i];
        const V3& b = pts[(i + 1) % pts.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return normalised(n);
}

// Distance along the viewing direction: a larger value is farther away.
double depthOf(V3 p) {
    return dot(p, kView);
}

Rgb shaded(const Face& f, V3 n) {
    if (f.lighting == Lighting::Flat) {
        return f.colour;
    }
    double d = std::max(0.0, dot(n, kSun));
    // Brightness runs from 0.58 in shade to 1.08 facing the sun. A level roof has d of about 0.77
    // and gets 0.965, while a wall facing +x has d = 0 and gets 0.58.
    double k = 0.58 + 0.5 * d;
    Rgb c{f.colour.r * k, f.colour.g * k, f.colour.b * k};
    // Above 1 the multiplication could push a channel past its maximum and shift the hue, so the
    // colour is blended lighter instead, by at most 0.08 * 0.8 = 0.064.
    if (k > 1.0) {
        c = lighter(f.colour, (k - 1.0) * 0.8);
    }
    return c;
}

void fillFace(cairo_t* cr, const Face& f, Rgb colour, double u0, double v0) {
    projectedPath(cr, f.points, u0, v0);
    setColour(cr, colour, f.alpha);
    if (f.alpha >= 1.0) {
        // A hairline of the face's own colour closes the antialiasing seams between faces.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // Translucent faces get no hairline, since it would blend a second time over the fill and
        // show as a darker edge.
        cairo_fill(cr);
    }
}

// The face normal pointing away from the item's centre (convex items) or towards the viewer.
V3 facingNormal(const Face& f, const V3& itemCentre, bool convex) {
    // The winding of the points does not matter to callers, because the sign is corrected here.
    V3 n = newellNormal(f.points);
    if (convex) {
        if (dot(n, centroid(f.points) - itemCentre) < 0) {
            n = n * -1.0;
        }
    } else if (dot(n, kView) > 0) {
        // The view vector points into the scene, so a positive dot product means the normal faces
        // away from the viewer and has to be flipped.
        n = n * -1.0;
    }
    return n;
}

} // namespace

double dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
V3 normalised(V3 a) {
    double l = std::sqrt(dot(a, a));
    // A zero vector is returned unchanged, which avoids a division by zero.
    return l > 0 ? a * (1.0 / l) : a;
}

// Discards any current path and leaves the closed outline for the caller to fill or stroke.
void projectedPath(cairo_t* cr, const std::vector<V3>& points, double u0, double v0) {
    cairo_new_path(cr);
    for (size_t i = 0; i < points.size(); ++i) {
        P2 p = project(points[i]);
        if (i == 0) {
            cairo_move_to(cr, u0 + p.u, v0 + p.v);
        } else {
            cairo_line_to(cr, u0 + p.u, v0 + p.v);
        }
    }
    cairo_close_path(cr);
}

void Bounds::add(P2 p) {
    minU = std::min(minU, p.u);
    minV = std::min(minV, p.v);
    maxU = std::max(maxU, p.u);
    maxV = std::max(maxV, p.v);
}

// Turns local coordinates (x forward, y up, z left) into scene coordinates. With heading (0, 1),
// the local point (2, 0, 3) lands at origin + (-3, 0, 2). The heading must have length 1, or the
// shape is scaled as well.
V3 Frame2::operator()(V3 l) const {
    // Forward (hx, hz); left (-hz, hx) seen from above with y up.
    return {origin.x + l.x * hx - l.z * hz, origin.y + l.y, origin.z + l.x * hz + l.z * hx};
}

std::vector<V3> rectXZ(double x0, double z0, double x1, double z1, double y) {
    return {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
}

Item& IsoScene::add(Item item) {
    items_.push_back(std::move(item));
    return items_.back();
}

// Builds the top and the four walls. The underside is left out because the view is from above and
// would never show it. The two far walls are culled when rendering, but they keep the item's
// centre in the middle horizontally.
Item& IsoScene::box(V3 lo, V3 hi, Rgb colour) {
    Item it;
    auto f = [&](std::vector<V3> p) { it.faces.push_back(Face{std::move(p), colour}); };
    f({{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}});
    f({{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}});
    f({{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}});
    f({{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}});
    f({{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}});
    return add(std::move(it));
}

// Both outlines need the same number of points in matching order, since side i joins bottom[i] and
// bottom[j] to top[j] and top[i].
Item& IsoScene::frustum(const std::vector<V3>& bottom, const std::vector<V3>& top, Rgb colour) {
    Item it;
    it.faces.push_back(Face{top, colour});
    it.faces.push_back(Face{bottom, colour});
    size_t n = bottom.size();
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        it.faces.push_back(Face{{bottom[i], bottom[j], top[j], top[i]}, colour});
    }
    return add(std::move(it));
}

// Sweeps a profile round the axis from a to b. Each profile entry holds a position along the axis,
// 0 at a and 1 at b, and the radius there. The profile must not be empty, and up must not be
// parallel to the axis, or the rings collapse.
Item& IsoScene::lathe(V3 a, V3 b, const std::vector<std::pair<double, double>>& profile,
                      int segments, const std::function<Rgb(int, double)>& colourOf, V3 up) {
    V3 axis = normalised(b - a);
    // Removes the part of up that runs along the axis, leaving a direction at right angles to it
    // from which the angles are counted.
    V3 u = normalised(up - axis * dot(up, axis));
    V3 s = cross(axis, u);
    std::vector<std::vector<V3>> rings;
    for (const auto& [t, r] : profile) {
        std::vector<V3> ring;
        V3 c = a + (b - a) * t;
        for (int k = 0; k < segments; ++k) {
            // The half step puts the middle of a facet, not a corner, in the up direction. With 4
            // segments the corners are at 45, 135, 225 and 315 degrees, so the last facet is
            // centred on 360.
            double ang = 2 * M_PI * (k + 0.5) / segments;
            ring.push_back(c + u * (std::cos(ang) * r) + s * (std::sin(ang) * r));
        }
        rings.push_back(std::move(ring));
    }
    Item it;
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int k = 0; k < segments; ++k) {
            int k2 = (k + 1) % segments;
            std::vector<V3> q{rings[i][k], rings[i][k2], rings[i + 1][k2], rings[i + 1][k]};
            // The angle of the facet's middle, halfway between corners k + 0.5 and k + 1.5, so
            // colourOf can paint by direction.
            double ang = 2 * M_PI * (k + 1.0) / segments;
            it.faces.push_back(Face{q, colourOf(static_cast<int>(i), ang)});
        }
    }
    // Ends that taper to a point get no cap. colourOf recognises caps by their index: -1 for the
    // start and the number of rings for the end, while the bands count from 0.
    if (profile.front().second > 0.01) {
        it.faces.push_back(Face{rings.front(), colourOf(-1, 0)});
    }
    if (profile.back().second > 0.01) {
        it.faces.push_back(Face{rings.back(), colourOf(static_cast<int>(rings.size()), 0)});
    }
    return add(std::move(it));
}

Item& IsoScene::cylinder(V3 a, V3 b, double radius, int segments, Rgb colour, V3 up) {
    // An axis within about 8 degrees of up would leave lathe no usable sideways direction, so the
    // x axis is used instead.
    if (std::fabs(dot(normalised(b - a), normalised(up))) > 0.99) {
        up = {1, 0, 0};
    }
    return lathe(
        a, b, {{0, radius}, {1, radius}}, segments, [colour](int, double) { return colour; }, up);
}

// The upper ring has radius 0, so its points coincide, the side faces shrink to triangles and no
// cap is added there.
Item& IsoScene::cone(V3 base, double radius, double height, int segments, Rgb colour) {
    return lathe(base, base + V3{0, height, 0}, {{0, radius}, {1, 0.0}}, segments,
                 [colour](int, double) { return colour; }, {1, 0, 0});
}

Item& IsoScene::dome(V3 centre, double radius, double height, int segments, Rgb colour) {
    std::vector<std::pair<double, double>> prof;
    for (int i = 0; i <= 5; ++i) {
        // Six rings in steps of 18 degrees along a quarter circle: at i = 2 the angle is 36,
        // giving 0.59 of the height and 0.81 of the radius.
        double a = i * (M_PI / 2) / 5;
        prof.push_back({std::sin(a), std::cos(a) * radius});
    }
    return lathe(centre, centre + V3{0, height, 0}, prof, segments,
                 [colour](int, double) { return colour; }, {1, 0, 0});
}

Item& IsoScene::panel(const std::vector<V3>& points, Rgb colour, Lighting lighting) {
    Item it;
    // A non-convex item is not culled and its normal is turned to the viewer, so a panel shows
    // from either side.
    it.convex = false;
    it.faces.push_back(Face{points, colour, 1.0, lighting});
    return add(std::move(it));
}

Item& IsoScene::decal(const std::vector<V3>& points, Rgb colour, double alpha) {
    Item it;
    it.convex = false;
    // Layer 0 is painted before higher layers whatever its depth, and renderShadow skips it.
    it.layer = 0;
    it.faces.push_back(Face{points, colour, alpha, Lighting::Flat});
    return add(std::move(it));
}

// Covers the faces of all layers but not the overlays, in projected coordinates before any u0, v0
// offset.
Bounds IsoScene::bounds() const {
    Bounds b;
    for (const Item& it : items_) {
        for (const Face& f : it.faces) {
            for (const V3& p : f.points) {
                b.add(project(p));
            }
        }
    }
    return b;
}

void IsoScene::render(cairo_t* cr, double u0, double v0) const {
    struct Entry {
        const Item* item;
        V3 centre; // of all the item's face points
        double depth;
    };
    std::vector<Entry> order;
    for (const Item& it : items_) {
        std::vector<V3> all;
        for (const Face& f : it.faces) {
            all.insert(all.end(), f.points.begin(), f.points.end());
        }
        V3 c = centroid(all);
        // A positive bias makes the item count as farther away, so it is painted earlier.
        order.push_back({&it, c, depthOf(c) + it.depthBias});
    }
    // Lower layers first, then far to near. The stable sort keeps items of equal depth in the
    // order they were added.
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        if (a.item->layer != b.item->layer) {
            return a.item->layer < b.item->layer;
        }
        return a.depth > b.depth;
    });
    cairo_save(cr);
    // Drops the caller's transformation, so u0 and v0 are in the surface's own pixels.
    cairo_identity_matrix(cr);
    for (const Entry& e : order) {
        const Item& it = *e.item;
        const V3& c = e.centre;
        std::vector<const Face*> faces;
        for (const Face& f : it.faces) {
            faces.push_back(&f);
        }
        // Convex items need no sorting, because their visible faces do not cover one another.
        if (!it.convex && it.sortFaces) {
            std::stable_sort(faces.begin(), faces.end(), [](const Face* a, const Face* b) {
                return depthOf(centroid(a->points)) > depthOf(centroid(b->points));
            });
        }
        for (const Face* f : faces) {
            if (f->points.size() < 3) {
                continue;
            }
            V3 n = facingNormal(*f, c, it.convex);
            // Skips faces that are turned away or seen edge-on; the small tolerance absorbs
            // rounding.
            if (it.convex && dot(n, kView) >= -1e-6) {
                continue;
            }
            fillFace(cr, *f, shaded(*f, n), u0, v0);
        }
        for (const Face& f : it.overlays) {
            // Shown where the item's own face is (its outward side towards the viewer), and
            // lit by the side the viewer sees.
            if (it.convex && dot(facingNormal(f, c, true), kView) >= -1e-6) {
                continue;
            }
            fillFace(cr, f, shaded(f, facingNormal(f, c, false)), u0, v0);
        }
    }
    cairo_restore(cr);
}

void IsoScene::renderShadow(cairo_t* cr, double u0, double v0, Rgb colour) const {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    // All faces go into one path and are filled once, so overlapping parts do not get darker even
    // with a translucent colour.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const Item& it : items_) {
        if (it.layer == 0) {
            continue;
        }
        for (const Face& f : it.faces) {
            // Each flattened face is its own closed sub-path; orient all the same way so the
            // winding rule fills their union.
            std::vector<P2> pts;
            for (const V3& p : f.points) {
                // Dropping y to 0 casts the shadow straight down, whatever the direction of the
                // sun.
                pts.push_back(project({p.x, 0, p.z}));
            }
            // The shoelace sum gives twice the signed area, and its sign tells the winding.
            double area = 0;
            for (size_t i = 0; i < pts.size(); ++i) {
                const P2& a = pts[i];
                const P2& b = pts[(i + 1) % pts.size()];
                area += a.u * b.v - b.u * a.v;
            }
            // Upright walls flatten to a line and add nothing to the shadow.
            if (std::fabs(area) < 1e-6) {
                continue;
            }
            // Without a common direction, two overlapping faces could count +1 and -1, cancel to 0
            // and leave a hole.
            if (area < 0) {
                std::reverse(pts.begin(), pts.end());
            }
            for (size_t i = 0; i < pts.size(); ++i) {
                if (i == 0) {
                    cairo_move_to(cr, u0 + pts[i].u, v0 + pts[i].v);
                } else {
                    cairo_line_to(cr, u0 + pts[i].u, v0 + pts[i].v);
                }
            }
            cairo_close_path(cr);
        }
    }
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace artgen
