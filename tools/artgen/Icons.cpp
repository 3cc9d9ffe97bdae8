// Icons and small effect pictures: resource pictures (collectables, shop, inventory), action
// icons over buildings, the planes' status bubbles and effects, interface icons, airline logos,
// the collectable bubble, the drag dot, the celebration balloon and the tutorial arrow.
#include "Catalogue.h"
#include "Frames.h"
#include "Glyphs.h"

#include <cmath>

namespace artgen {

namespace {

// One row of the three icon tables below. In the action and status tables the name is the complete
// frame name, while in the interface table it is a bare stem that addIconFrames wraps as "icons/"
// + name + ".png". The text pointers refer to string literals, so a copied row stays valid for as
// long as the program runs.
struct IconSpec {
    const char* name; // frame name
    const char* glyph;
    uint32_t main, second, dark; // glyph colours
    // Read by badge() and bubble() only; plainIcon() ignores it. The 0 is not tested anywhere, so
    // a row with 0 belongs in a table that is drawn with plainIcon().
    uint32_t backdrop;           // badge or bubble colour; 0 for none
};

// Action icons shown over a building: what it lacks.
const IconSpec kActionIcons[] = {
    {"action_icons/action_repair.png", "wrench", 0xffffff, 0xffffff, 0x7a1d16, 0xe5483b},
    {"action_icons/action_energy.png", "bolt", 0x3b2f00, 0x3b2f00, 0x3b2f00, 0xffc629},
    {"action_icons/action_road.png", "road", 0xffffff, 0x5c636c, 0x2b2f35, 0x5c636c},
    {"action_icons/action_taxway.png", "taxiway", 0xb7bcc2, 0xf6c21c, 0x2b2f35, 0x3b434c},
    {"action_icons/action_coal.png", "coal", 0x2a2b2f, 0x9aa0a7, 0x000000, 0xffa62b},
};

// The plane's next service, in a white speech bubble.
const IconSpec kStatusBubbles[] = {
    {"offloading.png", "people_out", 0x1f5fbf, 0x2e9e4f, 0x000000, 0xffffff},
    {"offloading_1.png", "people_out", 0x1f5fbf, 0x2e9e4f, 0x000000, 0xffffff},
    {"airplane_repair.png", "wrench", 0xe5483b, 0xe5483b, 0x000000, 0xffffff},
    {"refueling_1.png", "fuelpump", 0xf08a24, 0xfff3c4, 0x000000, 0xffffff},
    {"bording_1.png", "people_in", 0x1f5fbf, 0x2e9e4f, 0x000000, 0xffffff},
    {"takeoff.png", "takeoff", 0x1f5fbf, 0x5c636c, 0x000000, 0xffffff},
    {"parking_1.png", "parking", 0x2f80ed, 0xffffff, 0x000000, 0xffffff},
};

// Interface icons for the HUD, menus and panels ("icons/<name>.png").
const IconSpec kInterfaceIcons[] = {
    {"money", "coin", 0x3fae49, 0x8fdc7a, 0x23702b, 0},
    {"gold", "goldbar", 0xf4b400, 0xffe07a, 0x9a6b00, 0},
    {"xp", "star", 0x8e5bd9, 0xc7a6f5, 0x4b2785, 0},
    {"energy", "bolt", 0xffc629, 0xfff1a8, 0x9a6b00, 0},
    {"reputation", "heart", 0xe94d6a, 0xff9aae, 0x8a1f33, 0},
    {"fuel", "jerrycan", 0xe5483b, 0xffd0cb, 0x7a1d16, 0},
    {"oil", "drop", 0x2d3136, 0x8d949c, 0x000000, 0},
    {"uranium", "radiation", 0xf2d12b, 0xfff3a0, 0x222222, 0},
    {"coal", "coal", 0x2a2b2f, 0x9aa0a7, 0x000000, 0},
    {"passengers", "people", 0x1f5fbf, 0x5c8ee0, 0x0b2e66, 0},
    {"engineer", "hardhat", 0xf7b731, 0xffffff, 0x7a5a00, 0},
    {"shield", "shield", 0x2f80ed, 0xbfe0ff, 0x0b3c7d, 0},
    {"sunshine", "sun", 0xffb703, 0xffd166, 0x9a5b00, 0},
    {"star", "star", 0xffc629, 0xfff1a8, 0x9a6b00, 0},
    {"star_empty", "star", 0x5c636c, 0x8d949c, 0x2b2f35, 0},
    {"shop", "bag", 0xf08a24, 0xfff3c4, 0x6b3a0a, 0},
    {"airlines", "plane", 0x1f5fbf, 0x5c8ee0, 0x0b2e66, 0},
    {"missions", "flag", 0xe5483b, 0xffd0cb, 0x2b2f35, 0},
    {"achievements", "trophy", 0xf4b400, 0xffe07a, 0x9a6b00, 0},
    {"inventory", "box", 0xc08552, 0xf3d9b1, 0x6b4423, 0},
    {"social", "chat", 0x2e9e4f, 0xffffff, 0x175c2c, 0},
    {"settings", "gear", 0x7b8794, 0xdfe4ea, 0x3b434c, 0},
    {"leaderboard", "podium", 0xf4b400, 0x2f80ed, 0x3b434c, 0},
    {"home", "house", 0x2f80ed, 0xffffff, 0x0b3c7d, 0},
    {"radar", "radar", 0x5cff7a, 0x3fae49, 0x12301a, 0},
    {"forward", "arrow", 0x2e9e4f, 0xffffff, 0x175c2c, 0},
    {"back", "back", 0x2f80ed, 0xffffff, 0x0b3c7d, 0},
    {"nocontract", "noentry", 0xe5483b, 0xffffff, 0x7a1d16, 0},
    {"divert", "divert", 0xf08a24, 0xffffff, 0x6b3a0a, 0},
    {"clock", "clock", 0x2f80ed, 0xffffff, 0x1b1b1f, 0},
    {"lock", "lock", 0xf4b400, 0x8d949c, 0x3b2f00, 0},
    {"info", "info", 0x2f80ed, 0xffffff, 0x0b3c7d, 0},
    {"check", "check", 0x2e9e4f, 0xffffff, 0x175c2c, 0},
    {"close", "cross", 0xe5483b, 0xffffff, 0x7a1d16, 0},
    {"plus", "plus", 0x2e9e4f, 0xffffff, 0x175c2c, 0},
    {"gift", "gift", 0xe94d6a, 0xffc629, 0x8a1f33, 0},
    {"mail", "envelope", 0x2f80ed, 0xffffff, 0x0b3c7d, 0},
    {"instant", "hourglass", 0x8e5bd9, 0xffc629, 0x4b2785, 0},
    {"music", "music", 0x8e5bd9, 0xffffff, 0x4b2785, 0},
    {"sound", "speaker", 0x2f80ed, 0xffffff, 0x0b3c7d, 0},
    {"region", "globe", 0x2f80ed, 0x3fae49, 0x0b3c7d, 0},
    {"share", "share", 0x2f80ed, 0xffffff, 0x0b3c7d, 0},
    {"repair", "wrench", 0x7b8794, 0xdfe4ea, 0x3b434c, 0},
    {"takeoff", "takeoff", 0x2f80ed, 0x5c636c, 0x0b3c7d, 0},
    {"landing", "landing", 0x2e9e4f, 0x5c636c, 0x175c2c, 0},
    {"tower", "tower", 0xf3f5f7, 0x3a97c9, 0x3b434c, 0},
    {"building", "building", 0x7b8794, 0xbfe0ff, 0x3b434c, 0},
    {"hangar", "hangar", 0x6f92b8, 0x3b434c, 0x2b2f35, 0},
    {"construction", "crane", 0xf2b705, 0xc08552, 0x2b2f35, 0},
    {"cup", "cup", 0xc08552, 0xffffff, 0x6b4423, 0},
};

// Resource pictures ("basefile" of the catalogue's "resources": "resources/<name>.png"), big
// enough for the shop. Engine parts are for propeller planes, turbine parts for the larger ones.
struct ResourceLook {
    // The key that resourceLook() compares with a resource's look. It is not the output name,
    // which comes from the catalogue's basefile, so several resources can share one row.
    const char* name;
    const char* glyph;
    // The halo is the pale disc behind the glyph; resource() also derives the still paler inner
    // disc from it, so one value sets both.
    uint32_t main, second, dark, halo;
};
// A look that has no row here still gets a picture, because addIconFrames falls back to a brown
// box. A mistyped name therefore shows up as a box and not as an error.
const ResourceLook kResourceLooks[] = {
    {"fuel", "jerrycan", 0xe5483b, 0xffd0cb, 0x7a1d16, 0xffe3df},
    {"oil", "barrel", 0x2d3136, 0xf2b705, 0x000000, 0xe6e8ea},
    {"coal", "coal", 0x2a2b2f, 0x9aa0a7, 0x000000, 0xe9e3d6},
    {"xp", "star", 0x8e5bd9, 0xc7a6f5, 0x4b2785, 0xefe5ff},
    {"money", "banknotes", 0x3fae49, 0xc9f2b9, 0x23702b, 0xe2f7dc},
    {"engine_part", "propeller", 0x5c636c, 0xf2b705, 0x2b2f35, 0xe6e8ea},
    {"turbine_part", "turbine", 0xaab2bb, 0xe6eaee, 0x3b434c, 0xe6eef7},
    {"uranium", "radiation", 0xf2d12b, 0xfff3a0, 0x222222, 0xfff8d1},
    {"tyre", "tyre", 0x2d3136, 0xaab2bb, 0x111111, 0xe6e8ea},
    {"avionics", "chip", 0x2e9e4f, 0xd9dde2, 0x175c2c, 0xdff3e4},
    {"passengers", "people", 0x1f5fbf, 0x5c8ee0, 0x0b2e66, 0xdfe9fb},
    {"engineer", "hardhat", 0xf7b731, 0xffffff, 0x7a5a00, 0xfff1cf},
    {"reputation", "heart", 0xe94d6a, 0xff9aae, 0x8a1f33, 0xffe0e6},
    {"shield", "shield", 0x2f80ed, 0xbfe0ff, 0x0b3c7d, 0xdcecff},
    {"instant", "hourglass", 0x8e5bd9, 0xffc629, 0x4b2785, 0xefe5ff},
    {"gold", "goldbar", 0xf4b400, 0xffe07a, 0x9a6b00, 0xfff3cf},
    {"sunshine", "sun", 0xffb703, 0xffd166, 0x9a5b00, 0xfff3cf},
    {"health_pack", "medkit", 0xe5483b, 0xffffff, 0x5c636c, 0xffe3df},
    {"money_bag", "bag", 0x3fae49, 0xffe07a, 0x23702b, 0xe2f7dc},
    {"gold_pile", "coin", 0xf4b400, 0xffe07a, 0x9a6b00, 0xfff3cf},
};

Ink inkOf(uint32_t m, uint32_t s, uint32_t d) {
    return Ink{hex(m), hex(s), hex(d)};
}

// The glyph over a soft black copy of itself `drop` pixels lower, painted at `alpha`.
void glyphWithShadow(cairo_t* cr, const char* name, double cx, double cy, double size,
                     const Ink& ink, double drop, double alpha) {
    // The shadow is drawn into a group first and blended once as a whole. Glyphs may be built from
    // overlapping shapes, and painting those one by one with a translucent colour would leave
    // darker patches where they overlap.
    cairo_push_group(cr);
    // All three inks are black so that the inner details of the glyph vanish and only its
    // silhouette is left.
    glyph(cr, name, cx, cy + drop, size, inkOf(0x000000, 0x000000, 0x000000));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    // The real glyph comes last so that it covers the shadow except along the lower edge.
    glyph(cr, name, cx, cy, size, ink);
}

Surface badge(const IconSpec& i, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The 2 pixel margin leaves room for the shadow, which sits 1.5 pixels lower. At size 56 the
    // radius is 26 and the shadow ends at 28 + 1.5 + 26 = 55.5, just inside the picture.
    double r = size / 2.0 - 2;
    fillCircle(cr, size / 2.0, size / 2.0 + 1.5, r, hex(0x000000), 0.3);
    fillCircle(cr, size / 2.0, size / 2.0, r, hex(0xffffff));
    // The coloured disc is 3 pixels smaller than the white one beneath it, and the uncovered part
    // of the white disc becomes the rim.
    fillCircle(cr, size / 2.0, size / 2.0, r - 3, hex(i.backdrop));
    glyph(cr, i.glyph, size / 2.0, size / 2.0, size * 0.56, inkOf(i.main, i.second, i.dark));
    return c.take();
}

// A white speech bubble whose tail points down at the plane; the picture's bottom is the tip.
void bubblePath(cairo_t* cr, double w, double h, double tail) {
    cairo_new_path(cr);
    // The body ends at h - tail, while the tail below starts one pixel higher, so the two shapes
    // overlap and no gap can show between them.
    roundedRect(cr, 2, 2, w - 4, h - tail - 2, 12);
    cairo_move_to(cr, w / 2 - 8, h - tail - 1);
    cairo_line_to(cr, w / 2, h - 2);
    cairo_line_to(cr, w / 2 + 8, h - tail - 1);
    cairo_close_path(cr);
}

// The bubble over its shadow, filled and outlined, on a picture w x h.
void shadowedBubble(cairo_t* cr, double w, double h, double tail, Rgb fill, Rgb outline,
                    double lineWidth) {
    // The path is built with h - 2 in both passes, which keeps 2 pixels free for the shifted
    // shadow. With h = 68 the bubble's tip lies at 64 and the shadow's tip at 66.
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    bubblePath(cr, w, h - 2, tail);
    setColour(cr, hex(0x000000), 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    // Filling consumed the shadow's path, and that path was laid down under the shifted matrix, so
    // the outline has to be built again after the restore.
    bubblePath(cr, w, h - 2, tail);
    setColour(cr, fill);
    // Preserving the path lets the stroke below follow exactly the same shape; a plain fill would
    // clear it and nothing would be outlined.
    cairo_fill_preserve(cr);
    setColour(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

Surface bubble(const IconSpec& i) {
    const int w = 60, h = 68, tail = 10;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    shadowedBubble(cr, w, h, tail, hex(i.backdrop), hex(0x9aa3ad), 1.5);
    // The glyph is centred on the body and not on the whole picture. The body runs from y = 2 to y
    // = 58 - 2 = 56, whose middle is 29, the same as (68 - 10) / 2.
    glyph(cr, i.glyph, w / 2.0, (h - tail) / 2.0, 38, inkOf(i.main, i.second, i.dark));
    return c.take();
}

// Draws the glyph without any backing shape. The factor 0.84 keeps a margin for the shadow: at
// size 64 the glyph gets 53.76 pixels, which leaves about 5 on each side for a drop of 2.
Surface plainIcon(const IconSpec& i, int size) {
    Canvas c(size, size);
    glyphWithShadow(c.cr(), i.glyph, size / 2.0, size / 2.0, size * 0.84,
                    inkOf(i.main, i.second, i.dark), 2, 0.22);
    return c.take();
}

Surface resource(const ResourceLook& r) {
    const int size = 256;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The shadow disc is 4 pixels lower than the halo and reaches y = 132 + 116 = 248, so it is
    // not cut off by the 256 pixel picture.
    fillCircle(cr, 128, 132, 116, hex(0x000000), 0.12);
    fillCircle(cr, 128, 128, 116, hex(r.halo));
    fillCircle(cr, 128, 128, 104, lighter(hex(r.halo), 0.5));
    // Drop and glyph size are larger than in plainIcon because this picture is 256 pixels wide;
    // the shadow is a little fainter so that it does not muddy the pale halo.
    glyphWithShadow(cr, r.glyph, 128, 128, 176, inkOf(r.main, r.second, r.dark), 8, 0.18);
    return c.take();
}

// The emblem is a stack of shrinking discs in which each one leaves a ring of the one below: 5
// pixels of white, 6 of the tail colour, 4 of the stripe colour, then the tail colour again as the
// ground for the letters.
Surface logo(const Airline& a) {
    const int size = 128;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    fillCircle(cr, 64, 66, 60, hex(0x000000), 0.25);
    fillCircle(cr, 64, 64, 60, hex(0xffffff));
    fillCircle(cr, 64, 64, 55, hex(a.tail));
    // When the stripe has the same colour as the tail, this ring would merge with its neighbours
    // and disappear, so the body colour takes its place.
    fillCircle(cr, 64, 64, 49, hex(a.stripe == a.tail ? a.body : a.stripe));
    fillCircle(cr, 64, 64, 45, hex(a.tail));
    // A swoosh and the airline's letters.
    cairo_new_path(cr);
    // Two curves run from (22, 78) to (110, 40) and back, which closes the shape by itself. The
    // right-hand tip is about 52 pixels from the centre, so it crosses the stripe ring and stops
    // within the outer tail ring of radius 55.
    cairo_move_to(cr, 22, 78);
    cairo_curve_to(cr, 50, 58, 80, 52, 110, 40);
    cairo_curve_to(cr, 84, 62, 54, 72, 22, 78);
    setColour(cr, hex(a.accent));
    cairo_fill(cr);
    text(cr, a.code, 64, 64, 34, hex(0xffffff), Align::Centre, true, 2.5, darker(hex(a.tail), 0.4));
    return c.take();
}

// Paints a glowing ellipse, half as high as it is wide so that it looks like a circle lying on the
// ground. The glow factor scales the opacity of every stroke, so a dimmer frame keeps exactly the
// same shape.
Surface ring(Rgb colour, double glow, int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    // The scale is still in force when the strokes are drawn, so the lines become thinner at the
    // top and bottom of the ellipse as well, which keeps the flattened look.
    cairo_scale(cr, 1.0, 0.5);
    // Strokes go from wide and faint to narrow and strong. For w = 150, k = 4 gives radius 61,
    // width 16 and opacity 0.12, and k = 0 gives radius 69, width 4 and opacity 0.52. The outer
    // edge, 71 - k / 2, hardly moves, so the glow spreads inwards and is not clipped by the
    // picture's sides.
    for (int k = 4; k >= 0; --k) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, w / 2.0 - 6 - k * 2, 0, 2 * M_PI);
        setColour(cr, colour, glow * (0.12 + 0.1 * (4 - k)));
        cairo_set_line_width(cr, 4 + k * 3);
        cairo_stroke(cr);
    }
    // A thin, lighter line on the outermost radius gives the glow a crisp core.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, w / 2.0 - 6, 0, 2 * M_PI);
    setColour(cr, lighter(colour, 0.4), glow);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    return c.take();
}

// One frame of the shield animation. Only the shimmer depends on the step: it starts at -60
// degrees and moves on by 90 per step, so steps 0 to 3 go round once and step 4 would look like
// step 0 again.
Surface shieldBubble(int step) {
    const int w = 170, h = 130;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0 + 10);
    cairo_scale(cr, 1.0, 0.72);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 80, 0, 2 * M_PI);
    setColour(cr, hex(0x6fc3ff), 0.28);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xbfe6ff), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A shimmer running round the bubble.
    double a = step * M_PI / 2 - M_PI / 3;
    cairo_new_path(cr);
    // The arc is 0.9 radians long, about 52 degrees, and its radius of 72 keeps it inside the
    // bubble's outline at 80.
    cairo_arc(cr, 0, 0, 72, a, a + 0.9);
    setColour(cr, hex(0xffffff), 0.85);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    return c.take();
}

