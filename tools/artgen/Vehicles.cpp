// Airplanes in every airline's livery and trucks, buses and trains, each in the four picture
// directions; the propeller planes' four animation steps; the planes' ground shadows.
// A vehicle is modelled around its ground point; all pictures of one type share one canvas
// centred on that point, so frames swap in place and one catalogue offset fits them all:
// offsetX = 0, offsetY = w/4 - h/2 - 32 (listed in res/picture_offsets.txt).
#include "Catalogue.h"
#include "Frames.h"
#include "Iso.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

const Rgb kWingGrey = hex(0xd8dde3);
const Rgb kDarkGlass = hex(0x26323f);
const Rgb kTyre = hex(0x25272b);

// Places the model's origin on the ground point and turns it to one of four headings. The index
// isn't checked; callers in this file pass 0 to 3.
Frame2 frameFor(int dir) {
    return Frame2{kHeadings[dir][0], kHeadings[dir][1], {0, 0, 0}};
}

// Turns model points into world points, keeping their order so that outlines stay intact. In model
// coordinates x runs from tail to nose, y is height above the ground and z goes across.
std::vector<V3> mapped(const Frame2& f, std::initializer_list<V3> local) {
    std::vector<V3> out;
    for (const V3& p : local) {
        out.push_back(f(p));
    }
    return out;
}

// --- airplanes ---------------------------------------------------------------------------

struct PlaneGeometry {
    // Length, span, hull radius and the height of the hull's axis above the ground.
    double L, S, R, yc;
};

// Derives the hull from the length, slimmer for jets. A jet of length 100 gets R = 6.8 and yc =
// 6.8 + 6.12 = 12.92, which leaves its belly 6.12 above the ground for the landing gear.
PlaneGeometry geometry(const PlaneType& t) {
    PlaneGeometry g;
    g.L = t.length;
    g.S = t.span;
    g.R = t.length * (t.jet ? 0.068 : 0.085);
    g.yc = g.R + (t.jet ? g.R * 0.9 : g.R * 0.7);
    return g;
}

// Builds a translucent 16-sided disc and the blades as one item, facing along the plane's x axis.
// The hub is given in model coordinates and mapped here, so callers must not map it first.
void propeller(IsoScene& s, const Frame2& f, V3 hub, double radius, int blades, int step) {
    Item disc;
    disc.convex = false;
    disc.depthBias = -0.5;
    std::vector<V3> ring;
    for (int k = 0; k < 16; ++k) {
        double a = 2 * M_PI * k / 16;
        ring.push_back(f(hub + V3{0, std::cos(a) * radius, std::sin(a) * radius}));
    }
    disc.faces.push_back(Face{ring, hex(0xc9d2db), 0.28, Lighting::Flat});
    for (int b = 0; b < blades; ++b) {
        // Four steps cover exactly one gap between blades, so a step 4 would look like step 0 and
        // the animation loops without a jump. With three blades the gap is 120 degrees and each
        // step turns 30.
        double a = step * (2 * M_PI / blades) / 4 + b * 2 * M_PI / blades + 0.4;
        // Unit vectors in the plane of the disc: dir points out along the blade, side lies at
        // right angles to it. The blade is 2w wide at the hub and half that at the tip.
        V3 dir{0, std::cos(a), std::sin(a)}, side{0, -std::sin(a), std::cos(a)};
        double w = radius * 0.13;
        disc.faces.push_back(Face{{f(hub + side * w), f(hub + dir * radius + side * (w * 0.5)),
                                   f(hub + dir * radius - side * (w * 0.5)), f(hub - side * w)},
                                  hex(0x2c3036),
                                  1,
                                  Lighting::Flat});
    }
    s.add(std::move(disc));
}

