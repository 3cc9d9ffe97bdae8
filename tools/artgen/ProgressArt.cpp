// The progress screens' pictures ("progress/<name>.png"): the large panel the missions,
// achievements, level-up, game-won and daily-reward screens stand on (a cream sheet with a
// gold title band), the achievement list's row plate, the day card of the reward chain, the
// progress bar's well and fill, and the achievement's state mark (a gold medal with a tick).
#include "Frames.h"

#include <cmath>

namespace artgen {

namespace {

constexpr int PANEL_W = 900, PANEL_H = 560, PANEL_BAND = 80;
constexpr int BAR_H = 32;              // the bar's well; the fill is inset 3 points
constexpr int ROW_W = 820, ROW_H = 60; // one achievement row at a pitch of 65

// A cream sheet with a dark rim and a drop shadow; a coloured band `band` tall on top.
Surface panel(int w, int h, int band, uint32_t colour) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double r = 28;
    roundedRect(cr, 0, 6, w, h - 6, r);
    setColour(cr, hex(0x000000), 0.28);
    cairo_fill(cr);
    roundedRect(cr, 0, 0, w, h - 8, r);
    setColour(cr, hex(0x5a4632));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 8, h - 16, r - 4);
    setColour(cr, hex(0xf4efe6));
    cairo_fill(cr);
    if (band > 0) {
        cairo_save(cr);
        roundedRect(cr, 4, 4, w - 8, h - 16, r - 4);
        cairo_clip(cr);
        fillRect(cr, 4, 4, w - 8, band, hex(colour));
        fillRect(cr, 4, 4, w - 8, band * 0.45, lighter(hex(colour), 0.25), 0.8);
        fillRect(cr, 4, 4 + band, w - 8, 4, darker(hex(colour), 0.35));
        cairo_restore(cr);
    }
    return c.take();
}

// A light plate with a thin darker rim, for one row of a list or one day of the chain.
Surface plate(int w, int h, uint32_t fill, uint32_t rim) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, w, h, 14);
    setColour(cr, hex(rim));
    cairo_fill(cr);
    roundedRect(cr, 3, 3, w - 6, h - 6, 11);
    setColour(cr, hex(fill));
    cairo_fill(cr);
    return c.take();
}

Surface barWell(int width) {
    Canvas c(width, BAR_H);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, width, BAR_H, BAR_H / 2.0);
    setColour(cr, hex(0x3a2e22));
    cairo_fill(cr);
    roundedRect(cr, 2, 2, width - 4, BAR_H - 4, BAR_H / 2.0 - 2);
    setColour(cr, hex(0x1f2a36));
    cairo_fill(cr);
    return c.take();
}

Surface barFill(int width) {
    const int w = width - 6, h = BAR_H - 6;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, w, h, h / 2.0);
    setColour(cr, darker(hex(0x3fdc5a), 0.15));
    cairo_fill(cr);
    roundedRect(cr, 3, 2, w - 6, h * 0.4, h / 4.0);
    setColour(cr, hex(0xffffff), 0.35);
    cairo_fill(cr);
    return c.take();
}

// A gold medal with a white tick: dimmed by the screen while the achievement is locked.
Surface stateMark() {
    const int size = 52;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double m = size / 2.0;
    star(cr, m, m + 1, 25, 21, 10);
    setColour(cr, hex(0x9a6b00));
    cairo_fill(cr);
    fillCircle(cr, m, m, 19, hex(0xf4b400));
    cairo_new_path(cr);
    cairo_move_to(cr, m - 9, m);
    cairo_line_to(cr, m - 2, m + 7);
    cairo_line_to(cr, m + 10, m - 7);
    setColour(cr, hex(0xffffff));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return c.take();
}

} // namespace

void addProgressFrames(std::vector<FrameJob>& out) {
    out.push_back(
        {"progress/panel.png", [] { return panel(PANEL_W, PANEL_H, PANEL_BAND, 0xf4b400); }});
    out.push_back({"progress/row.png", [] { return plate(ROW_W, ROW_H, 0xfbf7ef, 0xd2c4ad); }});
    out.push_back({"progress/day_card.png", [] { return plate(200, 250, 0xfbf7ef, 0xd2c4ad); }});
    out.push_back({"progress/bar_well.png", [] { return barWell(300); }});
    out.push_back({"progress/bar_fill.png", [] { return barFill(300); }});
    out.push_back({"progress/bar_small_well.png", [] { return barWell(160); }});
    out.push_back({"progress/bar_small_fill.png", [] { return barFill(160); }});
    out.push_back({"progress/state_mark.png", stateMark});
}

} // namespace artgen