Surface collectableBackground() {
    const int w = 72, h = 80;
    Canvas c(w, h);
    shadowedBubble(c.cr(), w, h, 10, hex(0xfffbea), hex(0xf4b400), 3);
    return c.take();
}

Surface balloon() {
    const int w = 64, h = 110;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The string is painted first so that the balloon and its knot lie on top of it.
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 76);
    cairo_curve_to(cr, 26, 86, 40, 94, 30, 108);
    setColour(cr, hex(0x8d949c));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 32, 38);
    // The stretch turns the circle of radius 28 into an oval 33.6 high on either side of the
    // centre, reaching from y = 4.4 to y = 71.6. The highlight is drawn under the same stretch and
    // so follows the oval.
    cairo_scale(cr, 1.0, 1.2);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
    setColour(cr, hex(0xe63946));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -9, -11, 8, 0, 2 * M_PI);
    setColour(cr, hex(0xffffff), 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    // The knot's upper point at y = 68 lies within the oval, which ends at 71.6, so the two join
    // without a gap.
    cairo_new_path(cr);
    cairo_move_to(cr, 27, 74);
    cairo_line_to(cr, 37, 74);
    cairo_line_to(cr, 32, 68);
    cairo_close_path(cr);
    setColour(cr, hex(0xc1121f));
    cairo_fill(cr);
    return c.take();
}

