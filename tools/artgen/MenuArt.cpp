// The panels of the plane command menu and the wreck menu: "ui/plane_menu_panel.png" (a tall
// panel with a blue title band, for the plane's orders) and "ui/wreck_panel.png" (a dialog
// with a red band, for clearing a crashed plane).
#include "Frames.h"

namespace artgen {

namespace {

// A cream panel with a dark rim, a drop shadow and a coloured title band `header` tall; a
// thin rule divides the meters from the buttons at `rule` from the bottom (0 for none).
Surface menuPanel(int w, int h, int header, uint32_t band, int rule) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double r = 26;
    roundedRect(cr, 0, 5, w, h - 5, r);
    setColour(cr, hex(0x000000), 0.25);
    cairo_fill(cr);
    roundedRect(cr, 0, 0, w, h - 7, r);
    setColour(cr, hex(0x5a4632));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 8, h - 15, r - 4);
    setColour(cr, hex(0xf4efe6));
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, 4, 4, w - 8, h - 15, r - 4);
    cairo_clip(cr);
    fillRect(cr, 4, 4, w - 8, header, hex(band));
    fillRect(cr, 4, 4, w - 8, header * 0.45, lighter(hex(band), 0.25), 0.8);
    fillRect(cr, 4, 4 + header, w - 8, 4, darker(hex(band), 0.35));
    if (rule > 0) {
        fillRect(cr, 24, h - rule, w - 48, 3, hex(0xd2c4ad));
    }
    cairo_restore(cr);
    return c.take();
}

} // namespace

void addMenuFrames(std::vector<FrameJob>& out) {
    out.push_back(
        {"ui/plane_menu_panel.png", [] { return menuPanel(460, 500, 72, 0x2f80ed, 112); }});
    out.push_back({"ui/wreck_panel.png", [] { return menuPanel(600, 420, 72, 0xe5483b, 0); }});
}

} // namespace artgen
