// Ground tiles: bare ground, grass with its border pieces, roads and taxiways that join at
// every edge, the railway, rivers, rocks, trees and the two background pieces behind the map.
// A tile is drawn in its own ground plane (x, z from 0 to 64) mapped onto a 128 x 64 diamond,
// in a frame that reaches a few units past it; everything that crosses an edge is symmetric
// about that edge's midpoint, so neighbours join.
#include "Catalogue.h"
#include "Frames.h"
#include "Iso.h"
#include "scene/TilePieces.h"

#include <cmath>

namespace artgen {

namespace {

// Open sides of a tile, named after where the neighbour appears on screen.
enum Side : int { TR = 1, DL = 2, TL = 4, DR = 8 };
// Corners: the diagonal neighbours.
enum Corner : int { CT = 1, CR = 2, CL = 4, CD = 8 };

const Rgb kGround = hex(0xe0cf9f);
const Rgb kGroundSpeck = hex(0xcbb988);
const Rgb kGrass = hex(0x7cc24a);
const Rgb kGrassDark = hex(0x5f9f37);
const Rgb kGrassLight = hex(0x97d465);
const Rgb kAsphalt = hex(0x5c636c);
const Rgb kCurb = hex(0xc9cdd3);
const Rgb kConcrete = hex(0xb7bcc2);
const Rgb kConcreteEdge = hex(0x8f959c);
const Rgb kYellow = hex(0xf6c21c);
const Rgb kWater = hex(0x3d9fdc);
const Rgb kWaterLight = hex(0x7cc6f0);
const Rgb kSand = hex(0xe9dcab);

// Road and taxiway pieces: the file name and the sides it is open to.
struct RoadPiece {
    const char* file;
    int open;
};
const RoadPiece kRoadPieces[] = {
    {"x.png", TR | DL | TL | DR},
    {"e_tl.png", DR},
    {"e_dr.png", TL},
    {"tl_dr.png", TL | DR},
    {"e_tr.png", DL},
    {"dl_dr.png", DL | DR},
    {"tl_dl.png", TL | DL},
    {"tl_dl_dr.png", TL | DL | DR},
    {"e_dl.png", TR},
    {"tr_dr.png", TR | DR},
    {"tl_tr.png", TL | TR},
    {"tl_tr_dr.png", TL | TR | DR},
    {"dl_tr.png", DL | TR},
    {"dl_tr_dr.png", DL | TR | DR},
    {"tl_dl_tr.png", TL | DL | TR},
};
const char* const kRoadFolders[] = {"roads_set1/", "taxiway/"};

// Grass pieces of "grass_set2/": the sides and corners where the neighbour is not grass, as
// the tile map's border rule selects them. The four "grass_1*" pieces are also the pictures of
// the grass variant tiles (795 to 798), which lie scattered in plain grass far more often
// than a one-tile grass tongue needs them as border pieces: they are drawn as grass to the
// edge with a detail of their own (wild flowers, clover, stones, dandelions), so the variants
// read as grass and a rare tongue end meets the ground with a straight edge.
struct GrassPiece {
    const char* file;
    int sides;
    int corners;
    int variant = 0; // 1..4: the variant detail drawn on a grass-to-the-edge tile
};
const GrassPiece kGrassPieces[] = {
    {"grass.png", 0, 0},
    {"grass_tr.png", DR, 0},
    {"grass_tl.png", TL, 0},
    {"grass_tl_dr.png", TL | DR, 0},
    {"grass_dr.png", DL, 0},
    {"grass_cdd.png", DL | DR, 0},
    {"grass_cll.png", DL | TL, 0},
    {"grass_1c.png", 0, 0, 3},
    {"grass_dl.png", TR, 0},
    {"grass_crr.png", TR | DR, 0},
    {"grass_ctt.png", TR | TL, 0},
    {"grass_1a.png", 0, 0, 1},
    {"grass_tr_dl.png", TR | DL, 0},
    {"grass_1d.png", 0, 0, 4},
    {"grass_1b.png", 0, 0, 2},
    {"grass_tlr_dlr.png", TR | DL | TL | DR, 0},
    {"grass_cd.png", 0, CD},
    {"grass_ct.png", 0, CT},
    {"grass_cl.png", 0, CL},
    {"grass_cr.png", 0, CR},
};

// Rivers of "river/": straight runs and bends; a bend turns around the named tile corner.
enum class RiverShape { AlongX, AlongZ, BendL, BendT, BendR, BendD, Lake };
struct RiverPiece {
    const char* file;
    RiverShape shape;
};
const RiverPiece kRiverPieces[] = {
    {"river/river1.png", RiverShape::AlongX}, {"river/river1_a.png", RiverShape::AlongZ},
    {"river/river2.png", RiverShape::BendL},  {"river/river3.png", RiverShape::BendT},
    {"river/river4.png", RiverShape::BendR},  {"river/river5.png", RiverShape::BendD},
    {"river/river6.png", RiverShape::Lake},
};

// Rocks and trees standing on a grass tile; seed varies the arrangement.
enum class Flora {
    RockPile,
    Boulders,
    Rock,
    RoundTree,
    Pine,
    PinePair,
    Birch,
    Bush,
    Autumn,
    Grove
};
struct FloraPiece {
    const char* file;
    Flora flora;
    int seed;
};
const FloraPiece kFloraPieces[] = {
    {"rock_set/rock_set1.png", Flora::RockPile, 1}, {"rock_set/rock_set2.png", Flora::Boulders, 2},
    {"rock_set/rock1.png", Flora::Rock, 11},        {"rock_set/rock2.png", Flora::Rock, 12},
    {"rock_set/rock3.png", Flora::Rock, 13},        {"rock_set/rock4.png", Flora::Rock, 14},
    {"rock_set/rock5.png", Flora::Rock, 15},        {"rock_set/rock6.png", Flora::Rock, 16},
    {"tree_set/tree1.png", Flora::RoundTree, 21},   {"tree_set/tree2.png", Flora::Pine, 22},
    {"tree_set/tree2_c.png", Flora::PinePair, 23},  {"tree_set/tree4.png", Flora::Birch, 24},
    {"tree_set/tree5.png", Flora::Bush, 25},        {"tree_set/tree6.png", Flora::Autumn, 26},
};
constexpr int kTreeSets = 13; // "tree_set/tree_set1.png" .. 13: mixed groves

const char* const kGroundFrame = "ground_set1/ground.png";
const char* const kRailFrame = "railway/rail.png";
const char* const kBackgroundFrames[] = {"background/vozezidazavu/level_01.png",
                                         "background/vozezidazavu/level_02.png"};
constexpr int kBackgroundWidth = 2040; // settings "backgroundWidth"; two fit one atlas row
constexpr int kBackgroundHeight = 2304;

constexpr int kTileW = 128;
constexpr int kTileH = 64;
constexpr int kFloraExtra = 64; // room above (and, to keep the tile centred, below) a tile
// How far, in ground units, every tile picture reaches past its own diamond over its
// neighbours'. A scaled tile lands up to a pixel off its neighbour (each is rounded to whole
// pixels on its own) and filtering softens its outline by another; at the smallest zoom, 0.4,
// 5 units (4.5 pixels of the picture across the edge, 1.8 on screen) keep the two overlapping
// everywhere, so nothing behind the map shows between them. What is painted there continues
// the tile's own picture, which every piece draws symmetric about its edges.
constexpr int kTileReach = 5;
// The frame: the diamond with that reach on every side (x - z spans 2 pixels a unit, the
// height 1).
constexpr int kFrameW = kTileW + 4 * kTileReach;
constexpr int kFrameH = kTileH + 2 * kTileReach;

uint32_t hashName(const char* s) {
    uint32_t h = 2166136261u;
    for (; *s; ++s) {
        h = (h ^ static_cast<uint8_t>(*s)) * 16777619u;
    }
    return h;
}

// The tile's outline, larger than the tile by its reach so that neighbours overlap.
void tilePath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_rectangle(cr, -kTileReach, -kTileReach, 64 + 2 * kTileReach, 64 + 2 * kTileReach);
}

// A plane well beyond the tile. Pieces are painted over it unclipped and cut to the tile once
// (inTile): cutting each layer on its own would let the lower layers' colours show through
// the antialiased edge, a light seam between two tiles.
void groundPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_rectangle(cr, -8, -8, 80, 80);
}