Surface tutorialArrow() {
    const int w = 96, h = 120;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Shared by the shadow and the arrow. Cairo transforms points as they are added, so the
    // outline must be laid down anew for each matrix and cannot be reused after the restore.
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 6);
        cairo_line_to(cr, 66, 6);
        cairo_line_to(cr, 66, 62);
        cairo_line_to(cr, 88, 62);
        cairo_line_to(cr, 48, 114);
        cairo_line_to(cr, 8, 62);
        cairo_line_to(cr, 30, 62);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    path();
    setColour(cr, hex(0x000000), 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    path();
    setColour(cr, hex(0xff8c1a));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xffffff));
    cairo_set_line_width(cr, 5);
    // Round joins keep the 5 pixel outline close to the corners; the default mitred joins would
    // stick out further at the tip.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return c.take();
}

// The dark translucent disc leaves a 2 pixel rim round the white dot, so the dot stands out on
// light and dark ground alike.
Surface dragDot() {
    Canvas c(16, 16);
    fillCircle(c.cr(), 8, 8, 7, hex(0x1b1b1f), 0.6);
    fillCircle(c.cr(), 8, 8, 5, hex(0xffffff));
    return c.take();
}

// Gives null when no row has this name; both callers depend on that.
const ResourceLook* resourceLook(const std::string& name) {
    return findRow(kResourceLooks, &ResourceLook::name, name);
}

} // namespace

