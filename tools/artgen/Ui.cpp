// The interface kit the layouts build on (panels, buttons, bars, cards), the shop's page and
// tool pictures, and the two stand-alone pictures: the splash and the loading marker.
#include "Catalogue.h"
#include "Frames.h"
#include "Glyphs.h"
#include "Iso.h"

#include <cmath>

namespace artgen {

namespace {

// Rounded panels and buttons: "ui/<name>.png".
struct PanelSpec {
    // File stem, not a path: addUiFrames puts "ui/" before it and ".png" after it, so "dialog" is
    // written as ui/dialog.png.
    const char* name;
    int w, h;
    // Corner radius of the border shape; panel() takes 3 off it for the shapes inside, so the
    // corners stay roughly concentric.
    double radius;
    uint32_t fill, border, top; // top: a lighter band along the top edge, 0 for none
};
const PanelSpec kPanels[] = {
    {"panel_large", 960, 560, 28, 0xf4efe6, 0x5a4632, 0xffffff},
    {"panel_medium", 640, 420, 24, 0xf4efe6, 0x5a4632, 0xffffff},
    {"panel_small", 440, 280, 20, 0xf4efe6, 0x5a4632, 0xffffff},
    {"dialog", 560, 340, 24, 0xf4efe6, 0x5a4632, 0xffffff},
    {"card", 220, 270, 16, 0xffffff, 0xb8a48a, 0},
    {"card_header", 220, 60, 14, 0x2f80ed, 0x1b4f9c, 0x5c9df5},
    {"top_bar", 200, 40, 12, 0x3b434c, 0x1f2429, 0},
    {"hud_bar", 1136, 72, 0, 0x2b3a4a, 0x1b2632, 0},
    {"message_box", 600, 60, 20, 0x1f2a36, 0xf4b400, 0},
    {"meter_bg", 220, 34, 17, 0x1f2a36, 0x0f151c, 0},
    {"progress_bg", 96, 16, 8, 0x1f2a36, 0x0f151c, 0},
    {"textfield", 420, 56, 14, 0xffffff, 0x9aa3ad, 0},
    {"slider_track", 360, 18, 9, 0xd9dde2, 0x9aa3ad, 0},
    {"tab", 180, 56, 14, 0xe7dcc9, 0x5a4632, 0xffffff},
    {"tab_selected", 180, 56, 14, 0xffffff, 0x5a4632, 0xffffff},
    {"list_item", 600, 90, 14, 0xffffff, 0xd2c4ad, 0},
    {"approach_panel", 220, 110, 18, 0x1f2a36, 0x0f151c, 0x33485e},
    {"button_green", 220, 70, 20, 0x3fae49, 0x23702b, 0x6fd26f},
    {"button_blue", 220, 70, 20, 0x2f80ed, 0x1b4f9c, 0x5c9df5},
    {"button_orange", 220, 70, 20, 0xf08a24, 0x9a4d0b, 0xffb25e},
    {"button_red", 220, 70, 20, 0xe5483b, 0x8a231a, 0xff7a6e},
    {"button_grey", 220, 70, 20, 0x9aa3ad, 0x5c636c, 0xc4cbd2},
    {"button_gold", 220, 70, 20, 0xf4b400, 0x9a6b00, 0xffd966},
    {"button_small_green", 140, 56, 16, 0x3fae49, 0x23702b, 0x6fd26f},
    {"button_small_blue", 140, 56, 16, 0x2f80ed, 0x1b4f9c, 0x5c9df5},
    // Dialog and banner parts: full-height tap targets (88 points) and the message banner.
    {"button_ok", 240, 88, 24, 0x3fae49, 0x23702b, 0x6fd26f},
    {"button_cancel", 240, 88, 24, 0xe5483b, 0x8a231a, 0xff7a6e},
    {"message_banner", 1040, 96, 26, 0x1f2a36, 0xf4b400, 0x33485e},
    {"approach_plate", 168, 200, 24, 0x1f2a36, 0x0f151c, 0x33485e},
};

// Bar fills: "ui/bar_<colour>.png".
struct BarSpec {
    // Also a file stem under ui/, so it must not repeat a name from the panel or round button
    // tables.
    const char* name;
    int w, h;
    uint32_t colour;
};
// Sizes pair with wells in kPanels: a 212 by 26 bar centred on meter_bg (220 by 34) leaves 4
// points on every side, and progress_fill (90 by 10) leaves 3 on progress_bg (96 by 16). Change a
// bar and its well together.
const BarSpec kBars[] = {
    {"bar_green", 212, 26, 0x3fdc5a},    {"bar_blue", 212, 26, 0x3fa7ff},
    {"bar_yellow", 212, 26, 0xffc629},   {"bar_purple", 212, 26, 0xa77bf3},
    {"bar_red", 212, 26, 0xff5a4a},      {"bar_orange", 212, 26, 0xff9f1a},
    {"progress_fill", 90, 10, 0x3fdc5a},
};

// Round buttons with an icon: "ui/round_<icon>.png" (HUD and menu buttons).
struct RoundSpec {
    const char* name;
    // Passed straight to glyph(), so it has to be a name that function draws.
    const char* glyph;
    uint32_t colour;
};
const RoundSpec kRoundButtons[] = {
    {"round_shop", "bag", 0xf08a24},
    {"round_airlines", "plane", 0x2f80ed},
    {"round_missions", "flag", 0xe5483b},
    {"round_engineer", "hardhat", 0xf7b731},
    {"round_shield", "shield", 0x2f80ed},
    {"round_sunshine", "sun", 0xffb703},
    {"round_achievements", "trophy", 0xf4b400},
    {"round_inventory", "box", 0xc08552},
    {"round_social", "chat", 0x2e9e4f},
    {"round_settings", "gear", 0x7b8794},
    {"round_leaderboard", "podium", 0x8e5bd9},
    {"round_home", "house", 0x2f80ed},
    {"round_close", "cross", 0xe5483b},
    {"round_forward", "arrow", 0x3fae49},
    {"round_back", "back", 0x3fae49},
    {"round_info", "info", 0x2f80ed},
    {"round_plus", "plus", 0x3fae49},
    {"round_share", "share", 0x2f80ed},
};

// Shop page pictures ("shop/<page>.png") and the map tools ("shop/tool_*.png").
struct ShopSpec {
    // Lookup key, not a file name: shopLook matches it against the catalogue's ShopPicture::look,
    // while the output path comes from ShopPicture::frame. Renaming a row silently turns its
    // pictures into the grey fallback box.
    const char* name;
    const char* glyph;
    uint32_t colour;
};
const ShopSpec kShopPictures[] = {
    {"runways", "landing", 0x5c636c},    {"terminals", "building", 0x2f80ed},
    {"hangars", "hangar", 0x6f92b8},     {"fuelstations", "jerrycan", 0xe5483b},
    {"powerStations", "bolt", 0xf4b400}, {"towers", "tower", 0x3a97c9},
    {"commercial", "bag", 0xf08a24},     {"passengers", "people", 0x2e9e4f},
    {"other", "parking", 0x7b8794},      {"decorations", "flag", 0xe94d6a},
    {"resources", "coin", 0x3fae49},     {"tools", "crane", 0xf2b705},
    {"tool_grass", "shovel", 0x7cc24a},  {"tool_taxiway", "taxiway", 0xf6c21c},
    {"tool_road", "road", 0x5c636c},
};

// Stacks border, fill and optional highlight. The border covers y 3 to h and the fill y 3 to h -
// 6, so the rim is 3 points at the sides and a 6 point lip below, with the top 3 rows left
// transparent. A 70 point button has its face from 3 to 64.
Surface panel(const PanelSpec& p) {
    Canvas c(p.w, p.h);
    cairo_t* cr = c.cr();
    double r = p.radius;
    roundedRect(cr, 0, 3, p.w, p.h - 3, r);
    setColour(cr, hex(p.border));
    cairo_fill(cr);
    // The clamp is for square panels: hud_bar has radius 0, which would otherwise become -3.
    roundedRect(cr, 3, 3, p.w - 6, p.h - 9, std::max(0.0, r - 3));
    setColour(cr, hex(p.fill));
    cairo_fill(cr);
    if (p.top) {
        // The highlight takes 45% of the height but stops at 40 points, so tall panels get a strip
        // and not a half-covered face: 31.5 on a 70 point button, 40 on the 560 point panel_large.
        roundedRect(cr, 3, 3, p.w - 6, std::min(p.h * 0.45, 40.0), std::max(0.0, r - 3));
        setColour(cr, hex(p.top), 0.55);
        cairo_fill(cr);
    }
    return c.take();
}

// Half the height as radius makes the ends semicircles. The gloss scales with the height too, so
// one routine serves both the 26 and the 10 point bars.
Surface bar(const BarSpec& b) {
    Canvas c(b.w, b.h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, b.w, b.h, b.h / 2.0);
    setColour(cr, hex(b.colour));
    cairo_fill(cr);
    roundedRect(cr, 3, 2, b.w - 6, b.h * 0.38, b.h / 4.0);
    setColour(cr, hex(0xffffff), 0.35);
    cairo_fill(cr);
    return c.take();
}

// The dark disc is centred 4 points below the others and shows as a lip under the button. Radii 39
// and 35 then leave a 4 point white ring around the colour.
Surface roundButton(const RoundSpec& r) {
    const int size = 84;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    fillCircle(cr, 42, 45, 40, darker(hex(r.colour), 0.4));
    fillCircle(cr, 42, 41, 39, hex(0xffffff));
    fillCircle(cr, 42, 41, 35, hex(r.colour));
    cairo_new_path(cr);
    // Cairo's angles grow clockwise on screen, so 1.1 to 1.9 pi (198 to 342 degrees) passes over
    // the top and gives an upper gloss. The path is cleared first because cairo_arc draws a line
    // from any current point to its start.
    cairo_arc(cr, 42, 41, 31, M_PI * 1.1, M_PI * 1.9);
    setColour(cr, hex(0xffffff), 0.3);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    glyph(cr, r.glyph, 42, 41, 44,
          Ink{hex(0xffffff), darker(hex(r.colour), 0.25), darker(hex(r.colour), 0.5)});
    return c.take();
}

// The 112 point disc leaves 19 points above and below in the 150 point height. The icon's main ink
// is the page colour because it stands on white, the reverse of the round buttons.
Surface shopPicture(const ShopSpec& s) {
    const int w = 200, h = 150;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, w, h, 18);
    setColour(cr, hex(s.colour));
    cairo_fill(cr);
    roundedRect(cr, 6, 6, w - 12, h - 12, 14);
    setColour(cr, lighter(hex(s.colour), 0.25));
    cairo_fill(cr);
    fillCircle(cr, w / 2.0, h / 2.0, 56, hex(0xffffff), 0.9);
    glyph(cr, s.glyph, w / 2.0, h / 2.0, 78,
          Ink{hex(s.colour), darker(hex(s.colour), 0.3), hex(0x2b2f35)});
    return c.take();
}

// Full and empty strips share the same geometry, so one can be laid over the other exactly. Each
// star has a 34 point cell, with centres at 17, 51, 85, 119 and 153 filling the 170 point width.
Surface star5(bool full) {
    const int w = 170, h = 34;
    Canvas c(w, h);
    for (int i = 0; i < 5; ++i) {
        star(c.cr(), 17 + i * 34, 18, 15, 6.5, 5);
        setColour(c.cr(), full ? hex(0xffc629) : hex(0x5c636c));
        // Keeps the path so the outline can follow the same star; the stroke below then clears it
        // before the next star is added.
        cairo_fill_preserve(c.cr());
        setColour(c.cr(), full ? hex(0x9a6b00) : hex(0x2b2f35));
        cairo_set_line_width(c.cr(), 1.5);
        cairo_stroke(c.cr());
    }
    return c.take();
}

Surface sliderThumb() {
    Canvas c(40, 40);
    // The shadow is 2 points lower than the thumb and ends at y 39, just inside the 40 point
    // canvas.
    fillCircle(c.cr(), 20, 22, 17, hex(0x000000), 0.3);
    fillCircle(c.cr(), 20, 20, 17, hex(0xffffff));
    fillCircle(c.cr(), 20, 20, 12, hex(0x2f80ed));
    return c.take();
}

// A dialog: a cream card with a coloured header band for the title.
Surface dialogPanel(int w, int h, int header, uint32_t band) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double r = 28;
    // Shadow, rim and cream are nested by height. For h = 440 they cover y 4 to 440, 0 to 434 and
    // 4 to 430: an even 4 point rim, with 6 points of shadow showing below it.
    roundedRect(cr, 0, 4, w, h - 4, r);
    setColour(cr, hex(0x000000), 0.25);
    cairo_fill(cr);
    roundedRect(cr, 0, 0, w, h - 6, r);
    setColour(cr, hex(0x5a4632));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 8, h - 14, r - 4);
    setColour(cr, hex(0xf4efe6));
    cairo_fill(cr);
    // The band: rounded at the top, straight where it meets the body.
    cairo_save(cr);
    // The band is made of square-cornered rectangles, so it is clipped to the cream shape; without
    // this its top corners would cover the rim. The save and restore pair matters because a Cairo
    // clip can otherwise only shrink.
    roundedRect(cr, 4, 4, w - 8, h - 14, r - 4);
    cairo_clip(cr);
    fillRect(cr, 4, 4, w - 8, header, hex(band));
    fillRect(cr, 4, 4, w - 8, header * 0.45, lighter(hex(band), 0.25), 0.8);
    // A dark line directly under the band: with a header of 76 the band ends at y 80 and the line
    // covers 80 to 84.
    fillRect(cr, 4, 4 + header, w - 8, 4, darker(hex(band), 0.35));
    cairo_restore(cr);
    return c.take();
}