// Builds one plane in model coordinates, mapping each part through the heading. The canvas
// measurement, the picture and the shadow all use it, which keeps them aligned. The airline
// affects colours alone, and step matters just for propellers, so a jet looks the same at each
// step.
void planeScene(IsoScene& s, const PlaneType& t, const Airline& a, int dir, int step) {
    Frame2 f = frameFor(dir);
    PlaneGeometry g = geometry(t);
    double L = g.L, S = g.S, R = g.R, yc = g.yc;
    Rgb body = hex(a.body), belly = hex(a.belly), stripe = hex(a.stripe), tailc = hex(a.tail),
        accent = hex(a.accent);
    // Fuselage from tail (t = 0) to nose (t = 1).
    std::vector<std::pair<double, double>> prof = {
        {0, R * 0.2},     {0.12, R * 0.62}, {0.28, R},      {0.84, R},
        {0.93, R * 0.82}, {0.98, R * 0.45}, {1.0, R * 0.08}};
    // The tail end sits 0.35 R above the axis height and the nose 0.1 R below it, so the hull's
    // axis slopes gently down towards the front.
    V3 tail{-L / 2, yc + R * 0.35, 0}, nose{L / 2, yc - R * 0.1, 0};
    Item& fus = s.lathe(f(tail), f(nose), prof, 14, [&](int ring, double ang) {
        // The cosine is 1 at the top of the hull and -1 at the bottom; the shift is half of one of
        // the 14 sides. On ring 2 a value of 0.5 gives body, -0.3 stripe and -0.8 belly.
        double c = std::cos(ang - M_PI / 14);
        // Seven profile points bound six rings, 0 to 5; any other ring number gets the body
        // colour.
        if (ring < 0 || ring >= 6) {
            return body;
        }
        if (c < -0.55) {
            return belly;
        }
        if (c < -0.05 && c > -0.55) {
            // The stripe skips the first and last rings, so the tail end and the nose tip keep the
            // body colour.
            return ring >= 1 && ring <= 4 ? stripe : body;
        }
        return body;
    });
    // Windows along both sides (only the side facing the viewer is painted) and the cockpit.
    auto onHull = [&](double tx, double ang, double r) {
        // Follows the sloped axis to the fraction tx, then goes out by r at an angle measured from
        // straight up. The result is already in world coordinates, so the faces built from it
        // aren't mapped again.
        V3 c = tail + (nose - tail) * tx;
        return f(c + V3{0, std::cos(ang) * r, std::sin(ang) * r});
    };
    // One window per 5.5 units of length, rounded down, with a minimum of three: length 60 gives
    // 10, length 10 would give 1 and gets 3.
    int windows = std::max(3, static_cast<int>(L / 5.5));
    for (int side = -1; side <= 1; side += 2) {
        double ang = side * 1.35;
        for (int k = 0; k < windows; ++k) {
            // Window centres run from 0.3 to just short of 0.82, inside the stretch from 0.28 to
            // 0.84 where the profile keeps its full radius; elsewhere panes at a constant r would
            // stand off the hull.
            double tx = 0.3 + 0.52 * k / windows;
            double dt = 0.011;
            double r = R * 1.015;
            fus.overlays.push_back(
                Face{{onHull(tx - dt, ang - 0.13, r), onHull(tx + dt, ang - 0.13, r),
                      onHull(tx + dt, ang + 0.13, r), onHull(tx - dt, ang + 0.13, r)},
                     kDarkGlass,
                     1,
                     Lighting::Flat});
        }
        // The panes taper with the nose but stay outside it: at 0.9 the hull has shrunk to 0.88 R
        // against 0.95 R here, and at 0.955 to about 0.64 R against 0.76 R.
        double r = R * 0.95;
        fus.overlays.push_back(
            Face{{onHull(0.9, side * 0.35, r), onHull(0.955, side * 0.3, r * 0.8),
                  onHull(0.955, side * 1.1, r * 0.8), onHull(0.9, side * 1.2, r)},
                 kDarkGlass,
                 1,
                 Lighting::Flat});
    }
    // Wings.
    bool high = t.wing == Wing::High;
    double wy = high ? yc + R * 0.9 : yc - R * 0.55;
    // Wing depth at the root and at the tip. For a jet of length 100 and span 90, the root is 17
    // deep, the tip about 7.1 and the sweep 18, so the leading edge runs from x 14.5 back to -3.5.
    double cr = L * (t.jet ? 0.17 : 0.15), ct = cr * 0.42;
    double sweep = t.jet ? S * 0.2 : S * 0.02;
    double xw = L * (t.jet ? 0.06 : 0.08);
    double dihedral = t.jet ? S * 0.03 : 0;
    for (int side = -1; side <= 1; side += 2) {
        // The root starts at 0.6 R from the centre line, inside the hull, so no gap opens between
        // wing and body.
        double zr = side * R * 0.6, zt = side * S / 2;
        s.panel(mapped(f, {{xw + cr / 2, wy, zr},
                           {xw + cr / 2 - sweep, wy + dihedral, zt},
                           {xw + cr / 2 - sweep - ct, wy + dihedral, zt},
                           {xw - cr / 2, wy, zr}}),
                kWingGrey);
        // Jets of type 5 and above get upturned wing tips, rising 5% of the length from the tip
        // edge and drawn in the tail colour.
        if (t.jet && t.type >= 5) {
            s.panel(mapped(f, {{xw + cr / 2 - sweep, wy + dihedral, zt},
                               {xw + cr / 2 - sweep - ct * 0.8, wy + dihedral, zt},
                               {xw + cr / 2 - sweep - ct * 0.9, wy + dihedral + L * 0.05, zt},
                               {xw + cr / 2 - sweep - ct * 0.5, wy + dihedral + L * 0.05, zt}}),
                    tailc, Lighting::Flat);
        }
    }
    // Tail: fin and stabilisers.
    double finBase = yc + R * 0.5, finTop = yc + R + L * (t.jet ? 0.24 : 0.2);
    double fx0 = -L / 2 + L * 0.02, fx1 = -L / 2 + L * 0.22;
    Item& fin = s.panel(mapped(f, {{fx1, finBase, 0},
                                   {fx0 + L * 0.1, finTop, 0},
                                   {fx0 + L * 0.02, finTop, 0},
                                   {fx0, finBase, 0}}),
                        tailc);
    // A ten-sided mark in the accent colour, in the fin's own plane. It is attached to the fin as
    // an overlay instead of becoming an item of its own.
    double mx = fx0 + L * 0.08, my = (finBase + finTop) / 2 + L * 0.01, mr = L * 0.035;
    std::vector<V3> mark;
    for (int k = 0; k < 10; ++k) {
        double an = 2 * M_PI * k / 10;
        mark.push_back(f({mx + std::cos(an) * mr, my + std::sin(an) * mr, 0}));
    }
    fin.overlays.push_back(Face{mark, accent, 1, Lighting::Flat});
    // On a T-tail the stabilisers sit just below the top of the fin and take its colour; otherwise
    // they join the hull and match the wings.
    double sy = t.tail == Tail::TTail ? finTop - 0.5 : yc + R * 0.4;
    double sx = fx0 + L * 0.02;
    for (int side = -1; side <= 1; side += 2) {
        s.panel(mapped(f, {{sx + L * 0.11, sy, 0},
                           {sx + L * 0.03, sy, side * S * 0.19},
                           {sx - L * 0.02, sy, side * S * 0.19},
                           {sx, sy, 0}}),
                t.tail == Tail::TTail ? tailc : kWingGrey);
    }
    // Engines.
    auto pod = [&](double x, double y, double z, double r, double len) {
        V3 back{x - len / 2, y, z}, front{x + len / 2, y, z};
        s.lathe(f(back), f(front), {{0, r * 0.6}, {0.25, r}, {0.85, r}, {1, r * 0.92}}, 12,
                [&](int ring, double) { return ring >= 4 ? hex(0x30353c) : lighter(tailc, 0.15); });
    };
    if (t.jet) {
        if (t.rearEngines) {
            double r = L * 0.05;
            for (int side = -1; side <= 1; side += 2) {
                // The pod's centre is 1.1 r outside the hull radius, which leaves a gap of 0.1 r
                // between the two.
                pod(-L * 0.26, yc + R * 0.4, side * (R + r * 1.1), r, L * 0.16);
            }
        } else {
            // Four engines use slimmer pods at 20% and 34% of the span from the centre line. Any
            // other count gives one pod per side at 25%, the middle of each half wing.
            double r = L * (t.engines == 4 ? 0.04 : 0.05);
            std::vector<double> zs =
                t.engines == 4 ? std::vector<double>{0.2, 0.34} : std::vector<double>{0.25};
            for (double zf : zs) {
                for (int side = -1; side <= 1; side += 2) {
                    double z = side * S * zf;
                    // Finds the wing's leading edge at the engine's distance from the hull, so
                    // pods follow the sweep. With length 100, span 90 and two engines, z is 22.5,
                    // which is 0.45 of the way from root to tip: 14.5 - 18 * 0.45 = 6.4.
                    double along = xw + cr / 2 - sweep * (S * zf - R * 0.6) / (S / 2 - R * 0.6);
                    pod(along + L * 0.02, wy - r * 1.05, z, r, L * 0.15);
                }
            }
        }
    } else if (t.engines == 1) {
        // The hub sits at the height of the nose and 0.6 ahead of it, so the disc clears the hull.
        propeller(s, f, {L / 2 + 0.6, yc - R * 0.1, 0}, L * 0.17, 2, step);
    } else {
        double r = R * 0.55;
        for (int side = -1; side <= 1; side += 2) {
            double z = side * S * 0.22;
            // Under a high wing the pod hangs below the wing line; on a low wing it rides slightly
            // above it.
            double ny = high ? wy - r * 0.4 : wy + r * 0.2;
            pod(xw + cr * 0.2, ny, z, r, cr * 1.3);
            // The pod reaches 0.65 cr ahead of its centre, so a hub at 0.68 cr turns just in front
            // of it.
            propeller(s, f, {xw + cr * 0.2 + cr * 0.68, ny, z}, L * 0.15, t.type == 3 ? 4 : 3,
                      step);
        }
    }
    // Landing gear.
    for (V3 w : {V3{L * 0.36, 0, 0}, V3{-L * 0.02, 0, R * 0.9}, V3{-L * 0.02, 0, -R * 0.9}}) {
        // Wheels have radius 0.32 R, but at least 1.4 so that small planes keep visible ones. Each
        // axle is at height wr, putting the tyre on the ground, and the strut ends inside the
        // hull.
        double wr = std::max(1.4, R * 0.32);
        s.box(f(w + V3{-0.5, wr, -0.5}), f(w + V3{0.5, yc - R * 0.6, 0.5}), hex(0x8f969e));
        s.cylinder(f(w + V3{0, wr, -wr * 0.5}), f(w + V3{0, wr, wr * 0.5}), wr, 8, kTyre);
    }
}

