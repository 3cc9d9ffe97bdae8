// The building menus' pictures: the round buttons of the building pop-up ("ui/bm_<name>.png",
// 96 points, with a grey form for a disabled button) and its panel ("ui/bm_popup_panel.png").
#include "Frames.h"
#include "Glyphs.h"

#include <cmath>

namespace artgen {

namespace {

// roundButton and the symbols use fixed coordinates made for this size, such as the centre at 48,
// so changing it alone would leave the drawing off-centre.
constexpr int BUTTON = 96;

// Draws the button's own symbol in white at the disc's centre.
using Symbol = void (*)(cairo_t* cr, double cx, double cy, Rgb ink);

// Moves the origin to (cx, cy) before rotating, so turn spins the glyph about its own centre. Save
// and restore keep both changes away from whatever is drawn next.
void glyphSymbol(cairo_t* cr, const char* name, double cx, double cy, Rgb ink, double turn) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    glyph(cr, name, 0, 0, 52, Ink{hex(0xffffff), ink, darker(ink, 0.4)});
    cairo_restore(cr);
}

void infoSymbol(cairo_t* cr, double cx, double cy, Rgb ink) {
    glyphSymbol(cr, "info", cx, cy, ink, 0);
}
void repairSymbol(cairo_t* cr, double cx, double cy, Rgb ink) {
    glyphSymbol(cr, "wrench", cx, cy, ink, 0);
}
void instantSymbol(cairo_t* cr, double cx, double cy, Rgb ink) {
    glyphSymbol(cr, "bolt", cx, cy, ink, 0);
}

// A thick arrow pointing up.
void upgradeSymbol(cairo_t* cr, double cx, double cy, Rgb) {
    // The head is 44 wide and the shaft 18. The colour parameter is unnamed because this symbol is
    // plain white, but it must stay for the function to match Symbol.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - 26);
    cairo_line_to(cr, cx + 22, cy - 2);
    cairo_line_to(cr, cx + 9, cy - 2);
    cairo_line_to(cr, cx + 9, cy + 24);
    cairo_line_to(cr, cx - 9, cy + 24);
    cairo_line_to(cr, cx - 9, cy - 2);
    cairo_line_to(cr, cx - 22, cy - 2);
    cairo_close_path(cr);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
}

// Four arrows out from the centre.
void moveSymbol(cairo_t* cr, double cx, double cy, Rgb) {
    setColour(cr, hex(0xffffff));
    // Draws the upward arrow four times, a quarter turn apart. The shaft ends at -18 and the head
    // starts at -15, so they overlap by 3 and no seam shows.
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_rectangle(cr, -4, -18, 8, 18);
        cairo_fill(cr);
        cairo_move_to(cr, 0, -28);
        cairo_line_to(cr, 11, -15);
        cairo_line_to(cr, -11, -15);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A bin with a lid.
void removeSymbol(cairo_t* cr, double cx, double cy, Rgb ink) {
    // Y grows downwards: the handle spans -26 to -20, the lid -20 to -12, and the tapering body
    // starts at -9, which leaves a gap of 3 that sets the lid apart.
    setColour(cr, hex(0xffffff));
    roundedRect(cr, cx - 20, cy - 20, 40, 8, 3);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 7, cy - 26, 14, 6);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16, cy - 9);
    cairo_line_to(cr, cx + 16, cy - 9);
    cairo_line_to(cr, cx + 12, cy + 25);
    cairo_line_to(cr, cx - 12, cy + 25);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Three slots at -8, 0 and 8 in the button's darkened colour, drawn last because they lie on
    // top of the white body.
    for (int i = -1; i <= 1; ++i) {
        fillRect(cr, cx + i * 8 - 1.5, cy - 3, 3, 22, ink);
    }
}

// Paints from back to front: a dark disc set lower, which shows as a rim at the bottom (down to
// 95, against 90 for the white disc), then a white ring 5 wide, the coloured face, a highlight and
// the symbol.
Surface roundButton(Rgb colour, Symbol symbol) {
    Canvas c(BUTTON, BUTTON);
    cairo_t* cr = c.cr();
    fillCircle(cr, 48, 51, 44, darker(colour, 0.45));
    fillCircle(cr, 48, 47, 43, hex(0xffffff));
    fillCircle(cr, 48, 47, 38, colour);
    // Clears the path first, since cairo_arc would otherwise draw a line from any current point to
    // the arc's start. With y pointing down, 1.1 to 1.9 pi runs across the top of the disc.
    cairo_new_path(cr);
    cairo_arc(cr, 48, 47, 33, M_PI * 1.1, M_PI * 1.9);
    setColour(cr, hex(0xffffff), 0.3);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    symbol(cr, 48, 47, darker(colour, 0.3));
    return c.take();
}

// The pop-up: a cream card with a blue band for the building's name.
Surface popupPanel(int w, int h, int band) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // For h = 310 the shadow reaches 310, the frame 303 and the body 299. This leaves an even
    // frame of 4 around the body, whose corner radius is smaller by the same 4 so that the curves
    // run parallel.
    const double r = 24;
    roundedRect(cr, 0, 5, w, h - 5, r);
    setColour(cr, hex(0x000000), 0.25);
    cairo_fill(cr);
    roundedRect(cr, 0, 0, w, h - 7, r);
    setColour(cr, hex(0x5a4632));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 8, h - 15, r - 4);
    setColour(cr, hex(0xf4efe6));
    cairo_fill(cr);
    // The clip gives the square-cornered band the body's rounded top corners. A band of 64 covers
    // y 4 to 68, with a dark line of 4 below it.
    cairo_save(cr);
    roundedRect(cr, 4, 4, w - 8, h - 15, r - 4);
    cairo_clip(cr);
    fillRect(cr, 4, 4, w - 8, band, hex(0x2f80ed));
    fillRect(cr, 4, 4, w - 8, band * 0.45, lighter(hex(0x2f80ed), 0.25), 0.8);
    fillRect(cr, 4, 4 + band, w - 8, 4, darker(hex(0x2f80ed), 0.35));
    cairo_restore(cr);
    return c.take();
}

// The name goes into both frame names of the button, so renaming an entry renames its pictures.
struct ButtonSpec {
    const char* name;
    uint32_t colour;
    Symbol symbol;
};
const ButtonSpec BUTTONS[] = {
    {"info", 0x2f80ed, infoSymbol},       {"repair", 0xf08a24, repairSymbol},
    {"upgrade", 0x3fae49, upgradeSymbol}, {"instant", 0xf4b400, instantSymbol},
    {"move", 0x7b5bd9, moveSymbol},       {"remove", 0xe5483b, removeSymbol},
};

} // namespace

// Appends two jobs for each entry, normal and disabled, and then the panel. The lambdas copy
// colour and symbol because the jobs outlive the loop's variables.
void addBuildingMenuFrames(std::vector<FrameJob>& out) {
    for (const ButtonSpec& b : BUTTONS) {
        const Rgb colour = hex(b.colour);
        const Symbol symbol = b.symbol;
        out.push_back({std::string("ui/bm_") + b.name + ".png",
                       [colour, symbol] { return roundButton(colour, symbol); }});
        // The grey replaces the button's colour before roundButton derives the rim and the
        // symbol's ink from it, so those turn grey as well.
        out.push_back({std::string("ui/bm_") + b.name + "_off.png",
                       [symbol] { return roundButton(hex(0x9aa3ad), symbol); }});
    }
    out.push_back({"ui/bm_popup_panel.png", [] { return popupPanel(380, 310, 64); }});
}

} // namespace artgen