// The dialogs' close button: a 96-point red disc with a white cross.
Surface closeButton() {
    // Built like roundButton but with its own radii; the shadow disc ends at y 95, so a larger
    // radius or offset would be cut off.
    const int size = 96;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    fillCircle(cr, 48, 51, 44, darker(hex(0xe5483b), 0.45));
    fillCircle(cr, 48, 47, 43, hex(0xffffff));
    fillCircle(cr, 48, 47, 38, hex(0xe5483b));
    cairo_new_path(cr);
    cairo_arc(cr, 48, 47, 33, M_PI * 1.1, M_PI * 1.9);
    setColour(cr, hex(0xffffff), 0.3);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    glyph(cr, "cross", 48, 47, 46,
          Ink{hex(0xffffff), darker(hex(0xe5483b), 0.25), darker(hex(0xe5483b), 0.5)});
    return c.take();
}

// The approach panel's radar: a green scope with rings and a cross, and the sweep that turns
// over it (drawn pointing up, fading clockwise behind the beam).
Surface radarScope() {
    // Must stay equal to the size in radarSweep: both pictures use its half as centre and a reach
    // of 50, so the sweep turns about the scope's middle and ends on the outer ring.
    const int size = 112;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double m = size / 2.0;
    fillCircle(cr, m, m, 55, hex(0x0f151c));
    fillCircle(cr, m, m, 51, hex(0x0d3b2a));
    cairo_set_line_width(cr, 1.5);
    setColour(cr, hex(0x3fdc5a), 0.45);
    for (double ring : {17.0, 34.0, 50.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, m, m, ring, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    // Both lines go into one path and one stroke, so the translucent green does not double up
    // where they cross.
    cairo_move_to(cr, m - 50, m);
    cairo_line_to(cr, m + 50, m);
    cairo_move_to(cr, m, m - 50);
    cairo_line_to(cr, m, m + 50);
    cairo_stroke(cr);
    return c.take();
}

Surface radarSweep() {
    const int size = 112;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double m = size / 2.0;
    const int steps = 24;
    // The 24 wedges are 3.75 degrees each and together fill the upper left quarter. Opacity falls
    // from 0.45 beside the beam to about 0.02 at the far end, so the trail follows the beam when
    // the picture is turned clockwise.
    for (int i = 0; i < steps; ++i) {
        // Wedges from the beam (straight up) back anticlockwise, fading out.
        const double a1 = -M_PI / 2 - i * (M_PI / 2) / steps;
        // The smaller angle has to come first: cairo_arc runs towards increasing angles, and
        // swapped arguments would sweep the long way round, nearly a full disc.
        const double a0 = a1 - (M_PI / 2) / steps;
        cairo_new_path(cr);
        cairo_move_to(cr, m, m);
        cairo_arc(cr, m, m, 50, a0, a1);
        cairo_close_path(cr);
        setColour(cr, hex(0x3fdc5a), 0.45 * (1.0 - double(i) / steps));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 2.5);
    setColour(cr, hex(0x9dffb0));
    cairo_move_to(cr, m, m);
    cairo_line_to(cr, m, m - 50);
    cairo_stroke(cr);
    return c.take();
}

// The loading marker: a ring of dots fading round, turned by the view.
Surface loadingMarker() {
    const int size = 96;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // Starts at the top and goes clockwise in 30 degree steps, opacity rising from 0.2 to 1 and
    // radius from 4 to 8. The brightest dot ends up just before the faintest, so a clockwise turn
    // makes it lead its tail.
    for (int i = 0; i < 12; ++i) {
        double a = -M_PI / 2 + i * M_PI / 6;
        double alpha = 0.2 + 0.8 * i / 11.0;
        fillCircle(cr, 48 + std::cos(a) * 34, 48 + std::sin(a) * 34, 4 + 4 * i / 11.0,
                   hex(0xffffff), alpha);
    }
    glyph(cr, "plane", 48, 48, 34, Ink{hex(0xffffff), hex(0xffffff), hex(0xffffff)});
    return c.take();
}

// The splash: a sky, the airport's buildings on the horizon, a plane climbing, the title.
Surface splash(const Airline& a) {
    // Painted from back to front, each layer covering the one before, so the order of the blocks
    // below is the depth order. Coordinates are absolute for this size; changing it means moving
    // the scenery as well.
    const int w = 1136, h = 640;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.16, 0.45, 0.85);
    cairo_pattern_add_color_stop_rgb(sky, 0.62, 0.55, 0.80, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.98, 0.86, 0.62);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // Drops only the local reference; the context holds its own for as long as the pattern is its
    // source.
    cairo_pattern_destroy(sky);
    // Clouds.
    const double clouds[][3] = {{160, 120, 1.0}, {470, 80, 0.7}, {860, 150, 1.2}, {1020, 60, 0.6}};
    // A row holds centre x, centre y and scale. Four overlapping puffs are spread around the
    // centre, the odd ones raised: the first cloud has them at x 109, 143, 177 and 211, the second
    // and fourth 10 points higher.
    for (auto& cl : clouds) {
        for (int k = 0; k < 4; ++k) {
            fillCircle(cr, cl[0] + (k - 1.5) * 34 * cl[2], cl[1] + (k % 2) * -10 * cl[2],
                       30 * cl[2], hex(0xffffff), 0.85);
        }
    }
    // Hills and the field.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 470);
    cairo_curve_to(cr, 260, 420, 520, 470, 760, 440);
    cairo_curve_to(cr, 920, 420, 1040, 450, w, 430);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setColour(cr, hex(0x5fae45));
    cairo_fill(cr);
    fillRect(cr, 0, 520, w, h - 520, hex(0x7cc24a));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 560);
    cairo_line_to(cr, w, 540);
    cairo_line_to(cr, w, 600);
    cairo_line_to(cr, 0, 620);
    cairo_close_path(cr);
    setColour(cr, hex(0x575e67));
    cairo_fill(cr);
    // The dashes climb with the strip, which rises 20 points across the picture: the first has its
    // top at about 585.6 and the last, at x 1060, at about 567.3. The 20.0 keeps the division out
    // of integers.
    for (int x = 20; x < w; x += 80) {
        fillRect(cr, x, 586 - x * 20.0 / w, 40, 4, hex(0xf3f1e6));
    }
    // Terminal and tower silhouettes on the horizon.
    cairo_new_path(cr);
    roundedRect(cr, 560, 470, 380, 60, 6);
    setColour(cr, hex(0xeef2f5));
    cairo_fill(cr);
    fillRect(cr, 572, 482, 356, 30, hex(0x6cc4ec));
    // Shaft, cabin and roof share the centre line x = 1060 and meet at y 360 and 330, so they have
    // to be moved together.
    fillRect(cr, 1049, 360, 22, 170, hex(0xf2f4f6));
    cairo_new_path(cr);
    cairo_move_to(cr, 1023, 360);
    cairo_line_to(cr, 1097, 360);
    cairo_line_to(cr, 1087, 330);
    cairo_line_to(cr, 1033, 330);
    cairo_close_path(cr);
    setColour(cr, hex(0x3a97c9));
    cairo_fill(cr);
    fillRect(cr, 1029, 318, 62, 12, hex(0xe6463b));
    // A climbing airliner in the first airline's livery.
    cairo_save(cr);
    // Cairo applies these to the points in reverse: rotate, scale, then move. The negative angle
    // lifts the nose about 17 degrees, taking its tip from (214, 0) in the plane's own coordinates
    // to about (414, 349) on the canvas.
    cairo_translate(cr, 250, 400);
    cairo_scale(cr, 0.8, 0.8);
    cairo_rotate(cr, -0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, -170, 0);
    cairo_curve_to(cr, -170, -22, -140, -26, -100, -26);
    cairo_line_to(cr, 150, -26);
    cairo_curve_to(cr, 190, -26, 210, -10, 214, 0);
    cairo_curve_to(cr, 210, 12, 190, 20, 150, 20);
    cairo_line_to(cr, -130, 20);
    cairo_curve_to(cr, -160, 20, -170, 12, -170, 0);
    setColour(cr, hex(a.body));
    cairo_fill(cr);
    fillRect(cr, -150, -2, 320, 7, hex(a.stripe));
    for (int k = 0; k < 18; ++k) {
        fillRect(cr, -110 + k * 14, -14, 7, 8, hex(0x26323f));
    }
    // The fin starts at y -24, inside the body whose top is at -26, so no gap shows. Its outline
    // is left open, as is the wing's, because cairo_fill closes it.
    cairo_new_path(cr);
    cairo_move_to(cr, -120, -24);
    cairo_line_to(cr, -176, -110);
    cairo_line_to(cr, -146, -110);
    cairo_line_to(cr, -70, -24);
    setColour(cr, hex(a.tail));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 8);
    cairo_line_to(cr, -60, 90);
    cairo_line_to(cr, -30, 90);
    cairo_line_to(cr, 80, 8);
    setColour(cr, hex(0xc9d1da));
    cairo_fill(cr);
    cairo_new_path(cr);
    roundedRect(cr, -10, 24, 60, 22, 10);
    setColour(cr, hex(a.tail));
    cairo_fill(cr);
    // Ends the plane's coordinates; without it the title would be tilted, scaled and shifted too.
    cairo_restore(cr);
    // Title.
    text(cr, "ORVALIS", w / 2.0, 200, 118, hex(0xffffff), Align::Centre, true, 7, hex(0x1d3f73));
    text(cr, "AIRPORT", w / 2.0, 262, 44, hex(0xffc629), Align::Centre, true, 4, hex(0x1d3f73));
    return c.take();
}