// One canvas for all four directions of a vehicle, centred on the ground point; scene(s, d)
// builds direction d.
template <typename F>
Size canvasForAllDirections(F scene) {
    // Builds the scene in each direction and keeps the greatest reach from the ground point,
    // whichever side it is on. That makes the canvas symmetrical, even for a vehicle that extends
    // much further one way.
    double mu = 0, mv = 0;
    for (int d = 0; d < 4; ++d) {
        IsoScene s;
        scene(s, d);
        Bounds b = s.bounds();
        mu = std::max({mu, -b.minU, b.maxU});
        mv = std::max({mv, -b.minV, b.maxV});
    }
    // Rounds the reach up, doubles it and adds 3 pixels per side: 40.2 becomes 41 * 2 + 6 = 88.
    // The result is even, so the ground point falls on a whole pixel.
    return {static_cast<int>(std::ceil(mu)) * 2 + 6, static_cast<int>(std::ceil(mv)) * 2 + 6};
}

// Measured at propeller step 0; the steps share the canvas.
Size planeCanvas(const PlaneType& t) {
    // A default airline will do because colours don't change the bounds; each livery of a type
    // therefore gets the same canvas.
    return canvasForAllDirections([&](IsoScene& s, int d) { planeScene(s, t, Airline{}, d, 0); });
}