template <typename F>
void inTile(cairo_t* cr, F draw) {
    cairo_push_group(cr);
    draw();
    cairo_pop_group_to_source(cr);
    tilePath(cr);
    cairo_fill(cr);
}

void fillGround(cairo_t* cr, uint32_t seed) {
    groundPath(cr);
    setColour(cr, kGround);
    cairo_fill(cr);
    Rng rng(seed);
    for (int i = 0; i < 26; ++i) {
        double x = rng.range(4, 60);
        double z = rng.range(4, 60);
        double r = rng.range(0.6, 1.4);
        fillCircle(cr, x, z, r, rng.next() < 0.7 ? kGroundSpeck : lighter(kGround, 0.35));
    }
}

bool nearOpen(double x, double z, int sides, int corners, double margin) {
    if (((sides & DL) && x < margin) || ((sides & TR) && x > 64 - margin) ||
        ((sides & DR) && z < margin) || ((sides & TL) && z > 64 - margin)) {
        return true;
    }
    auto nearCorner = [&](double cx, double cz) { return std::hypot(x - cx, z - cz) < margin + 4; };
    return ((corners & CD) && nearCorner(0, 0)) || ((corners & CR) && nearCorner(64, 0)) ||
           ((corners & CT) && nearCorner(64, 64)) || ((corners & CL) && nearCorner(0, 64));
}

