// Building pictures for every catalogue group and level: the main picture ("basefile"), the
// under-construction picture shown while upgrading ("upgradefile"), the hangar's floor and
// roof layers, the wind turbine's four frames, the fire station with its engine at home, the
// towers' thumbnails, the decoration animations and the runway potholes.
// A building is modelled in world units on its footprint (x from 0 to 64 cols, z from 0 to
// 64 rows); its picture is exactly as wide as the footprint with the footprint's bottom corner
// on the picture's bottom edge, so offsetX = 32 (cols - rows), offsetY = 16 (cols + rows) - 32.
#include "Catalogue.h"
#include "Frames.h"
#include "Iso.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

const Rgb kPad = hex(0xc9ccd0);
const Rgb kPadEdge = hex(0xa9adb3);
const Rgb kWhite = hex(0xf3f5f7);
const Rgb kGlass = hex(0x6cc4ec);
const Rgb kGlassDark = hex(0x3f8fc0);
const Rgb kYellowLine = hex(0xf4c20d);
const Rgb kRoofGrey = hex(0xdde2e7);
const Rgb kDark = hex(0x3c434c);
const Rgb kOrange = hex(0xf08a24);
const Rgb kRed = hex(0xd9473a);

// A footprint in tiles, with its size in world units at 64 to a tile. The corner x = 0, z = 0 is
// the one nearest the viewer; x grows to the right and z to the left on the picture.
struct Plot {
    int a; // columns (x)
    int b; // rows (z)
    double w() const { return 64.0 * a; }
    double d() const { return 64.0 * b; }
};

// Renders a scene onto a picture exactly as wide as the plot, bottom corner on the bottom edge.
Surface renderPlot(const Plot& p, const IsoScene& s,
                   const std::function<void(cairo_t*, double, double)>& ground = {},
                   int minHeight = 0) {
    // Height on the picture counts as negative v, so minV belongs to the highest point. The
    // picture is at least as tall as the footprint's diamond, 32 (cols + rows), and two pixels
    // taller than the scene. Callers pass minHeight to give several pictures of a building one
    // size.
    Bounds b = s.bounds();
    int width = 64 * (p.a + p.b);
    int height = std::max({32 * (p.a + p.b), static_cast<int>(std::ceil(-b.minV)) + 2, minHeight});
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    // The place of the footprint's bottom corner on the picture. The left corner lies 64 rows to
    // its left and so falls on picture x = 0: a plot of 2 columns and 3 rows is 320 wide with its
    // corner at 192.
    double u0 = 64.0 * p.b, v0 = height;
    // The ground goes under the scene and is painted in ground coordinates. The saved state is
    // restored because the scene does its own projection and must not get that transform as well.
    if (ground) {
        cairo_save(cr);
        groundTransform(cr, u0, v0);
        ground(cr, u0, v0);
        cairo_restore(cr);
    }
    s.render(cr, u0, v0);
    return c.take();
}

// Later decals lie over earlier ones, so the edge is laid first and the surface, two units smaller
// on each side, leaves it visible as a rim.
void pad(IsoScene& s, const Plot& p, Rgb c = kPad, double inset = 2) {
    s.decal(rectXZ(inset, inset, p.w() - inset, p.d() - inset), kPadEdge);
    s.decal(rectXZ(inset + 2, inset + 2, p.w() - inset - 2, p.d() - inset - 2), c);
}

// Quads on a wall: in the plane x = const over z0..z1 and y0..y1, or in z = const over x0..x1.
Face wallX(double x, double z0, double z1, double y0, double y1, Rgb c,
           Lighting lighting = Lighting::Lit) {
    return Face{{{x, y0, z0}, {x, y0, z1}, {x, y1, z1}, {x, y1, z0}}, c, 1.0, lighting};
}
Face wallZ(double z, double x0, double x1, double y0, double y1, Rgb c,
           Lighting lighting = Lighting::Lit) {
    return Face{{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}, c, 1.0, lighting};
}

// Overlays on the two faces the viewer sees (x = lo.x and z = lo.z) of a box item.
void windowGrid(Item& it, V3 lo, V3 hi, int floors, double spacing, Rgb glass, double fill = 0.6,
                double sill = 0.25) {
    // Each floor gets one row of windows; sill and fill are fractions of a floor's height and
    // together should not pass 1. With a 50 high wall, 2 floors, fill 0.55 and sill 0.22 a floor
    // is 25 high and the windows reach from 5.5 to 19.25 and from 30.5 to 44.25.
    double fh = (hi.y - lo.y) / floors;
    for (int f = 0; f < floors; ++f) {
        double y0 = lo.y + f * fh + fh * sill, y1 = y0 + fh * fill;
        // At least one window even on a wall shorter than the spacing, which also keeps the
        // division below from dividing by zero. The count is rounded down and the windows spread
        // over the whole wall, so the real spacing is never narrower than asked for on longer
        // walls.
        int nz = std::max(1, static_cast<int>((hi.z - lo.z) / spacing));
        for (int k = 0; k < nz; ++k) {
            double step = (hi.z - lo.z) / nz;
            // The window fills the middle 60 percent of its step. The plane lies 0.05 before the
            // wall towards the viewer, so the two do not coincide.
            double z0 = lo.z + k * step + step * 0.2, z1 = z0 + step * 0.6;
            it.overlays.push_back(wallX(lo.x - 0.05, z0, z1, y0, y1, glass));
        }
        int nx = std::max(1, static_cast<int>((hi.x - lo.x) / spacing));
        for (int k = 0; k < nx; ++k) {
            double step = (hi.x - lo.x) / nx;
            double x0 = lo.x + k * step + step * 0.2, x1 = x0 + step * 0.6;
            it.overlays.push_back(wallZ(lo.z - 0.05, x0, x1, y0, y1, glass));
        }
    }
}

// A band on the visible faces of a box (awnings' shadow lines, glass curtain walls, doors).
void faceBand(Item& it, V3 lo, V3 hi, double y0, double y1, Rgb c, bool onX = true, bool onZ = true,
              double from = 0, double to = 1) {
    // y0 and y1 are absolute heights, not measured from the box's foot, while from and to are
    // fractions of the wall's length. The band lies 0.06 before the wall, a little further out
    // than the panes of windowGrid.
    if (onX) {
        double z0 = lo.z + (hi.z - lo.z) * from, z1 = lo.z + (hi.z - lo.z) * to;
        it.overlays.push_back(wallX(lo.x - 0.06, z0, z1, y0, y1, c));
    }
    if (onZ) {
        double x0 = lo.x + (hi.x - lo.x) * from, x1 = lo.x + (hi.x - lo.x) * to;
        it.overlays.push_back(wallZ(lo.z - 0.06, x0, x1, y0, y1, c));
    }
}

// A pitched roof over [lo, hi] with its ridge along x (alongX) or z.
Item& gable(IsoScene& s, V3 lo, V3 hi, double rise, bool alongX, Rgb c) {
    // The eaves are at hi.y and the ridge rise above it; lo.y is not used, so a caller can pass
    // the corners of the box below unchanged.
    Item it;
    double y = hi.y, top = hi.y + rise;
    if (alongX) {
        double zm = (lo.z + hi.z) / 2;
        it.faces.push_back(
            Face{{{lo.x, y, lo.z}, {hi.x, y, lo.z}, {hi.x, top, zm}, {lo.x, top, zm}}, c});
        it.faces.push_back(
            Face{{{lo.x, y, hi.z}, {hi.x, y, hi.z}, {hi.x, top, zm}, {lo.x, top, zm}}, c});
        it.faces.push_back(Face{{{lo.x, y, lo.z}, {lo.x, y, hi.z}, {lo.x, top, zm}}, c});
        it.faces.push_back(Face{{{hi.x, y, lo.z}, {hi.x, y, hi.z}, {hi.x, top, zm}}, c});
    } else {
        double xm = (lo.x + hi.x) / 2;
        it.faces.push_back(
            Face{{{lo.x, y, lo.z}, {lo.x, y, hi.z}, {xm, top, hi.z}, {xm, top, lo.z}}, c});
        it.faces.push_back(
            Face{{{hi.x, y, lo.z}, {hi.x, y, hi.z}, {xm, top, hi.z}, {xm, top, lo.z}}, c});
        it.faces.push_back(Face{{{lo.x, y, lo.z}, {hi.x, y, lo.z}, {xm, top, lo.z}}, c});
        it.faces.push_back(Face{{{lo.x, y, hi.z}, {hi.x, y, hi.z}, {xm, top, hi.z}}, c});
    }
    // The underside closes the roof into a solid body.
    it.faces.push_back(
        Face{{{lo.x, y, lo.z}, {hi.x, y, lo.z}, {hi.x, y, hi.z}, {lo.x, y, hi.z}}, c});
    // Returns the item for further changes such as a depth bias. The callers in this code finish
    // with a returned item before they add the next one to the scene.
    return s.add(std::move(it));
}

// Half a cylinder lying along x from x0 to x1, its axis at (y, zc).
Item& archX(IsoScene& s, double x0, double x1, double zc, double y, double r, double rise, Rgb c,
            int segments = 12) {
    Item it;
    // The cross-section is half an ellipse: r is its half-width along z and rise its height. k = 0
    // is the foot at zc + r, k = segments the foot at zc - r, and with 12 segments each step turns
    // 15 degrees.
    auto pt = [&](double x, int k) {
        double a = M_PI * k / segments;
        return V3{x, y + std::sin(a) * rise, zc + std::cos(a) * r};
    };
    std::vector<V3> front, back;
    for (int k = 0; k <= segments; ++k) {
        front.push_back(pt(x0, k));
        back.push_back(pt(x1, k));
        if (k < segments) {
            // Every second strip is slightly darker, which gives the curved roof visible ribs.
            Rgb band = (k % 2 == 0) ? c : darker(c, 0.05);
            it.faces.push_back(Face{{pt(x0, k), pt(x1, k), pt(x1, k + 1), pt(x0, k + 1)}, band});
        }
    }
    // The two ends and the underside close the shape, so the vault looks solid from the front.
    it.faces.push_back(Face{front, lighter(c, 0.1)});
    it.faces.push_back(Face{back, lighter(c, 0.1)});
    it.faces.push_back(Face{{pt(x0, 0), pt(x1, 0), pt(x1, segments), pt(x0, segments)}, c});
    return s.add(std::move(it));
}

// A traffic cone with a white band. The band's radius of 2.1 is larger than the cone's at that
// height, about 1.8 at its lower rim, so the band is not buried in the cone.
void cone3(IsoScene& s, double x, double z) {
    s.cone({x, 0, z}, 3, 9, 8, kOrange);
    s.cylinder({x, 3.5, z}, {x, 5, z}, 2.1, 8, kWhite);
}

// --- building kinds ----------------------------------------------------------------------

// The centre of the clear patch near the x = 0 end where the view shows the runway's number.
V3 runwayNumberPlace(const Plot& p) {
    // Shared by the painted patch and by runwayNumberOffset, so both move together when this x
    // changes. The patch at the far end is mirrored in runwayGround with the number 46, which is
    // 66 - 20, and has to be changed along with it.
    return {66, 0, p.d() / 2};
}

// Paints in ground coordinates: cairo's x is the world x along the runway and its y is the world z
// across it. Levels add to each other, so a level 4 runway also has the marks of levels 2 and 3.
void runwayGround(cairo_t* cr, const Plot& p, int level) {
    double L = p.w(), D = p.d();
    // Grass, shoulder and asphalt are nested rectangles painted from the outside in; each leaves a
    // border of the one before.
    fillRect(cr, 0, 0, L, D, hex(0x8cc55a));
    fillRect(cr, 2, 8, L - 4, D - 16, hex(0x474d55));
    fillRect(cr, 4, 12, L - 8, D - 24, hex(0x575e67));
    setColour(cr, kWhite);
    // Side stripes.
    cairo_rectangle(cr, 6, 15, L - 12, 2);
    cairo_rectangle(cr, 6, D - 17, L - 12, 2);
    cairo_fill(cr);
    // Threshold bars at both ends.
    for (int end = 0; end < 2; ++end) {
        // The far bars start at L - 38 and are 28 long, so they end 10 before the edge, just as
        // the near ones begin 10 after it. On a runway two tiles wide (D = 128) the pitch is 84 /
        // 8 = 10.5 and each bar is 7.5 wide.
        double x0 = end == 0 ? 10 : L - 38;
        for (int k = 0; k < 8; ++k) {
            double z = 22 + k * ((D - 44) / 8.0);
            cairo_rectangle(cr, x0, z + 1.5, 28, (D - 44) / 8.0 - 3);
        }
        cairo_fill(cr);
        // Number place: the runway's number is shown over this clear patch.
        double nx = end == 0 ? runwayNumberPlace(p).x - 20 : L - 46 - 40;
        cairo_rectangle(cr, nx, D / 2 - 22, 40, 44);
        setColour(cr, hex(0x4d535b));
        cairo_fill(cr);
        // White again after the patch's grey: the lines here, the touchdown marks and the bars of
        // the second end all use the current colour.
        setColour(cr, kWhite);
        cairo_rectangle(cr, nx, D / 2 - 24, 40, 2);
        cairo_rectangle(cr, nx, D / 2 + 22, 40, 2);
        cairo_fill(cr);
        // Touchdown zone marks.
        double tx = end == 0 ? 110 : L - 110 - 30;
        // Two marks at level 1 and three from level 2, stepping 44 towards the middle: 110, 154
        // and 198 at the near end, L - 140, L - 184 and L - 228 at the far end.
        for (int k = 0; k < std::min(level + 1, 3); ++k) {
            double xx = end == 0 ? tx + k * 44 : tx - k * 44;
            cairo_rectangle(cr, xx, 28, 30, 5);
            cairo_rectangle(cr, xx, D - 33, 30, 5);
        }
        cairo_fill(cr);
    }
    // Centre line dashes between the number places.
    for (double x = 100; x < L - 120; x += 40) {
        cairo_rectangle(cr, x, D / 2 - 1.2, 22, 2.4);
    }
    cairo_fill(cr);
    if (level >= 2) {
        // Edge lights.
        for (double x = 8; x < L - 4; x += 32) {
            fillCircle(cr, x, 10.5, 1.6, hex(0xfff3b0));
            fillCircle(cr, x, D - 10.5, 1.6, hex(0xfff3b0));
        }
    }
    if (level >= 3) {
        // Aiming points: the big bars a pilot aims at.
        setColour(cr, kWhite);
        for (int end = 0; end < 2; ++end) {
            // The near bar covers 200 to 250, the far one L - 250 to L - 200.
            double x = end == 0 ? 200 : L - 200 - 50;
            cairo_rectangle(cr, x, 24, 50, 9);
            cairo_rectangle(cr, x, D - 33, 50, 9);
        }
        cairo_fill(cr);
    }
    if (level >= 4) {
        // Green threshold lights and a yellow hold line.
        for (double z = 14; z < D - 10; z += 8) {
            fillCircle(cr, 5, z, 1.5, hex(0x5cff7a));
            fillCircle(cr, L - 5, z, 1.5, hex(0xff6b5c));
        }
    }
}

// The runway's building site; the runway itself is all ground (runwayGround).
void runwaySite(IsoScene& s, const Plot& p) {
    // Resurfacing works: cones along a fresh strip and a road roller.
    double x0 = p.w() * 0.35, x1 = p.w() * 0.6;
    s.decal(rectXZ(x0, 12, x1, p.d() - 12), hex(0x2e3238));
    // The rows of cones stand at 9 from either side, just outside the strip, which begins at 12.
    for (double x = x0; x <= x1; x += 24) {
        cone3(s, x, 9);
        cone3(s, x, p.d() - 9);
    }
    double rx = x1 - 40, rz = p.d() / 2;
    s.box({rx - 14, 4, rz - 9}, {rx + 10, 16, rz + 9}, hex(0xf2b705));
    s.box({rx - 6, 16, rz - 7}, {rx + 6, 26, rz + 7}, hex(0x30363d));
    // Each drum's axis is as high as its radius, 8 in front and 6 behind, so both rest on the
    // ground.
    s.cylinder({rx + 14, 8, rz - 10}, {rx + 14, 8, rz + 10}, 8, 12, hex(0x9aa2ab));
    s.cylinder({rx - 18, 6, rz - 10}, {rx - 18, 6, rz + 10}, 6, 12, hex(0x9aa2ab));
}

