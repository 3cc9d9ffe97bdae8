// The HUD's own pictures ("hud/<name>.png"): the shade behind the meters, the meter well and its
// coloured fills, the level badge, the red marker of the mission and social buttons, and the
// ticker's box. Drawn in the
// interface kit's flat style: dark wells with a lighter rim, fills with a glossy band.
#include "Frames.h"
#include "Glyphs.h"

#include <cmath>

namespace artgen {

namespace {

constexpr int METER_W = 164, METER_H = 30; // the well behind a meter's bar
constexpr int FILL_W = 158, FILL_H = 24;   // the bar's fill, inset 3 points in the well

// Meter fills: "hud/fill_<name>.png".
struct FillSpec {
    const char* name;
    uint32_t colour;
};
const FillSpec kFills[] = {
    {"green", 0x3fdc5a}, {"gold", 0xffc629}, {"purple", 0xa77bf3},
    {"red", 0xff5a4a},   {"blue", 0x3fa7ff}, {"amber", 0xff9f1a},
    {"grey", 0x9aa3ad},  {"lime", 0xc6e13a}, {"charcoal", 0x6d747c},
};

// Darkens the top of the screen behind the meters, fading out downwards, so that the map's
// bubbles and pictures never compete with the numbers.
Surface topShade() {
    const int w = 1136, h = 96;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0.06, 0.08, 0.11, 0.6);
    cairo_pattern_add_color_stop_rgba(fade, 0.75, 0.06, 0.08, 0.11, 0.35);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0.06, 0.08, 0.11, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    return c.take();
}

Surface meterWell() {
    Canvas c(METER_W, METER_H);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, METER_W, METER_H, METER_H / 2.0);
    setColour(cr, hex(0x0f151c));
    cairo_fill(cr);
    roundedRect(cr, 2, 2, METER_W - 4, METER_H - 4, METER_H / 2.0 - 2);
    setColour(cr, hex(0x1f2a36));
    cairo_fill(cr);
    return c.take();
}

Surface meterFill(const FillSpec& f) {
    Canvas c(FILL_W, FILL_H);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, FILL_W, FILL_H, FILL_H / 2.0);
    setColour(cr, darker(hex(f.colour), 0.15));
    cairo_fill(cr);
    roundedRect(cr, 3, 2, FILL_W - 6, FILL_H * 0.4, FILL_H / 4.0);
    setColour(cr, hex(0xffffff), 0.35);
    cairo_fill(cr);
    return c.take();
}

// The level number's badge: a blue star-shaped seal with a white rim.
Surface levelBadge() {
    const int size = 84;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double m = size / 2.0;
    star(cr, m, m + 2, 41, 34, 12);
    setColour(cr, hex(0x0b3c7d));
    cairo_fill(cr);
    star(cr, m, m, 40, 33, 12);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    fillCircle(cr, m, m, 30, hex(0x2f80ed));
    cairo_new_path(cr);
    cairo_arc(cr, m, m, 25, M_PI * 1.1, M_PI * 1.9);
    setColour(cr, hex(0xffffff), 0.3);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return c.take();
}

// The marker on a button with news: a red disc with a white rim.
Surface marker() {
    const int size = 40;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    fillCircle(cr, 20, 21, 19, darker(hex(0xe5483b), 0.45));
    fillCircle(cr, 20, 20, 18, hex(0xffffff));
    fillCircle(cr, 20, 20, 15, hex(0xe5483b));
    return c.take();
}

// The ticker's box: a dark rounded plate with an amber rim and a radio glyph at its left.
Surface tickerBox() {
    const int w = 560, h = 64;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 3, w, h - 3, 22);
    setColour(cr, hex(0x000000), 0.3);
    cairo_fill(cr);
    roundedRect(cr, 0, 0, w, h - 4, 22);
    setColour(cr, hex(0xf4b400));
    cairo_fill(cr);
    roundedRect(cr, 3, 3, w - 6, h - 10, 19);
    setColour(cr, hex(0x1f2a36), 0.94);
    cairo_fill(cr);
    glyph(cr, "radar", 30, (h - 4) / 2.0, 30, Ink{hex(0x5cff7a), hex(0x3fae49), hex(0x12301a)});
    return c.take();
}

} // namespace

void addHudFrames(std::vector<FrameJob>& out) {
    out.push_back({"hud/top_shade.png", topShade});
    out.push_back({"hud/meter_well.png", meterWell});
    for (const FillSpec& f : kFills) {
        out.push_back({std::string("hud/fill_") + f.name + ".png", [f] { return meterFill(f); }});
    }
    out.push_back({"hud/level_badge.png", levelBadge});
    out.push_back({"hud/marker.png", marker});
    out.push_back({"hud/ticker.png", tickerBox});
}

} // namespace artgen