void grassTufts(cairo_t* cr, uint32_t seed, int sides, int corners, double margin) {
    Rng rng(seed);
    for (int i = 0; i < 22; ++i) {
        double x = rng.range(5, 59);
        double z = rng.range(5, 59);
        bool dark = rng.next() < 0.55;
        if (nearOpen(x, z, sides, corners, margin + 3)) {
            continue;
        }
        setColour(cr, dark ? kGrassDark : kGrassLight, 0.8);
        cairo_new_path(cr);
        // A tuft: three short blades standing up on screen (towards +x +z).
        cairo_move_to(cr, x - 1.4, z + 1.4);
        cairo_line_to(cr, x + 1.6, z + 1.6);
        cairo_move_to(cr, x, z);
        cairo_line_to(cr, x + 2.4, z + 2.4);
        cairo_move_to(cr, x + 1.4, z - 1.4);
        cairo_line_to(cr, x + 1.6, z + 1.6);
        cairo_set_line_width(cr, 0.9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Grass with ground showing along the open sides and at the open corners.
void drawGrass(cairo_t* cr, uint32_t seed, int sides, int corners) {
    const double m = 7;  // width of the ground strip along an open side
    const double r = 12; // rounding where two open sides meet
    fillGround(cr, seed);
    cairo_save(cr);
    groundPath(cr);
    cairo_clip(cr);
    double x0 = (sides & DL) ? m : -8, x1 = (sides & TR) ? 64 - m : 72;
    double z0 = (sides & DR) ? m : -8, z1 = (sides & TL) ? 64 - m : 72;
    double rd = ((sides & DL) && (sides & DR)) ? r : 0;
    double rr = ((sides & TR) && (sides & DR)) ? r : 0;
    double rt = ((sides & TR) && (sides & TL)) ? r : 0;
    double rl = ((sides & DL) && (sides & TL)) ? r : 0;
    auto grassShape = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + rd, z0);
        cairo_line_to(cr, x1 - rr, z0);
        if (rr > 0) {
            cairo_arc(cr, x1 - rr, z0 + rr, rr, -M_PI / 2, 0);
        }
        cairo_line_to(cr, x1, z1 - rt);
        if (rt > 0) {
            cairo_arc(cr, x1 - rt, z1 - rt, rt, 0, M_PI / 2);
        }
        cairo_line_to(cr, x0 + rl, z1);
        if (rl > 0) {
            cairo_arc(cr, x0 + rl, z1 - rl, rl, M_PI / 2, M_PI);
        }
        cairo_line_to(cr, x0, z0 + rd);
        if (rd > 0) {
            cairo_arc(cr, x0 + rd, z0 + rd, rd, M_PI, 3 * M_PI / 2);
        }
        cairo_close_path(cr);
        const double cx[4] = {64, 64, 0, 0}, cz[4] = {64, 0, 64, 0};
        const int bits[4] = {CT, CR, CL, CD};
        for (int i = 0; i < 4; ++i) {
            if (corners & bits[i]) {
                cairo_new_sub_path(cr);
                // The radius of the side strips' width, so a hole's corner continues the
                // strips along its sides without a bump.
                cairo_arc_negative(cr, cx[i], cz[i], m, 2 * M_PI, 0);
            }
        }
    };
    // A soft shadow of the grass lip on the ground, the grass, then its darker rim.
    cairo_save(cr);
    cairo_translate(cr, -1.2, -1.2);
    grassShape();
    setColour(cr, darker(kGround, 0.12));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_restore(cr);
    grassShape();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, kGrass);
    cairo_fill_preserve(cr);
    setColour(cr, kGrassDark);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    grassTufts(cr, seed, sides, corners, m);
    cairo_restore(cr);
}

// A quarter circle about a tile corner, run on straight a few units past both edges it meets
// (it meets them at right angles), so the surface also fills the tile's margin beyond the edge.
void turnArc(cairo_t* cr, double cx, double cz, double r, double a0, double a1) {
    const double runOut = 8; // past the edge, under the neighbour's reach
    cairo_move_to(cr, cx + r * std::cos(a0) + runOut * std::sin(a0),
                  cz + r * std::sin(a0) - runOut * std::cos(a0));
    cairo_arc(cr, cx, cz, r, a0, a1);
    cairo_line_to(cr, cx + r * std::cos(a1) - runOut * std::sin(a1),
                  cz + r * std::sin(a1) + runOut * std::cos(a1));
}

// Centre line of a road piece: straight arms to the open sides, or a quarter circle for a turn.
struct Turn {
    bool isTurn = false;
    double cx = 0, cz = 0, a0 = 0, a1 = 0; // arc centre (a tile corner) and angles
};

Turn turnOf(int open) {
    Turn t;
    auto set = [&](double cx, double cz, double a0, double a1) { t = Turn{true, cx, cz, a0, a1}; };
    if (open == (TR | TL)) {
        set(64, 64, M_PI, 1.5 * M_PI);
    } else if (open == (TR | DR)) {
        set(64, 0, M_PI / 2, M_PI);
    } else if (open == (DL | DR)) {
        set(0, 0, 0, M_PI / 2);
    } else if (open == (DL | TL)) {
        set(0, 64, 1.5 * M_PI, 2 * M_PI);
    }
    return t;
}

// The midpoint of each side.
struct Arm {
    int side;
    double ex, ez; // edge midpoint
};
const Arm kArms[4] = {{TR, 64, 32}, {DL, 0, 32}, {TL, 32, 64}, {DR, 32, 0}};

void bandPath(cairo_t* cr, int open) {
    cairo_new_path(cr);
    Turn t = turnOf(open);
    if (t.isTurn) {
        turnArc(cr, t.cx, t.cz, 32, t.a0, t.a1);
        return;
    }
    for (const Arm& a : kArms) {
        if (open & a.side) {
            // Run past the edge so the clip, not the cap, ends the band there.
            double dx = a.ex - 32, dz = a.ez - 32;
            cairo_move_to(cr, 32, 32);
            cairo_line_to(cr, 32 + dx * 1.5, 32 + dz * 1.5);
        }
    }
}

void strokeBand(cairo_t* cr, int open, double width, Rgb c, cairo_line_cap_t cap) {
    bandPath(cr, open);
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, cap);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

int countBits(int v) {
    int n = 0;
    for (; v; v &= v - 1) {
        ++n;
    }
    return n;
}

