/*
 * Composes one PNG of a whole airport out of finished frames, so that tiles, buildings and planes
 * can be judged together. The map comes either from the built-in sample or from a level's JSON,
 * and both end up as the same grid and building list. Each cell's neighbours decide its frame
 * name, which a second step may swap for a variant; those tiles are painted first. Buildings and
 * planes are then collected, sorted by draw order and painted on top. Frames travel by name and
 * are looked up only to be measured or painted.
 */
#include "Preview.h"

#include "content/CatalogueGroups.h"
#include "scene/TilePieces.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <rapidjson/document.h>
#include <sstream>
#include <vector>

namespace artgen {

namespace {

constexpr int kGround = 345, kRoad = 400, kTaxiway = 500, kGrass = 700, kRail = 900,
              kInnerGate = 9012;

struct Grid {
    int cols = 0;
    int rows = 0;
    std::vector<int> types; // row by row
    // Gives -1 outside the map, so neighbour tests need no bounds checks of their own; callers
    // read a negative type as the map's edge.
    int at(int c, int r) const {
        return c < 0 || r < 0 || c >= cols || r >= rows ? -1 : types[r * cols + c];
    }
};

struct Placed {
    std::string group;
    int type;
    int col, row;
};

// The sample airport. Legend: . grass, g ground, r road, t taxiway, w river, T tree, R rock,
// = rail; rows run along z (row index), characters along x.
const char* const kSample[] = {
    "..T....gggggggg.", ".TT...ggrrrrrrgg", "......gr......gg", "..R...grgggttttg",
    "......gr.ggt..tg", "wwwwwwwwwwwtwwtw", "..gggggr...t..t.", ".ggrrrrrrr.tttt.",
    ".gg..r.....t....", "..g..r..T..t..T.", "==============..", "....r...........",
};

// The width is fixed at 16, so each string in kSample must hold 16 characters. Cells are pushed
// row by row, which is the order Grid::at indexes.
Grid sampleGrid() {
    Grid g;
    g.rows = static_cast<int>(std::size(kSample));
    g.cols = 16;
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.cols; ++c) {
            switch (kSample[r][c]) {
            case 'g':
                g.types.push_back(kGround);
                break;
            case 'r':
                g.types.push_back(kRoad);
                break;
            case 't':
                g.types.push_back(kTaxiway);
                break;
            case 'w':
                g.types.push_back(819);
                break;
            case 'T':
                // Alternates two tree pictures by position: column 2 of row 1 has an odd sum and
                // becomes 801, while column 1 of that row becomes 806.
                g.types.push_back((c + r) % 2 ? 801 : 806);
                break;
            case 'R':
                g.types.push_back(742);
                break;
            case '=':
                g.types.push_back(kRail);
                break;
            default:
                g.types.push_back(kGrass);
            }
        }
    }
    return g;
}

const std::vector<Placed> kSampleBuildings = {
    {"terminals", 2, 12, 1},    {"hangars", 1, 1, 6},    {"towers", 3, 9, 8},
    {"powerStations", 3, 5, 0}, {"commercial", 4, 2, 1}, {"fuelstations", 2, 8, 2},
};

// Levels store their numbers as strings. A missing key or a value of another JSON type gives 0,
// and so does text that does not start with a number.
int integer(const rapidjson::Value& e, const char* key) {
    auto m = e.FindMember(key);
    return m != e.MemberEnd() && m->value.IsString() ? std::atoi(m->value.GetString()) : 0;
}

// Reads the map in two passes, the first to find its size and the second to fill it. On failure it
// sets error and returns false, and grid may already have been resized.
bool readLevel(const std::string& file, Grid& grid, std::vector<Placed>& placed,
               std::string& error) {
    std::ifstream f(file, std::ios::binary);
    std::ostringstream text;
    text << f.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    // The order matters: rapidjson allows a member lookup only on an object, so IsObject has to be
    // tested before HasMember.
    if (!f || doc.HasParseError() || !doc.IsObject() || !doc.HasMember("map") ||
        !doc["map"].IsArray()) {
        error = "cannot read the level " + file;
        return false;
    }
    for (const auto& t : doc["map"].GetArray()) {
        grid.cols = std::max(grid.cols, integer(t, "col") + 1);
        grid.rows = std::max(grid.rows, integer(t, "row") + 1);
    }
    // Checked before anything is allocated. An empty map leaves both sizes at 0 and is refused
    // here, and the upper limit keeps the grid to at most 4096 cells.
    if (grid.cols <= 0 || grid.rows <= 0 || grid.cols > 64 || grid.rows > 64) {
        error = "the level's map is not 1 to 64 tiles on a side";
        return false;
    }
    // Cells that no map entry names stay plain ground.
    grid.types.assign(static_cast<size_t>(grid.cols * grid.rows), kGround);
    for (const auto& t : doc["map"].GetArray()) {
        int c = integer(t, "col"), r = integer(t, "row");
        // Only negative positions need skipping, since the first pass made the grid large enough
        // for the rest. If two entries name the same cell, the later one wins.
        if (c >= 0 && r >= 0) {
            grid.types[r * grid.cols + c] = integer(t, "type");
        }
    }
    if (doc.HasMember("buildings") && doc["buildings"].IsArray()) {
        for (const auto& b : doc["buildings"].GetArray()) {
            const int group = integer(b, "typeId");
            placed.push_back({isBuildingGroup(group) ? catalogueGroupKey(group) : "",
                              integer(b, "type"), integer(b, "col"), integer(b, "row")});
        }
    }
    return true;
}

