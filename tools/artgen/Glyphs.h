// Flat vector symbols drawn in a 100 x 100 box centred on the origin, used by the icons,
// resource pictures, status bubbles and the interface kit.
#pragma once

#include "Draw.h"

#include <string>

namespace artgen {

struct Ink {
    Rgb main;   // the symbol's body
    Rgb second; // details
    Rgb dark;   // outlines and shadows
};

// Draws the named symbol (see the list in Glyphs.cpp) centred at (cx, cy), size pixels wide.
// Returns false for an unknown name.
bool glyph(cairo_t* cr, const std::string& name, double cx, double cy, double size, const Ink& ink);

} // namespace artgen