void drawRoad(cairo_t* cr, int open, bool taxiway, uint32_t seed) {
    fillGround(cr, seed);
    cairo_save(cr);
    groundPath(cr);
    cairo_clip(cr);
    Turn turn = turnOf(open);
    int arms = countBits(open);
    bool straight = open == (TR | DL) || open == (TL | DR);
    // Shadow edge, kerb or shoulder, then the surface.
    cairo_save(cr);
    cairo_translate(cr, -1, -1);
    strokeBand(cr, open, 50, darker(kGround, 0.15), CAIRO_LINE_CAP_ROUND);
    cairo_restore(cr);
    strokeBand(cr, open, 48, taxiway ? kConcreteEdge : kCurb, CAIRO_LINE_CAP_ROUND);
    strokeBand(cr, open, taxiway ? 45 : 40, taxiway ? kConcrete : kAsphalt, CAIRO_LINE_CAP_ROUND);
    if (taxiway) {
        // Yellow edge lines and a solid yellow centre line.
        auto edgeLines = [&](double offset) {
            if (turn.isTurn) {
                cairo_new_path(cr);
                turnArc(cr, turn.cx, turn.cz, 32 + offset, turn.a0, turn.a1);
            } else if (straight) {
                cairo_new_path(cr);
                if (open & TR) {
                    cairo_move_to(cr, -8, 32 + offset);
                    cairo_line_to(cr, 72, 32 + offset);
                } else {
                    cairo_move_to(cr, 32 + offset, -8);
                    cairo_line_to(cr, 32 + offset, 72);
                }
            } else {
                return;
            }
            setColour(cr, kYellow, 0.9);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
        };
        edgeLines(19.5);
        edgeLines(-19.5);
        strokeBand(cr, open, 2.6, kYellow, arms == 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        if (arms >= 3) {
            fillCircle(cr, 32, 32, 3.2, kYellow);
        }
    } else {
        // White dashes, 8 on and 8 off, phased from each edge so they continue across it.
        setColour(cr, hex(0xf3f1e6));
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        if (turn.isTurn) {
            double len = 32 * M_PI / 2;
            double period = len / 3;
            double dashes[2] = {period / 2, period / 2};
            cairo_set_dash(cr, dashes, 2, -period / 4);
            cairo_new_path(cr);
            cairo_arc(cr, turn.cx, turn.cz, 32, turn.a0, turn.a1);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
        } else {
            for (const Arm& a : kArms) {
                if (!(open & a.side)) {
                    continue;
                }
                double dx = (32 - a.ex) / 32, dz = (32 - a.ez) / 32; // unit step inwards
                double stops = straight ? 32 : (arms == 1 ? 28 : 9);
                // From the neighbour's last dash before the edge, which this tile's reach
                // covers.
                for (double d = -12; d < stops; d += 16) {
                    double e = std::min(d + 8, stops);
                    cairo_new_path(cr);
                    cairo_move_to(cr, a.ex + dx * d, a.ez + dz * d);
                    cairo_line_to(cr, a.ex + dx * e, a.ez + dz * e);
                    cairo_stroke(cr);
                }
            }
            if (arms >= 3) {
                // Zebra crossing marks at the junction's entries.
                for (const Arm& a : kArms) {
                    if (!(open & a.side)) {
                        continue;
                    }
                    double dx = (32 - a.ex) / 32, dz = (32 - a.ez) / 32;
                    double px = -dz, pz = dx;
                    for (int k = -3; k <= 3; ++k) {
                        double cx = a.ex + dx * 13 + px * k * 5.2,
                               cz = a.ez + dz * 13 + pz * k * 5.2;
                        cairo_new_path(cr);
                        cairo_move_to(cr, cx - dx * 2.5, cz - dz * 2.5);
                        cairo_line_to(cr, cx + dx * 2.5, cz + dz * 2.5);
                        cairo_set_line_width(cr, 2.6);
                        setColour(cr, hex(0xeeeeea), 0.85);
                        cairo_stroke(cr);
                    }
                }
            }
        }
    }
    cairo_restore(cr);
}

void drawRail(cairo_t* cr) {
    fillGround(cr, 900);
    cairo_save(cr);
    groundPath(cr);
    cairo_clip(cr);
    fillRect(cr, -8, 13, 80, 38, hex(0x9b928a));
    Rng rng(77);
    for (int i = 0; i < 90; ++i) {
        double x = rng.range(0, 64), z = rng.range(14, 50);
        Rgb c = rng.next() < 0.5 ? hex(0x857c74) : hex(0xb3aba2);
        fillCircle(cr, x, z, rng.range(0.5, 1.1), c);
    }
    for (int k = -1; k <= 8; ++k) { // the neighbours' nearest sleepers too
        double x = 4 + 8 * k;
        fillRect(cr, x - 2, 17, 4, 30, hex(0x74553a));
    }
    for (double z : {24.0, 40.0}) {
        fillRect(cr, -8, z - 1.6, 80, 3.2, hex(0x646c76));
        fillRect(cr, -8, z + 0.2, 80, 1.0, hex(0xd5dbe2));
    }
    cairo_restore(cr);
}

void riverPath(cairo_t* cr, RiverShape shape) {
    cairo_new_path(cr);
    switch (shape) {
    case RiverShape::AlongX:
        cairo_move_to(cr, -8, 32);
        cairo_line_to(cr, 72, 32);
        break;
    case RiverShape::AlongZ:
        cairo_move_to(cr, 32, -8);
        cairo_line_to(cr, 32, 72);
        break;
    case RiverShape::BendL:
        turnArc(cr, 0, 64, 32, 1.5 * M_PI, 2 * M_PI);
        break;
    case RiverShape::BendT:
        turnArc(cr, 64, 64, 32, M_PI, 1.5 * M_PI);
        break;
    case RiverShape::BendR:
        turnArc(cr, 64, 0, 32, M_PI / 2, M_PI);
        break;
    case RiverShape::BendD:
        turnArc(cr, 0, 0, 32, 0, M_PI / 2);
        break;
    case RiverShape::Lake:
        cairo_rectangle(cr, -8, -8, 80, 80);
        break;
    }
}

void drawRiver(cairo_t* cr, RiverShape shape, uint32_t seed) {
    drawGrass(cr, seed, 0, 0);
    cairo_save(cr);
    groundPath(cr);
    cairo_clip(cr);
    bool lake = shape == RiverShape::Lake;
    auto band = [&](double w, Rgb c) {
        riverPath(cr, shape);
        setColour(cr, c);
        if (lake) {
            cairo_fill(cr);
            return;
        }
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    };
    band(46, kSand);
    band(38, darker(kWater, 0.12));
    band(34, kWater);
    // Ripples across the flow.
    Rng rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 7; ++i) {
        double t = rng.next();
        double x = 0, z = 0, dx = 1, dz = 0;
        switch (shape) {
        case RiverShape::AlongX:
            x = 6 + t * 52, z = 32 + rng.range(-9, 9), dx = 1, dz = 0;
            break;
        case RiverShape::AlongZ:
            x = 32 + rng.range(-9, 9), z = 6 + t * 52, dx = 0, dz = 1;
            break;
        case RiverShape::Lake:
            x = rng.range(8, 56), z = rng.range(8, 56), dx = 1, dz = -0.3;
            break;
        default: {
            double cx = shape == RiverShape::BendL || shape == RiverShape::BendD ? 0 : 64;
            double cz = shape == RiverShape::BendL || shape == RiverShape::BendT ? 64 : 0;
            double a0 = std::atan2(32 - cz, 32 - cx);
            double a = a0 + (t - 0.5) * 1.2;
            double rr = 32 + rng.range(-8, 8);
            x = cx + std::cos(a) * rr, z = cz + std::sin(a) * rr;
            dx = -std::sin(a), dz = std::cos(a);
        }
        }
        cairo_new_path(cr);
        cairo_move_to(cr, x - dx * 3, z - dz * 3);
        cairo_line_to(cr, x + dx * 3, z + dz * 3);
        setColour(cr, kWaterLight, 0.9);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// --- rocks and trees -------------------------------------------------------------------

std::vector<V3> ring(double cx, double cz, double r, int n, double y, Rng& rng, double jitter) {
    std::vector<V3> pts;
    double start = rng.range(0, 2 * M_PI / n);
    for (int i = 0; i < n; ++i) {
        double a = start + i * 2 * M_PI / n;
        double rr = r * (1 - jitter + rng.next() * jitter);
        pts.push_back({cx + std::cos(a) * rr, y, cz + std::sin(a) * rr});
    }
    return pts;
}

void addRock(IsoScene& s, double x, double z, double r, double h, Rng& rng) {
    auto bottom = ring(x, z, r, 7, 0, rng, 0.15);
    std::vector<V3> top;
    double sx = rng.range(-0.2, 0.2) * r, sz = rng.range(-0.2, 0.2) * r;
    for (const V3& p : bottom) {
        top.push_back({x + (p.x - x) * 0.55 + sx, h, z + (p.z - z) * 0.55 + sz});
    }
    Rgb c = mix(hex(0x98a0a8), hex(0xb4aa9a), rng.next());
    s.frustum(bottom, top, c);
}

// A round canopy: an ellipsoid twice as tall as wide looks round through the projection.
void addCanopy(IsoScene& s, double x, double y, double z, double r, Rgb c) {
    std::vector<std::pair<double, double>> prof;
    for (int i = 0; i <= 6; ++i) {
        double a = -M_PI / 2 + i * M_PI / 6;
        prof.push_back({(std::sin(a) + 1) / 2, std::max(0.0, std::cos(a)) * r});
    }
    s.lathe({x, y, z}, {x, y + 2.1 * r, z}, prof, 10, [c](int, double) { return c; }, {1, 0, 0});
}

void addTree(IsoScene& s, Flora kind, double x, double z, double size, Rng& rng) {
    Rgb trunk = hex(0x7b5436);
    switch (kind) {
    case Flora::Pine: {
        s.cylinder({x, 0, z}, {x, 10 * size, z}, 2.2 * size, 6, trunk);
        Rgb c = mix(hex(0x2f7f4f), hex(0x3d9158), rng.next());
        s.cone({x, 7 * size, z}, 13 * size, 26 * size, 8, c);
        s.cone({x, 20 * size, z}, 10 * size, 24 * size, 8, lighter(c, 0.07));
        s.cone({x, 33 * size, z}, 6.5 * size, 22 * size, 8, lighter(c, 0.14));
        break;
    }
    case Flora::Birch: {
        s.cylinder({x, 0, z}, {x, 30 * size, z}, 1.8 * size, 6, hex(0xe9e6dc));
        addCanopy(s, x, 18 * size, z, 9 * size, hex(0x9bcf52));
        break;
    }
    case Flora::Bush: {
        for (int i = 0; i < 3; ++i) {
            double bx = x + rng.range(-8, 8) * size, bz = z + rng.range(-8, 8) * size;
            Rgb c = mix(hex(0x4e9a3c), hex(0x6bb24a), rng.next());
            addCanopy(s, bx, 0, bz, rng.range(7, 9) * size, c);
        }
        break;
    }
    case Flora::Autumn:
    case Flora::RoundTree:
    default: {
        s.cylinder({x, 0, z}, {x, 16 * size, z}, 2.6 * size, 6, trunk);
        Rgb c = kind == Flora::Autumn ? mix(hex(0xe8862b), hex(0xd9a520), rng.next())
                                      : mix(hex(0x4a9a3b), hex(0x5fae45), rng.next());
        addCanopy(s, x, 12 * size, z, 14 * size, c);
        break;
    }
    }
}

void drawFlora(cairo_t* cr, const FloraPiece& p, int index) {
    IsoScene s;
    Rng rng(p.seed * 977 + index);
    switch (p.flora) {
    case Flora::Rock: {
        double h = rng.range(7, 14), r = rng.range(9, 15);
        double z = 32 + rng.range(-4, 4), x = 32 + rng.range(-4, 4);
        addRock(s, x, z, r, h, rng);
        break;
    }
    case Flora::RockPile:
        addRock(s, 40, 38, 11, 10, rng);
        addRock(s, 24, 36, 8, 7, rng);
        addRock(s, 34, 22, 7, 6, rng);
        break;
    case Flora::Boulders:
        addRock(s, 34, 34, 16, 17, rng);
        addRock(s, 16, 22, 7, 6, rng);
        addRock(s, 50, 18, 6, 5, rng);
        break;
    case Flora::PinePair:
        addTree(s, Flora::Pine, 40, 40, 1.1, rng);
        addTree(s, Flora::Pine, 22, 24, 0.8, rng);
        break;
    case Flora::Grove: {
        int n = 2 + index % 4;
        const Flora kinds[] = {Flora::RoundTree, Flora::Pine, Flora::Birch, Flora::Bush,
                               Flora::Autumn};
        for (int i = 0; i < n; ++i) {
            double a = (i + rng.next() * 0.6) * 2 * M_PI / n;
            double rr = n == 1 ? 0 : rng.range(10, 17);
            Flora k = kinds[(index + i * (index % 3 + 1)) % 5];
            if (index % 4 == 0) {
                k = Flora::Pine;
            }
            addTree(s, k, 32 + std::cos(a) * rr, 32 + std::sin(a) * rr, rng.range(0.85, 1.1), rng);
        }
        break;
    }
    default:
        addTree(s, p.flora, 32, 32, 1.3, rng);
        break;
    }
    s.render(cr, kTileW / 2.0, kTileH + kFloraExtra);
}

// Small things in the grass of a variant tile, in ground-plane units.
void drawGrassVariant(cairo_t* cr, uint32_t seed, int variant) {
    Rng rng(seed);
    switch (variant) {
    case 1: // wild flowers
        for (int i = 0; i < 14; ++i) {
            double x = rng.range(12, 52), z = rng.range(12, 52);
            fillCircle(cr, x, z, 1.9, i % 3 ? hex(0xffffff) : hex(0xf7a8c4));
            fillCircle(cr, x, z, 0.7, hex(0xffd23f));
        }
        break;
    case 2: // clover patches
        for (int i = 0; i < 3; ++i) {
            double x = rng.range(18, 46), z = rng.range(18, 46);
            for (int k = 0; k < 6; ++k) {
                double r = rng.range(2.5, 4), dz = rng.range(-6, 6), dx = rng.range(-6, 6);
                fillCircle(cr, x + dx, z + dz, r, darker(kGrass, 0.14), 0.8);
            }
        }
        break;
    case 3: // stones
        for (int i = 0; i < 5; ++i) {
            double x = rng.range(14, 50), z = rng.range(14, 50), r = rng.range(1.8, 3.4);
            fillCircle(cr, x + 0.8, z + 0.8, r, darker(kGrass, 0.3), 0.6);
            fillCircle(cr, x, z, r, hex(0xc3c7cc));
        }
        break;
    default: // dandelions
        for (int i = 0; i < 10; ++i) {
            double x = rng.range(12, 52), z = rng.range(12, 52);
            fillCircle(cr, x, z, 1.7, hex(0xffd23f));
        }
        break;
    }
}

// A tile picture: draw(cr) paints in the tile's ground plane, and the whole is cut to the tile.
template <typename F>
Surface groundTile(F draw) {
    Canvas c(kFrameW, kFrameH);
    groundTransform(c.cr(), kFrameW / 2.0, kTileH + kTileReach);
    inTile(c.cr(), [&] { draw(c.cr()); });
    return c.take();
}

Surface grassTile(const GrassPiece& p) {
    return groundTile([&](cairo_t* cr) {
        drawGrass(cr, hashName(p.file), p.sides, p.corners);
        if (p.variant) {
            drawGrassVariant(cr, hashName(p.file), p.variant);
        }
    });
}

Surface floraTile(const FloraPiece& p, int index) {
    Canvas c(kFrameW, kFrameH + 2 * kFloraExtra);
    groundTransform(c.cr(), kFrameW / 2.0, kTileH + kTileReach + kFloraExtra);
    inTile(c.cr(), [&] { drawGrass(c.cr(), hashName(p.file), 0, 0); });
    cairo_identity_matrix(c.cr());
    cairo_translate(c.cr(), 2 * kTileReach, kTileReach);
    drawFlora(c.cr(), p, index);
    return c.take();
}

// The map's ground in a background piece's plane (x, z as drawn below, origin at the picture
// centre): the 32 x 32 tiles of 64 units, with the pieces placed by the settings
// "backgroundX" -956, "backgroundY" 960 and "backgroundWidth" 2040. A tree is kept off the map
// and out of a band around it: one under a tile shows its top above the map's far edges, and
// one just in front of the near edges has its top cut off by the tiles.
constexpr double kMapSpan = 32 * 64;
const double kMapLowX = -514, kMapLowZ = -1534; // the map's lowest x and z, piece 0's plane
constexpr double kNearBand = 130; // room for a tree's height in front of the near edges
constexpr double kFarBand = 40;   // room for a canopy's reach behind the far edges

bool underMap(double x, double z) {
    return x > kMapLowX - kNearBand && x < kMapLowX + kMapSpan + kFarBand &&
           z > kMapLowZ - kNearBand && z < kMapLowZ + kMapSpan + kFarBand;
}

// The two pieces are two windows onto one countryside: piece 1 lies backgroundWidth to the right
// of piece 0 on screen, which is half that, +1020 in x and -1020 in z, in the ground plane.
// Everything is placed in piece 0's plane from seeds of its own place (a plot's from its grid
// position), so each piece draws exactly its part of the one field and they meet without a seam.
constexpr double kPieceShift = kBackgroundWidth / 2.0;

uint32_t plotSeed(int i, int j) {
    return static_cast<uint32_t>(i + 100) * 7919u + static_cast<uint32_t>(j + 100) * 104729u;
}

// A wide stretch of countryside around the airport: fields and groves on the iso grid.
Surface background(int piece) {
    Canvas c(kBackgroundWidth, kBackgroundHeight);
    cairo_t* cr = c.cr();
    setColour(cr, kGrass);
    cairo_paint(cr);
    // Piece 0's plane with its picture centre at world (0, 0); fields are 160-unit plots.
    groundTransform(cr, kBackgroundWidth / 2.0 - piece * 2 * kPieceShift, kBackgroundHeight / 2.0);
    const Rgb fields[] = {hex(0x86c953), hex(0x72b743), hex(0xa9cf5a),
                          hex(0xd8cf6a), hex(0x8fc25a), hex(0x6fb04c)};
    for (int i = -14; i < 21; ++i) {
        for (int j = -21; j < 14; ++j) {
            Rng rng(plotSeed(i, j));
            double x = i * 160.0, z = j * 160.0;
            Rgb col = fields[static_cast<int>(rng.next() * 6) % 6];
            cairo_new_path(cr);
            roundedRect(cr, x + 6, z + 6, 148, 148, 10);
            setColour(cr, col);
            cairo_fill(cr);
            if (rng.next() < 0.45) {
                // Furrows.
                for (int k = 1; k < 9; ++k) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, x + 12, z + 6 + k * 16.5);
                    cairo_line_to(cr, x + 148, z + 6 + k * 16.5);
                    setColour(cr, darker(col, 0.1), 0.7);
                    cairo_set_line_width(cr, 3);
                    cairo_stroke(cr);
                }
            }
        }
    }
    cairo_identity_matrix(cr);
    IsoScene s;
    Rng rng(4242);
    for (int i = 0; i < 520; ++i) {
        double x = rng.range(-1500, 1500 + kPieceShift), z = rng.range(-1500 - kPieceShift, 1500);
        if (underMap(x, z)) {
            continue;
        }
        double size = rng.range(0.9, 1.4);
        addTree(s, rng.next() < 0.5 ? Flora::Pine : Flora::RoundTree, x, z, size, rng);
    }
    s.render(cr, kBackgroundWidth / 2.0 - piece * 2 * kPieceShift, kBackgroundHeight / 2.0);
    return c.take();
}