void terminal(IsoScene& s, const Plot& p, int level,
              const std::vector<std::pair<double, double>>& gates) {
    pad(s, p);
    // Apron at the front with a stand line to every gate, the building at the back.
    double split = p.d() * 0.42;
    std::vector<double> stands;
    // Only the x of a gate is used; the depth of the stands follows from the split.
    for (const auto& gate : gates) {
        stands.push_back(gate.first);
    }
    // Without gates in the catalogue each column gets a stand in its middle: x = 32, 96, 160 and
    // so on. The bridges below need at least one stand to be drawn.
    if (stands.empty()) {
        for (int k = 0; k < p.a; ++k) {
            stands.push_back(32 + 64 * k);
        }
    }
    for (double x : stands) {
        s.decal(rectXZ(x - 1, 6, x + 1, split - 4), kYellowLine);
        s.decal(rectXZ(x - 10, split - 10, x + 10, split - 8), kYellowLine);
    }
    // The first level's hall covers part of the plot; from the second it spans it.
    double h = 38 + 12 * level;
    V3 lo{6, 0, split}, hi{level == 1 ? p.w() * 0.72 : p.w() - 6, h, p.d() - 6};
    Item& body = s.box(lo, hi, kWhite);
    faceBand(body, lo, hi, 5, h - 6, kGlass);
    // Mullions.
    for (double z = lo.z + 10; z < hi.z - 2; z += 12) {
        // At 0.1 before the wall the mullions lie in front of the glass band, which is at 0.06.
        body.overlays.push_back(wallX(lo.x - 0.1, z, z + 1.4, 5, h - 6, kGlassDark));
    }
    for (double x = lo.x + 10; x < hi.x - 2; x += 12) {
        body.overlays.push_back(wallZ(lo.z - 0.1, x, x + 1.4, 5, h - 6, kGlassDark));
    }
    faceBand(body, lo, hi, h * 0.5 - 1, h * 0.5 + 1, kWhite);
    // Levels 1 and 2 get a flat roof with a plant block, higher ones the vault. It is 5 wider than
    // the hall on each side and 4 longer at each end, and its rise grows from 20 at level 3 to 24
    // at level 5.
    if (level >= 3) {
        // A wave roof floating over the hall.
        archX(s, lo.x - 4, hi.x + 4, (lo.z + hi.z) / 2, h, (hi.z - lo.z) / 2 + 5, 14 + 2 * level,
              level >= 5 ? hex(0xe9eef3) : kRoofGrey, 10);
    } else {
        s.box({lo.x - 2, h, lo.z - 2}, {hi.x + 2, h + 4, hi.z + 2}, kRoofGrey);
        s.box({hi.x - 40, h + 4, hi.z - 30}, {hi.x - 14, h + 14, hi.z - 10}, hex(0xaab2bb));
    }
    // Jet bridges towards the stands: one at level 1, every gate from level 2.
    for (size_t k = 0; k < stands.size() && (level >= 2 || k == 0); ++k) {
        double x = stands[k];
        s.box({x - 4, 10, split - 18}, {x + 4, 18, split}, hex(0xe7eaee));
        s.box({x - 5, 0, split - 20}, {x - 3, 10, split - 18}, kDark);
    }
    if (level >= 4) {
        // Glass lounge towers rising through the roof at the front, one or two.
        for (int end = 0; end < (level >= 5 ? 2 : 1); ++end) {
            double x0 = end == 0 ? hi.x - 40 : lo.x + 18;
            double th = h + 40 + (level >= 5 ? 14 : 0);
            Item& t = s.box({x0, h, lo.z + 6}, {x0 + 22, th, lo.z + 28}, kGlass);
            t.depthBias = -400; // painted over the wave roof it rises through
            Item& cap = s.box({x0 - 2, th, lo.z + 4}, {x0 + 24, th + 4, lo.z + 30}, kWhite);
            cap.depthBias = -400;
        }
    }
}

// Hangar layers: the floor (with the inside in shadow) and the roof with an open door.
enum class HangarPart { Whole, Floor, Roof };

// Follows the same curve as archX with its axis on the ground. With the same number of segments,
// 14 for the hangar, wall and roof share their corners; another n here would leave gaps or edges
// sticking out between them.
std::vector<V3> archOutline(double x, double zc, double r, double rise, int n) {
    std::vector<V3> pts;
    for (int k = 0; k <= n; ++k) {
        double a = M_PI * k / n;
        pts.push_back({x, std::sin(a) * rise, zc + std::cos(a) * r});
    }
    return pts;
}

// The hangar's arch on its plot: the scene and the door cut of the roof layer share it.
struct HangarShape {
    double r, rise;    // the arch's half-width (along z) and height
    double x0, x1, zc; // its front and back (along x) and its centre line
    double dw, dh;     // the door's half-width and height
};

HangarShape hangarShape(const Plot& p, int level) {
    // On a plot two tiles deep the half-width is 64 - 10 = 54. At level 1 the rise is 68, the
    // door's half-width about 38.9 and its height about 53.
    double r = p.d() / 2 - 10, rise = 56 + 12 * level;
    // The values follow the order of the members above, and hangar unpacks them in the same order
    // by position. A member added or moved must be moved in all three places.
    return {r, rise, 20, p.w() - 8, p.d() / 2, r * 0.72, rise * 0.78};
}

void hangar(IsoScene& s, const Plot& p, int level, HangarPart part) {
    auto [r, rise, x0, x1, zc, dw, dh] = hangarShape(p, level);
    // Drawn for Floor and Whole. The roof layer must not contain any of it, or it would cover what
    // stands on the floor.
    if (part != HangarPart::Roof) {
        pad(s, p);
        s.decal(rectXZ(2, zc - dw, x0 + 2, zc + dw), hex(0xb5b9bf));
        s.decal(rectXZ(x0, zc - r, x1, zc + r), hex(0x6f7781));
        s.decal(rectXZ(x0 + 4, zc - 1.5, x1 - 6, zc + 1.5), kYellowLine);
        s.decal(rectXZ(2, zc - 1.5, x0 + 4, zc + 1.5), kYellowLine);
        // The inside of the far end, seen through the open door.
        Item& wall =
            s.panel(archOutline(x1 - 1, zc, r - 1, rise - 1, 14), hex(0x59616b), Lighting::Flat);
        // A positive bias sorts the wall behind the rest of the hangar, the opposite of the
        // negative bias of the front wall.
        wall.depthBias = 400;
    }
    if (part != HangarPart::Floor) {
        const Rgb roofs[] = {hex(0x8fa6bd), hex(0x6f92b8), hex(0x4f79a8), hex(0x35587f)};
        // The level is held within 1 to 4, so a level outside that range takes the nearest colour
        // instead of reading past the array.
        Rgb roof = roofs[std::clamp(level, 1, 4) - 1];
        archX(s, x0, x1, zc, 0, r, rise, roof, 14);
        // There are 3 + level ribs, and the last one has k = 2 + level, the divisor, so the ribs
        // run evenly from 6 behind the front to 6 before the back. They are about half a unit
        // larger than the roof and stand out from it.
        for (int k = 0; k < 3 + level; ++k) {
            double x = x0 + 6 + k * ((x1 - x0 - 12) / (2.0 + level));
            archX(s, x, x + 2.5, zc, 0.2, r + 0.6, rise + 0.5, hex(0xe9eef3), 14);
        }
        // The front wall around the door.
        Item front;
        // The faces overlap in nearly the same plane, so they are added from back to front, each a
        // little nearer the viewer (0.6, 0.8, 0.9, 0.95), and are not sorted. Keep that order when
        // adding to the wall. The strong negative bias paints the wall over the roof.
        front.convex = false;
        front.sortFaces = false;
        front.depthBias = -600;
        Rgb wallc = hex(0xe2e6ea);
        std::vector<V3> outline = archOutline(x0 - 0.6, zc, r, rise, 14);
        front.faces.push_back(Face{outline, wallc, 1, Lighting::Lit});
        // The roof layer gets no door here, because cutHangarDoor makes a hole in that place.
        if (part == HangarPart::Whole) {
            // A closed door with panels.
            front.faces.push_back(wallX(x0 - 0.8, zc - dw, zc + dw, 0, dh, hex(0x9aa7b4)));
            // Five lines divide the door into six equal panels.
            for (int k = 1; k < 6; ++k) {
                double z = zc - dw + 2 * dw * k / 6;
                front.faces.push_back(wallX(x0 - 0.9, z - 0.6, z + 0.6, 0, dh, hex(0x6f7c89)));
            }
        }
        front.faces.push_back(
            wallX(x0 - 0.95, zc - dw - 2, zc + dw + 2, dh, dh + 4, hex(0xf2b705)));
        s.add(std::move(front));
    }
}

// The door opening of the hangar roof layer, cut out so the plane inside shows.
void cutHangarDoor(cairo_t* cr, const Plot& p, int level, double u0, double v0) {
    // Takes the shape from the same function as hangar, so the hole matches the drawn door. It
    // must run after the layer has been rendered, since it erases what is already painted.
    HangarShape h = hangarShape(p, level);
    // Just outside the outermost face of the front wall, which lies 0.95 before x0.
    double x = h.x0 - 1;
    std::vector<V3> door{
        {x, 0, h.zc - h.dw}, {x, 0, h.zc + h.dw}, {x, h.dh, h.zc + h.dw}, {x, h.dh, h.zc - h.dw}};
    cairo_save(cr);
    // The path is already projected to picture coordinates with u0 and v0, so a transform left on
    // the context would move it a second time.
    cairo_identity_matrix(cr);
    projectedPath(cr, door, u0, v0);
    // Clearing sets the pixels fully transparent, whatever the source colour is. The restore
    // afterwards puts the normal operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fuelStation(IsoScene& s, const Plot& p, int lv,
                 const std::vector<std::pair<double, double>>& gates) {
    double level = lv;
    pad(s, p);
    // Tanks at the back, pumps under a canopy in the middle, refuelling stands at the front.
    int tanks = lv + 1;
    double r = 12 + level;
    for (int k = 0; k < tanks; ++k) {
        double x = p.w() - r - 8 - k * (2 * r + 6);
        double z = p.d() - r - 6;
        // Stops when the next tank would reach over the left edge, so a narrow plot shows fewer
        // tanks than the level asks for.
        if (x < r + 4) {
            break;
        }
        double h = 30 + 5 * level;
        s.cylinder({x, 0, z}, {x, h, z}, r, 16, kWhite);
        // The red band's radius is 0.4 larger than the tank's, so it lies visibly around it.
        s.cylinder({x, h * 0.6, z}, {x, h * 0.6 + 5, z}, r + 0.4, 16, kRed);
        s.dome({x, h, z}, r, 5, 16, hex(0xe3e6ea));
    }
    double cz = p.d() * 0.5;
    int pumps = std::max(2, lv + 1);
    for (int k = 0; k < pumps; ++k) {
        // Each pump stands in the middle of its equal share of the width: with two pumps at a
        // quarter and three quarters of it.
        double x = p.w() * (k + 0.5) / pumps;
        s.box({x - 10, 0, cz - 3}, {x + 10, 3, cz + 3}, hex(0xe5e7ea));
        s.box({x - 3, 3, cz - 2}, {x + 3, 16, cz + 2}, hex(0xf4b400));
        s.box({x - 3.2, 10, cz - 2.2}, {x + 3.2, 13, cz + 2.2}, kRed);
    }
    // The canopy's underside is at 28, where its two posts end; the pumps below are 16 high.
    s.box({6, 28, cz - 12}, {p.w() - 6, 32, cz + 12}, kRed);
    s.box({6.1, 29, cz - 12.1}, {p.w() - 6.1, 31, cz - 11.9}, kWhite);
    for (double x : {10.0, p.w() - 10}) {
        s.box({x - 2, 0, cz - 1.5}, {x + 2, 28, cz + 1.5}, hex(0xd5d8dc));
    }
    // Here both coordinates of a gate count: the cross marks the exact spot, and the pit is set 8
    // to 14 beyond it so that it does not lie on the marks.
    for (auto [gx, gz] : gates) {
        // A stand ring and the hydrant pit beside it.
        s.decal(rectXZ(gx - 14, gz - 1, gx + 14, gz + 1), kYellowLine);
        s.decal(rectXZ(gx - 1, gz - 14, gx + 1, gz + 14), kYellowLine);
        s.box({gx + 8, 0, gz + 8}, {gx + 14, 2, gz + 14}, hex(0x8d949c));
    }
    s.decal(rectXZ(6, 4, p.w() - 6, 6), kYellowLine);
}

void dieselPlant(IsoScene& s, const Plot& p) {
    pad(s, p);
    V3 lo{16, 0, 26}, hi{p.w() - 16, 30, p.d() - 20};
    Item& box = s.box(lo, hi, hex(0x4f9f66));
    // Ventilation slats on the front side only, as overlays 0.1 before the wall so they belong to
    // the box when it is sorted.
    for (double x = lo.x + 6; x < hi.x - 4; x += 7) {
        box.overlays.push_back(wallZ(lo.z - 0.1, x, x + 2, 6, 24, hex(0x3e7f51)));
    }
    // Starts at 30, the height of the hall's roof, as does the block next to it.
    s.cylinder({hi.x - 14, 30, hi.z - 12}, {hi.x - 14, 56, hi.z - 12}, 3.5, 10, hex(0x8a9299));
    s.box({lo.x + 6, 30, lo.z + 6}, {lo.x + 30, 38, lo.z + 24}, hex(0x9aa4ad));
    s.box({6, 0, 8}, {30, 14, 20}, hex(0xf2b705));
}

void windTurbine(IsoScene& s, const Plot& p, int frame) {
    pad(s, p, hex(0xa6d37e));
    double cx = p.w() / 2, cz = p.d() / 2;
    s.cylinder({cx, 0, cz}, {cx, 8, cz}, 12, 12, hex(0xd3d7dc));
    // The mast tapers from radius 4.2 to 2.4. In a lathe profile the first number is the place
    // along the axis from 0 to 1 and the second the radius there.
    s.lathe({cx, 8, cz}, {cx, 150, cz}, {{0, 4.2}, {1, 2.4}}, 12,
            [](int, double) { return hex(0xf4f6f8); }, {1, 0, 0});
    // Nacelle facing the viewer's left; blades in the x = const plane.
    V3 hub{cx - 9, 150, cz};
    s.box({cx - 8, 146, cz - 4}, {cx + 12, 155, cz + 4}, hex(0xe9ecef));
    Item blades;
    blades.convex = false;
    blades.depthBias = -300;
    for (int k = 0; k < 3; ++k) {
        // The blades stand 120 degrees apart and each frame turns them by 30. After four frames
        // they have moved on by 120, where the rotor looks as it did in frame 0, so the loop has
        // no jump. Another number of frames needs another divisor than 4.
        double a = frame * (M_PI * 2 / 3) / 4 + k * 2 * M_PI / 3 + 0.3;
        double ca = std::cos(a), sa = std::sin(a);
        double len = 62, wRoot = 4.5, wTip = 1.6;
        // dir runs along the blade and side across it, both in the plane of the rotor and at right
        // angles. The blade narrows from 4.5 to 1.6 on either side of its middle line.
        V3 dir{0, sa, ca}, side{0, -ca, sa};
        blades.faces.push_back(Face{{hub + side * wRoot, hub + dir * len + side * wTip,
                                     hub + dir * len - side * wTip, hub - side * wRoot},
                                    hex(0xf7f8fa)});
    }
    s.add(std::move(blades));
    // The bias goes a little further than the -300 of the blades, so the hub's cap is painted over
    // their roots.
    s.dome({hub.x - 1, hub.y - 3, hub.z}, 3.5, 6, 10, kRed).depthBias = -330;
}