// Measures the canvas afresh on each call, which costs four extra scenes per picture but lets a
// job run without shared state.
Surface drawPlane(const PlaneType& t, const Airline& a, int dir, int step) {
    Size cv = planeCanvas(t);
    Canvas c(cv.width, cv.height);
    IsoScene s;
    planeScene(s, t, a, dir, step);
    s.render(c.cr(), cv.width / 2.0, cv.height / 2.0);
    return c.take();
}

// Uses the plane's own canvas and centre, so the shadow lines up with the plane when both pictures
// are placed at the same spot.
Surface drawPlaneShadow(const PlaneType& t, int dir) {
    Size cv = planeCanvas(t);
    Canvas c(cv.width, cv.height);
    IsoScene s;
    planeScene(s, t, Airline{}, dir, 0);
    s.renderShadow(c.cr(), cv.width / 2.0, cv.height / 2.0, hex(0x101418));
    return c.take();
}

// --- road and rail vehicles --------------------------------------------------------------

struct Body {
    // Held by reference, so a Body must not outlive the scene it adds to.
    IsoScene& s;
    Frame2 f;
    Item& box(V3 lo, V3 hi, Rgb c) {
        // Local boxes are mapped corner by corner, so they stay boxes in the world.
        V3 a = f(lo), b = f(hi);
        // Turning can swap the corners: with the heading reversed, x from -10 to 12 becomes 10 to
        // -12, so x and z are sorted again. Heights pass through unchanged, so lo.y must be the
        // lower. Two corners are enough just because the headings follow the world's axes.
        return s.box({std::min(a.x, b.x), lo.y, std::min(a.z, b.z)},
                     {std::max(a.x, b.x), hi.y, std::max(a.z, b.z)}, c);
    }
    void wheel(double x, double z, double r) {
        // The centre is one radius up, so the wheel stands on the ground. It is 2.4 wide and
        // centred on z; at a body's side, half of it sticks out.
        s.cylinder(f({x, r, z - 1.2}), f({x, r, z + 1.2}), r, 10, kTyre);
    }
    // A window band on the box's front, back or sides, in local coordinates.
    void glass(Item& it, V3 lo, V3 hi, bool front, bool sides, Rgb c = kDarkGlass) {
        auto quad = [&](std::initializer_list<V3> pts) {
            it.overlays.push_back(Face{mapped(f, pts), c, 1, Lighting::Lit});
        };
        if (front) {
            // Panes stand 0.06 outside the given range and stop 0.6 short of its edges, which
            // leaves corner posts. The front flag adds a pane at both ends, hi.x and lo.x.
            quad({{hi.x + 0.06, lo.y, lo.z + 0.6},
                  {hi.x + 0.06, lo.y, hi.z - 0.6},
                  {hi.x + 0.06, hi.y, hi.z - 0.6},
                  {hi.x + 0.06, hi.y, lo.z + 0.6}});
            quad({{lo.x - 0.06, lo.y, lo.z + 0.6},
                  {lo.x - 0.06, lo.y, hi.z - 0.6},
                  {lo.x - 0.06, hi.y, hi.z - 0.6},
                  {lo.x - 0.06, hi.y, lo.z + 0.6}});
        }
        if (sides) {
            for (double z : {lo.z - 0.06, hi.z + 0.06}) {
                quad({{lo.x + 0.6, lo.y, z},
                      {hi.x - 0.6, lo.y, z},
                      {hi.x - 0.6, hi.y, z},
                      {lo.x + 0.6, hi.y, z}});
            }
        }
    }
};