// Bare ground and plain grass in variants of their own seeds; each adds a detail of its own,
// kept off the edges so every variant joins every neighbour.
void drawGroundVariant(cairo_t* cr, int variant) {
    uint32_t seed = 345 + 1000 * static_cast<uint32_t>(variant);
    fillGround(cr, seed);
    Rng rng(seed, 77);
    switch (variant) {
    case 1: // a few pebbles
        for (int i = 0; i < 5; ++i) {
            double x = rng.range(16, 48), z = rng.range(16, 48), r = rng.range(1.2, 2.2);
            fillCircle(cr, x + 0.5, z + 0.5, r, darker(kGround, 0.25), 0.7);
            fillCircle(cr, x, z, r, hex(0xd6d0c4));
        }
        break;
    case 2: // a scatter of coarse grit
        for (int i = 0; i < 14; ++i) {
            fillCircle(cr, rng.range(10, 54), rng.range(10, 54), rng.range(0.5, 0.9),
                       darker(kGround, 0.3), 0.8);
        }
        break;
    default: // a few pale shells of sandstone
        for (int i = 0; i < 4; ++i) {
            fillCircle(cr, rng.range(14, 50), rng.range(14, 50), rng.range(1.4, 2.0),
                       lighter(kGround, 0.45), 0.9);
        }
        break;
    }
}

