// Drawing helpers shared by every picture family: colours, owned cairo surfaces, a canvas,
// a random generator, rounded shapes, text in the shipped font, and the isometric ground-plane
// transform.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <memory>
#include <string>

namespace artgen {

struct Rgb {
    double r = 0; // 0..1
    double g = 0;
    double b = 0;
};

Rgb hex(uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t); // t = 0 gives a, 1 gives b
Rgb lighter(Rgb c, double t);    // towards white by t
Rgb darker(Rgb c, double t);     // towards black by t
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// An ARGB32 image with a context to draw into; take() hands the finished surface over.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    Surface take();

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// A small deterministic generator (xorshift) for textures and arrangements. The salt gives
// one family of pictures its own sequences (the buildings use 7). Take draws one statement
// at a time, never two among one call's arguments: C++ leaves their order to the compiler.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed, uint32_t salt = 12345u) : s(seed * 2654435761u + salt) {}
    double next() { // 0 <= next < 1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xffffff) / double(0x1000000);
    }
    double range(double a, double b) { return a + (b - a) * next(); }
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void fillCircle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0);
void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = 0);

// Text in the DejaVu fonts the game ships. Font files come from setFontDirectory().
enum class Align { Left, Centre, Right };
void setFontDirectory(const std::string& dir);
const std::string& fontDirectory();
void text(cairo_t* cr, const std::string& s, double x, double baseline, double size, Rgb fill,
          Align align = Align::Centre, bool bold = true, double outline = 0,
          Rgb outlineColour = Rgb{});
double textWidth(const std::string& s, double size, bool bold = true);

// Maps ground-plane world coordinates (x along columns, z along rows, 64 units a tile) onto
// the picture, with the world point (0, 0, 0) at pixel (u0, v0).
void groundTransform(cairo_t* cr, double u0, double v0);

} // namespace artgen