// The top of the smoking chimney: horizontally 54 right of the picture's centre; the picture
// is then made tall enough (coalPictureHeight) that its centre lies 64 below that top.
V3 coalChimneyTop(const Plot& p) {
    // The picture's centre lies at 32 (cols + rows) and the footprint's bottom corner at 64 rows,
    // and a point appears x - z to the right of that corner. Solving for a place 54 right of the
    // centre gives this difference; on a 3 x 3 plot it is 54.
    double d = 54 + 32.0 * (p.a + p.b) - 64.0 * p.b; // x - z of the top
    // Any x would do for the horizontal place; 72 percent of the width fixes where along that line
    // the chimney stands. On a 3 x 3 plot this gives x = 138.24 and z = 84.24.
    double x = p.w() * 0.72, z = x - d;
    return {x, 150, z};
}

int coalPictureHeight(const Plot& p) {
    // Half of the returned height is top - 64, so the middle of the picture lies 64 below the
    // chimney's top. renderPlot takes the value as a minimum: a scene reaching higher would
    // enlarge the picture and shift its centre, so nothing on this plot may stand much above the
    // chimney.
    V3 t = coalChimneyTop(p);
    double top = t.y * kIsoK + (t.x + t.z) / 2; // above the bottom edge
    return static_cast<int>(std::lround(2 * (top - 64)));
}

void coalPlant(IsoScene& s, const Plot& p) {
    pad(s, p);
    Rgb brick = hex(0xb9573d);
    // The hall stops 90 before the right edge and leaves that space to the chimneys.
    V3 lo{12, 0, 70}, hi{p.w() - 90, 50, p.d() - 10};
    Item& hall = s.box(lo, hi, brick);
    windowGrid(hall, lo, hi, 2, 14, hex(0xf0c96b));
    gable(s, {lo.x, 0, lo.z}, {hi.x, 50, hi.z}, 14, true, hex(0x7d4a3a));
    // Two striped chimneys; the view's smoke rises 54 right of and 64 above the picture's
    // centre, so the nearer chimney's top is put exactly there (see coalChimneyTop).
    for (int k = 1; k >= 0; --k) {
        V3 top = coalChimneyTop(p);
        // The second chimney is moved by -34 in x and +34 in z. That keeps x + z and shifts it 68
        // straight to the left on the picture; it is also 20 lower.
        double x = top.x - k * 34, z = top.z + k * 34, h = top.y - k * 20;
        Rgb band[2] = {kWhite, hex(0xd23b2e)};
        int pieces = 6;
        for (int i = 0; i < pieces; ++i) {
            double y0 = h * i / pieces, y1 = h * (i + 1) / pieces;
            // Six stacked rings alternate white and red while the radius falls from 10 to 6.5. The
            // upper radius of one ring equals the lower one of the next, so the outline has no
            // steps.
            double r0 = 10 - 3.5 * i / pieces, r1 = 10 - 3.5 * (i + 1) / pieces;
            s.lathe({x, y0, z}, {x, y1, z}, {{0, r0}, {1, r1}}, 12,
                    [c = band[i % 2]](int, double) { return c; }, {1, 0, 0});
        }
    }
    // Coal heap in front.
    Rng rng(3, 7);
    for (int i = 0; i < 9; ++i) {
        double x = 30 + rng.range(0, 60), z = 18 + rng.range(0, 22);
        double h = rng.range(6, 12), r = rng.range(7, 11);
        s.dome({x, 0, z}, r, h, 7, hex(0x2e2f33));
    }
}

void nuclearPlant(IsoScene& s, const Plot& p) {
    pad(s, p);
    double cx = p.w() - 58, cz = p.d() - 58;
    std::vector<std::pair<double, double>> prof;
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        // The curve of a cooling tower: 46 at the foot, narrowest at about 24.6 near 71 percent of
        // the height, 28 at the top. Nine points sample it.
        double r = 46 - 60 * t + 42 * t * t;
        prof.push_back({t, r});
    }
    Item& tower = s.lathe({cx, 0, cz}, {cx, 150, cz}, prof, 20,
                          [](int, double) { return hex(0xdfe3e6); }, {1, 0, 0});
    // The waist curves inwards, so the body is not convex and may not be treated as such.
    tower.convex = false;
    Item rim;
    rim.convex = false;
    // The dark disc of radius 27 lies just inside the rim of 28 at the tower's top. The bias
    // paints it over the tower, so one looks into the opening.
    rim.depthBias = -500;
    std::vector<V3> inner;
    for (int k = 0; k < 20; ++k) {
        double a = 2 * M_PI * k / 20;
        inner.push_back({cx + std::cos(a) * 27, 150, cz + std::sin(a) * 27});
    }
    rim.faces.push_back(Face{inner, hex(0x8a9197), 1, Lighting::Flat});
    s.add(std::move(rim));
    // Reactor dome and control block at the front.
    s.cylinder({58, 0, 58}, {58, 40, 58}, 30, 20, hex(0xeceff1));
    s.dome({58, 40, 58}, 30, 30, 20, hex(0xd8dde1));
    V3 lo{p.w() - 90, 0, 12}, hi{p.w() - 20, 34, 50};
    Item& block = s.box(lo, hi, hex(0xf1f3f4));
    windowGrid(block, lo, hi, 2, 12, kGlass);
    faceBand(block, lo, hi, 28, 32, hex(0xf2c230));
}

void solarFarm(IsoScene& s, const Plot& p) {
    pad(s, p, hex(0xa6d37e));
    for (double z = 18; z < p.d() - 14; z += 28) {
        for (double x = 14; x < p.w() - 30; x += 46) {
            // The panel rises from 4 at its front edge to 16 at its back edge and is tilted
            // towards the viewer. The rows are 28 apart with panels 16 deep, which leaves a strip
            // of grass between them.
            V3 a{x, 4, z}, b{x + 40, 4, z}, c{x + 40, 16, z + 16}, d{x, 16, z + 16};
            s.box({x + 18, 0, z + 7}, {x + 22, 10, z + 9}, hex(0x9aa0a7));
            Item& panel = s.panel({a, b, c, d}, hex(0x23428a));
            for (int k = 1; k < 4; ++k) {
                // Lines at a quarter, half and three quarters of the panel's width, 0.8 wide. They
                // are raised by 0.05 and moved as much to the front so that they do not coincide
                // with the panel.
                double t = k / 4.0;
                panel.faces.push_back(Face{{a + (b - a) * t + V3{-0.4, 0.05, -0.05},
                                            a + (b - a) * t + V3{0.4, 0.05, -0.05},
                                            d + (c - d) * t + V3{0.4, 0.05, -0.05},
                                            d + (c - d) * t + V3{-0.4, 0.05, -0.05}},
                                           hex(0x8fb3e8),
                                           1,
                                           Lighting::Flat});
            }
        }
    }
    s.box({p.w() - 26, 0, 10}, {p.w() - 8, 20, 30}, hex(0xe9ecef));
}

void tower(IsoScene& s, const Plot& p, int level) {
    pad(s, p);
    // The heights above all hang on h, 110 at level 1 and 40 more per level.
    double cx = p.w() / 2, cz = p.d() / 2;
    double h = 70 + 40 * level;
    // A plot one column wide gets the slim shaft and no base building. drawTowerThumb relies on
    // this by drawing on a 1 x 1 plot.
    double r = p.a == 1 ? 9 : 13;
    if (p.a > 1) {
        V3 lo{10, 0, 10}, hi{p.w() - 40, 24, p.d() - 40};
        Item& base = s.box(lo, hi, kWhite);
        windowGrid(base, lo, hi, 2, 12, kGlass);
    }
    s.lathe({cx, 0, cz}, {cx, h, cz}, {{0, r + 3}, {0.2, r}, {1, r - 2}}, 12,
            [](int, double) { return hex(0xf2f4f6); }, {1, 0, 0});
    // The cab widens by 2 per level. Neck, glass and roof are stacked lathes: each starts at the
    // height where the one below ends, and the glass takes over the neck's outer radius.
    double cab = r + 8 + level * 2;
    s.lathe({cx, h, cz}, {cx, h + 6, cz}, {{0, r}, {1, cab}}, 10,
            [](int, double) { return hex(0xd7dde3); }, {1, 0, 0});
    s.lathe({cx, h + 6, cz}, {cx, h + 26, cz}, {{0, cab}, {1, cab + 3}}, 10,
            [](int, double) { return hex(0x3a97c9); }, {1, 0, 0});
    s.lathe({cx, h + 26, cz}, {cx, h + 32, cz}, {{0, cab + 4}, {1, cab - 2}}, 10,
            [](int, double) { return hex(0xe6463b); }, {1, 0, 0});
    s.cylinder({cx, h + 32, cz}, {cx, h + 52 + 6 * level, cz}, 0.9, 6, hex(0x9aa0a7));
    // The lamp sits 2 below the end of the mast, so it encloses the tip instead of floating above
    // it.
    s.dome({cx, h + 50 + 6 * level, cz}, 2.2, 3, 8, hex(0xff3b30));
    if (level >= 3) {
        s.dome({cx + 6, h + 32, cz + 6}, 6, 7, 10, kWhite); // radar dome
    }
}

void awning(IsoScene& s, V3 lo, V3 hi, double y, double depth, Rgb a, Rgb b) {
    // Striped awning over the two visible sides.
    int n = std::max(2, static_cast<int>((hi.z - lo.z) / 8));
    for (int k = 0; k < n; ++k) {
        double z0 = lo.z + (hi.z - lo.z) * k / n, z1 = lo.z + (hi.z - lo.z) * (k + 1) / n;
        // Each stripe hangs from height y at the wall and falls by 8 over depth outwards. The
        // colours alternate, starting with b.
        s.panel(
            {{lo.x, y, z0}, {lo.x, y, z1}, {lo.x - depth, y - 8, z1}, {lo.x - depth, y - 8, z0}},
            k % 2 ? a : b);
    }
    n = std::max(2, static_cast<int>((hi.x - lo.x) / 8));
    for (int k = 0; k < n; ++k) {
        double x0 = lo.x + (hi.x - lo.x) * k / n, x1 = lo.x + (hi.x - lo.x) * (k + 1) / n;
        s.panel(
            {{x0, y, lo.z}, {x1, y, lo.z}, {x1, y - 8, lo.z - depth}, {x0, y - 8, lo.z - depth}},
            k % 2 ? a : b);
    }
}

// A sign board standing on a roof, facing the viewer's right (the -z side).
void roofSign(IsoScene& s, double x0, double x1, double z, double y, double h, Rgb board,
              Rgb band) {
    // y is the lower edge of the board. Its two legs reach 4 further down, so y has to be 4 above
    // the roof: the car rental's roof ends at 37 and it passes 41.
    s.box({x0, y, z}, {x1, y + h, z + 3}, board);
    // The band is 0.1 larger than the board at the front and at both ends, so it is not hidden in
    // the board's own faces.
    s.box({x0 - 0.1, y + h * 0.35, z - 0.1}, {x1 + 0.1, y + h * 0.65, z + 0.2}, band);
    for (double x : {x0 + 3, x1 - 5}) {
        s.box({x, y - 4, z + 1}, {x + 2, y, z + 2}, kDark);
    }
}

void parasol(IsoScene& s, double x, double z, Rgb c) {
    s.cylinder({x, 0, z}, {x, 9, z}, 0.8, 6, kDark);
    s.cylinder({x, 9, z}, {x, 10, z}, 5, 10, kWhite);
    s.cone({x, 14, z}, 8, 6, 10, c);
}

// A parked car on the ground, nose along +x (alongX) or +z.
void parkedCar(IsoScene& s, double x, double z, Rgb c, bool alongX = false) {
    double hl = 11, hw = 5.5;
    // Half sizes: the car is 22 long and 11 wide. Turning it swaps the two for the body and,
    // below, for the cabin, which takes 55 percent of the length.
    double ax = alongX ? hl : hw, az = alongX ? hw : hl;
    s.box({x - ax, 2, z - az}, {x + ax, 8, z + az}, c);
    double cx = alongX ? ax * 0.55 : ax, cz = alongX ? az : az * 0.55;
    s.box({x - cx, 8, z - cz}, {x + cx, 12, z + cz}, kGlassDark);
}

// The 1 x 1 stands of the first commercial chain: newsstand, coffee stand, snack bar.
void kiosk(IsoScene& s, const Plot& p, int level) {
    pad(s, p, hex(0xd9d3c7));
    double w = p.w(), d = p.d();
    // Each level is a stand of its own and returns when done; whatever is left at the end is the
    // snack bar, for level 3 and any higher.
    if (level <= 1) {
        V3 lo{w * 0.25, 0, d * 0.3}, hi{w * 0.78, 26, d * 0.78};
        Item& b = s.box(lo, hi, hex(0xfff4dc));
        faceBand(b, lo, hi, 8, 20, hex(0x8fd0f0));
        awning(s, lo, hi, 26, 7, hex(0xe63946), kWhite);
        s.box({lo.x - 1, 26, lo.z - 1}, {hi.x + 1, 30, hi.z + 1}, hex(0xe63946));
        // Magazine rack in front.
        Item& rack = s.box({lo.x + 2, 0, 4}, {hi.x - 2, 11, 9}, hex(0x6b717a));
        const uint32_t covers[] = {0xffd166, 0x06d6a0, 0xef476f, 0x118ab2, 0xf78c6b};
        for (int k = 0; k < 5; ++k) {
            // Five covers, each 4 wide, spread over the rack's front. They lie at z = 3.9, just
            // before the rack, which begins at 4.
            double x0 = lo.x + 3 + k * (hi.x - lo.x - 6) / 5.0;
            rack.overlays.push_back(wallZ(3.9, x0, x0 + 4, 3, 10, hex(covers[k]), Lighting::Flat));
        }
        return;
    }
    if (level == 2) {
        V3 lo{w * 0.22, 0, d * 0.32}, hi{w * 0.8, 24, d * 0.82};
        Item& b = s.box(lo, hi, hex(0xf3e1c7));
        faceBand(b, lo, hi, 7, 18, hex(0x8fd0f0));
        awning(s, lo, hi, 24, 6, hex(0x6f4e37), hex(0xf3e1c7));
        s.box({lo.x - 1, 24, lo.z - 1}, {hi.x + 1, 27, hi.z + 1}, hex(0x6f4e37));
        // A giant coffee cup on the roof.
        double cx = (lo.x + hi.x) / 2, cz = (lo.z + hi.z) / 2;
        s.cylinder({cx, 27, cz}, {cx, 28.5, cz}, 11, 14, kWhite);
        s.lathe({cx, 28.5, cz}, {cx, 46, cz}, {{0, 6}, {1, 8.5}}, 14,
                [](int, double) { return hex(0xffffff); }, {1, 0, 0});
        // The sleeve's radius of 7.9 is larger than the cup's between these heights, about 6.9 to
        // 7.5, so it wraps around the outside.
        s.cylinder({cx, 35, cz}, {cx, 39, cz}, 7.9, 14, hex(0x6f4e37));
        s.box({cx - 10.5, 33, cz - 1}, {cx - 7.5, 42, cz + 1}, kWhite);
        parasol(s, 12, 12, hex(0x6f4e37));
        return;
    }
    // Snack bar: a wider counter under a yellow roof and a hot dog on the roof.
    V3 lo{w * 0.2, 0, d * 0.38}, hi{w * 0.86, 25, d * 0.88};
    Item& b = s.box(lo, hi, hex(0xffd166));
    faceBand(b, lo, hi, 9, 20, hex(0xfff4dc));
    awning(s, lo, hi, 25, 8, hex(0xef476f), hex(0xffd166));
    s.box({lo.x - 1, 25, lo.z - 1}, {hi.x + 1, 28, hi.z + 1}, hex(0xef476f));
    double cx = (lo.x + hi.x) / 2, cz = (lo.z + hi.z) / 2;
    // Both parts are lathes turned about an axis along x, narrowed at the ends. The sausage is 36
    // long and the bun 30, so it sticks out by 3 on either side, and it lies 4 higher.
    s.lathe({cx - 15, 34, cz}, {cx + 15, 34, cz}, {{0, 3}, {0.1, 6}, {0.9, 6}, {1, 3}}, 10,
            [](int, double) { return hex(0xe0a458); });
    s.lathe({cx - 18, 38, cz}, {cx + 18, 38, cz}, {{0, 1.5}, {0.08, 3.5}, {0.92, 3.5}, {1, 1.5}},
            10, [](int, double) { return hex(0xc1440e); });
    s.box({cx - 12, 40.5, cz - 0.5}, {cx + 12, 41.5, cz + 0.5}, hex(0xffd23f));
    for (double x : {cx - 8, cx + 8}) {
        s.box({x - 0.8, 28, cz - 0.8}, {x + 0.8, 31, cz + 0.8}, kDark);
    }
    for (double x : {lo.x + 6, lo.x + 20}) {
        s.cylinder({x, 0, lo.z - 6}, {x, 9, lo.z - 6}, 2.4, 8, hex(0xef476f));
    }
}