// --- the tile map's picture rules, as TileView applies them ------------------------------

bool isGrass(int t) {
    // The range also takes in rocks, trees and the river types 819 to 825, so a road's verge
    // treats all of these neighbours as grass.
    return t >= 700 && t <= 899;
}

// Each range subtracts its own base to get the file number: 742 gives rock_set1, 812 gives
// tree_set8 and 821 gives river2. Types without a picture of their own fall through to plain
// grass.
std::string grassIcon(int type) {
    auto numbered = [](const char* stem, int n) { return stem + std::to_string(n) + ".png"; };
    if (type == 742 || type == 743) {
        return numbered("rock_set/rock_set", type - 741);
    }
    if (type >= 744 && type <= 749) {
        return numbered("rock_set/rock", type - 743);
    }
    if (type == 795) {
        return "grass_set2/grass_1a.png";
    }
    if (type == 796 || type == 798) {
        return "grass_set2/grass_1b.png";
    }
    if (type == 797) {
        return "grass_set2/grass_1c.png";
    }
    if (type >= 799 && type <= 805) {
        return numbered("tree_set/tree_set", type - 798);
    }
    const char* const trees[] = {"tree1", "tree2", "tree2_c", "tree4", "tree5", "tree6"};
    if (type >= 806 && type <= 811) {
        return std::string("tree_set/") + trees[type - 806] + ".png";
    }
    if (type >= 812 && type <= 817) {
        return numbered("tree_set/tree_set", type - 804);
    }
    if (type == 819) {
        return "river/river1.png";
    }
    if (type == 820) {
        return "river/river1_a.png";
    }
    if (type >= 821 && type <= 825) {
        return numbered("river/river", type - 819);
    }
    return "grass_set2/grass.png";
}

std::string roadPiece(const Grid& g, int c, int r, const std::string& folder) {
    auto joins = [&](int dc, int dr) {
        int t = g.at(c + dc, r + dr);
        return t == kRoad || t == kTaxiway || t == kInnerGate;
    };
    // Tested before the map's edge, so a road in this row gets the straight piece even in the
    // first and last columns. Taxiways are not affected.
    if (folder == "roads_set1/" && r == 28) {
        return folder + "tl_dr.png";
    }
    // On the map's border the crossing piece is used whatever the neighbours are.
    if (g.at(c + 1, r) < 0 || g.at(c - 1, r) < 0 || g.at(c, r + 1) < 0 || g.at(c, r - 1) < 0) {
        return folder + "x.png";
    }
    const char* table[16] = {"x",     "e_tl",     "e_dr",     "tl_dr", "e_tr",  "dl_dr",
                             "tl_dl", "tl_dl_dr", "e_dl",     "tr_dr", "tl_tr", "tl_tr_dr",
                             "dl_tr", "dl_tr_dr", "tl_dl_tr", "x"};
    // The bits stand for the next column (tr), previous column (dl), next row (tl) and previous
    // row (dr). Joins at both columns give 8 + 4 = 12, the straight dl_tr. A single join picks an
    // end piece named after the opposite side: 8 alone gives e_dl.
    int idx = (joins(1, 0) ? 8 : 0) | (joins(-1, 0) ? 4 : 0) | (joins(0, 1) ? 2 : 0) |
              (joins(0, -1) ? 1 : 0);
    return folder + table[idx] + ".png";
}

