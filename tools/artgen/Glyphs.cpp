/*
 * Draws small named symbols in the ink colours the caller passes. glyph finds the name in a table
 * of drawing functions, moves the origin to the symbol's centre, scales so that 100 design units
 * match the asked size, and runs the function. Drawings therefore work in coordinates of roughly
 * -50 to 50 around (0, 0), with y growing downwards. Small helpers either build a path or paint
 * the current one; painting uses the path up, so each shape is painted before the next begins.
 * Later shapes cover earlier ones, which makes the order inside a drawing matter.
 */
#include "Glyphs.h"

#include <cmath>
#include <functional>
#include <map>

namespace artgen {

namespace {

using Fn = std::function<void(cairo_t*, const Ink&)>;

// cairo_fill closes open outlines by itself, which is why several drawings below leave out
// cairo_close_path. It also empties the path, so filling and then stroking one shape means
// building it twice.
void fill(cairo_t* cr, Rgb c, double a = 1.0) {
    setColour(cr, c, a);
    cairo_fill(cr);
}

// Strokes and then empties the current path. The round cap adds half the width beyond each end, so
// a stroke of width 16 reaches 8 units past its last point; keep that margin in mind near the edge
// of the box.
void line(cairo_t* cr, double w, Rgb c) {
    setColour(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Drops whatever path was there, so two calls in a row without a paint between them lose the first
// polygon. The first point starts the outline and the closing line back to it is added at the end.
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
    cairo_new_path(cr);
    bool first = true;
    for (auto [x, y] : pts) {
        if (first) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
        first = false;
    }
    cairo_close_path(cr);
}

// Clears the path first, so it cannot add a disc to a shape already under way.
void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Each tooth takes four points, two on the outer radius and two on the inner, which gives sloping
// flanks. With r 34, teeth 10 and n 9 there are 36 points, 10 degrees apart, at radius 44, 44, 34,
// 34 and so on.
void gearPath(cairo_t* cr, double r, double teeth, int n) {
    cairo_new_path(cr);
    for (int i = 0; i < n * 4; ++i) {
        double a = i * 2 * M_PI / (n * 4);
        double rr = (i % 4 < 2) ? r + teeth : r;
        double x = std::cos(a) * rr, y = std::sin(a) * rr;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The point (x, y) lies at the top of the shoulders, not in the middle of the figure. At scale 1
// the head spans y - 33 to y - 11 and the body ends at y + 24, so a person needs more room above
// the point than below.
void person(cairo_t* cr, double x, double y, double s, Rgb c) {
    circle(cr, x, y - 22 * s, 11 * s);
    fill(cr, c);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 20 * s, y + 24 * s);
    // The control points sit at y - 8, but the curve only climbs to y, halfway between the sides.
    // That leaves 11 units of air under the head at scale 1.
    cairo_curve_to(cr, x - 20 * s, y - 8 * s, x + 20 * s, y - 8 * s, x + 20 * s, y + 24 * s);
    cairo_close_path(cr);
    fill(cr, c);
}

// Only builds the path, so the caller picks the colour. The points run down the right side to the
// tail and back up the left as a mirror image; a change to one side needs the same change with x
// negated on the other.
void planeShape(cairo_t* cr) {
    // Seen from above, nose up.
    poly(cr, {{0, -46},
              {6, -38},
              {6, -12},
              {44, 8},
              {44, 16},
              {6, 6},
              {5, 30},
              {18, 40},
              {18, 46},
              {0, 41},
              {-18, 46},
              {-18, 40},
              {-5, 30},
              {-6, 6},
              {-44, 16},
              {-44, 8},
              {-6, -12},
              {-6, -38}});
}

// A smaller plane turned by `angle` over a ground line: taking off or landing.
void planeOverGround(cairo_t* cr, const Ink& k, double angle) {
    // The turn and the shrink apply to the plane alone. With y downwards a positive angle turns
    // clockwise: 0.7 (about 40 degrees) points the nose up and to the right, 2.3 (about 132
    // degrees) down and to the right.
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 0.85, 0.85);
    planeShape(cr);
    fill(cr, k.main);
    // Restoring before the ground line keeps the line level and at full width.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -44, 44);
    cairo_line_to(cr, 44, 44);
    line(cr, 6, k.second);
}

// Built on the first call and constant afterwards, so threads can look names up together; C++ runs
// the initialiser of a local static once even if several arrive at the same time. Keys must be
// unique, since a map silently keeps just the first of two equal ones.
const std::map<std::string, Fn>& table() {
    static const std::map<std::string, Fn> t = {
        {"plane",
         [](cairo_t* cr, const Ink& k) {
             planeShape(cr);
             fill(cr, k.main);
         }},
        {"takeoff", [](cairo_t* cr, const Ink& k) { planeOverGround(cr, k, 0.7); }},
        {"landing", [](cairo_t* cr, const Ink& k) { planeOverGround(cr, k, 2.3); }},
        {"wrench",
         [](cairo_t* cr, const Ink& k) {
             cairo_save(cr);
             // The tool is drawn upright and then tilted 45 degrees anticlockwise, so its jaw ends
             // up at the upper left. The coordinates below are those of the upright tool.
             cairo_rotate(cr, -M_PI / 4);
             cairo_new_path(cr);
             roundedRect(cr, -7, -20, 14, 64, 6);
             fill(cr, k.main);
             // The jaw: a thick open ring.
             cairo_new_path(cr);
             // The arc starts 0.75 radians past the top and stops 0.75 short of it, leaving the
             // ring open upwards. The ends are nearly 18 units apart, but the round caps of the
             // 12-wide stroke take 6 each, so about 6 stay clear.
             cairo_arc(cr, 0, -28, 13, -M_PI / 2 + 0.75, 3 * M_PI / 2 - 0.75);
             line(cr, 12, k.main);
             cairo_restore(cr);
         }},
        {"bolt",
         [](cairo_t* cr, const Ink& k) {
             // The points must stay in this order round the outline; the pairs at y 6 and y -8
             // form the two steps of the zigzag.
             poly(cr, {{10, -48}, {-26, 6}, {-2, 6}, {-12, 48}, {26, -8}, {2, -8}});
             fill(cr, k.main);
         }},
        {"road",
         [](cairo_t* cr, const Ink& k) {
             // The shape is 32 wide at the top and 80 at the bottom, which makes the road seem to
             // run away from the viewer.
             poly(cr, {{-16, -46}, {16, -46}, {40, 46}, {-40, 46}});
             fill(cr, k.main);
             for (int i = 0; i < 3; ++i) {
                 // The dashes start at y -36, -6 and 24 and are 16 long. Their top edges are 5, 7
                 // and 9 wide, growing with the road towards the viewer.
                 double y = -36 + i * 30;
                 poly(cr, {{-2.5 - i, y}, {2.5 + i, y}, {3 + i, y + 16}, {-3 - i, y + 16}});
                 fill(cr, k.second);
             }
         }},
        {"taxiway",
         [](cairo_t* cr, const Ink& k) {
             // The same outline as the road symbol, so the two look alike apart from their
             // markings; change both together.
             poly(cr, {{-16, -46}, {16, -46}, {40, 46}, {-40, 46}});
             fill(cr, k.main);
             cairo_new_path(cr);
             cairo_move_to(cr, 0, -44);
             cairo_line_to(cr, 0, 44);
             line(cr, 6, k.second);
             cairo_new_path(cr);
             // The crossbar is thinner than the centre line, and one stroke has one width, so it
             // needs a path of its own.
             cairo_move_to(cr, -22, 20);
             cairo_line_to(cr, 22, 20);
             line(cr, 4, k.second);
         }},
        {"coal",
         [](cairo_t* cr, const Ink& k) {
             // Each row is one lump: centre x, centre y and radius. Later lumps overlap earlier
             // ones.
             const double p[][3] = {
                 {-18, 14, 20}, {16, 16, 22}, {0, -12, 22}, {-30, -6, 12}, {32, -8, 12}};
             for (auto& c : p) {
                 cairo_new_path(cr);
                 for (int i = 0; i < 7; ++i) {
                     // The lump's own x is added as an angle in radians, so the seven-sided lumps
                     // are turned differently yet come out the same on each run.
                     double a = i * 2 * M_PI / 7 + c[0];
                     // The sine swings the radius between 0.6 and 1.0 of the lump's size, which
                     // gives uneven corners without a random generator.
                     double r = c[2] * (0.8 + 0.2 * std::sin(i * 2.3 + c[1]));
                     double x = c[0] + std::cos(a) * r, y = c[1] + std::sin(a) * r;
                     i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
                 }
                 cairo_close_path(cr);
                 fill(cr, k.main);
                 // The highlight follows the lump's size: the first, of radius 20, gets a spot of
                 // radius 5 that lies 6 to the left and 7 up.
                 circle(cr, c[0] - c[2] * 0.3, c[1] - c[2] * 0.35, c[2] * 0.25);
                 fill(cr, k.second, 0.5);
             }
         }},
        {"jerrycan",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             roundedRect(cr, -30, -30, 60, 76, 10);
             fill(cr, k.main);
             poly(cr, {{-30, -30}, {-14, -46}, {6, -46}, {6, -30}});
             fill(cr, k.main);
             cairo_new_path(cr);
             roundedRect(cr, 10, -48, 16, 14, 3);
             fill(cr, k.dark);
             cairo_new_path(cr);
             cairo_move_to(cr, -18, -10);
             cairo_line_to(cr, 18, 32);
             // The second move starts a separate stroke, so no line joins the end of one diagonal
             // to the start of the other.
             cairo_move_to(cr, 18, -10);
             cairo_line_to(cr, -18, 32);
             line(cr, 6, k.second);
         }},
        {"drop",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             cairo_move_to(cr, 0, -48);
             // The last control point is straight above the end point (34, 16), so the side
             // arrives vertically and runs into the half circle without a kink. The curve after
             // the arc mirrors this on the left.
             cairo_curve_to(cr, 18, -20, 34, 0, 34, 16);
             cairo_arc(cr, 0, 16, 34, 0, M_PI);
             cairo_curve_to(cr, -34, 0, -18, -20, 0, -48);
             fill(cr, k.main);
             circle(cr, -12, 14, 8);
             fill(cr, k.second, 0.6);
         }},
        {"barrel",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             roundedRect(cr, -30, -44, 60, 88, 10);
             fill(cr, k.main);
             for (double y : {-24.0, 22.0}) {
                 cairo_new_path(cr);
                 cairo_rectangle(cr, -30, y - 3, 60, 6);
                 fill(cr, k.second);
             }
             cairo_new_path(cr);
             // Painted last at low alpha, so the sheen lies across the hoops as well as the body.
             cairo_rectangle(cr, -20, -40, 6, 80);
             fill(cr, k.second, 0.3);
         }},
        {"radiation",
         [](cairo_t* cr, const Ink& k) {
             circle(cr, 0, 0, 46);
             fill(cr, k.main);
             for (int i = 0; i < 3; ++i) {
                 // The three blades are centred at -90, 30 and 150 degrees, and each spans one
                 // radian, about 57 degrees.
                 double a = -M_PI / 2 + i * 2 * M_PI / 3;
                 cairo_new_path(cr);
                 cairo_arc(cr, 0, 0, 38, a - 0.5, a + 0.5);
                 // The inner arc runs backwards so that the outline goes round a ring sector; run
                 // forwards, the sides would cross.
                 cairo_arc_negative(cr, 0, 0, 10, a + 0.5, a - 0.5);
                 cairo_close_path(cr);
                 fill(cr, k.dark);
             }
             // The hub has radius 6 and the blades begin at 10, so a ring of the main colour 4
             // wide separates them.
             circle(cr, 0, 0, 6);
             fill(cr, k.dark);
         }},
        {"people",
         [](cairo_t* cr, const Ink& k) {
             // The two people at the back come first, so the larger one in front overlaps them.
             person(cr, -20, 6, 1.05, k.second);
             person(cr, 20, 6, 1.05, k.second);
             person(cr, 0, 14, 1.3, k.main);
         }},
        {"people_out",
         [](cairo_t* cr, const Ink& k) {
             person(cr, -14, 10, 1.2, k.main);
             // The shaft begins at x -2, over the figure's right shoulder, so it has to be painted
             // after the person.
             poly(cr, {{14, -14}, {38, 4}, {14, 22}, {14, 10}, {-2, 10}, {-2, -2}, {14, -2}});
             fill(cr, k.second);
         }},
        {"people_in",
         [](cairo_t* cr, const Ink& k) {
             person(cr, 16, 10, 1.2, k.main);
             // This arrow points right as well; it reads as arriving because the person stands at
             // its tip rather than its tail.
             poly(cr, {{-14, -14}, {8, 4}, {-14, 22}, {-14, 10}, {-38, 10}, {-38, -2}, {-14, -2}});
             fill(cr, k.second);
         }},
        {"coin",
         [](cairo_t* cr, const Ink& k) {
             circle(cr, 0, 0, 44);
             fill(cr, k.dark);
             // The face is raised by 3 and slightly smaller than the dark disc, so a dark rim 5
             // units thick shows at the bottom and none at the top.
             circle(cr, 0, -3, 42);
             fill(cr, k.main);
             circle(cr, 0, -3, 32);
             fill(cr, k.second);
             // The y passed to text is the baseline, so 14 below the centre brings the sign near
             // the middle of the coin.
             text(cr, "$", 0, 14, 50, k.main);
         }},
        {"banknotes",
         [](cairo_t* cr, const Ink& k) {
             // Counts down so that the front note, i 0, is painted last. The rear note sits level
             // at (4, 9) and is darkened by 0.24; the front one sits at (-4, -9), turned by -0.12
             // radians.
             for (int i = 2; i >= 0; --i) {
                 cairo_save(cr);
                 cairo_translate(cr, i * 4 - 4, i * 9 - 9);
                 cairo_rotate(cr, -0.12 + i * 0.06);
                 cairo_new_path(cr);
                 roundedRect(cr, -44, -24, 88, 48, 5);
                 fill(cr, i == 0 ? k.main : darker(k.main, 0.12 * i));
                 cairo_new_path(cr);
                 roundedRect(cr, -38, -18, 76, 36, 4);
                 setColour(cr, k.second);
                 cairo_set_line_width(cr, 2.5);
                 cairo_stroke(cr);
                 circle(cr, 0, 0, 12);
                 fill(cr, k.second);
                 // Without this the shift and turn of each note would add to those of the next.
                 cairo_restore(cr);
             }
         }},
        {"goldbar",
         [](cairo_t* cr, const Ink& k) {
             // Draws one bar around (x, y): a front face 52 wide at the base and 36 at the top,
             // then a lighter or darker strip along the upper edge, depending on the second ink.
             auto bar = [&](double x, double y) {
                 poly(cr, {{x - 26, y + 14}, {x - 18, y - 12}, {x + 18, y - 12}, {x + 26, y + 14}});
                 fill(cr, k.main);
                 poly(cr, {{x - 18, y - 12}, {x + 18, y - 12}, {x + 14, y - 6}, {x - 14, y - 6}});
                 fill(cr, k.second);
             };
             // The lower bars are 54 apart and 52 wide, which leaves a gap of 2. They begin at y
             // 16 and the upper bar ends at y 14, so the same gap runs between the rows.
             bar(-27, 28);
             bar(27, 28);
             bar(0, 0);
         }},
        {"star",
         [](cairo_t* cr, const Ink& k) {
             // The lower tips of a five-pointed star reach only about 0.81 of the radius. Moving
             // the centre down by 4 makes it span about -42 to 41, balanced in the box.
             star(cr, 0, 4, 46, 20, 5);
             fill(cr, k.main);
         }},
        {"shield",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             cairo_move_to(cr, 0, -46);
             cairo_curve_to(cr, 16, -36, 30, -36, 40, -36);
             cairo_curve_to(cr, 40, 10, 26, 34, 0, 48);
             cairo_curve_to(cr, -26, 34, -40, 10, -40, -36);
             cairo_curve_to(cr, -30, -36, -16, -36, 0, -46);
             fill(cr, k.main);
             cairo_new_path(cr);
             cairo_move_to(cr, 0, -34);
             // Goes straight down the middle and back along the right side, so only the right half
             // is tinted. The half alpha lets the main colour show through.
             cairo_line_to(cr, 0, 36);
             cairo_curve_to(cr, 18, 26, 30, 6, 30, -28);
             cairo_curve_to(cr, 20, -28, 10, -28, 0, -34);
             fill(cr, k.second, 0.5);
         }},
        {"sun",
         [](cairo_t* cr, const Ink& k) {
             for (int i = 0; i < 12; ++i) {
                 double a = i * M_PI / 6;
                 // Each ray is a triangle from radius 30 to 48. The disc has radius 28, so a
                 // narrow gap stays between it and the rays.
                 poly(cr, {{std::cos(a - 0.13) * 30, std::sin(a - 0.13) * 30},
                           {std::cos(a) * 48, std::sin(a) * 48},
                           {std::cos(a + 0.13) * 30, std::sin(a + 0.13) * 30}});
                 fill(cr, k.second);
             }
             circle(cr, 0, 0, 28);
             fill(cr, k.main);
         }},
        {"gear",
         [](cairo_t* cr, const Ink& k) {
             gearPath(cr, 34, 10, 9);
             fill(cr, k.main);
             // The middle is painted over, not cut out, so the second ink shows there and not the
             // background.
             circle(cr, 0, 0, 14);
             fill(cr, k.second);
         }},
        {"bag",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             // The handle comes before the body, which starts at y -20 and hides the ends of the
             // arc at y -18.
             cairo_arc(cr, 0, -18, 16, M_PI, 2 * M_PI);
             line(cr, 7, k.dark);
             cairo_new_path(cr);
             roundedRect(cr, -34, -20, 68, 66, 8);
             fill(cr, k.main);
             star(cr, 0, 14, 14, 6, 5);
             fill(cr, k.second);
         }},
        {"trophy",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             cairo_move_to(cr, -30, -40);
             cairo_line_to(cr, 30, -40);
             cairo_curve_to(cr, 30, 0, 16, 12, 0, 12);
             cairo_curve_to(cr, -16, 12, -30, 0, -30, -40);
             fill(cr, k.main);
             cairo_new_path(cr);
             cairo_arc(cr, -30, -22, 12, M_PI / 2, 3 * M_PI / 2);
             // Starts a new piece of path, otherwise a line would cross the bowl from the left
             // handle to the right one.
             cairo_new_sub_path(cr);
             // Running backwards from 90 to -90 degrees passes through 0, so this handle bulges to
             // the right while the first bulges to the left.
             cairo_arc_negative(cr, 30, -22, 12, M_PI / 2, -M_PI / 2);
             line(cr, 6, k.main);
             // The stem starts at y 10, inside the bowl that ends at 12, so no seam shows between
             // them.
             poly(cr, {{-6, 10}, {6, 10}, {8, 30}, {-8, 30}});
             fill(cr, k.main);
             cairo_new_path(cr);
             roundedRect(cr, -24, 30, 48, 14, 3);
             fill(cr, k.second);
         }},
        {"box",
         [](cairo_t* cr, const Ink& k) {
             // The three visible faces meet at (0, 0). The lid is lightened, the left side keeps
             // the main colour and the right side is darkened, which gives the box its depth from
             // one ink.
             poly(cr, {{0, -40}, {40, -20}, {0, 0}, {-40, -20}});
             fill(cr, lighter(k.main, 0.25));
             poly(cr, {{-40, -20}, {0, 0}, {0, 46}, {-40, 26}});
             fill(cr, k.main);
             poly(cr, {{40, -20}, {0, 0}, {0, 46}, {40, 26}});
             fill(cr, darker(k.main, 0.2));
             // The tape starts at the midpoints of two opposite lid edges, so it must follow if
             // the lid is reshaped.
             poly(cr, {{-20, -30}, {20, -10}, {20, 0}, {-20, -20}});
             fill(cr, k.second, 0.7);
         }},
        {"chat",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             roundedRect(cr, -44, -36, 88, 60, 16);
             fill(cr, k.main);
             // The upper corners of the tail, at y 20 and 22, lie inside the bubble, which ends at
             // 24; the two fills merge into one shape.
             poly(cr, {{-24, 20}, {-30, 44}, {0, 22}});
             fill(cr, k.main);
             for (int i = -1; i <= 1; ++i) {
                 circle(cr, i * 20, -6, 6);
                 fill(cr, k.second);
             }
         }},
        {"podium",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             // The three steps have different heights but share the base line at y 44: -20 + 64, 0
             // + 44 and 12 + 32. Keep those sums equal when changing a step.
             cairo_rectangle(cr, -14, -20, 28, 64);
             fill(cr, k.main);
             cairo_new_path(cr);
             cairo_rectangle(cr, -44, 0, 28, 44);
             fill(cr, k.second);
             cairo_new_path(cr);
             cairo_rectangle(cr, 16, 12, 28, 32);
             fill(cr, k.second);
             star(cr, 0, -34, 12, 5, 5);
             fill(cr, k.main);
         }},
        {"house",
         [](cairo_t* cr, const Ink& k) {
             // The roof reaches 12 units past the walls on both sides, and the door ends on the
             // same line as the walls, y 42.
             poly(cr, {{0, -44}, {46, -4}, {34, -4}, {34, 42}, {-34, 42}, {-34, -4}, {-46, -4}});
             fill(cr, k.main);
             cairo_new_path(cr);
             roundedRect(cr, -10, 12, 20, 30, 3);
             fill(cr, k.second);
         }},
        {"radar",
         [](cairo_t* cr, const Ink& k) {
             circle(cr, 0, 0, 46);
             fill(cr, k.dark);
             for (double r : {14.0, 28.0, 42.0}) {
                 circle(cr, 0, 0, r);
                 setColour(cr, k.second, 0.7);
                 cairo_set_line_width(cr, 2);
                 cairo_stroke(cr);
             }
             cairo_new_path(cr);
             // Starting at the centre makes cairo draw a line out to the arc, which turns the arc
             // into a wedge. It spans 0.9 radians, about 52 degrees, clockwise from the top.
             cairo_move_to(cr, 0, 0);
             cairo_arc(cr, 0, 0, 44, -M_PI / 2, -M_PI / 2 + 0.9);
             cairo_close_path(cr);
             fill(cr, k.main, 0.75);
             // The blip lies about 37 degrees from the top at distance 30, so it falls inside the
             // sweep; move both together.
             circle(cr, 18, -24, 4);
             fill(cr, k.main);
         }},
        {"arrow",
         [](cairo_t* cr, const Ink& k) {
             // The back symbol below is this outline with x negated, so a change here belongs
             // there too.
             poly(cr, {{-40, -14}, {4, -14}, {4, -36}, {44, 0}, {4, 36}, {4, 14}, {-40, 14}});
             fill(cr, k.main);
         }},
        {"back",
         [](cairo_t* cr, const Ink& k) {
             poly(cr, {{40, -14}, {-4, -14}, {-4, -36}, {-44, 0}, {-4, 36}, {-4, 14}, {40, 14}});
             fill(cr, k.main);
         }},
        {"noentry",
         [](cairo_t* cr, const Ink& k) {
             circle(cr, 0, 0, 44);
             fill(cr, k.main);
             cairo_new_path(cr);
             roundedRect(cr, -30, -9, 60, 18, 4);
             fill(cr, k.second);
         }},
        {"divert",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             cairo_move_to(cr, -30, 44);
             cairo_line_to(cr, -30, 0);
             // The last control point has the same y as the end, so the bend arrives level, in
             // line with the arrowhead whose tip is also at y -26.
             cairo_curve_to(cr, -30, -20, -10, -26, 14, -26);
             line(cr, 12, k.main);
             // The head begins at x 10, before the stroke ends at 14, and covers its round cap.
             poly(cr, {{10, -46}, {42, -26}, {10, -6}});
             fill(cr, k.main);
         }},
        {"clock",
         [](cairo_t* cr, const Ink& k) {
             circle(cr, 0, 0, 44);
             fill(cr, k.main);
             circle(cr, 0, 0, 36);
             fill(cr, k.second);
             cairo_new_path(cr);
             // Both hands are one stroke through the centre, so they meet in a round join. The
             // long hand points to 12 and the short one to about 4.
             cairo_move_to(cr, 0, -26);
             cairo_line_to(cr, 0, 0);
             cairo_line_to(cr, 18, 10);
             line(cr, 7, k.dark);
         }},
        {"lock",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             // The shackle is stroked first and its ends at y -12 disappear behind the body, which
             // starts at -14.
             cairo_arc(cr, 0, -12, 20, M_PI, 2 * M_PI);
             line(cr, 10, k.second);
             cairo_new_path(cr);
             roundedRect(cr, -34, -14, 68, 58, 8);
             fill(cr, k.main);
             circle(cr, 0, 10, 8);
             fill(cr, k.dark);
         }},
        {"info",
         [](cairo_t* cr, const Ink& k) {
             // The dot ends at y -21 and the bar starts at -14, which leaves the gap of 7 that
             // keeps the letter readable.
             circle(cr, 0, -30, 9);
             fill(cr, k.main);
             cairo_new_path(cr);
             roundedRect(cr, -9, -14, 18, 58, 5);
             fill(cr, k.main);
         }},
        {"check",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             // One unbroken stroke, so the corner gets a round join. With half the width added,
             // the long arm reaches x 44.
             cairo_move_to(cr, -34, 2);
             cairo_line_to(cr, -10, 28);
             cairo_line_to(cr, 36, -26);
             line(cr, 16, k.main);
         }},
        {"cross",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             // Two separate strokes in one path. Their ends stop at 28 because the round caps add
             // another 8.
             cairo_move_to(cr, -28, -28);
             cairo_line_to(cr, 28, 28);
             cairo_move_to(cr, 28, -28);
             cairo_line_to(cr, -28, 28);
             line(cr, 16, k.main);
         }},
        {"plus",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             cairo_move_to(cr, 0, -32);
             cairo_line_to(cr, 0, 32);
             cairo_move_to(cr, -32, 0);
             cairo_line_to(cr, 32, 0);
             line(cr, 16, k.main);
         }},
        {"gift",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             cairo_rectangle(cr, -36, -12, 72, 56);
             fill(cr, k.main);
             cairo_new_path(cr);
             cairo_rectangle(cr, -42, -26, 84, 16);
             fill(cr, lighter(k.main, 0.2));
             cairo_new_path(cr);
             // The ribbon runs from the top of the lid to the bottom of the box, so it must follow
             // both fills.
             cairo_rectangle(cr, -7, -26, 14, 70);
             fill(cr, k.second);
             // s takes just -1 and 1, mirroring one loop of the bow. Each curve leaves the knot at
             // (0, -26) and returns to it, so it encloses an area to fill.
             for (int s = -1; s <= 1; s += 2) {
                 cairo_new_path(cr);
                 cairo_move_to(cr, 0, -26);
                 cairo_curve_to(cr, s * 10, -50, s * 34, -44, 0, -26);
                 fill(cr, k.second);
             }
         }},
        {"envelope",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             roundedRect(cr, -44, -30, 88, 62, 6);
             fill(cr, k.main);
             cairo_new_path(cr);
             // The flap lines stop 4 units inside the paper, so their round caps of radius 3 do
             // not stick out beyond it.
             cairo_move_to(cr, -40, -26);
             cairo_line_to(cr, 0, 6);
             cairo_line_to(cr, 40, -26);
             line(cr, 6, k.second);
         }},
        {"hardhat",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             // Angles from 180 to 360 degrees trace the upper half circle because y grows
             // downwards. The brim, from y 6 to 18, then covers the flat edge at 10.
             cairo_arc(cr, 0, 10, 34, M_PI, 2 * M_PI);
             cairo_close_path(cr);
             fill(cr, k.main);
             cairo_new_path(cr);
             roundedRect(cr, -46, 6, 92, 12, 5);
             fill(cr, darker(k.main, 0.15));
             cairo_new_path(cr);
             // The ridge starts at y -26, 2 above the dome, and ends at y 8 over the upper edge of
             // the brim, so it is painted after both.
             roundedRect(cr, -6, -26, 12, 34, 4);
             fill(cr, k.second);
         }},
        {"tyre",
         [](cairo_t* cr, const Ink& k) {
             circle(cr, 0, 0, 46);
             fill(cr, k.main);
             // Sixteen marks, 22.5 degrees apart, at radius 40. Being 4 in radius they reach 44
             // and stay within the tyre's 46.
             for (int i = 0; i < 16; ++i) {
                 double a = i * M_PI / 8;
                 circle(cr, std::cos(a) * 40, std::sin(a) * 40, 4);
                 fill(cr, darker(k.main, 0.3));
             }
             circle(cr, 0, 0, 24);
             fill(cr, k.second);
             circle(cr, 0, 0, 8);
             fill(cr, k.dark);
         }},
        {"chip",
         [](cairo_t* cr, const Ink& k) {
             for (int i = -2; i <= 2; ++i) {
                 for (int s = -1; s <= 1; s += 2) {
                     cairo_new_path(cr);
                     // Each pass adds one pin on a horizontal edge and one on a vertical edge:
                     // five positions and two signs give 20 pins. They span 34 to 46 from the
                     // centre, so their inner ends just touch the body.
                     cairo_rectangle(cr, i * 14 - 3, s * 40 - 6, 6, 12);
                     cairo_rectangle(cr, s * 40 - 6, i * 14 - 3, 12, 6);
                     fill(cr, k.second);
                 }
             }
             cairo_new_path(cr);
             roundedRect(cr, -34, -34, 68, 68, 6);
             fill(cr, k.main);
             cairo_new_path(cr);
             roundedRect(cr, -16, -16, 32, 32, 3);
             fill(cr, k.second);
         }},
        {"turbine",
         [](cairo_t* cr, const Ink& k) {
             circle(cr, 0, 0, 46);
             fill(cr, k.dark);
             circle(cr, 0, 0, 40);
             fill(cr, k.main);
             for (int i = 0; i < 14; ++i) {
                 // Saved and restored for each blade, so the angle counts from the unturned
                 // position instead of piling up.
                 cairo_save(cr);
                 cairo_rotate(cr, i * 2 * M_PI / 14);
                 poly(cr, {{4, -8}, {38, -14}, {38, -4}, {6, 4}});
                 fill(cr, k.second);
                 cairo_restore(cr);
             }
             // Painted last to hide the inner ends of the blades, which start less than 10 units
             // from the centre.
             circle(cr, 0, 0, 10);
             fill(cr, k.dark);
         }},
        {"propeller",
         [](cairo_t* cr, const Ink& k) {
             for (int i = 0; i < 3; ++i) {
                 cairo_save(cr);
                 cairo_rotate(cr, i * 2 * M_PI / 3);
                 cairo_new_path(cr);
                 cairo_move_to(cr, 0, 0);
                 // A blade leaves the origin and returns to it, so the three meet in a point that
                 // the hub then covers.
                 cairo_curve_to(cr, 14, -10, 14, -40, 4, -46);
                 cairo_curve_to(cr, -6, -40, -8, -12, 0, 0);
                 fill(cr, k.main);
                 cairo_restore(cr);
             }
             circle(cr, 0, 0, 10);
             fill(cr, k.second);
         }},
        {"medkit",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             // The handle is an outlined rectangle, not a filled one. Its lower edge, at y -26,
             // vanishes behind the case that starts at -30.
             roundedRect(cr, -16, -40, 32, 14, 4);
             line(cr, 6, k.dark);
             cairo_new_path(cr);
             roundedRect(cr, -44, -30, 88, 72, 10);
             fill(cr, k.main);
             cairo_new_path(cr);
             // Both bars go into one path and one fill. They run the same way round, so cairo's
             // default winding rule fills the crossing too; under the even-odd rule it would be a
             // hole. The cross is centred at y 6, like the case.
             cairo_rectangle(cr, -8, -20, 16, 52);
             cairo_rectangle(cr, -26, -2, 52, 16);
             fill(cr, k.second);
         }},
        {"parking",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             roundedRect(cr, -40, -44, 80, 88, 12);
             fill(cr, k.main);
             text(cr, "P", 0, 26, 70, k.second);
         }},
        {"fuelpump",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             roundedRect(cr, -34, -42, 44, 86, 6);
             fill(cr, k.main);
             cairo_new_path(cr);
             roundedRect(cr, -26, -34, 28, 22, 3);
             fill(cr, k.second);
             cairo_new_path(cr);
             // The hose starts on the pump's right edge at x 10, drops, turns at the bottom and
             // climbs to the nozzle as one stroke.
             cairo_move_to(cr, 10, -20);
             cairo_line_to(cr, 28, -20);
             cairo_line_to(cr, 30, 24);
             cairo_curve_to(cr, 30, 34, 40, 34, 40, 20);
             cairo_line_to(cr, 40, -30);
             line(cr, 6, k.main);
         }},
        {"heart",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             cairo_move_to(cr, 0, 42);
             // Both halves run between the bottom tip (0, 42) and the notch (0, -20), with control
             // points mirrored in x to keep the heart even.
             cairo_curve_to(cr, -60, 0, -30, -52, 0, -20);
             cairo_curve_to(cr, 30, -52, 60, 0, 0, 42);
             fill(cr, k.main);
         }},
        {"music",
         [](cairo_t* cr, const Ink& k) {
             circle(cr, -18, 28, 14);
             fill(cr, k.main);
             circle(cr, 26, 18, 14);
             fill(cr, k.main);
             // Both stems and the slanted beam form a single outline. The stems are 6 wide and
             // overlap the right side of each note head, so the parts join without gaps.
             poly(cr, {{-8, 28},
                       {-8, -34},
                       {40, -44},
                       {40, 18},
                       {34, 18},
                       {34, -28},
                       {-2, -20},
                       {-2, 28}});
             fill(cr, k.main);
         }},
        {"speaker",
         [](cairo_t* cr, const Ink& k) {
             poly(cr, {{-40, -14}, {-18, -14}, {8, -38}, {8, 38}, {-18, 14}, {-40, 14}});
             fill(cr, k.main);
             for (double r : {20.0, 34.0}) {
                 cairo_new_path(cr);
                 // The waves are centred on the cone's mouth at (8, 0) and open about 46 degrees
                 // to either side of straight right.
                 cairo_arc(cr, 8, 0, r, -0.8, 0.8);
                 line(cr, 6, k.main);
             }
         }},
        {"globe",
         [](cairo_t* cr, const Ink& k) {
             circle(cr, 0, 0, 44);
             fill(cr, k.main);
             cairo_new_path(cr);
             // Nothing clips the land to the disc. Its corners lie within the radius of 44, and an
             // edited outline has to stay there as well.
             cairo_move_to(cr, -20, -36);
             cairo_curve_to(cr, 4, -30, -6, -10, 8, -4);
             cairo_curve_to(cr, 24, 2, 6, 24, 18, 38);
             cairo_line_to(cr, -8, 40);
             cairo_curve_to(cr, -30, 20, -10, 8, -36, -6);
             cairo_close_path(cr);
             fill(cr, k.second);
         }},
        {"flag",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             cairo_rectangle(cr, -34, -44, 8, 90);
             fill(cr, k.dark);
             cairo_new_path(cr);
             cairo_move_to(cr, -26, -42);
             cairo_curve_to(cr, 0, -52, 10, -30, 40, -38);
             cairo_line_to(cr, 40, 0);
             // The lower edge is the upper one moved down by 38 and traced backwards, so the cloth
             // keeps an even height along its wave.
             cairo_curve_to(cr, 10, 8, 0, -14, -26, -4);
             cairo_close_path(cr);
             fill(cr, k.main);
         }},
        {"hourglass",
         [](cairo_t* cr, const Ink& k) {
             // Goes round the glass in one outline with a neck 8 wide at y 0, so the halves do not
             // cross.
             poly(cr, {{-30, -44}, {30, -44}, {4, 0}, {30, 44}, {-30, 44}, {-4, 0}});
             fill(cr, k.main);
             poly(cr, {{-16, 36}, {16, 36}, {0, 14}});
             fill(cr, k.second);
         }},
        {"shovel",
         [](cairo_t* cr, const Ink& k) {
             cairo_save(cr);
             // Drawn upright and turned 45 degrees clockwise: the grip ends up at the upper right
             // and the blade at the lower left.
             cairo_rotate(cr, M_PI / 4);
             cairo_new_path(cr);
             roundedRect(cr, -4, -46, 8, 56, 3);
             fill(cr, k.dark);
             cairo_new_path(cr);
             cairo_move_to(cr, -16, 8);
             cairo_line_to(cr, 16, 8);
             cairo_curve_to(cr, 16, 30, 8, 44, 0, 48);
             cairo_curve_to(cr, -8, 44, -16, 30, -16, 8);
             fill(cr, k.main);
             cairo_restore(cr);
         }},
        {"tower",
         [](cairo_t* cr, const Ink& k) {
             // The shaft, cab and roof share the heights y -16 and -36; move a shared edge in both
             // shapes or a gap opens.
             poly(cr, {{-10, 44}, {10, 44}, {7, -16}, {-7, -16}});
             fill(cr, k.main);
             poly(cr, {{-26, -16}, {26, -16}, {20, -36}, {-20, -36}});
             fill(cr, k.second);
             poly(cr, {{-22, -36}, {22, -36}, {14, -44}, {-14, -44}});
             fill(cr, k.main);
         }},
        {"building",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             cairo_rectangle(cr, -30, -40, 60, 84);
             fill(cr, k.main);
             for (int r = 0; r < 4; ++r) {
                 for (int c = 0; c < 3; ++c) {
                     cairo_new_path(cr);
                     // The columns start at x -22, -6 and 10 and the rows at y -32, -14, 4 and 22,
                     // so the twelve windows stay inside the wall.
                     cairo_rectangle(cr, -22 + c * 16, -32 + r * 18, 10, 10);
                     fill(cr, k.second);
                 }
             }
         }},
        {"hangar",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             // The half circle stands on y 30, where the door ends and the ground slab begins.
             cairo_arc(cr, 0, 30, 44, M_PI, 2 * M_PI);
             cairo_close_path(cr);
             fill(cr, k.main);
             cairo_new_path(cr);
             cairo_rectangle(cr, -22, 6, 44, 24);
             fill(cr, k.second);
             cairo_new_path(cr);
             cairo_rectangle(cr, -46, 30, 92, 8);
             fill(cr, k.dark);
         }},
        {"crane",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             cairo_rectangle(cr, -26, -30, 10, 76);
             cairo_rectangle(cr, -40, -38, 84, 9);
             fill(cr, k.main);
             cairo_new_path(cr);
             // The cable starts inside the jib, which ends at y -29, and runs to the top of the
             // load, painted afterwards over its cap.
             cairo_move_to(cr, 30, -30);
             cairo_line_to(cr, 30, 10);
             line(cr, 3, k.dark);
             cairo_new_path(cr);
             cairo_rectangle(cr, 22, 10, 16, 12);
             fill(cr, k.second);
         }},
        {"share",
         [](cairo_t* cr, const Ink& k) {
             // The first element spells out the pair type so that the compiler can deduce the
             // list's type; the bare braces after it are converted to match.
             for (auto [x, y] : {std::pair{-26.0, 0.0}, {24.0, -26.0}, {24.0, 26.0}}) {
                 circle(cr, x, y, 13);
                 fill(cr, k.main);
             }
             cairo_new_path(cr);
             cairo_move_to(cr, 24, -26);
             // Both links are one stroke that bends at the left dot, so its points must match the
             // dot centres above.
             cairo_line_to(cr, -26, 0);
             cairo_line_to(cr, 24, 26);
             line(cr, 7, k.main);
         }},
        {"cup",
         [](cairo_t* cr, const Ink& k) {
             cairo_new_path(cr);
             cairo_move_to(cr, -32, -20);
             cairo_line_to(cr, 24, -20);
             cairo_line_to(cr, 18, 36);
             cairo_line_to(cr, -26, 36);
             cairo_close_path(cr);
             fill(cr, k.main);
             cairo_new_path(cr);
             cairo_arc(cr, 26, 4, 12, -M_PI / 2, M_PI / 2);
             line(cr, 6, k.main);
         }},
    };
    return t;
}

} // namespace

// An unknown name returns false with nothing drawn and the context untouched. For a known name the
// drawing settings are put back afterwards, but the caller's current path is lost, because
// cairo_save does not cover the path.
bool glyph(cairo_t* cr, const std::string& name, double cx, double cy, double size,
           const Ink& ink) {
    auto it = table().find(name);
    if (it == table().end()) {
        return false;
    }
    cairo_save(cr);
    // Shifting before scaling keeps cx and cy in the caller's units. At size 50 a radius of 44
    // becomes 22, and stroke widths shrink by the same half.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100.0, size / 100.0);
    it->second(cr, ink);
    cairo_restore(cr);
    return true;
}

} // namespace artgen