void cafe(IsoScene& s, const Plot& p) {
    pad(s, p, hex(0xd9d3c7));
    V3 lo{22, 0, 30}, hi{p.w() - 12, 36, p.d() - 12};
    Item& b = s.box(lo, hi, hex(0xf5e6c8));
    faceBand(b, lo, hi, 6, 24, hex(0x7cc9ee));
    gable(s, lo, hi, 16, true, hex(0x9b5d3c));
    awning(s, lo, hi, 30, 8, hex(0x2a9d8f), hex(0xf1faee));
    for (int k = 0; k < 3; ++k) {
        // Parasols at x = 24, 50 and 76 with a radius of 8: the row takes 84 units, so the plot
        // has to be at least two columns wide.
        parasol(s, 24 + k * 26, 14, k % 2 ? hex(0xe76f51) : hex(0x2a9d8f));
    }
}

void giftShop(IsoScene& s, const Plot& p) {
    pad(s, p, hex(0xd9d3c7));
    V3 lo{16, 0, 22}, hi{p.w() - 14, 40, p.d() - 12};
    Item& b = s.box(lo, hi, hex(0xf6d5e5));
    faceBand(b, lo, hi, 6, 26, hex(0x8fd0f0));
    awning(s, lo, hi, 32, 8, hex(0xb5179e), kWhite);
    s.box({lo.x, 40, lo.z}, {hi.x, 44, hi.z}, hex(0xb5179e));
    // A wrapped present on the roof.
    double cx = (lo.x + hi.x) / 2, cz = (lo.z + hi.z) / 2;
    s.box({cx - 14, 44, cz - 14}, {cx + 14, 66, cz + 14}, hex(0xffd166));
    // Each ribbon is 0.2 larger than the parcel on the sides it crosses and at the top, so it
    // shows on the outside instead of sharing a plane with it.
    s.box({cx - 14.2, 44, cz - 3}, {cx + 14.2, 66.2, cz + 3}, hex(0xe63946));
    s.box({cx - 3, 44, cz - 14.2}, {cx + 3, 66.2, cz + 14.2}, hex(0xe63946));
    s.dome({cx - 5, 66, cz}, 5, 6, 8, hex(0xe63946));
    s.dome({cx + 5, 66, cz}, 5, 6, 8, hex(0xe63946));
}

void restaurant(IsoScene& s, const Plot& p) {
    pad(s, p, hex(0xd9d3c7));
    V3 lo{12, 0, 20}, hi{p.w() - 10, 44, p.d() - 10};
    Item& b = s.box(lo, hi, hex(0xfbe3b5));
    windowGrid(b, lo, hi, 1, 16, hex(0xffc857), 0.55, 0.25);
    // Moves both corners out by 3 in x and z and leaves the height alone, so the eaves overhang
    // the walls while the roof still starts at the wall's top.
    gable(s, lo - V3{3, 0, 3}, hi + V3{3, 0, 3}, 22, false, hex(0xd1495b));
    awning(s, lo, hi, 20, 7, hex(0xedae49), kWhite);
    s.cylinder({hi.x - 16, 44, hi.z - 14}, {hi.x - 16, 78, hi.z - 14}, 4, 10, hex(0x8d99ae));
    // Knife and fork sign at the front corner.
    s.cylinder({8, 0, 8}, {8, 40, 8}, 1.2, 6, kDark);
    s.cylinder({8, 46, 8}, {8, 47, 8}, 9, 16, kWhite, {1, 0, 0}).depthBias = -5;
    // Knife and fork lie to either side of the round plate at z = 8, which has a radius of 9.
    s.box({6.5, 40, 3}, {7.5, 52, 4.5}, hex(0x8d99ae));
    s.box({6.5, 40, 11.5}, {7.5, 52, 13}, hex(0x8d99ae));
}

void dutyFree(IsoScene& s, const Plot& p) {
    pad(s, p, hex(0xe3ded6));
    V3 lo{10, 0, 16}, hi{p.w() - 10, 48, p.d() - 10};
    Item& b = s.box(lo, hi, hex(0x3a2e5c));
    faceBand(b, lo, hi, 4, 34, hex(0x9ad1f0));
    faceBand(b, lo, hi, 38, 45, hex(0xd4af37));
    s.box({lo.x - 3, 48, lo.z - 3}, {hi.x + 3, 52, hi.z + 3}, hex(0xd4af37));
    // A big shopping bag on the roof.
    double cx = (lo.x + hi.x) / 2 + 6, cz = (lo.z + hi.z) / 2;
    s.box({cx - 22, 52, cz - 9}, {cx + 22, 92, cz + 9}, hex(0xe94d6a));
    s.box({cx - 22.2, 76, cz - 9.2}, {cx + 22.2, 81, cz + 9.2}, hex(0xffffff));
    Item handle;
    handle.convex = false;
    handle.depthBias = -40;
    // The handle is half a ring between the radii 9 and 12, made of eight flat pieces of 22.5
    // degrees each. It stands 0.2 before the bag's white band and is not convex because of its
    // hole.
    for (int k = 0; k < 8; ++k) {
        double a0 = M_PI * k / 8, a1 = M_PI * (k + 1) / 8;
        V3 c{cx, 92, cz - 9.4};
        handle.faces.push_back(Face{{c + V3{std::cos(a0) * 12, std::sin(a0) * 12, 0},
                                     c + V3{std::cos(a1) * 12, std::sin(a1) * 12, 0},
                                     c + V3{std::cos(a1) * 9, std::sin(a1) * 9, 0},
                                     c + V3{std::cos(a0) * 9, std::sin(a0) * 9, 0}},
                                    hex(0x1b1b1f),
                                    1,
                                    Lighting::Flat});
    }
    s.add(std::move(handle));
}

void carRental(IsoScene& s, const Plot& p) {
    pad(s, p, hex(0xb9bec4));
    // Parking rows with cars at the front, the office at the back right.
    const Rgb cars[] = {hex(0xd63031), hex(0x0984e3), hex(0xfdcb2e),
                        hex(0xf5f6fa), hex(0x00b894), hex(0x2d3436)};
    // Counts only the width in front of the office, which takes the last 70 units. A plot three
    // columns wide gets floor(112 / 22) = 5 bays; at 80 or less there is none.
    double bays = std::floor((p.w() - 80) / 22);
    for (int k = 0; k < bays; ++k) {
        double x = 14 + k * 22;
        s.decal(rectXZ(x - 11, 6, x - 10, 36), kWhite);
        // The colours repeat after six cars. The rear row starts three further on, so cars behind
        // each other differ.
        parkedCar(s, x, 21, cars[k % 6]);
    }
    V3 lo{p.w() - 70, 0, 44}, hi{p.w() - 8, 34, p.d() - 8};
    Item& b = s.box(lo, hi, kWhite);
    faceBand(b, lo, hi, 4, 22, kGlass);
    faceBand(b, lo, hi, 26, 32, hex(0x00a86b));
    s.box({lo.x - 2, 34, lo.z - 2}, {hi.x + 2, 37, hi.z + 2}, hex(0x00a86b));
    // A key on the roof sign.
    roofSign(s, lo.x + 8, hi.x - 8, lo.z + 6, 41, 16, hex(0x00a86b), hex(0xffffff));
    for (int k = 0; k < 3; ++k) {
        double x = 14 + k * 22;
        parkedCar(s, x, p.d() - 30, cars[(k + 3) % 6]);
    }
}

void bank(IsoScene& s, const Plot& p) {
    pad(s, p, hex(0xe6e1d7));
    Rgb stone = hex(0xf1ece2);
    V3 lo{14, 0, 36}, hi{p.w() - 14, 50, p.d() - 12};
    // Steps, a colonnade on the front, the hall behind it and a pediment.
    s.box({10, 0, 18}, {p.w() - 10, 3, 40}, hex(0xd6d0c4));
    s.box({12, 3, 22}, {p.w() - 12, 6, 40}, hex(0xe0dbd0));
    Item& hall = s.box(lo, hi, stone);
    windowGrid(hall, lo, hi, 2, 18, hex(0x6d8fa8), 0.55, 0.22);
    // The spacing is a sixth of the run between the outer columns: on a plot 128 wide it is 15 and
    // the seven columns stand at 20, 35 and so on to 110. They reach from the top step at 6 to the
    // beam at 44.
    for (double x = 20; x <= p.w() - 18; x += (p.w() - 38) / 6) {
        s.cylinder({x, 6, 28}, {x, 44, 28}, 3.2, 10, kWhite);
    }
    s.box({12, 44, 22}, {p.w() - 12, 50, 36}, stone);
    // The pediment spans from the colonnade's front to the back of the hall, so its near end
    // covers the columns as well.
    gable(s, {12, 50, 22}, {p.w() - 12, 50, hi.z}, 16, true, hex(0x2e7d5b));
    s.dome({p.w() / 2, 60, (22 + hi.z) / 2}, 12, 12, 16, hex(0xd4af37));
}

void lounge(IsoScene& s, const Plot& p) {
    pad(s, p, hex(0xe9dcc3));
    // Pool terrace at the front with loungers, the glass pavilion behind under a wide roof.
    s.decal(rectXZ(10, 8, p.w() * 0.55, 34), hex(0x4cc3e6));
    s.decal(rectXZ(12, 10, p.w() * 0.55 - 2, 32), hex(0x7fd8f0));
    for (int k = 0; k < 4; ++k) {
        double x = p.w() * 0.6 + k * 14;
        // A narrow plot holds fewer than four: at a width of 128 the loungers stand at 76.8, 90.8
        // and 104.8, and the next at 118.8 is past the limit of 118.
        if (x > p.w() - 10) {
            break;
        }
        s.box({x - 4, 1, 12}, {x + 4, 4, 28}, kWhite);
        s.panel({{x - 4, 4, 24}, {x + 4, 4, 24}, {x + 4, 10, 30}, {x - 4, 10, 30}}, kWhite);
    }
    V3 lo{20, 0, 50}, hi{p.w() - 20, 34, p.d() - 12};
    Item& b = s.box(lo, hi, hex(0x2b2f36));
    faceBand(b, lo, hi, 3, 30, hex(0x9ad1f0));
    s.box({lo.x - 10, 34, lo.z - 12}, {hi.x + 8, 38, hi.z + 4}, hex(0x1b1e23));
    s.box({lo.x - 10.1, 35, lo.z - 12.1}, {hi.x + 8.1, 37, lo.z - 11.9}, hex(0xd4af37));
    // A palm by the pool.
    double x = p.w() - 14, z = 14;
    s.lathe({x, 0, z}, {x + 3, 54, z - 2}, {{0, 2.6}, {1, 1.8}}, 6,
            [](int, double) { return hex(0x9c7a4b); }, {1, 0, 0});
    Item fronds;
    fronds.convex = false;
    fronds.depthBias = -60;
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7;
        V3 top{x + 3, 54, z - 2};
        // dir points away from the trunk and side across it. Each frond is a kite: from the
        // trunk's top it rises by 2 to its widest part at 10 and droops 7 below the top at its
        // tip, 19 out.
        V3 dir{std::cos(a), 0, std::sin(a)}, side{-std::sin(a), 0, std::cos(a)};
        fronds.faces.push_back(
            Face{{top, top + dir * 10 + side * 3.5 + V3{0, 2, 0}, top + dir * 19 + V3{0, -7, 0},
                  top + dir * 10 - side * 3.5 + V3{0, 2, 0}},
                 i % 2 ? hex(0x3f9a3c) : hex(0x56b04a)});
    }
    s.add(std::move(fronds));
}

void hotel(IsoScene& s, const Plot& p, int level) {
    pad(s, p, hex(0xd9d3c7));
    double h = level >= 2 ? 190 : 140;
    V3 lo{12, 0, 24}, hi{p.w() - 40, h, p.d() - 12};
    Rgb wall = level >= 2 ? hex(0xf4ead8) : hex(0xf1e4d0);
    Rgb glass = level >= 2 ? hex(0x3d7fb8) : hex(0x5fa8d3);
    Item& b = s.box(lo, hi, wall);
    // One row of windows per 17 units of height: 8 floors at 140 and 11 at 190.
    windowGrid(b, lo, hi, static_cast<int>(h / 17), 12, glass);
    Rgb trim = level >= 2 ? hex(0xb8912f) : hex(0x284b63);
    s.box({lo.x - 2, h, lo.z - 2}, {hi.x + 2, h + 6, hi.z + 2}, trim);
    if (level >= 2) {
        // A crown on the roof and a pool in front.
        s.box({lo.x + 10, h + 6, lo.z + 10}, {hi.x - 10, h + 18, hi.z - 10}, wall);
        s.box({lo.x + 8, h + 18, lo.z + 8}, {hi.x - 8, h + 22, hi.z - 8}, trim);
        s.cylinder({(lo.x + hi.x) / 2, h + 22, (lo.z + hi.z) / 2},
                   {(lo.x + hi.x) / 2, h + 44, (lo.z + hi.z) / 2}, 1, 6, kDark);
    }
    // The wing begins exactly where the main block ends, in the 40 units that block leaves free at
    // the right.
    V3 lo2{hi.x, 0, 40}, hi2{p.w() - 8, 36, p.d() - 14};
    Item& wing = s.box(lo2, hi2, darker(wall, 0.05));
    windowGrid(wing, lo2, hi2, 2, 12, glass);
    s.box({20, 0, 6}, {p.w() - 50, 18, 20}, trim); // entrance canopy
    s.box({22, 0, 8}, {24, 18, 10}, kDark);
    if (level >= 2) {
        s.decal(rectXZ(p.w() - 36, 6, p.w() - 8, 34), hex(0x4cc3e6));
    }
}