// Returns a pointer into the static table, or null if no row has that name; callers must handle
// null.
const ShopSpec* shopLook(const std::string& name) {
    return findRow(kShopPictures, &ShopSpec::name, name);
}

} // namespace

// Tells a look with its own picture from one for which addUiFrames would fall back to the box.
bool hasShopLook(const std::string& stem) {
    return shopLook(stem) != nullptr;
}

// Only queues jobs; nothing is drawn until a job is called. The lambdas therefore copy their spec,
// and the copied name and glyph pointers stay valid because they point to string literals.
void addUiFrames(const Catalogue& c, std::vector<FrameJob>& out) {
    for (const PanelSpec& p : kPanels) {
        out.push_back({std::string("ui/") + p.name + ".png", [p] { return panel(p); }});
    }
    for (const BarSpec& b : kBars) {
        out.push_back({std::string("ui/") + b.name + ".png", [b] { return bar(b); }});
    }
    for (const RoundSpec& r : kRoundButtons) {
        out.push_back({std::string("ui/") + r.name + ".png", [r] { return roundButton(r); }});
    }
    out.push_back({"ui/stars_full.png", [] { return star5(true); }});
    out.push_back({"ui/stars_empty.png", [] { return star5(false); }});
    out.push_back({"ui/slider_thumb.png", sliderThumb});
    out.push_back({"ui/dialog_alert.png", [] { return dialogPanel(680, 440, 76, 0x2f80ed); }});
    out.push_back({"ui/close_button.png", closeButton});
    out.push_back({"ui/radar_scope.png", radarScope});
    out.push_back({"ui/radar_sweep.png", radarSweep});
    for (const ShopPicture& p : c.shopPictures) {
        const ShopSpec* l = shopLook(p.look);
        // An unknown look still yields a picture, a grey box, so the catalogue's frame is never
        // missing from the list. The name stays empty because shopPicture reads only glyph and
        // colour.
        ShopSpec look = l ? *l : ShopSpec{"", "box", 0x7b8794};
        // The catalogue's path is used as it stands, without the "ui/" prefix and ".png" ending
        // added above.
        out.push_back({p.frame, [look] { return shopPicture(look); }});
    }
}

void addPictureFiles(const Catalogue& c, std::vector<FrameJob>& out) {
    // Held by value and copied into the job, so the splash can be drawn later without going back
    // to the catalogue.
    Airline a = houseAirline(c);
    out.push_back({"splash.png", [a] { return splash(a); }});
    out.push_back({"res_core/loading.png", loadingMarker});
}

} // namespace artgen