void drawGrassVariantTile(cairo_t* cr, int variant) {
    uint32_t seed = hashName("grass_set2/grass.png") + 1000 * static_cast<uint32_t>(variant);
    drawGrass(cr, seed, 0, 0);
    Rng rng(seed, 78);
    switch (variant) {
    case 1: // clover
        for (int i = 0; i < 5; ++i) {
            double x = rng.range(14, 50), z = rng.range(14, 50);
            for (int k = 0; k < 3; ++k) {
                fillCircle(cr, x + std::cos(k * 2.1) * 1.3, z + std::sin(k * 2.1) * 1.3, 1.1,
                           kGrassDark, 0.85);
            }
        }
        break;
    case 2: // a few white flowers
        for (int i = 0; i < 6; ++i) {
            fillCircle(cr, rng.range(14, 50), rng.range(14, 50), 1.2, hex(0xf4f4ee));
        }
        break;
    default: // a few blue flowers
        for (int i = 0; i < 5; ++i) {
            fillCircle(cr, rng.range(14, 50), rng.range(14, 50), 1.1, hex(0x8fb6f0));
        }
        break;
    }
}

// The road along the rows over the railway along the columns: the track, the straight road
// over it with its rails set into the asphalt, stop lines on both approaches and a barrier post
// at each side. The road's edges and dashes near the edges are the straight piece's, so the
// crossing joins its road neighbours, and the track runs on to its rail neighbours.
void drawLevelCrossing(cairo_t* cr) {
    drawRail(cr);
    cairo_save(cr);
    groundPath(cr);
    cairo_clip(cr);
    const int open = TL | DR;
    cairo_save(cr);
    cairo_translate(cr, -1, -1);
    strokeBand(cr, open, 50, darker(kGround, 0.15), CAIRO_LINE_CAP_BUTT);
    cairo_restore(cr);
    strokeBand(cr, open, 48, kCurb, CAIRO_LINE_CAP_BUTT);
    strokeBand(cr, open, 40, kAsphalt, CAIRO_LINE_CAP_BUTT);
    for (double z : {24.0, 40.0}) {
        fillRect(cr, 12, z - 1.8, 40, 3.6, darker(kAsphalt, 0.3));
        fillRect(cr, 12, z - 0.8, 40, 1.6, hex(0xd5dbe2));
    }
    // The dashes of the straight piece that lie off the track.
    setColour(cr, hex(0xf3f1e6));
    cairo_set_line_width(cr, 2.2);
    for (double z0 : {-12.0, 4.0, 52.0, 68.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 32, z0);
        cairo_line_to(cr, 32, z0 + 8);
        cairo_stroke(cr);
    }
    for (double z : {10.0, 54.0}) {
        fillRect(cr, 12, z - 1.1, 40, 2.2, hex(0xf3f1e6));
    }
    cairo_restore(cr);
}