// The glass of a box the size of the given cabin: windscreen at the front, side windows.
void car(Body& b, double len, double wid, Rgb colour, double roof, bool taxi = false) {
    double hw = wid / 2;
    b.box({-len / 2, 2.5, -hw}, {len / 2, 7, hw}, colour);
    // The cabin is set towards the rear to leave a bonnet: on a car of length 23 it spans x from
    // -7.36 to 4.14. It starts at 7, the top of the lower body.
    V3 clo{-len * 0.32, 7, -hw + 0.8}, chi{len * 0.18, 7 + roof, hw - 0.8};
    Item& cab = b.box(clo, chi, lighter(colour, 0.05));
    b.glass(cab, {clo.x, 7.6, clo.z}, {chi.x, 7 + roof - 0.8, chi.z}, true, true);
    if (taxi) {
        b.box({-2, 7 + roof, -1.6}, {2, 9.5 + roof, 1.6}, hex(0xffffff));
    }
    for (double x : {-len * 0.3, len * 0.3}) {
        for (double z : {-hw, hw}) {
            b.wheel(x, z, 2.5);
        }
    }
}

// Here h is the height of the roof above the ground, not of the cab itself, whose floor is at 2.5.
// The cab faces x1, and callers add the wheels.
void truckCab(Body& b, double x0, double x1, double wid, double h, Rgb c) {
    V3 lo{x0, 2.5, -wid / 2}, hi{x1, h, wid / 2};
    Item& cab = b.box(lo, hi, c);
    b.glass(cab, {x1 - 0.1, h * 0.55, -wid / 2}, {x1, h - 1.2, wid / 2}, true, false);
    // Side windows cover roughly the front 70% of the cab: for x0 = 8 and x1 = 19 they run from
    // 11.3 to 18.2.
    b.glass(cab, {x1 - (x1 - x0) * 0.7, h * 0.55, -wid / 2}, {x1 - 0.8, h - 1.2, wid / 2}, false,
            true);
}