// Tells callers outside this file whether a name has its own picture, since addIconFrames itself
// accepts unknown looks silently.
bool hasResourceLook(const std::string& stem) {
    return resourceLook(stem) != nullptr;
}

// Only queues jobs; the drawing happens when a job's function is called. Each lambda captures its
// data by value, because the loop variables are gone by then and the catalogue may be too.
void addIconFrames(const Catalogue& c, std::vector<FrameJob>& out) {
    for (const IconSpec& i : kActionIcons) {
        out.push_back({i.name, [i] { return badge(i, 56); }});
    }
    for (const IconSpec& i : kStatusBubbles) {
        out.push_back({i.name, [i] { return bubble(i); }});
    }
    for (const IconSpec& i : kInterfaceIcons) {
        out.push_back({std::string("icons/") + i.name + ".png", [i] { return plainIcon(i, 64); }});
    }
    for (const Resource& r : c.resources) {
        const ResourceLook* l = resourceLook(r.look);
        // The look is copied out so that a found row and the brown box fallback go through the
        // same job.
        ResourceLook look =
            l ? *l : ResourceLook{"", "box", 0xc08552, 0xf3d9b1, 0x6b4423, 0xf3ead9};
        out.push_back({r.basefile, [look] { return resource(look); }});
    }
    for (const Airline& a : c.airlines) {
        out.push_back({a.logo, [a] { return logo(a); }});
    }
    out.push_back({"collectable_icons/icon_bkgrnd.png", collectableBackground});
    out.push_back({"collectables/health_pack.png", [] {
                       // The name stays empty because plainIcon does not read it; the frame name
                       // is given to the job directly.
                       IconSpec i{"", "medkit", 0xe5483b, 0xffffff, 0x5c636c, 0};
                       return plainIcon(i, 48);
                   }});
    for (int k = 0; k < 2; ++k) {
        // Frame 0 has the full glow and frame 1 has 55 percent of it, so showing them in turn
        // makes the ring pulse.
        out.push_back({"planeEffects/ready/" + std::to_string(k) + ".png",
                       [k] { return ring(hex(0x3fdc5a), k ? 0.55 : 1.0, 150, 76); }});
        out.push_back({"planeEffects/delayed/" + std::to_string(k) + ".png",
                       [k] { return ring(hex(0xff5a36), k ? 0.55 : 1.0, 150, 76); }});
    }
    for (int k = 0; k < 4; ++k) {
        out.push_back(
            {"planeEffects/shield/" + std::to_string(k) + ".png", [k] { return shieldBubble(k); }});
    }
    out.push_back({"drag_dot2.png", dragDot});
    out.push_back({"baloon.png", balloon});
    out.push_back({"tut_arrow.png", tutorialArrow});
}

} // namespace artgen