// A pond tile: water with sandy banks along the sides that face land, open towards the sides
// whose neighbours are water (the mask of tile_pieces::pondName), rounded where two banks meet.
void drawPond(cairo_t* cr, int water, uint32_t seed) {
    drawGrass(cr, seed, 0, 0);
    cairo_save(cr);
    groundPath(cr);
    cairo_clip(cr);
    auto shape = [&](double inset, double radius) {
        double x0 = (water & 4) ? -8 : inset, x1 = (water & 8) ? 72 : 64 - inset;
        double z0 = (water & 1) ? -8 : inset, z1 = (water & 2) ? 72 : 64 - inset;
        double rd = !(water & 4) && !(water & 1) ? radius : 0;
        double rr = !(water & 8) && !(water & 1) ? radius : 0;
        double rt = !(water & 8) && !(water & 2) ? radius : 0;
        double rl = !(water & 4) && !(water & 2) ? radius : 0;
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + rd, z0);
        cairo_line_to(cr, x1 - rr, z0);
        if (rr > 0) {
            cairo_arc(cr, x1 - rr, z0 + rr, rr, -M_PI / 2, 0);
        }
        cairo_line_to(cr, x1, z1 - rt);
        if (rt > 0) {
            cairo_arc(cr, x1 - rt, z1 - rt, rt, 0, M_PI / 2);
        }
        cairo_line_to(cr, x0 + rl, z1);
        if (rl > 0) {
            cairo_arc(cr, x0 + rl, z1 - rl, rl, M_PI / 2, M_PI);
        }
        cairo_line_to(cr, x0, z0 + rd);
        if (rd > 0) {
            cairo_arc(cr, x0 + rd, z0 + rd, rd, M_PI, 3 * M_PI / 2);
        }
        cairo_close_path(cr);
    };
    // The banks, the water's darker rim, the water; the river pieces' sand and water colours.
    shape(4, 20);
    setColour(cr, kSand);
    cairo_fill(cr);
    shape(8, 16);
    setColour(cr, darker(kWater, 0.12));
    cairo_fill(cr);
    shape(10, 14);
    setColour(cr, kWater);
    cairo_fill(cr);
    Rng rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        double x = rng.range(16, 48), z = rng.range(16, 48);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 3, z + 1);
        cairo_line_to(cr, x + 3, z - 1);
        setColour(cr, kWaterLight, 0.9);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace

