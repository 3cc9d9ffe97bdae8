#include "Preview.h"

#include <vector>

namespace artgen {

namespace {

// Map legend: . grass, g ground, r road, t taxiway, w river (straight along x), T tree, R rock,
// = rail.
const char* const kMap[] = {
    "..T....gggggggg.", ".TT...ggrrrrrrgg", "......gr......gg", "..R...grgggttttg",
    "......gr.ggt..tg", "wwwwwwwwwwwtwwtw", "..gggggr...t..t.", ".ggrrrrrrr.tttt.",
    ".gg..r.....t....", "..g..r..T..t..T.", "==============..", "....r...........",
};

int rows() {
    return static_cast<int>(sizeof kMap / sizeof kMap[0]);
}
int cols() {
    return 16;
}

// Map row r, column c: the legend rows run along z (row index), characters along x.
char at(int c, int r) {
    if (c < 0 || r < 0 || c >= cols() || r >= rows()) {
        return 0;
    }
    return kMap[r][c];
}

bool isGrass(char t) {
    return t == '.' || t == 'T' || t == 'R' || t == 'w';
}
bool isRoadish(char t) {
    return t == 'r' || t == 't';
}

std::string roadPiece(int c, int r) {
    bool tr = isRoadish(at(c + 1, r)), dl = isRoadish(at(c - 1, r));
    bool tl = isRoadish(at(c, r + 1)), dr = isRoadish(at(c, r - 1));
    const char* table[16] = {"x",     "e_tl",     "e_dr",     "tl_dr", "e_tr",  "dl_dr",
                             "tl_dl", "tl_dl_dr", "e_dl",     "tr_dr", "tl_tr", "tl_tr_dr",
                             "dl_tr", "dl_tr_dr", "tl_dl_tr", "x"};
    int idx = (tr ? 8 : 0) | (dl ? 4 : 0) | (tl ? 2 : 0) | (dr ? 1 : 0);
    return std::string(table[idx]) + ".png";
}

std::string grassPiece(int c, int r, const std::string& own) {
    auto g = [&](int dc, int dr) {
        char t = at(c + dc, r + dr);
        return t == 0 || isGrass(t);
    };
    bool tr = g(1, 0), dl = g(-1, 0), tl = g(0, 1), dr = g(0, -1);
    const std::string f = "grass_set2/";
    if (tr && dl && tl && dr) {
        if (!g(-1, -1))
            return f + "grass_cd.png";
        if (!g(1, 1))
            return f + "grass_ct.png";
        if (!g(-1, 1))
            return f + "grass_cl.png";
        if (!g(1, -1))
            return f + "grass_cr.png";
        return own;
    }
    const char* t[16] = {"grass_tlr_dlr", "grass_1b",  "grass_1d",  "grass_tr_dl",
                         "grass_1a",      nullptr,     nullptr,     "grass_dl",
                         "grass_1c",      "grass_cll", "grass_cdd", "grass_dr",
                         "grass_tl_dr",   "grass_tl",  "grass_tr",  ""};
    int idx = (tr ? 8 : 0) | (dl ? 4 : 0) | (tl ? 2 : 0) | (dr ? 1 : 0);
    if (idx == 5) {
        return f + (g(-1, 1) ? "grass_crr.png" : "grass_cl.png");
    }
    if (idx == 6) {
        return f + (g(-1, -1) ? "grass_ctt.png" : "grass_cd.png");
    }
    return f + t[idx] + ".png";
}

std::string tileFrame(int c, int r) {
    char t = at(c, r);
    switch (t) {
    case 'g':
        return "ground_set1/ground.png";
    case 'r':
        return "roads_set1/" + roadPiece(c, r);
    case 't':
        return "taxiway/" + roadPiece(c, r);
    case '=':
        return "railway/rail.png";
    case 'w':
        return "river/river1.png";
    case 'T':
        return grassPiece(c, r, (c + r) % 2 ? "tree_set/tree_set3.png" : "tree_set/tree1.png");
    case 'R':
        return grassPiece(c, r, "rock_set/rock_set1.png");
    default:
        return grassPiece(c, r, "grass_set2/grass.png");
    }
}

struct Placement {
    std::string frame;
    int col, row;   // origin tile
    int cols, rows; // footprint
    double ox, oy;  // catalogue offsets
};

} // namespace

bool writePreview(const std::string& file, const std::map<std::string, cairo_surface_t*>& frames,
                  std::string& error) {
    const int W = 2400, H = 1300;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    setColour(cr, hex(0x30343a));
    cairo_paint(cr);
    // Screen point of world (x, z), y up, shifted so the map fits; picture y = H - y.
    const double baseX = 1100, baseY = 160;
    auto screen = [&](double x, double z) {
        return std::pair<double, double>{baseX + (x - z), baseY + (x + z) * 0.5};
    };
    auto draw = [&](const std::string& name, double cx, double cy) {
        auto it = frames.find(name);
        if (it == frames.end()) {
            setColour(cr, hex(0xff00ff));
            cairo_rectangle(cr, cx - 16, H - cy - 16, 32, 32);
            cairo_fill(cr);
            return;
        }
        double w = cairo_image_surface_get_width(it->second);
        double h = cairo_image_surface_get_height(it->second);
        cairo_set_source_surface(cr, it->second, cx - w / 2, H - cy - h / 2);
        cairo_paint(cr);
    };
    // Tiles, far rows first, placed as the tile map view places them.
    for (int sum = cols() + rows(); sum >= 0; --sum) {
        for (int r = 0; r < rows(); ++r) {
            int c = sum - r;
            if (c < 0 || c >= cols()) {
                continue;
            }
            auto [sx, sy] = screen(64.0 * (c - 1), 64.0 * (r - 2));
            draw(tileFrame(c, r), sx, sy + 64);
        }
    }
    // Objects, with the building views' placement rule.
    std::vector<Placement> objects = {
        {"buildings/terminals/2.png", 12, 1, 4, 3, 32, 80},
        {"buildings/hangars/1.png", 1, 6, 3, 3, 0, 64},
        {"buildings/towers/3.png", 9, 8, 2, 2, 0, 32},
        {"buildings/powerStations/3.png", 5, 0, 3, 3, 0, 64},
        {"buildings/commercial/4.png", 2, 1, 2, 2, 0, 32},
        {"buildings/fuelstations/2.png", 8, 2, 3, 2, 32, 48},
    };
    for (const Placement& p : objects) {
        auto it = frames.find(p.frame);
        if (it == frames.end()) {
            continue;
        }
        double w = cairo_image_surface_get_width(it->second);
        double h = cairo_image_surface_get_height(it->second);
        auto [sx, sy] = screen(64.0 * p.col, 64.0 * p.row);
        draw(p.frame, sx + p.ox + 64, sy + p.oy + h / 2 - 32 - w / 4);
    }
    Surface s = canvas.take();
    if (cairo_surface_write_to_png(s.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace artgen
