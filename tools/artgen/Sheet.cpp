/*
 * Lays the frames out in a grid, each over a checker backdrop with its name and pixel size below,
 * and writes the result as one PNG. The column count is settled first, because it fixes the
 * sheet's height and whether the sheet can be made at all. Names and pictures are matched by
 * index, so both lists must have the same order and length.
 */
#include "Sheet.h"

#include <algorithm>
#include <cmath>

namespace artgen {

bool writeContactSheet(const std::string& file, const std::vector<std::string>& names,
                       const std::vector<const cairo_surface_t*>& pictures, std::string& error,
                       double zoom) {
    // zoom > 1 draws larger cells and lets small frames grow, for close inspection.
    const int cellW = static_cast<int>(200 * zoom), cellH = static_cast<int>(200 * zoom),
              label = 30;
    size_t n = names.size();
    // Roughly square for a few frames, at most 30 columns until the sheet gets too tall.
    int cols = std::clamp(static_cast<int>(std::ceil(std::sqrt(n * 1.3))), 1, 30);
    // Widens the sheet to keep it under 30000 pixels: 5000 frames at zoom 1 start with 30 columns
    // and stop at 39, giving 129 rows of 230.
    while (cols < 60 && (static_cast<int>(n) + cols - 1) / cols * (cellH + label) > 30000) {
        ++cols;
    }
    int rows = (static_cast<int>(n) + cols - 1) / cols;
    int width = cols * cellW, height = std::max(1, rows * (cellH + label));
    // Cairo image surfaces cannot exceed 32767 pixels on a side, so a sheet near that is refused
    // before the canvas is made.
    if (height > 32000) {
        error = "too many frames for one sheet; use --only PREFIX";
        return false;
    }
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    setColour(cr, hex(0x2b3038));
    cairo_paint(cr);
    for (size_t i = 0; i < n; ++i) {
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        double x = col * cellW, y = row * (cellH + label);
        // A checker backdrop shows transparency.
        for (int cy = 0; cy < cellH - 8; cy += 12) {
            for (int cx = 0; cx < cellW - 8; cx += 12) {
                setColour(cr, ((cx + cy) / 12) % 2 ? hex(0x3a404a) : hex(0x444b56));
                cairo_rectangle(cr, x + 4 + cx, y + 4 + cy, std::min(12, cellW - 8 - cx),
                                std::min(12, cellH - 8 - cy));
                cairo_fill(cr);
            }
        }
        auto* s = const_cast<cairo_surface_t*>(pictures[i]);
        double pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
        // At zoom 1 a 400 by 100 frame shrinks to 188 / 400 = 0.47, while a 50 by 50 one stays at
        // 1.
        double scale = std::min({zoom, (cellW - 12) / pw, (cellH - 12) / ph});
        cairo_save(cr);
        cairo_translate(cr, x + (cellW - pw * scale) / 2, y + (cellH - ph * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        std::string nm = names[i];
        double size = 11;
        while (size > 6 && textWidth(nm, size, false) > cellW - 6) {
            size -= 0.5;
        }
        text(cr, nm, x + cellW / 2.0, y + cellH + 12, size, hex(0xe8ecf1), Align::Centre, false);
        std::string dims = std::to_string(int(pw)) + " x " + std::to_string(int(ph));
        text(cr, dims, x + cellW / 2.0, y + cellH + 25, 9, hex(0x9aa3ad), Align::Centre, false);
    }
    Surface s = c.take();
    if (cairo_surface_write_to_png(s.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace artgen
