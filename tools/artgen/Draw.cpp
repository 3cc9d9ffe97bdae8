// Colour arithmetic, canvas ownership, a few shape paths and FreeType text through cairo.
#include "Draw.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <mutex>

namespace artgen {

// Each byte is divided by 255, so ff becomes exactly 1.0: 0xff8000 gives r 1.0, g about 0.502 and
// b 0. The top eight bits are masked off.
Rgb hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// t is not clamped, so a value outside 0 to 1 runs past a or b and can leave the 0..1 range of a
// channel.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double t) {
    return mix(c, Rgb{1, 1, 1}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, Rgb{0, 0, 0}, t);
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// A zero or negative size is raised to 1. cr_ is created from surface_, so surface_ has to stay
// declared first in the class: members are initialised in declaration order.
Canvas::Canvas(int width, int height)
    : surface_(
          cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height))),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    if (cr_) {
        cairo_destroy(cr_);
    }
    if (surface_) {
        cairo_surface_destroy(surface_);
    }
}

// Finish drawing before calling this, as cr() returns null afterwards. The flush completes pending
// drawing, destroying the context drops its hold on the surface, and clearing both pointers keeps
// the destructor from releasing what the caller now owns.
Surface Canvas::take() {
    cairo_surface_flush(surface_);
    cairo_destroy(cr_);
    cr_ = nullptr;
    Surface s(surface_);
    surface_ = nullptr;
    return s;
}

// Adds a closed shape to the current path without clearing or painting it, so callers start with
// cairo_new_path. The radius is cut to half the shorter side: a 92 by 12 bar asked for r 8 gets 6.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    // Without a fresh sub-path the first arc would be joined by a line to the current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillCircle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColour(cr, c, alpha);
    cairo_fill(cr);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, c, alpha);
    cairo_fill(cr);
}

// Leaves a path for the caller to paint. Vertices alternate between the two radii, starting
// straight up: 5 points make 10 vertices, 36 degrees apart.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + std::cos(a) * r;
        double y = cy + std::sin(a) * r;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

namespace {

// Read when the first text is measured or drawn, so setFontDirectory must run before that.
std::string gFontDir = "/usr/share/fonts/truetype/dejavu";
std::once_flag gFontOnce;
cairo_font_face_t* gBold = nullptr;
cairo_font_face_t* gRegular = nullptr;

// Faces made from a pattern that names the file: cairo opens and locks the FreeType face
// itself, so the faces can be used from several drawing threads at once.
cairo_font_face_t* faceForFile(const std::string& path) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    return face;
}

// Both weights are loaded together by the first call and then kept, so a later directory change
// does not affect them. Callers borrow the pointer and must not destroy it.
cairo_font_face_t* fontFace(bool bold) {
    std::call_once(gFontOnce, [] {
        gBold = faceForFile(gFontDir + "/DejaVuSans-Bold.ttf");
        gRegular = faceForFile(gFontDir + "/DejaVuSans.ttf");
    });
    return bold ? gBold : gRegular;
}

} // namespace

void setFontDirectory(const std::string& dir) {
    gFontDir = dir;
}
const std::string& fontDirectory() {
    return gFontDir;
}

double textWidth(const std::string& s, double size, bool bold) {
    // Measuring needs a context, so a one-pixel scratch image serves; nothing is drawn on it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, fontFace(bold));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // The advance includes the spacing around the letters, and text() aligns by the same figure.
    return ext.x_advance;
}

void text(cairo_t* cr, const std::string& s, double x, double baseline, double size, Rgb fill,
          Align align, bool bold, double outline, Rgb outlineColour) {
    cairo_save(cr);
    cairo_set_font_face(cr, fontFace(bold));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    double left = x;
    if (align == Align::Centre) {
        left = x - ext.x_advance / 2;
    } else if (align == Align::Right) {
        left = x - ext.x_advance;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, s.c_str());
    if (outline > 0) {
        setColour(cr, outlineColour);
        // The stroke is centred on the letter edge and the fill covers its inner half, so an
        // outline of 3 needs a width of 6 to show 3 outside.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void groundTransform(cairo_t* cr, double u0, double v0) {
    // Screen x = x - z, screen y (up) = (x + z) / 2; picture rows grow downwards.
    cairo_matrix_t m;
    // World (64, 0) lands at (u0 + 64, v0 - 32).
    cairo_matrix_init(&m, 1.0, -0.5, -1.0, -0.5, u0, v0);
    // This replaces the current transform instead of adding to it, so earlier scaling or shifting
    // is lost until a cairo_restore.
    cairo_set_matrix(cr, &m);
}

} // namespace artgen