void addGroundFrames(std::vector<FrameJob>& out) {
    out.push_back(
        {kGroundFrame, [] { return groundTile([](cairo_t* cr) { fillGround(cr, 345); }); }});
    for (int v = 1; v < tile_pieces::VARIANTS; ++v) {
        out.push_back({tile_pieces::variantName(kGroundFrame, v),
                       [v] { return groundTile([v](cairo_t* cr) { drawGroundVariant(cr, v); }); }});
        out.push_back({tile_pieces::variantName("grass_set2/grass.png", v), [v] {
                           return groundTile([v](cairo_t* cr) { drawGrassVariantTile(cr, v); });
                       }});
    }
    out.push_back({tile_pieces::LEVEL_CROSSING, [] { return groundTile(drawLevelCrossing); }});
    // Strip ends: grass joined on one side only, bordered on the other three.
    const std::pair<const char*, int> strips[] = {{"grass_set2/grass_1a.png", DL},
                                                  {"grass_set2/grass_1b.png", DR},
                                                  {"grass_set2/grass_1c.png", TR},
                                                  {"grass_set2/grass_1d.png", TL}};
    for (auto [picture, joined] : strips) {
        std::string name = tile_pieces::stripEndName(picture);
        int sides = (TR | DL | TL | DR) & ~joined;
        out.push_back({name, [name, sides] {
                           return groundTile([&](cairo_t* cr) {
                               drawGrass(cr, hashName(name.c_str()), sides, 0);
                           });
                       }});
    }
    for (int mask = 0; mask < 16; ++mask) {
        std::string name = tile_pieces::pondName(mask);
        out.push_back({name, [name, mask] {
                           return groundTile(
                               [&](cairo_t* cr) { drawPond(cr, mask, hashName(name.c_str())); });
                       }});
    }
    for (int f = 0; f < 2; ++f) {
        for (const RoadPiece& p : kRoadPieces) {
            std::string name = std::string(kRoadFolders[f]) + p.file;
            out.push_back({name, [p, f, name] {
                               return groundTile([&](cairo_t* cr) {
                                   drawRoad(cr, p.open, f == 1, hashName(name.c_str()));
                               });
                           }});
        }
    }
    for (const GrassPiece& p : kGrassPieces) {
        out.push_back({std::string("grass_set2/") + p.file, [p] { return grassTile(p); }});
    }
    for (const RiverPiece& p : kRiverPieces) {
        out.push_back({p.file, [p] {
                           return groundTile(
                               [&](cairo_t* cr) { drawRiver(cr, p.shape, hashName(p.file)); });
                       }});
    }
    int index = 0;
    for (const FloraPiece& p : kFloraPieces) {
        out.push_back({p.file, [p, index] { return floraTile(p, index); }});
        ++index;
    }
    for (int i = 1; i <= kTreeSets; ++i) {
        std::string name = "tree_set/tree_set" + std::to_string(i) + ".png";
        out.push_back({name, [i] {
                           FloraPiece p{"tree_set", Flora::Grove, 100 + i};
                           return floraTile(p, i);
                       }});
    }
    out.push_back({kRailFrame, [] { return groundTile(drawRail); }});
    for (int d = 0; d < 2; ++d) {
        out.push_back({kBackgroundFrames[d], [d] { return background(d); }});
    }
}

} // namespace artgen