void conference(IsoScene& s, const Plot& p) {
    pad(s, p, hex(0xdde1e5));
    // A wide glass hall under a shell roof, with a row of flags in front.
    V3 lo{14, 0, 40}, hi{p.w() - 14, 40, p.d() - 14};
    Item& b = s.box(lo, hi, hex(0xe8ecef));
    faceBand(b, lo, hi, 3, 34, hex(0x7cc9ee));
    // The shell starts at the hall's roof height of 40 and is 8 wider than the hall on both sides.
    archX(s, lo.x - 6, hi.x + 6, (lo.z + hi.z) / 2, 40, (hi.z - lo.z) / 2 + 8, 34, hex(0xf2f4f6),
          12);
    s.box({lo.x + 10, 0, 20}, {hi.x - 10, 26, 40}, hex(0x7cc9ee));
    s.box({lo.x + 8, 26, 18}, {hi.x - 8, 29, 42}, hex(0xf2f4f6));
    const Rgb flags[] = {hex(0xe63946), hex(0x1d70b8), hex(0x2a9d8f), hex(0xffb703)};
    for (int k = 0; k < 4; ++k) {
        // The first pole stands at 20 and the last at 20 from the far side, with equal gaps.
        double x = 20 + k * (p.w() - 40) / 3;
        s.cylinder({x, 0, 8}, {x, 54, 8}, 0.8, 6, hex(0xd0d4d8));
        s.panel({{x, 54, 8}, {x + 14, 54, 8}, {x + 14, 44, 8}, {x, 44, 8}}, flags[k],
                Lighting::Flat);
    }
}

void mall(IsoScene& s, const Plot& p, int level) {
    pad(s, p, hex(0xd9d3c7));
    double h = level >= 2 ? 72 : 52;
    V3 lo{10, 0, 20}, hi{p.w() - 10, h, p.d() - 10};
    Item& b = s.box(lo, hi, hex(0xf2eee9));
    faceBand(b, lo, hi, 6, h * 0.58, hex(0x7cc9ee));
    // Two shop signs next to each other at one height: the red one from 10 to 50 percent of the
    // wall's length and the green one from 55 to 90. Both are put on both visible sides.
    faceBand(b, lo, hi, h * 0.7, h * 0.88, hex(0xef476f), true, true, 0.1, 0.5);
    faceBand(b, lo, hi, h * 0.7, h * 0.88, hex(0x06d6a0), true, true, 0.55, 0.9);
    s.box({lo.x - 2, h, lo.z - 2}, {hi.x + 2, h + 4, hi.z + 2}, hex(0xcfd4da));
    double cz = (lo.z + hi.z) / 2;
    int domes = level >= 2 ? 2 : 1;
    for (int k = 0; k < domes; ++k) {
        // Each dome is centred on its equal share of the roof: a single one in the middle, two at
        // a quarter and three quarters.
        double cx = lo.x + (hi.x - lo.x) * (k + 0.5) / domes;
        s.dome({cx, h + 4, cz}, level >= 2 ? 34 : 40, 30, 18, hex(0x9ed8f2));
    }
    s.box({20, 0, 6}, {p.w() - 20, 22, 20}, hex(0xef476f));
    if (level >= 2) {
        // A second entrance and the shopping-bag mark on the front.
        s.box({p.w() * 0.5 - 20, 22, 6}, {p.w() * 0.5 + 20, 32, 20}, hex(0x06d6a0));
    }
}

// --- passenger buildings -----------------------------------------------------------------

// A bus seen from the side, standing at (x, z) with its length along x.
void parkedBus(IsoScene& s, double x, double z, Rgb c, double len = 48) {
    s.box({x - len / 2, 3, z - 7}, {x + len / 2, 19, z + 7}, kWhite);
    // Stripe and windows are 0.1 larger than the white body and so remain visible. The last box is
    // the windscreen at the low x end, which makes that end the front.
    s.box({x - len / 2 - 0.1, 5, z - 7.1}, {x + len / 2 + 0.1, 8, z + 7.1}, c);
    s.box({x - len / 2 + 2, 10, z - 7.1}, {x + len / 2 - 2, 16, z - 7}, kGlassDark);
    s.box({x - len / 2 - 0.1, 10, z - 6}, {x - len / 2, 17, z + 6}, kGlassDark);
}

void busStop(IsoScene& s, const Plot& p, int level) {
    pad(s, p, hex(0xd4d7db));
    double w = p.w(), d = p.d();
    s.decal(rectXZ(4, 4, w - 4, 16), hex(0xf4c20d));
    // The stop's pole and sign at every level.
    s.cylinder({8, 0, 24}, {8, 40, 24}, 1, 6, kDark);
    s.box({5, 34, 22}, {11, 44, 26}, hex(0x1d70b8));
    s.box({4.9, 38, 21.9}, {11.1, 40, 26.1}, kWhite);
    // Level 1 has only a bench and a bin; the shelter, and with it the bench inside, starts at
    // level 2.
    if (level <= 1) {
        s.box({20, 0, 30}, {48, 7, 38}, hex(0x8b5e3c));
        s.box({20, 7, 36}, {48, 14, 38}, hex(0x8b5e3c));
        s.box({52, 0, 40}, {58, 12, 46}, hex(0x2a9d8f)); // litter bin
        return;
    }
    // From level 3 the shelter is 10 longer; roof, posts, back wall and bench all follow x1.
    double x1 = level >= 3 ? w - 4 : w - 14;
    s.box({14, 0, d - 24}, {x1, 26, d - 20}, hex(0x9ed8f2));
    s.box({12, 26, 24}, {x1 + 2, 29, d - 18}, hex(0x1d70b8));
    s.box({13, 0, 25}, {15, 26, 27}, kDark);
    s.box({x1 - 1, 0, 25}, {x1 + 1, 26, 27}, kDark);
    s.box({18, 0, d - 30}, {x1 - 4, 7, d - 24}, hex(0x8b5e3c));
    if (level >= 3) {
        // A timetable board on its own post.
        s.box({w - 16, 0, 8}, {w - 14, 22, 10}, kDark);
        Item& board = s.box({w - 22, 22, 7}, {w - 8, 32, 10}, hex(0x1b1e23));
        faceBand(board, {w - 22, 22, 7}, {w - 8, 32, 10}, 24, 30, hex(0xffb703), false, true);
    }
}

void busStation(IsoScene& s, const Plot& p, int level) {
    pad(s, p, hex(0xd4d7db));
    int bays = 2 + (level >= 2 ? 1 : 0);
    // The bays share the width evenly, less 4 at each side.
    double bw = (p.w() - 8) / bays;
    for (int k = 0; k < bays; ++k) {
        double x = 4 + bw * (k + 0.5);
        // A light rectangle with a grey one 2 smaller on each side laid over it, so a white
        // outline remains.
        s.decal(rectXZ(x - bw / 2 + 2, 4, x + bw / 2 - 2, 34), hex(0xf7f7f7));
        s.decal(rectXZ(x - bw / 2 + 4, 6, x + bw / 2 - 4, 32), hex(0xb9bec4));
    }
    double h = 30 + 8 * level;
    V3 lo{10, 0, 60}, hi{p.w() - 10, h, p.d() - 10};
    Item& b = s.box(lo, hi, hex(0xeef1f4));
    faceBand(b, lo, hi, 5, h - 10, kGlass);
    // The boarding canopy in front of the hall, lower than its roof.
    Rgb roof = hex(0x2a9d8f);
    // The roof is at 38 or more from level 1 on, so the canopy is at 30; the first term would
    // lower it only under a lower hall.
    double ch = std::min(h - 6, 30.0);
    s.box({6, ch, 34}, {p.w() - 6, ch + 3, 60}, roof);
    for (double x = 12; x < p.w() - 8; x += 38) {
        s.box({x, 0, 38}, {x + 3, ch, 41}, kDark);
    }
    s.box({lo.x - 1, h, lo.z - 1}, {hi.x + 1, h + 4, hi.z + 1}, roof);
    Item& sign = s.box({lo.x + 10, h + 4, lo.z + 4}, {hi.x - 10, h + 14, lo.z + 7}, kWhite);
    faceBand(sign, {lo.x + 10, h + 4, lo.z + 4}, {hi.x - 10, h + 14, lo.z + 7}, h + 6, h + 12,
             hex(0x1d70b8), false, true, 0.1, 0.9);
    if (level >= 2) {
        parkedBus(s, p.w() * 0.4, 19, hex(0x2d98da), 40);
    }
    if (level >= 3) {
        // A clock tower over the concourse.
        double cx = p.w() - 24, cz = p.d() - 26;
        s.box({cx - 9, h + 4, cz - 9}, {cx + 9, h + 40, cz + 9}, hex(0xeef1f4));
        // The clock face lies 0.2 to 0.6 before the tower's visible x side.
        s.cylinder({cx - 9.2, h + 30, cz}, {cx - 9.6, h + 30, cz}, 6, 14, kWhite, {0, 1, 0});
        s.box({cx - 11, h + 40, cz - 11}, {cx + 11, h + 44, cz + 11}, roof);
    }
}

void coachTerminal(IsoScene& s, const Plot& p, int level) {
    pad(s, p, hex(0xd9d4cc));
    // Long diagonal bays at the front, the hall at the back, coaches waiting at higher levels.
    for (double x = 10; x < p.w() - 20; x += 30) {
        s.decal(rectXZ(x, 6, x + 2, 40), hex(0xffffff));
    }
    double h = 34 + 8 * level;
    V3 lo{12, 0, 58}, hi{p.w() - 12, h, p.d() - 10};
    Rgb brand = hex(0xf08a24);
    Item& b = s.box(lo, hi, hex(0xfdf6ec));
    faceBand(b, lo, hi, 5, h - 12, kGlass);
    faceBand(b, lo, hi, h - 9, h - 3, brand);
    // A saw-tooth canopy over the platform, below the hall's roof line.
    int teeth = static_cast<int>(p.w() / 40);
    double ch = 24;
    for (int k = 0; k < teeth; ++k) {
        double x0 = 8 + k * (p.w() - 16) / teeth, x1 = 8 + (k + 1) * (p.w() - 16) / teeth;
        // Each panel rises from the post line to the back by 10 and ends at 57, just before the
        // hall at 58.
        s.panel({{x0, ch, 40}, {x1, ch, 40}, {x1, ch + 10, 57}, {x0, ch + 10, 57}}, brand);
        s.box({x0 + 2, 0, 42}, {x0 + 4, ch, 44}, kDark);
    }
    s.box({lo.x - 1, h, lo.z - 1}, {hi.x + 1, h + 4, hi.z + 1}, darker(brand, 0.25));
    if (level >= 3) {
        // A departures board tower over the hall.
        double cx = p.w() - 34, cz = (lo.z + hi.z) / 2;
        Item& t = s.box({cx - 10, h + 4, cz - 8}, {cx + 10, h + 34, cz + 8}, hex(0xfdf6ec));
        faceBand(t, {cx - 10, h + 4, cz - 8}, {cx + 10, h + 34, cz + 8}, h + 14, h + 30,
                 hex(0x1b1e23));
    }
    // One coach per level, at x = 32, 82 and 132. With a length of 44 they stand 6 apart.
    for (int k = 0; k < level; ++k) {
        parkedBus(s, 32 + k * 50, 22, brand, 44);
    }
}

// Two rails along x at depth z.
void track(IsoScene& s, double x0, double x1, double z) {
    // The order matters: ballast, then sleepers, then the two rails, each laid over the one
    // before.
    s.decal(rectXZ(x0, z - 8, x1, z + 8), hex(0x9c8f80));
    for (double x = x0 + 2; x < x1 - 2; x += 7) {
        s.decal(rectXZ(x, z - 7, x + 3, z + 7), hex(0x6b4f3a));
    }
    s.decal(rectXZ(x0, z - 5, x1, z - 4), hex(0x4d5259));
    s.decal(rectXZ(x0, z + 4, x1, z + 5), hex(0x4d5259));
}

void trainStation(IsoScene& s, const Plot& p, int level) {
    pad(s, p, hex(0xd9d4cc));
    track(s, 2, p.w() - 2, 10);
    s.box({6, 0, 20}, {p.w() - 6, 4, 40}, hex(0xe6e1d7)); // platform
    s.decal(rectXZ(6, 20.5, p.w() - 6, 22), kYellowLine);
    Rgb brick = hex(0xc8553d), roof = hex(0x5c3d2e);
    // At level 1 the hall uses the full length. From level 2 it ends 36 earlier, and the clock
    // tower starts at just that x.
    double towerW = level >= 2 ? 36 : 0;
    V3 lo{10, 0, 50}, hi{p.w() - 14 - towerW, 32.0 + 8 * level, p.d() - 10};
    Item& b = s.box(lo, hi, brick);
    windowGrid(b, lo, hi, level >= 3 ? 2 : 1, 16, hex(0xffe8a3));
    gable(s, lo, hi, 16, true, roof);
    if (level >= 2) {
        // Clock tower.
        double th = 70 + 20 * level;
        V3 tlo{p.w() - 14 - towerW, 0, p.d() - 44}, thi{p.w() - 16, th, p.d() - 12};
        Item& t = s.box(tlo, thi, darker(brick, 0.06));
        // The clock face is lit flat, so it stays bright although the wall around it is shaded. It
        // hangs from 8 to 26 below the tower's top.
        t.overlays.push_back(
            wallX(tlo.x - 0.1, tlo.z + 8, thi.z - 8, th - 26, th - 8, kWhite, Lighting::Flat));
        gable(s, tlo, thi, 22, true, roof);
    }
    // Platform canopy.
    double ch = 28;
    s.box({8, ch, 20}, {p.w() - 8, ch + 3, 40}, hex(0x3d5a80));
    for (double x = 14; x < p.w() - 8; x += 44) {
        s.box({x, 4, 29}, {x + 3, ch, 32}, kDark);
    }
}

// A streamlined train on the track along x at depth z.
void sleekTrain(IsoScene& s, double x0, double x1, double z, Rgb nose) {
    // The body starts 14 behind the tip; that length belongs to the nose.
    s.box({x0 + 14, 3, z - 7}, {x1, 19, z + 7}, kWhite);
    // The nose joins the body's front outline to a smaller one near x0. Both lists go round in the
    // same order (bottom -z, bottom +z, top +z, top -z); otherwise the sides would cross.
    s.frustum(
        {{x0 + 14, 3, z - 7}, {x0 + 14, 3, z + 7}, {x0 + 14, 19, z + 7}, {x0 + 14, 19, z - 7}},
        {{x0, 3, z - 5}, {x0, 3, z + 5}, {x0 + 4, 10, z + 4}, {x0 + 4, 10, z - 4}}, nose);
    s.box({x0 + 14, 8, z - 7.1}, {x1, 10, z - 7}, nose);
    s.box({x0 + 16, 12, z - 7.1}, {x1 - 2, 16, z - 7}, kGlassDark);
}

void expressStation(IsoScene& s, const Plot& p, int level) {
    pad(s, p, hex(0xdfe3e7));
    track(s, 2, p.w() - 2, 12);
    s.box({6, 0, 22}, {p.w() - 6, 4, 44}, hex(0xeceff1));
    Rgb red = hex(0xd7263d);
    if (level >= 2) {
        // The train is longer at level 3, up to 90 percent of the plot instead of 70, and shows
        // from under the roof.
        sleekTrain(s, 10, p.w() * (level >= 3 ? 0.9 : 0.7), 12, red);
    }
    // A curved glass-and-steel roof over the platform and a white concourse behind.
    double h = 30 + 6 * level;
    V3 lo{16, 0, 64}, hi{p.w() - 16, h, p.d() - 10};
    Item& b = s.box(lo, hi, kWhite);
    faceBand(b, lo, hi, 4, h - 8, kGlass);
    faceBand(b, lo, hi, h - 6, h - 2, red);
    // With its middle at z = 30 and a half-width of 24 the roof spans z = 6 to 54: the track at 12
    // and the platform, but not the concourse, which starts at 64.
    archX(s, 4, p.w() - 4, 30, 24, 24, 18 + 4 * level, hex(0xcfe6f2), 10);
    if (level >= 3) {
        s.box({p.w() - 60, h, lo.z + 10}, {p.w() - 24, h + 40, hi.z - 10}, hex(0x7cc9ee));
        s.box({p.w() - 62, h + 40, lo.z + 8}, {p.w() - 22, h + 44, hi.z - 8}, red);
    }
}