// Picks a model by the look string. A look that matches no branch ends up in the last one and is
// drawn as a train, so a new kind of vehicle needs a branch before it.
void vehicleScene(IsoScene& s, const TruckType& t, int dir) {
    Body b{s, frameFor(dir)};
    std::string look = t.look;
    if (look == "car" || look == "hatch" || look == "suv" || look == "taxi") {
        Rgb c = look == "car"     ? hex(0xd63031)
                : look == "hatch" ? hex(0x0984e3)
                : look == "suv"   ? hex(0x636e72)
                                  : hex(0xfdcb2e);
        double len = look == "hatch" ? 19 : (look == "suv" ? 24 : 23);
        car(b, len, 11, c, look == "suv" ? 7 : 5, look == "taxi");
    } else if (look == "van") {
        V3 lo{-12, 2.5, -5.5}, hi{12, 15, 5.5};
        Item& v = b.box(lo, hi, hex(0xf5f6fa));
        b.glass(v, {11.9, 9, -5.5}, {12, 14, 5.5}, true, false);
        b.glass(v, {5, 9, -5.5}, {11, 14, 5.5}, false, true);
        // Made 0.1 larger than the body at the back and sides so that the band lies outside the
        // painted walls; the other vehicles' bands use the same margin.
        b.box({-12.1, 6, -5.6}, {6, 8, 5.6}, hex(0x00a8ff));
        for (double x : {-8.0, 8.0}) {
            b.wheel(x, -5.5, 2.6);
            b.wheel(x, 5.5, 2.6);
        }
    } else if (look == "pickup") {
        truckCab(b, 0, 11, 11, 13, hex(0x27ae60));
        b.box({-13, 2.5, -5.5}, {0, 7, 5.5}, hex(0x1e8c4e));
        b.box({-12, 7, -4.5}, {-1, 7.5, 4.5}, hex(0x6b4f2a));
        for (double x : {-9.0, 7.0}) {
            b.wheel(x, -5.5, 2.8);
            b.wheel(x, 5.5, 2.8);
        }
    } else if (look == "fire") {
        truckCab(b, 8, 19, 13, 17, hex(0xe02525));
        b.box({-19, 2.5, -6.5}, {8, 15, 6.5}, hex(0xd61f1f));
        b.box({-19.1, 7, -6.6}, {8, 9, 6.6}, hex(0xf5f5f5));
        b.box({-16, 15, -2.5}, {14, 16.5, 2.5}, hex(0xc7ccd1));
        // These two boxes start at 17, the cab height passed above, so they rest on its roof;
        // change the heights together.
        b.box({14.5, 17, -4}, {16.5, 18.5, -1}, hex(0x2f80ed));
        b.box({14.5, 17, 1}, {16.5, 18.5, 4}, hex(0xff3b30));
        for (double x : {-13.0, -4.0, 13.0}) {
            b.wheel(x, -6.5, 3.2);
            b.wheel(x, 6.5, 3.2);
        }
    } else if (look == "delivery" || look == "catering" || look == "service") {
        Rgb cab = look == "delivery"   ? hex(0x3867d6)
                  : look == "catering" ? hex(0xf5f6fa)
                                       : hex(0xf7b731);
        truckCab(b, 7, 17, 12, 15, cab);
        // Raises the catering box by 6, so it spans 8.5 to 25 instead of 2.5 to 19; the narrow
        // support added below fills the space beneath it.
        double lift = look == "catering" ? 6 : 0;
        Rgb box = look == "service" ? hex(0xf7b731) : hex(0xf5f6fa);
        b.box({-17, 2.5 + lift, -6}, {6, look == "service" ? 9 : 19 + lift, 6}, box);
        if (look == "delivery") {
            b.box({-17.1, 9, -6.1}, {6, 13, 6.1}, hex(0xfa8231));
        }
        if (look == "catering") {
            b.box({-14, 2.5, -1}, {2, 2.5 + lift, 1}, hex(0x8d949c));
        }
        if (look == "service") {
            b.box({-2, 15, -1.5}, {1, 17, 1.5}, hex(0xff9f1a));
        }
        for (double x : {-12.0, 12.0}) {
            b.wheel(x, -6, 3);
            b.wheel(x, 6, 3);
        }
    } else if (look == "tanker") {
        truckCab(b, 8, 18, 12, 15, hex(0xeb3b5a));
        // Goes straight to the scene, so the end points need mapping by hand, which Body's own
        // helpers do for the others.
        s.cylinder(b.f({-18, 10, 0}), b.f({6, 10, 0}), 6.5, 14, hex(0xf1f2f6));
        for (double x : {-13.0, -5.0, 13.0}) {
            b.wheel(x, -6, 3);
            b.wheel(x, 6, 3);
        }
    } else if (look == "baggage") {
        truckCab(b, 4, 14, 10, 11, hex(0xf7b731));
        for (int k = 0; k < 2; ++k) {
            // The first trailer spans x from -17 to -6 and the second from -32 to -21, leaving a
            // gap of 4 between them.
            double x0 = -6 - k * 15;
            b.box({x0 - 11, 3, -5}, {x0, 4, 5}, hex(0x8d949c));
            b.box({x0 - 10, 4, -4}, {x0 - 1, 10, 4}, k ? hex(0x4b7bec) : hex(0xfa8231));
            b.wheel(x0 - 9, -5, 1.8);
            b.wheel(x0 - 9, 5, 1.8);
            b.wheel(x0 - 2, -5, 1.8);
            b.wheel(x0 - 2, 5, 1.8);
        }
        b.wheel(7, -5, 2.4);
        b.wheel(7, 5, 2.4);
    } else if (look == "bus") {
        V3 lo{-25, 3, -7}, hi{25, 19, 7};
        Item& bus = b.box(lo, hi, hex(0xf5f6fa));
        b.glass(bus, {-24, 10, -7}, {24, 16, 7}, false, true);
        b.glass(bus, {24.9, 8, -7}, {25, 17, 7}, true, false);
        b.box({-25.1, 5, -7.1}, {25.1, 8, 7.1}, hex(0x2d98da));
        b.box({-20, 19, -4}, {10, 21, 4}, hex(0xd1d8e0));
        for (double x : {-16.0, 16.0}) {
            b.wheel(x, -7, 3.4);
            b.wheel(x, 7, 3.4);
        }
    } else {
        // Trains: a locomotive and two cars on the rails.
        bool freight = look == "freight";
        Rgb loco = freight ? hex(0xeb8c1a) : hex(0xe74c3c);
        double carLen = 44, gap = 3;
        // x marks the front of the next piece and moves back as each is placed: the locomotive
        // takes 52 to 12, the cars 9 to -35 and -38 to -82, and x ends at -85.
        double x = 52;
        V3 llo{x - 40, 5, -8}, lhi{x, 24, 8};
        Item& l = b.box(llo, lhi, loco);
        b.glass(l, {x - 0.1, 14, -8}, {x, 21, 8}, true, false);
        b.box({x - 40.1, 8, -8.1}, {x + 0.1, 11, 8.1}, hex(0xf5f6fa));
        b.box({x - 30, 24, -5}, {x - 12, 27, 5}, darker(loco, 0.2));
        x -= 40 + gap;
        for (int k = 0; k < 2; ++k) {
            V3 lo{x - carLen, 5, -8}, hi{x, freight ? 17.0 : 23.0, 8};
            if (freight) {
                b.box(lo, hi, k ? hex(0x4b6584) : hex(0x2d98da));
                b.box({x - carLen + 3, 17, -6}, {x - 3, 19, 6}, hex(0x3c4f66));
            } else {
                Item& c = b.box(lo, hi, hex(0xf5f6fa));
                b.glass(c, {x - carLen + 2, 13, -8}, {x - 2, 19, 8}, false, true);
                b.box({x - carLen - 0.1, 8, -8.1}, {x + 0.1, 11, 8.1}, loco);
            }
            x -= carLen + gap;
        }
        // Relies on the final x to know where the train ends: wheel pairs go every 14 units from
        // 48 down to -78, ten in all.
        for (double wx = 48; wx > x; wx -= 14) {
            b.wheel(wx, -7, 2.6);
            b.wheel(wx, 7, 2.6);
        }
    }
}