std::string grassPiece(const Grid& grid, int c, int r) {
    int own = grid.at(c, r);
    if (own >= 819 && own <= 825) {
        return grassIcon(own);
    }
    // Outside the map counts as grass here (the view's outer-ring rule differs in details).
    auto g = [&](int dc, int dr) {
        int t = grid.at(c + dc, r + dr);
        return t < 0 || isGrass(t);
    };
    bool tr = g(1, 0), dl = g(-1, 0), tl = g(0, 1), dr = g(0, -1);
    const std::string f = "grass_set2/";
    // A cell shows its own rock or tree only when all eight neighbours count as grass. With all
    // four sides grass but a corner missing, the first missing corner in this order picks the
    // picture, even if others are missing too.
    if (tr && dl && tl && dr) {
        if (!g(-1, -1))
            return f + "grass_cd.png";
        if (!g(1, 1))
            return f + "grass_ct.png";
        if (!g(-1, 1))
            return f + "grass_cl.png";
        if (!g(1, -1))
            return f + "grass_cr.png";
        return grassIcon(own);
    }
    const char* t[16] = {"grass_tlr_dlr", "grass_1b",  "grass_1d",  "grass_tr_dl",
                         "grass_1a",      nullptr,     nullptr,     "grass_dl",
                         "grass_1c",      "grass_cll", "grass_cdd", "grass_dr",
                         "grass_tl_dr",   "grass_tl",  "grass_tr",  ""};
    int idx = (tr ? 8 : 0) | (dl ? 4 : 0) | (tl ? 2 : 0) | (dr ? 1 : 0);
    // Cases 6 and 5 have two adjoining grass sides and depend on the corner between them. They
    // must return before the table lookup, because their entries are null and cannot be joined to
    // a string.
    if (idx == 6) {
        return f + (g(-1, 1) ? "grass_crr.png" : "grass_cl.png");
    }
    if (idx == 5) {
        return f + (g(-1, -1) ? "grass_ctt.png" : "grass_cd.png");
    }
    return f + t[idx] + ".png";
}

std::string ruleFrame(const Grid& g, int c, int r) {
    int t = g.at(c, r);
    if (t == kRoad) {
        return roadPiece(g, c, r, "roads_set1/");
    }
    if (t == kTaxiway || t == kInnerGate) {
        return roadPiece(g, c, r, "taxiway/");
    }
    if (isGrass(t)) {
        return grassPiece(g, c, r);
    }
    if (t == kRail) {
        return "railway/rail.png";
    }
    return "ground_set1/ground.png";
}

// The piece the tile view shows for the rule's picture (src/scene/TilePieces.h).
std::string tileFrame(const Grid& g, int c, int r) {
    // Starts from the rule's picture and applies at most one replacement, as each match returns at
    // once.
    std::string name = ruleFrame(g, c, r);
    for (const char* varied : tile_pieces::VARIED) {
        if (name == varied) {
            return tile_pieces::variantName(name, tile_pieces::variantAt(c, r));
        }
    }
    if (name == tile_pieces::CROSSED_ROAD && g.at(c + 1, r) == kRail && g.at(c - 1, r) == kRail) {
        return tile_pieces::LEVEL_CROSSING;
    }
    // A neighbour outside the map does not count as open, which agrees with grassPiece treating
    // the outside as grass.
    auto open = [&](int dc, int dr) {
        return g.at(c + dc, r + dr) >= 0 && !isGrass(g.at(c + dc, r + dr));
    };
    for (const char* strip : tile_pieces::STRIP_PIECES) {
        if (name == strip && (open(1, 0) || open(-1, 0) || open(0, 1) || open(0, -1))) {
            return tile_pieces::stripEndName(name);
        }
    }
    if (name == tile_pieces::POND) {
        auto water = [&](int dc, int dr) {
            int t = g.at(c + dc, r + dr);
            return t >= 819 && t <= 825;
        };
        // Uses the same bit order as roadPiece: water in the next column and the previous row
        // gives 8 + 1 = 9.
        return tile_pieces::pondName((water(1, 0) ? 8 : 0) | (water(-1, 0) ? 4 : 0) |
                                     (water(0, 1) ? 2 : 0) | (water(0, -1) ? 1 : 0));
    }
    return name;
}

struct Drawable {
    double order; // the views' draw order: lower paints first
    std::string frame;
    double x, y;   // screen point of the object, y up
    double ox, oy; // catalogue offsets
};

} // namespace