void transitHub(IsoScene& s, const Plot& p, int level) {
    pad(s, p, hex(0xd4d7db));
    track(s, 2, p.w() - 2, 12);
    double h = 40 + 10 * level;
    V3 lo{12, 0, 40}, hi{p.w() - 12, h, p.d() - 12};
    // At level 3 the hall gives up its last 64 units to the office tower, which begins 56 before
    // the same end and so leaves a gap of 8.
    V3 hallHi{level >= 3 ? hi.x - 64 : hi.x, h, hi.z};
    Item& b = s.box(lo, hallHi, hex(0xf0f3f5));
    faceBand(b, lo, hallHi, 5, h - 8, kGlass);
    int halls = level >= 2 ? 2 : 1;
    double zc = (lo.z + hi.z) / 2, r = (hi.z - lo.z) / 2;
    double end = level >= 3 ? hi.x - 64 : hi.x; // the tower stands beyond the halls
    for (int k = 0; k < halls; ++k) {
        // The vaults share the length from lo.x - 2 to end + 2 equally. All but the last stop 4
        // short, which shows as a gap between them.
        double x0 = lo.x - 2 + k * (end - lo.x + 4) / halls;
        double x1 = lo.x - 2 + (k + 1) * (end - lo.x + 4) / halls;
        archX(s, x0, x1 - (k + 1 < halls ? 4 : 0), zc, h, r, 26 + 6 * level, hex(0x87bba2), 12);
    }
    s.box({8, 0, 22}, {p.w() - 8, 4, 36}, hex(0xe6e1d7));
    s.box({8, 26, 22}, {p.w() - 8, 29, 36}, hex(0x55828b));
    if (level >= 3) {
        // An office tower on the hall's far corner.
        V3 tlo{hi.x - 56, 0, lo.z + 4}, thi{hi.x - 4, h + 110, hi.z - 4};
        Item& t = s.box(tlo, thi, hex(0xdfe7ea));
        windowGrid(t, tlo, thi, 9, 10, hex(0x5fa8d3));
        s.box({tlo.x - 2, thi.y, tlo.z - 2}, {thi.x + 2, thi.y + 5, thi.z + 2}, hex(0x55828b));
    }
}

void planePark(IsoScene& s, const Plot& p, int level,
               const std::vector<std::pair<double, double>>& gates) {
    pad(s, p, hex(0xbfc4ca));
    // A lead-in line and a stop bar at every stand; floodlights from level 2, blast fences at 3.
    for (auto [gx, gz] : gates) {
        // The line leads from 26 before the stand's point to the stop bar 18 beyond it; the white
        // square marks the point itself.
        s.decal(rectXZ(gx - 26, gz - 1.2, gx + 18, gz + 1.2), kYellowLine);
        s.decal(rectXZ(gx + 18, gz - 10, gx + 20, gz + 10), kYellowLine);
        s.decal(rectXZ(gx - 4, gz - 4, gx + 4, gz + 4), hex(0xf5f5f5));
    }
    s.decal(rectXZ(4, 4, p.w() - 4, 6), kYellowLine);
    if (level >= 2) {
        for (double x : {8.0, p.w() - 8}) {
            s.cylinder({x, 0, p.d() - 8}, {x, 40, p.d() - 8}, 1.2, 6, hex(0x8d949c));
            s.box({x - 4, 40, p.d() - 11}, {x + 4, 44, p.d() - 5}, hex(0xfff1a8));
        }
    }
    if (level >= 3) {
        // Fence panels of 22 at a pitch of 24, leaning inwards by 3 from foot to top.
        for (double x = 16; x < p.w() - 20; x += 24) {
            s.panel({{x, 0, p.d() - 3},
                     {x + 22, 0, p.d() - 3},
                     {x + 22, 14, p.d() - 6},
                     {x, 14, p.d() - 6}},
                    hex(0xd9473a));
        }
    }
}

void depot(IsoScene& s, const Plot& p, int level, bool oil) {
    pad(s, p);
    int tanks = level;
    Rgb body = oil ? hex(0x3b3f45) : kWhite;
    Rgb band = oil ? hex(0xf2b705) : hex(0x2f80ed);
    // The largest tank that fits the depth and its share of the width, held within 14 to 30. At
    // level 2 on a 3 x 2 plot this is min(128, 96) / 2 - 12 = 36, cut to 30, and the tanks stand
    // at x = 152 and 82.
    double r = std::min(p.d(), p.w() / tanks) / 2 - 12;
    r = std::max(14.0, std::min(r, 30.0));
    for (int k = 0; k < tanks; ++k) {
        double x = p.w() - r - 10 - k * (2 * r + 10);
        double z = p.d() - r - 10;
        double h = oil ? 36 + 6 * level : 44 + 8 * level;
        s.cylinder({x, 0, z}, {x, h, z}, r, 18, body);
        s.cylinder({x, h * 0.55, z}, {x, h * 0.55 + 6, z}, r + 0.4, 18, band);
        s.dome({x, h, z}, r, 6, 18, oil ? hex(0x4b5058) : hex(0xe4e7ea));
    }
    // Barrels or a pump stand at the front.
    for (int i = 0; i < 3 + level; ++i) {
        // Rows of four from the front corner: the fifth barrel, at level 2, starts the second row.
        double x = 14 + (i % 4) * 11, z = 12 + (i / 4) * 11;
        s.cylinder({x, 0, z}, {x, 12, z}, 4.4, 10, oil ? hex(0x2b2e33) : hex(0x2f80ed));
        s.cylinder({x, 12, z}, {x, 12.6, z}, 4.6, 10, band);
    }
}

void nameBoard(IsoScene& s, const Plot& p, int level) {
    s.decal(rectXZ(4, 4, p.w() - 4, p.d() - 4), hex(0x79b84a));
    // The panel faces the viewer squarely (along x = z), so the airport's name reads flat.
    double cx = p.w() / 2, cz = p.d() / 2;
    // The panel is wider than a thin footprint is deep, so it stands high on two posts: seen
    // from the front it then stays above the tiles in front of the board.
    double half = 40 + 14 * level, hgt = 40 + 6 * level, y0 = 30 + 10 * level;
    // Along this direction x + z stays the same, so on the picture the board runs exactly
    // horizontal.
    V3 along = normalised({1, 0, -1});
    // The lower corners of the writing surface, half to each side of the plot's middle. At level 1
    // half is 54 and the surface reaches from 40 to 86 in height.
    V3 a = V3{cx, y0, cz} - along * half, b = V3{cx, y0, cz} + along * half;
    for (V3 post : {V3{cx, 0, cz} - along * (half * 0.3), V3{cx, 0, cz} + along * (half * 0.3)}) {
        s.box(post - V3{2, 0, 2}, post + V3{2, y0 + 4, 2}, hex(0x6b717a));
    }
    Rgb frame = level == 3 ? hex(0xd4af37) : hex(0xf1f3f5);
    // The frame is the same rectangle grown by 3 on all sides. The coloured surface added next
    // lies 0.6 nearer the viewer in x and z, so the frame shows only as a border.
    Item& board = s.panel({a - along * 3 + V3{0, -3, 0}, b + along * 3 + V3{0, -3, 0},
                           b + along * 3 + V3{0, hgt + 3, 0}, a - along * 3 + V3{0, hgt + 3, 0}},
                          frame, Lighting::Flat);
    board.faces.push_back(Face{{a + V3{-0.6, 0, -0.6}, b + V3{-0.6, 0, -0.6},
                                b + V3{-0.6, hgt, -0.6}, a + V3{-0.6, hgt, -0.6}},
                               level == 1 ? hex(0x1d4e89) : hex(0x0b3c5d),
                               1,
                               Lighting::Flat});
    board.depthBias = -50;
    for (int k = 0; k < 5; ++k) {
        double x = 10 + k * (p.w() - 20) / 4.0;
        s.dome({x, 0, 8}, 5, 6, 8, hex(0xe76f51 + k * 0x101010));
    }
}

// The fire station faces -x, where its engine leaves (the catalogue's entrance (-1, 0)): its
// doors open onto the forecourt on that side, the hose tower stands at the back.
void fireStation(IsoScene& s, const Plot& p, int lv, bool withVehicle) {
    double level = lv;
    pad(s, p);
    double h = 30 + 8 * level;
    V3 lo{40, 0, 12}, hi{p.w() - 10, h, p.d() - 10};
    Item& b = s.box(lo, hi, hex(0xf1f1f1));
    faceBand(b, lo, hi, h - 8, h - 2, hex(0xd62828));
    // Two doors at level 1 and three from level 2. The front is divided into as many equal shares.
    int doors = std::min(3, lv + 1);
    for (int k = 0; k < doors; ++k) {
        // A door takes the middle 76 percent of its share, which leaves a pillar between two
        // doors.
        double from = (k + 0.12) / doors, to = (k + 0.88) / doors;
        // Doors go on the x side only. With the engine out on the forecourt the first door is
        // dark, as if open.
        faceBand(b, lo, hi, 0, std::min(26.0, h - 10),
                 withVehicle && k == 0 ? hex(0x3b4048) : hex(0xc1121f), true, false, from, to);
    }
    faceBand(b, lo, hi, 10, h - 12, kGlass, false, true, 0.15, 0.6);
    s.box({lo.x - 1, h, lo.z - 1}, {hi.x + 1, h + 4, hi.z + 1}, hex(0xd62828));
    // Hose tower.
    V3 tlo{hi.x - 26, h + 4, hi.z - 26}, thi{hi.x, h + 40 + 14 * level, hi.z};
    Item& t = s.box(tlo, thi, hex(0xe9e9e9));
    windowGrid(t, tlo, thi, 2, 10, hex(0x8fd0f0));
    s.box({tlo.x - 2, thi.y, tlo.z - 2}, {thi.x + 2, thi.y + 4, thi.z + 2}, hex(0xd62828));
    if (lv >= 2) {
        // A siren light bar on the roof.
        s.box({lo.x + 10, h + 4, lo.z + 10}, {lo.x + 30, h + 7, lo.z + 16}, hex(0x2f80ed));
    }
    if (lv >= 3) {
        // A helipad on the roof.
        double cx = (lo.x + tlo.x) / 2, cz = (lo.z + tlo.z) / 2 + 6;
        s.cylinder({cx, h + 4, cz}, {cx, h + 5, cz}, 18, 18, hex(0x3b4048));
        s.box({cx - 7, h + 5, cz - 1.5}, {cx + 7, h + 5.3, cz + 1.5}, kWhite);
        s.box({cx - 7, h + 5, cz - 7}, {cx - 4, h + 5.3, cz + 7}, kWhite);
        s.box({cx + 4, h + 5, cz - 7}, {cx + 7, h + 5.3, cz + 7}, kWhite);
    }
    // The forecourt with red hatching before the doors.
    s.decal(rectXZ(4, lo.z, lo.x - 2, hi.z), hex(0xe5e7ea));
    for (double z = lo.z + 4; z < hi.z - 4; z += 12) {
        s.decal(rectXZ(6, z, 9, z + 6), hex(0xd62828));
    }
    if (withVehicle) {
        // The engine home on the forecourt, nose towards -x.
        double x = 22, z = lo.z + (hi.z - lo.z) / (2.0 * doors);
        s.box({x - 10, 3, z - 7}, {x + 16, 15, z + 7}, hex(0xd62828));
        s.box({x - 18, 3, z - 7}, {x - 8, 19, z + 7}, hex(0xd62828));
        s.box({x - 18.2, 11, z - 6}, {x - 14, 17, z + 6}, kGlassDark);
        s.box({x - 8, 15, z - 2}, {x + 14, 17, z + 2}, hex(0xc7ccd1));
        s.box({x - 16, 19, z - 4}, {x - 13, 21, z - 1}, hex(0x2f80ed));
        for (double wx : {x - 12.0, x + 10.0}) {
            s.cylinder({wx, 3.5, z - 7.5}, {wx, 3.5, z + 7.5}, 3.5, 10, hex(0x222428));
        }
    }
}

// A building with no look of its own: a plain block with windows, so its place is visible.
void generic(IsoScene& s, const Plot& p) {
    pad(s, p);
    V3 lo{10, 0, 10}, hi{p.w() - 10, 40, p.d() - 10};
    Item& b = s.box(lo, hi, hex(0xc9d3df));
    windowGrid(b, lo, hi, 2, 14, kGlass);
    s.box({lo.x - 2, 40, lo.z - 2}, {hi.x + 2, 44, hi.z + 2}, hex(0x8a96a3));
}

void topiary(IsoScene& s, const Plot& p) {
    s.decal(rectXZ(4, 4, p.w() - 4, p.d() - 4), hex(0x6fbf4a));
    s.decal(rectXZ(p.w() / 2 - 6, 4, p.w() / 2 + 6, p.d() - 4), hex(0xe9dcab));
    Rgb hedge = hex(0x2f7d32), light = hex(0x3f9a3c);
    // Low hedges along the edges, cones and balls in the beds, a peacock in the middle.
    for (double z : {10.0, p.d() - 10}) {
        s.box({8, 0, z - 4}, {p.w() / 2 - 10, 10, z + 4}, hedge);
        s.box({p.w() / 2 + 10, 0, z - 4}, {p.w() - 8, 10, z + 4}, hedge);
    }
    for (int k = 0; k < 4; ++k) {
        // k below 2 picks the left beds and odd k the back ones; the back beds get cones and the
        // front ones stacked balls.
        double x = k < 2 ? 28 : p.w() - 28, z = k % 2 ? p.d() - 34 : 34;
        s.cylinder({x, 0, z}, {x, 4, z}, 2, 6, hex(0x7a5234));
        if (k % 2) {
            s.cone({x, 4, z}, 10, 34, 12, light);
        } else {
            s.dome({x, 4, z}, 10, 12, 12, light).depthBias = 0;
            s.dome({x, 16, z}, 7, 9, 12, light);
        }
    }
    double cx = p.w() / 2, cz = p.d() / 2;
    s.dome({cx, 0, cz}, 12, 20, 12, hedge);
    s.dome({cx - 6, 20, cz + 6}, 4, 12, 8, hedge);
    s.panel(
        {{cx + 4, 8, cz - 20}, {cx + 22, 8, cz - 2}, {cx + 14, 40, cz + 6}, {cx - 6, 34, cz - 14}},
        light);
}

// A round clump of leaves: a sphere turned on a lathe.
Item& ball(IsoScene& s, V3 c, double r, Rgb colour) {
    std::vector<std::pair<double, double>> prof;
    for (int i = 0; i <= 6; ++i) {
        double t = i / 6.0;
        // The radius follows half a sine wave from pole to pole. It never falls below 15 percent
        // of r, so the ends stay small discs instead of shrinking to a point.
        prof.push_back({t, std::max(0.15, std::sin(M_PI * t)) * r});
    }
    return s.lathe(c - V3{0, r, 0}, c + V3{0, r, 0}, prof, 12,
                   [colour](int ring, double) { return ring < 3 ? darker(colour, 0.06) : colour; },
                   {1, 0, 0});
}