Size vehicleCanvas(const TruckType& t) {
    return canvasForAllDirections([&](IsoScene& s, int d) { vehicleScene(s, t, d); });
}

Surface drawVehicle(const TruckType& t, int dir) {
    Size cv = vehicleCanvas(t);
    Canvas c(cv.width, cv.height);
    IsoScene s;
    vehicleScene(s, t, dir);
    // A soft contact shadow under the vehicle.
    cairo_push_group(c.cr());
    s.renderShadow(c.cr(), cv.width / 2.0 + 1.5, cv.height / 2.0 + 1.0, hex(0x000000));
    cairo_pop_group_to_source(c.cr());
    cairo_paint_with_alpha(c.cr(), 0.25);
    s.render(c.cr(), cv.width / 2.0, cv.height / 2.0);
    return c.take();
}

} // namespace

// Queues the pictures of planes, shadows and trucks. A plane type yields 5 jobs per airline, or 21
// with an animation folder, plus 4 shadows shared by the airlines. Jobs hold copies of their
// catalogue rows and so don't depend on the loops.
void addVehicleFrames(const Catalogue& c, std::vector<FrameJob>& out) {
    // Names as the views build them: airline folder + "basefile" (the dl picture), + the
    // "basefileFolder" and a direction, + the "animFolder", a direction and a step; shadows
    // and trucks without an airline folder.
    for (const Airline& a : c.airlines) {
        for (const PlaneType& t : c.planes) {
            out.push_back(
                {a.aircraftFolder + t.basefile, [t, a] { return drawPlane(t, a, 0, 0); }});
            for (int d = 0; d < 4; ++d) {
                out.push_back({a.aircraftFolder + t.basefileFolder + kDirections[d] + ".png",
                               [t, a, d] { return drawPlane(t, a, d, 0); }});
            }
            // An empty folder name means that the type has no animation, so the steps are skipped.
            if (t.animFolder.empty()) {
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                for (int k = 0; k < 4; ++k) {
                    out.push_back({a.aircraftFolder + t.animFolder + kDirections[d] + "/" +
                                       std::to_string(k) + ".png",
                                   [t, a, d, k] { return drawPlane(t, a, d, k); }});
                }
            }
        }
    }
    for (const PlaneType& t : c.planes) {
        for (int d = 0; d < 4; ++d) {
            out.push_back({std::string("shadows/") + t.shadowFolder + kDirections[d] + ".png",
                           [t, d] { return drawPlaneShadow(t, d); }});
        }
    }
    for (const TruckType& t : c.trucks) {
        out.push_back({t.basefile, [t] { return drawVehicle(t, 0); }});
        for (int d = 0; d < 4; ++d) {
            out.push_back(
                {t.basefileFolder + kDirections[d] + ".png", [t, d] { return drawVehicle(t, d); }});
        }
        if (t.animFolder.empty()) {
            continue;
        }
        for (int d = 0; d < 4; ++d) {
            for (int k = 0; k < 4; ++k) {
                // The step appears in the path but not in the drawing, since vehicleScene takes
                // none: a direction's four files show the same picture.
                out.push_back({t.animFolder + kDirections[d] + "/" + std::to_string(k) + ".png",
                               [t, d] { return drawVehicle(t, d); }});
            }
        }
    }
}

} // namespace artgen