// An empty levelFile selects the sample airport. The surfaces in frames are only read and stay the
// caller's to destroy. Returns false with error set when the level cannot be used or the PNG
// cannot be written.
bool writePreview(const std::string& file, const std::map<std::string, cairo_surface_t*>& frames,
                  const Catalogue& catalogue, const std::string& levelFile, std::string& error) {
    Grid grid;
    std::vector<Placed> placed;
    if (levelFile.empty()) {
        grid = sampleGrid();
        placed = kSampleBuildings;
    } else if (!readLevel(levelFile, grid, placed, error)) {
        return false;
    }
    // Screen x runs from -64 * rows to 64 * cols, so baseX shifts the origin right by the rows
    // plus a 200 pixel margin. The 16 by 12 sample gives W = 2192, baseX = 968, baseY = 1456 and H
    // = 1616.
    const double W = 64.0 * (grid.cols + grid.rows) + 400, baseX = 64.0 * grid.rows + 200;
    const double baseY = 32.0 * (grid.cols + grid.rows) + 560, H = baseY + 160;
    Canvas canvas(static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = canvas.cr();
    setColour(cr, hex(0x30343a));
    cairo_paint(cr);
    auto screen = [](double x, double z) {
        return std::pair<double, double>{x - z, (x + z) * 0.5};
    };
    // Paints a frame with its centre at screen point (cx, cy), y up.
    auto draw = [&](const std::string& name, double cx, double cy) {
        auto it = frames.find(name);
        // A frame that is not in the map shows as a magenta square, so a wrong or absent name
        // stands out in the picture instead of stopping the preview.
        if (it == frames.end()) {
            setColour(cr, hex(0xff00ff));
            cairo_rectangle(cr, baseX + cx - 16, baseY - cy - 16, 32, 32);
            cairo_fill(cr);
            return;
        }
        double w = cairo_image_surface_get_width(it->second);
        double h = cairo_image_surface_get_height(it->second);
        cairo_set_source_surface(cr, it->second, baseX + cx - w / 2, baseY - cy - h / 2);
        cairo_paint(cr);
    };
    // Tiles, far ones first, placed as the tile map view places them.
    for (int sum = grid.cols + grid.rows; sum >= 0; --sum) {
        for (int r = 0; r < grid.rows; ++r) {
            // Cells with the same column plus row lie at the same height on screen, and a larger
            // sum lies higher and farther away. The first sums match no cell and are skipped by
            // the range check.
            int c = sum - r;
            if (c < 0 || c >= grid.cols) {
                continue;
            }
            // Cell (0, 0) goes to world (-64, -128), which is screen (64, -96); the added 64 puts
            // the picture's centre at (64, -32).
            auto [sx, sy] = screen(64.0 * (c - 1), 64.0 * (r - 2));
            draw(tileFrame(grid, c, r), sx, sy + 64);
        }
    }
    // Buildings and a plane at each plane building's first gate, in the views' draw order.
    std::vector<Drawable> drawables;
    const Airline& airline = houseAirline(catalogue);
    for (const Placed& p : placed) {
        const BuildingType* b = nullptr;
        for (const BuildingType& e : catalogue.buildings) {
            // The scan does not stop at a match, so the last matching catalogue entry is used. A
            // building with no match is left out.
            b = e.group == p.group && e.type == p.type ? &e : b;
        }
        if (!b) {
            continue;
        }
        double x = 64.0 * p.col, z = 64.0 * p.row;
        bool flat = b->kind == Kind::Runway || b->kind == Kind::PlanePark;
        // Measured at the middle of the footprint. Negated, it makes farther buildings sort first,
        // while flat ones take a huge negative order that puts them beneath everything standing.
        double depth = (x + 32 * b->cols + z + 32 * b->rows) * 0.866;
        auto [sx, sy] = screen(x, z);
        drawables.push_back(
            {flat ? -4000000 : -depth, b->basefile, sx, sy, b->offsetX, b->offsetY});
        if (!b->gates.empty() && b->kind != Kind::Hangar && !catalogue.planes.empty()) {
            // Takes the second plane, or the first when there is only one. The emptiness test
            // above is needed, because size() - 1 would wrap around for an empty list.
            const PlaneType& t = catalogue.planes[std::min<size_t>(1, catalogue.planes.size() - 1)];
            double px = x + b->gates.front().first, pz = z + b->gates.front().second;
            auto [qx, qy] = screen(px, pz);
            // One above the flat buildings' order, so a plane is painted after its park but before
            // anything upright.
            double order = b->kind == Kind::PlanePark ? -3999999 : -(px + 64 + pz) * 0.866;
            drawables.push_back({order, airline.aircraftFolder + t.basefileFolder + "tr.png", qx,
                                 qy, t.offsetX, t.offsetY});
        }
    }
    // Stability matters for ties: flat buildings share one order and keep their listed sequence.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](const Drawable& a, const Drawable& b) { return a.order < b.order; });
    for (const Drawable& d : drawables) {
        auto it = frames.find(d.frame);
        double w = it == frames.end() ? 0 : cairo_image_surface_get_width(it->second);
        double h = it == frames.end() ? 0 : cairo_image_surface_get_height(it->second);
        // The height cancels out, so the picture's bottom edge depends on its width alone: a 128
        // pixel wide frame ends 32 + 32 = 64 below its offset point, level with the bottom of a 64
        // pixel high tile there.
        draw(d.frame, d.x + d.ox + 64, d.y + d.oy + h / 2 - 32 - w / 4);
    }
    Surface s = canvas.take();
    if (cairo_surface_write_to_png(s.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace artgen
