// The traffic screens' pictures: the full-screen panel of the approach and airlines lists, with
// a header band for the title, and the plates of their rows.
#include "Frames.h"

namespace artgen {

namespace {

constexpr uint32_t BORDER = 0x5a4632; // the interface kit's brown frame
constexpr uint32_t BODY = 0xf4efe6;   // and its cream body

// A screen-sized panel: drop shadow, frame, body and a blue band `header` points high.
Surface listScreen(int w, int h, int header) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double r = 30;
    roundedRect(cr, 0, 4, w, h - 4, r);
    setColour(cr, hex(0x000000), 0.25);
    cairo_fill(cr);
    roundedRect(cr, 0, 0, w, h - 6, r);
    setColour(cr, hex(BORDER));
    cairo_fill(cr);
    roundedRect(cr, 5, 5, w - 10, h - 16, r - 5);
    setColour(cr, hex(BODY));
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, 5, 5, w - 10, h - 16, r - 5);
    cairo_clip(cr);
    const Rgb band = hex(0x2f80ed);
    fillRect(cr, 5, 5, w - 10, header, band);
    fillRect(cr, 5, 5, w - 10, header * 0.45, lighter(band, 0.25), 0.8);
    fillRect(cr, 5, 5 + header, w - 10, 4, darker(band, 0.35));
    cairo_restore(cr);
    return c.take();
}

// A list row's plate: white with a thin frame and a light band along its left end, where the
// row's picture stands.
Surface rowPlate(int w, int h, uint32_t accent) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double r = 16;
    roundedRect(cr, 0, 2, w, h - 2, r);
    setColour(cr, hex(0xb8a48a));
    cairo_fill(cr);
    roundedRect(cr, 2, 2, w - 4, h - 6, r - 2);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, 2, 2, w - 4, h - 6, r - 2);
    cairo_clip(cr);
    fillRect(cr, 2, 2, 130, h - 6, lighter(hex(accent), 0.8));
    fillRect(cr, 132, 2, 3, h - 6, lighter(hex(accent), 0.5));
    cairo_restore(cr);
    return c.take();
}

} // namespace

void addAirlineArtFrames(std::vector<FrameJob>& out) {
    out.push_back({"ui/list_screen.png", [] { return listScreen(1120, 620, 84); }});
    out.push_back({"ui/approach_row.png", [] { return rowPlate(1100, 100, 0x2f80ed); }});
    out.push_back({"ui/airline_row.png", [] { return rowPlate(1100, 196, 0xf4b400); }});
}

} // namespace artgen