void oak(IsoScene& s, const Plot& p) {
    // The old oak: roots, a thick trunk forking into boughs, a broad crown of round clumps.
    s.decal(rectXZ(4, 4, p.w() - 4, p.d() - 4), hex(0x6fbf4a));
    double cx = p.w() / 2, cz = p.d() / 2;
    for (int k = 0; k < 5; ++k) {
        // Five roots 72 degrees apart, 12 from the trunk's axis, where the trunk's foot ends.
        double a = k * 2 * M_PI / 5 + 0.4;
        s.dome({cx + std::cos(a) * 12, 0, cz + std::sin(a) * 12}, 5, 4, 6, hex(0x6b4f2a));
    }
    s.lathe({cx, 0, cz}, {cx, 56, cz}, {{0, 12}, {0.3, 9}, {1, 7}}, 10,
            [](int, double) { return hex(0x7a5a36); }, {1, 0, 0});
    for (int k = 0; k < 3; ++k) {
        double a = k * 2 * M_PI / 3 + 0.2;
        // The three boughs start inside the trunk at 48, below its end at 56, so no joint shows.
        s.lathe({cx, 48, cz}, {cx + std::cos(a) * 26, 76, cz + std::sin(a) * 26}, {{0, 5}, {1, 3}},
                6, [](int, double) { return hex(0x7a5a36); });
    }
    const Rgb greens[] = {hex(0x3b8f3a), hex(0x4aa546), hex(0x2f7a31), hex(0x57b450)};
    // Constant seeds, so the crown is the same each time the tree is drawn or measured.
    Rng rng(40, 7);
    for (int i = 0; i < 11; ++i) {
        // Clump 0 fills the centre. The others turn by 2.4 radians each, which spreads them around
        // without lining up, at distances of 14, 23 or 32. The outer ones sit lower, since y falls
        // with r, and this rounds the crown.
        double a = i * 2.4, r = i == 0 ? 0 : 14 + (i % 3) * 9;
        double y = 86 + (i % 4) * 7 - r * 0.35;
        ball(s, {cx + std::cos(a) * r, y, cz + std::sin(a) * r}, rng.range(17, 22), greens[i % 4]);
    }
}

void decoration(IsoScene& s, const Plot& p, Kind kind, int frame) {
    double cx = p.w() / 2, cz = p.d() / 2;
    // The seed depends on the kind and not on the frame, so random details such as the flowers
    // keep their places in all frames of an animation.
    Rng rng(static_cast<uint32_t>(kind) * 31 + 5, 7);
    switch (kind) {
    case Kind::FlowerBed: {
        s.decal(rectXZ(8, 8, 56, 56), hex(0x8b5e3c));
        s.box({8, 0, 8}, {56, 4, 56}, hex(0x7a5234));
        const Rgb petals[] = {hex(0xff5d8f), hex(0xffd23f), hex(0xf25f5c), hex(0xa06cd5),
                              hex(0xffffff)};
        for (int i = 0; i < 30; ++i) {
            double x = rng.range(12, 52), z = rng.range(12, 52);
            s.dome({x, 4, z}, 3.2, 5, 6, petals[i % 5]);
        }
        break;
    }
    case Kind::Bench: {
        s.decal(rectXZ(6, 6, 58, 58), hex(0xd9d3c7));
        s.box({14, 0, 22}, {50, 7, 32}, hex(0x9c6644));
        s.box({14, 7, 30}, {50, 16, 32}, hex(0x9c6644));
        s.cylinder({44, 0, 46}, {44, 46, 46}, 1.2, 6, kDark);
        s.dome({44, 46, 46}, 4, 5, 8, hex(0xfff1a8));
        s.dome({20, 0, 48}, 6, 9, 8, hex(0x4f9d3a));
        break;
    }
    case Kind::Fountain: {
        s.decal(rectXZ(4, 4, 60, 60), hex(0xd9d3c7));
        s.cylinder({cx, 0, cz}, {cx, 6, cz}, 24, 20, hex(0xc7ccd1));
        s.cylinder({cx, 6, cz}, {cx, 6.3, cz}, 21, 20, hex(0x4aa8e0)).depthBias = -1;
        s.cylinder({cx, 6, cz}, {cx, 18, cz}, 3, 10, hex(0xd8dde2));
        // Water jets rise and fall over four frames.
        double hgt = 14 + 6 * std::sin(frame * M_PI / 2);
        s.lathe({cx, 18, cz}, {cx, 18 + hgt, cz}, {{0, 3}, {0.6, 5}, {1, 0.5}}, 10,
                [](int, double) { return hex(0xa8dcf7); }, {1, 0, 0});
        for (int k = 0; k < 4; ++k) {
            double a = k * M_PI / 2 + frame * 0.35;
            s.dome({cx + std::cos(a) * 11, 6.5, cz + std::sin(a) * 11}, 2.5, 3 + (k + frame) % 3, 8,
                   hex(0xd8f0fc));
        }
        break;
    }
    case Kind::Flags: {
        s.decal(rectXZ(6, 6, 58, 58), hex(0xd9d3c7));
        const Rgb colours[3][2] = {{hex(0x1f5fbf), hex(0xffc629)},
                                   {hex(0xd7263d), hex(0xffffff)},
                                   {hex(0x2e9e4f), hex(0xffffff)}};
        for (int k = 0; k < 3; ++k) {
            // The poles stand on a line with x + z = 64, so they share one height on the picture
            // and stand side by side.
            double x = 18 + k * 14, z = 46 - k * 14;
            s.cylinder({x, 0, z}, {x, 70, z}, 1, 6, hex(0xd0d4d8));
            Item flag;
            flag.convex = false;
            flag.depthBias = -20;
            // A waving cloth in the x = z plane, its phase stepping with the frame.
            int n = 6;
            for (int i = 0; i < n; ++i) {
                double t0 = double(i) / n, t1 = double(i + 1) / n;
                // One full wave runs along the cloth, and each frame moves it by a quarter, so
                // four frames make a whole cycle. The k term lets the three flags wave out of
                // step. A strip's end uses the same formula as the next one's start, so the cloth
                // has no gaps.
                double w0 = 2.5 * std::sin((t0 * 2 + frame * 0.5 + k * 0.3) * M_PI);
                double w1 = 2.5 * std::sin((t1 * 2 + frame * 0.5 + k * 0.3) * M_PI);
                V3 p0{x + t0 * 20 + w0, 68, z - t0 * 20 + w0},
                    p1{x + t1 * 20 + w1, 68, z - t1 * 20 + w1};
                Rgb c = i % 2 ? colours[k][0] : colours[k][1];
                // The half at the pole has one colour. Of the outer three strips only the middle
                // one, i = 4, shows the second colour.
                flag.faces.push_back(Face{{p0, p1, p1 + V3{0, -16, 0}, p0 + V3{0, -16, 0}},
                                          i < 3 ? colours[k][0] : c,
                                          1,
                                          Lighting::Flat});
            }
            s.add(std::move(flag));
        }
        break;
    }
    case Kind::Statue: {
        s.decal(rectXZ(6, 6, 58, 58), hex(0xd9d3c7));
        s.box({18, 0, 18}, {46, 14, 46}, hex(0xbfc3c8));
        // A stylised airplane on a pole.
        s.cylinder({cx, 14, cz}, {cx, 44, cz}, 2, 8, hex(0xc9a227));
        s.lathe({cx - 16, 48, cz}, {cx + 16, 48, cz}, {{0, 0.5}, {0.15, 3.5}, {0.8, 3.5}, {1, 1}},
                10, [](int, double) { return hex(0xd4af37); });
        s.panel({{cx - 2, 48, cz - 18},
                 {cx + 4, 48, cz - 18},
                 {cx + 4, 48, cz + 18},
                 {cx - 2, 48, cz + 18}},
                hex(0xe0bd4a));
        s.panel({{cx - 15, 48, cz}, {cx - 12, 48, cz}, {cx - 12, 58, cz}, {cx - 15, 58, cz}},
                hex(0xe0bd4a));
        break;
    }
    case Kind::Palms: {
        s.decal(rectXZ(8, 8, 56, 56), hex(0xe9dcab));
        for (int k = 0; k < 2; ++k) {
            // The second palm is 12 taller and, through the k added to the angle, has its fronds
            // turned differently.
            double x = 24 + k * 18, z = 40 - k * 18, h = 60 + k * 12;
            s.lathe({x, 0, z}, {x + 4, h, z - 2}, {{0, 3}, {1, 2}}, 6,
                    [](int, double) { return hex(0x9c7a4b); }, {1, 0, 0});
            Item fronds;
            fronds.convex = false;
            fronds.depthBias = -60;
            for (int i = 0; i < 7; ++i) {
                double a = i * 2 * M_PI / 7 + k;
                V3 top{x + 4, h, z - 2};
                V3 dir{std::cos(a), 0, std::sin(a)}, side{-std::sin(a), 0, std::cos(a)};
                fronds.faces.push_back(
                    Face{{top, top + dir * 12 + side * 4 + V3{0, 2, 0},
                          top + dir * 22 + V3{0, -8, 0}, top + dir * 12 - side * 4 + V3{0, 2, 0}},
                         i % 2 ? hex(0x3f9a3c) : hex(0x56b04a)});
            }
            s.add(std::move(fronds));
        }
        break;
    }
    case Kind::Windsock: {
        s.decal(rectXZ(8, 8, 56, 56), hex(0xd9d3c7));
        s.cylinder({cx, 0, cz}, {cx, 64, cz}, 1.3, 6, hex(0xd0d4d8));
        // The angle swings by 0, 0.35, 0 and -0.35 radians over the four frames around the resting
        // direction of 0.8.
        double swing = std::sin(frame * M_PI / 2) * 0.35;
        V3 dir = normalised({std::cos(0.8 + swing), -0.15, -std::sin(0.8 + swing)});
        V3 base{cx, 62, cz};
        for (int i = 0; i < 5; ++i) {
            // Five rings of 5 units narrow the sock from 4.5 to 1.5; each starts with the radius
            // at which the one before ended.
            double r0 = 4.5 - i * 0.6, r1 = 4.5 - (i + 1) * 0.6;
            V3 a = base + dir * (i * 5.0), b = base + dir * ((i + 1) * 5.0);
            s.lathe(a, b, {{0, r0}, {1, r1}}, 10,
                    [i](int, double) { return i % 2 ? kWhite : kOrange; });
        }
        break;
    }
    case Kind::Radar:
    // Also the look of any kind without a case, here or in buildingScene, whose default leads to
    // this function.
    default: {
        // An equipment hut, a lattice mast and an antenna bar that turns 45 degrees a frame
        // (the bar looks the same after half a turn, so the four frames loop smoothly).
        pad(s, p);
        // All sizes follow the shorter side, so the same drawing fits plots of different sizes.
        double r = std::min(p.w(), p.d());
        Item& hut = s.box({cx - r * 0.3, 0, cz - r * 0.3}, {cx + r * 0.05, 22, cz + r * 0.05},
                          hex(0xe6e9ec));
        faceBand(hut, {cx - r * 0.3, 0, cz - r * 0.3}, {cx + r * 0.05, 22, cz + r * 0.05}, 14, 18,
                 hex(0x3a97c9));
        double mx = cx + r * 0.18, mz = cz + r * 0.18, top = 40 + r * 0.5;
        for (double dx : {-5.0, 5.0}) {
            for (double dz : {-5.0, 5.0}) {
                s.box({mx + dx - 1, 0, mz + dz - 1}, {mx + dx + 1, top, mz + dz + 1},
                      hex(0xd9473a));
            }
        }
        for (double y = 10; y < top; y += 12) {
            s.box({mx - 6, y, mz - 6}, {mx + 6, y + 1.5, mz + 6}, hex(0xf3f5f7));
        }
        s.cylinder({mx, top, mz}, {mx, top + 6, mz}, 3, 10, hex(0x9aa0a7));
        // Four frames of 45 degrees make the half turn after which the bar looks the same.
        double a = frame * M_PI / 4 + 0.3;
        V3 side{std::cos(a), 0, std::sin(a)};
        V3 c{mx, top + 12, mz};
        double half = r * 0.28;
        Item bar;
        bar.convex = false;
        bar.depthBias = -80;
        int n = 8;
        // Eight pieces from end to end in two alternating greys; pt gives a point at t from -1 to
        // 1 along the bar and up above or below its middle line.
        for (int k = 0; k < n; ++k) {
            double t0 = -1 + 2.0 * k / n, t1 = -1 + 2.0 * (k + 1) / n;
            auto pt = [&](double t, double up) { return c + side * (t * half) + V3{0, up, 0}; };
            bar.faces.push_back(Face{{pt(t0, -6), pt(t1, -6), pt(t1, 6), pt(t0, 6)},
                                     k % 2 ? hex(0xf2f4f6) : hex(0xd5dbe1)});
        }
        s.add(std::move(bar));
        break;
    }
    }
}

// A building site over the footprint: a concrete shell with open window holes and rebar on
// top, scaffolding on the two faces the viewer sees, cones along the front, a pallet of bricks,
// and on plots of two tiles or more a tower crane at the back corner.
void construction(IsoScene& s, const Plot& p, double height) {
    s.decal(rectXZ(2, 2, p.w() - 2, p.d() - 2), hex(0xb39b72));
    s.decal(rectXZ(8, 8, p.w() - 8, p.d() - 8), hex(0xc9ccd0));
    bool small = std::min(p.a, p.b) < 2; // a single tile or a one-tile strip
    double inset = small ? 12 : 16;
    // The shell is 70 percent as high as asked. On narrow plots it stays within 30 to 44,
    // elsewhere it is at least 44: a height of 140 gives 98.
    double h = small ? std::clamp(height * 0.7, 30.0, 44.0) : std::max(44.0, height * 0.7);
    V3 lo{inset, 0, inset}, hi{p.w() - inset, h, p.d() - inset};
    Item& walls = s.box(lo, hi, hex(0xb4bac1));
    windowGrid(walls, lo, hi, std::max(1, static_cast<int>(h / 22)), 14, hex(0x50565e), 0.5, 0.3);
    // Rebar and the stubs of the next floor's columns.
    double cs = std::max(14.0, (hi.x - lo.x) / 6);
    for (double x = lo.x + 3; x <= hi.x - 3; x += cs) {
        for (double z = lo.z + 3; z <= hi.z - 3; z += cs) {
            // Only the columns along the edge are drawn; the test against hi - cs catches the last
            // one of each row, wherever the spacing lets it fall.
            bool edge = x < lo.x + 4 || z < lo.z + 4 || x > hi.x - cs || z > hi.z - cs;
            if (edge) {
                s.box({x - 1.5, h, z - 1.5}, {x + 1.5, h + 9, z + 1.5}, hex(0x9aa1a9));
            }
        }
    }
    double step = 22;
    Rgb pole = hex(0xf28c28);
    double sh = h + 6;
    for (double x = lo.x - 4; x <= hi.x + 4.1;
         x += (hi.x - lo.x + 8) / std::max(1.0, std::round((hi.x - lo.x + 8) / step))) {
        s.box({x - 0.8, 0, lo.z - 5}, {x + 0.8, sh, lo.z - 3.4}, pole);
    }
    for (double z = lo.z - 4; z <= hi.z + 4.1;
         z += (hi.z - lo.z + 8) / std::max(1.0, std::round((hi.z - lo.z + 8) / step))) {
        s.box({lo.x - 5, 0, z - 0.8}, {lo.x - 3.4, sh, z + 0.8}, pole);
    }
    // A walkway every 14 units up to the poles' end, one along each visible side. The small bias
    // paints the boards over the poles.
    for (double y = 12; y <= sh; y += 14) {
        Item& a = s.box({lo.x - 5, y, lo.z - 6}, {hi.x + 4, y + 1.6, lo.z - 3}, hex(0xd9a441));
        a.depthBias = -2;
        Item& b = s.box({lo.x - 6, y, lo.z - 5}, {lo.x - 3, y + 1.6, hi.z + 4}, hex(0xd9a441));
        b.depthBias = -2;
    }
    for (double x = 8; x < p.w() - 4; x += 24) {
        cone3(s, x, 4);
    }
    // A narrow plot gets one plank by the front and ends here, since it has no room for the pallet
    // and the crane.
    if (small) {
        s.box({2.5, 0, inset - 9}, {9, 5, inset - 7.5}, hex(0x9c6644));
        return;
    }
    // A pallet of bricks by the front corner.
    s.box({4, 0, 8}, {14, 2, 16}, hex(0x9c6644));
    s.box({5, 2, 9}, {13, 8, 15}, hex(0xc0583c));
    // Tower crane at the back corner.
    double cx = p.w() - 22, cz = p.d() - 22, ch = h + 50;
    s.box({cx - 3, 0, cz - 3}, {cx + 3, ch, cz + 3}, hex(0xf2b705));
    // The jib is 70 percent of the plot's width but 112 at most. On a plot 128 wide it reaches
    // from the mast at 106 back to about 16, within the plot. The load hangs at 60 percent of its
    // length.
    double jib = std::min(p.w(), 160.0) * 0.7;
    s.box({cx - jib, ch, cz - 1.6}, {cx + 16, ch + 4, cz + 1.6}, hex(0xf2b705));
    s.box({cx + 6, ch - 6, cz - 4}, {cx + 16, ch, cz + 4}, hex(0x5c636c));
    s.box({cx - 5, ch - 8, cz - 4}, {cx + 3, ch, cz + 4}, hex(0x2e3238));
    s.box({cx - jib * 0.6 - 0.3, ch - 30, cz - 0.3}, {cx - jib * 0.6 + 0.3, ch, cz + 0.3}, kDark);
    s.box({cx - jib * 0.6 - 5, ch - 36, cz - 5}, {cx - jib * 0.6 + 5, ch - 30, cz + 5},
          hex(0x9c6644));
}

// The highest point of a scene, world units.
double sceneTop(const IsoScene& s) {
    // Starts from 0, the ground, so an empty scene gives 0. It reads the faces only, since
    // overlays lie on faces already counted.
    double top = 0;
    for (const Item& it : s.items()) {
        for (const Face& f : it.faces) {
            for (const V3& q : f.points) {
                top = std::max(top, q.y);
            }
        }
    }
    return top;
}

void buildingScene(IsoScene& s, const BuildingType& b, int frame) {
    // Builds the scene for the main picture. Only the wind turbine and the decorations use frame;
    // the other kinds look the same in each.
    Plot p{b.cols, b.rows};
    switch (b.kind) {
    case Kind::Runway:
        break; // all ground (runwayGround)
    case Kind::Terminal:
        terminal(s, p, b.level, b.gates);
        break;
    case Kind::Hangar:
        hangar(s, p, b.level, HangarPart::Whole);
        break;
    case Kind::FuelStation:
        fuelStation(s, p, b.level, b.gates);
        break;
    case Kind::PowerDiesel:
        dieselPlant(s, p);
        break;
    case Kind::PowerWind:
        windTurbine(s, p, frame);
        break;
    case Kind::PowerCoal:
        coalPlant(s, p);
        break;
    case Kind::PowerNuclear:
        nuclearPlant(s, p);
        break;
    case Kind::PowerSolar:
        solarFarm(s, p);
        break;
    case Kind::Tower:
        tower(s, p, b.level);
        break;
    case Kind::Kiosk:
        kiosk(s, p, b.level);
        break;
    case Kind::Cafe:
        cafe(s, p);
        break;
    case Kind::GiftShop:
        giftShop(s, p);
        break;
    case Kind::Restaurant:
        restaurant(s, p);
        break;
    case Kind::DutyFree:
        dutyFree(s, p);
        break;
    case Kind::CarRental:
        carRental(s, p);
        break;
    case Kind::Bank:
        bank(s, p);
        break;
    case Kind::Lounge:
        lounge(s, p);
        break;
    case Kind::Hotel:
        hotel(s, p, b.level);
        break;
    case Kind::Conference:
        conference(s, p);
        break;
    case Kind::Mall:
        mall(s, p, b.level);
        break;
    case Kind::BusStop:
        busStop(s, p, b.level);
        break;
    case Kind::BusStation:
        busStation(s, p, b.level);
        break;
    case Kind::CoachTerminal:
        coachTerminal(s, p, b.level);
        break;
    case Kind::TrainStation:
        trainStation(s, p, b.level);
        break;
    case Kind::ExpressStation:
        expressStation(s, p, b.level);
        break;
    case Kind::TransitHub:
        transitHub(s, p, b.level);
        break;
    case Kind::PlanePark:
        planePark(s, p, b.level, b.gates);
        break;
    case Kind::FuelDepot:
        depot(s, p, b.level, false);
        break;
    case Kind::OilDepot:
        depot(s, p, b.level, true);
        break;
    case Kind::NameBoard:
        nameBoard(s, p, b.level);
        break;
    case Kind::FireStation:
        fireStation(s, p, b.level, false);
        // The main picture shows the station without its engine; drawFireStationWithVehicle draws
        // the other state.
        break;
    case Kind::Topiary:
        topiary(s, p);
        break;
    case Kind::Oak:
        oak(s, p);
        break;
    case Kind::Generic:
        generic(s, p);
        break;
    default:
        decoration(s, p, b.kind, frame);
        break;
    }
}

void upgradeScene(IsoScene& s, const BuildingType& b) {
    Plot p{b.cols, b.rows};
    // A runway has no scene of its own to measure, so its works are drawn on the painted ground
    // instead of a building shell.
    if (b.kind == Kind::Runway) {
        runwaySite(s, p);
        return;
    }
    IsoScene finished;
    buildingScene(finished, b, 0);
    // The coal plant's picture height is set by its chimney (coalPictureHeight): its building
    // site stays low enough to fit.
    double top = b.kind == Kind::PowerCoal ? 90.0 : 140.0;
    // The site's height follows the finished building within limits. A level 1 hotel is 146 high,
    // is cut to 140 and so gets a shell of 98.
    construction(s, p, std::clamp(sceneTop(finished), 44.0, top));
}

int sceneHeight(const IsoScene& s) {
    // The same formula as in renderPlot. If one changes, the other must too, or pictures would
    // grow beyond the height measured for them.
    return static_cast<int>(std::ceil(-s.bounds().minV)) + 2;
}

// Every picture of one building shares one size: the view sizes itself by its main picture
// and places the upgrade picture, the animation frames and the layers with that size, so
// only pictures of the same size stand on the footprint alike.
int pictureHeight(const BuildingType& b) {
    // Measures by building each scene without rendering it: frames 0 to 3, the building site and
    // the station with its engine. The hangar's layers need no measuring, as they contain only
    // parts of the whole hangar.
    Plot p{b.cols, b.rows};
    if (b.kind == Kind::PowerCoal) {
        // Returned before any measuring, since a greater height would move the centre away from
        // the chimney. The lower building site in upgradeScene belongs to this rule.
        return coalPictureHeight(p); // puts the chimney where the view's smoke rises
    }
    int height = 32 * (p.a + p.b);
    for (int f = 0; f < 4; ++f) {
        IsoScene s;
        buildingScene(s, b, f);
        height = std::max(height, sceneHeight(s));
    }
    IsoScene site;
    upgradeScene(site, b);
    height = std::max(height, sceneHeight(site));
    if (b.kind == Kind::FireStation) {
        IsoScene s;
        fireStation(s, p, b.level, true);
        height = std::max(height, sceneHeight(s));
    }
    return height;
}

std::function<void(cairo_t*, double, double)> groundOf(const BuildingType& b) {
    if (b.kind != Kind::Runway) {
        // An empty function, which renderPlot tests for and then paints no ground.
        return {};
    }
    // Keeps a copy of b, because the function is called after this one has returned.
    return [b](cairo_t* cr, double, double) { runwayGround(cr, Plot{b.cols, b.rows}, b.level); };
}

Surface drawBuilding(const BuildingType& b, int frame) {
    IsoScene s;
    buildingScene(s, b, frame);
    // Main picture, animation frames and upgrade picture all pass the same height, so they can
    // replace each other without a jump.
    return renderPlot(Plot{b.cols, b.rows}, s, groundOf(b), pictureHeight(b));
}

Surface drawUpgrade(const BuildingType& b) {
    IsoScene s;
    upgradeScene(s, b);
    return renderPlot(Plot{b.cols, b.rows}, s, groundOf(b), pictureHeight(b));
}

Surface drawHangarPart(const BuildingType& b, HangarPart part) {
    Plot p{b.cols, b.rows};
    int width = 64 * (p.a + p.b), height = pictureHeight(b);
    IsoScene s;
    hangar(s, p, b.level, part);
    Canvas c(width, height);
    // The same corner as renderPlot uses, so both layers lie exactly over the main picture. The
    // canvas is handled here because the door has to be cut before the picture is handed over.
    s.render(c.cr(), 64.0 * p.b, height);
    if (part == HangarPart::Roof) {
        cutHangarDoor(c.cr(), p, b.level, 64.0 * p.b, height);
    }
    return c.take();
}

Surface drawFireStationWithVehicle(const BuildingType& b) {
    IsoScene s;
    Plot p{b.cols, b.rows};
    fireStation(s, p, b.level, true);
    return renderPlot(p, s, {}, pictureHeight(b));
}

// A tower's thumbnail for the runway's "needs a tower" marker: the tower on a round badge.
Surface drawTowerThumb(const BuildingType& b) {
    const int size = 64;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    fillCircle(cr, 32, 32, 30, hex(0xffffff));
    fillCircle(cr, 32, 32, 27, hex(0x3a97c9));
    IsoScene s;
    // A plot of one tile whatever the building's own size, which gives the slim tower without a
    // base building.
    Plot p{1, 1};
    tower(s, p, b.level);
    Bounds bb = s.bounds();
    // The longer side of the tower becomes 46 of the badge's 64 pixels; the other follows in
    // proportion.
    double scale = 46.0 / std::max(bb.maxV - bb.minV, bb.maxU - bb.minU);
    Canvas big(static_cast<int>(bb.maxU - bb.minU) + 4, static_cast<int>(bb.maxV - bb.minV) + 4);
    // Shifts the scene so that its least u and v fall 2 pixels inside the canvas, which is 4
    // larger than the scene.
    s.render(big.cr(), -bb.minU + 2, -bb.minV + 2);
    Surface t = big.take();
    // Only the tower is moved and scaled. After the restore the level's number is drawn in badge
    // pixels again, over the tower.
    cairo_save(cr);
    cairo_translate(cr, 32 - (bb.maxU - bb.minU) * scale / 2, 32 - (bb.maxV - bb.minV) * scale / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, t.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    std::string label = std::to_string(b.level);
    fillCircle(cr, 50, 50, 10, hex(0xffc629));
    text(cr, label, 50, 54.5, 13, hex(0x1b1b1f));
    return c.take();
}

// Runway damage painted over the runway's middle (the view shows it 32 points left of centre).
Surface drawPotholes(int severity) {
    const double L = 512, D = 128;
    // The canvas fits a runway of 8 x 2 tiles: 640 x 320, with the bottom corner D = 128 from the
    // left, just as in renderPlot.
    Canvas c(static_cast<int>(L + D), static_cast<int>((L + D) / 2));
    cairo_t* cr = c.cr();
    groundTransform(cr, D, (L + D) / 2);
    // The seed comes from the severity, so each picture is the same in every run. All later values
    // are drawn in sequence from it: adding or reordering a call changes everything painted after
    // it.
    Rng rng(severity * 17 + 3, 7);
    int holes = severity == 1 ? 9 : 22;
    for (int i = 0; i < holes; ++i) {
        // The margin of 20 and more keeps the centres of the holes off the runway's edges.
        double x = rng.range(20, L - 20), z = rng.range(22, D - 22);
        double r = rng.range(4, severity == 1 ? 9 : 15);
        cairo_save(cr);
        // Moved to the hole first and then squeezed across the runway, so the hole turns oval
        // about its own middle. A lighter rim 1.5 wider lies under the dark hole.
        cairo_translate(cr, x, z);
        cairo_scale(cr, 1.0, rng.range(0.6, 1.0));
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r + 1.5, 0, 2 * M_PI);
        setColour(cr, hex(0x7b7f85), 0.9);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 0.5, 0.5, r, 0, 2 * M_PI);
        setColour(cr, hex(0x25282c), 0.95);
        cairo_fill(cr);
        cairo_restore(cr);
        // Cracks radiating out.
        for (int k = 0; k < 3; ++k) {
            double a = rng.range(0, 2 * M_PI), len = rng.range(8, 24);
            cairo_new_path(cr);
            // Drawn after the restore, in plain ground coordinates, so the squeeze does not act on
            // the cracks. Each runs from the hole's middle through a shifted midpoint to its end.
            cairo_move_to(cr, x, z);
            double kz = rng.range(-3, 3), kx = rng.range(-3, 3); // the crack's kink
            cairo_line_to(cr, x + std::cos(a) * len * 0.5 + kx, z + std::sin(a) * len * 0.5 + kz);
            cairo_line_to(cr, x + std::cos(a) * len, z + std::sin(a) * len);
            setColour(cr, hex(0x2a2d31), 0.85);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
    return c.take();
}

} // namespace

std::pair<double, double> runwayNumberOffset(const BuildingType& b, Size picture) {
    // The number belongs on the clear patch near the runway's x = 0 end (runwayGround).
    V3 place = runwayNumberPlace(Plot{b.cols, b.rows});
    P2 q = project(place);
    // On an 8 x 2 runway the place is (66, 0, 64), so u = 128 + 2 = 130 and up = 65. In a picture
    // of 640 x 320 the offset is then (-190, -95): left of the centre and below it, as positive
    // values mean right and up.
    double u = 64.0 * b.rows + q.u, up = -q.v; // picture x; height above the bottom edge
    return {u - picture.width / 2.0, up - picture.height / 2.0};
}

void addBuildingFrames(const Catalogue& c, std::vector<FrameJob>& out) {
    // Each picture key of an entry names one picture; an entry that repeats its main picture
    // under another key (a power station's basefile2) gets it drawn once.
    for (const BuildingType& b : c.buildings) {
        // The jobs run later, so each keeps its own copy of the building instead of a reference
        // into the catalogue.
        out.push_back({b.basefile, [b] { return drawBuilding(b, 0); }});
        out.push_back({b.upgradefile, [b] { return drawUpgrade(b); }});
        for (size_t k = 0; k < b.frames.size(); ++k) {
            // The main picture is frame 0, so the listed ones start at 1.
            int frame = static_cast<int>(k) + 1;
            out.push_back({b.frames[k], [b, frame] { return drawBuilding(b, frame); }});
        }
        // Only a hangar has separate layers. Any other kind that names a bottom or top picture
        // gets its main picture under that name; the vehicle picture works the same way for the
        // fire station.
        bool hangar = b.kind == Kind::Hangar;
        out.push_back({b.bottomfile, [b, hangar] {
                           return hangar ? drawHangarPart(b, HangarPart::Floor)
                                         : drawBuilding(b, 0);
                       }});
        out.push_back({b.topfile, [b, hangar] {
                           return hangar ? drawHangarPart(b, HangarPart::Roof) : drawBuilding(b, 0);
                       }});
        bool fire = b.kind == Kind::FireStation;
        out.push_back({b.vehicle, [b, fire] {
                           return fire ? drawFireStationWithVehicle(b) : drawBuilding(b, 0);
                       }});
        out.push_back({b.thumbnail, [b] { return drawTowerThumb(b); }});
        // File names are built from the folder here, so without one there is nothing to add.
        // Unlike the list above, these four files include frame 0.
        if (!b.animFolder.empty()) {
            for (int f = 0; f < 4; ++f) {
                out.push_back({b.animFolder + std::to_string(f) + ".png",
                               [b, f] { return drawBuilding(b, f); }});
            }
        }
    }
    // Two pictures that belong to no building, one for each severity.
    out.push_back({"potholes.png", [] { return drawPotholes(1); }});
    out.push_back({"potholes_2.png", [] { return drawPotholes(2); }});
}

} // namespace artgen
