// Scripted sessions of the real game program: screenshots show the starting level's ground (or
// the saved game's) where the level puts it, panning moves it by the drag, zoom changes it, and
// bad command lines fail with a clear message.
#include "persistence/Json.h"

#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <rapidjson/document.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output; // standard output and error
};

// Runs the game with arguments (already quoted for the shell) and collects its output.
RunResult play(const std::string& args, const std::string& environment = "") {
    std::string command = environment + "'" + std::string(ORVALIS_PROGRAM) + "' " + args + " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture load(const fs::path& file) {
    Picture p;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw)
        return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(raw);
    p.width = s->w;
    p.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                      y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            p.pixels.push_back(row[x] & 0xFFFFFF);
    }
    SDL_FreeSurface(s);
    return p;
}

size_t distinctColours(const Picture& p) {
    std::set<uint32_t> seen(p.pixels.begin(), p.pixels.end());
    return seen.size();
}

// What stays in place whatever the map does: the approach panel in the bottom left corner, and
// the HUD's meters along the top and its buttons down the right edge (1136-pixel windows).
bool onFixedPanel(int x, int y) {
    return (x < 360 && y > 420) || y < 95 || (x < 262 && y < 140) || x > 940;
}

// Share of the overlap where b, shifted back by (dx, dy), equals a, outside the fixed panels.
double matchShifted(const Picture& a, const Picture& b, int dx, int dy) {
    size_t same = 0, total = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int bx = x + dx, by = y + dy;
            if (bx < 0 || by < 0 || bx >= b.width || by >= b.height || onFixedPanel(x, y) ||
                onFixedPanel(bx, by))
                continue;
            ++total;
            same += a.at(x, y) == b.at(bx, by);
        }
    return total ? static_cast<double>(same) / total : 0;
}

double matchSame(const Picture& a, const Picture& b) {
    return matchShifted(a, b, 0, 0);
}

// --- The level's ground on the screen ---------------------------------------------------

// What a tile's picture shows around its centre.
enum class Ground { Other, Bare, Grass, Road, Taxiway };

const char* name(Ground g) {
    switch (g) {
    case Ground::Bare:
        return "bare ground";
    case Ground::Grass:
        return "grass";
    case Ground::Road:
        return "road";
    case Ground::Taxiway:
        return "taxiway";
    default:
        return "something else";
    }
}

// A pixel by what it looks like: green grass, sandy ground, dark grey asphalt, light grey
// concrete; anything else (painted lines, shadows) is Other.
Ground classify(uint32_t rgb) {
    int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF),
        b = static_cast<int>(rgb & 0xFF);
    if (g > r + 15 && g > b + 15)
        return Ground::Grass;
    if (std::abs(r - g) < 24 && std::abs(g - b) < 24 && std::abs(r - b) < 24)
        return (r + g + b) / 3 < 128 ? Ground::Road : Ground::Taxiway;
    // Sand keeps blue above 0.6 of red; the filtered blend of a taxiway's yellow paint into
    // its concrete does not.
    if (r > b + 30 && r >= g - 10 && b * 10 > r * 6)
        return Ground::Bare;
    return Ground::Other;
}

// The most common of the four looks in a patch of the picture centred on (x, y).
Ground lookAround(const Picture& p, int x, int y, int halfW, int halfH) {
    std::map<Ground, int> votes;
    for (int dy = -halfH; dy <= halfH; ++dy)
        for (int dx = -halfW; dx <= halfW; ++dx)
            ++votes[classify(p.at(x + dx, y + dy))];
    votes.erase(Ground::Other);
    Ground best = Ground::Other;
    int most = 0;
    for (auto [look, count] : votes)
        if (count > most) {
            best = look;
            most = count;
        }
    return best;
}

// The tile map of a save document: type by (column, row).
using TileTypes = std::map<std::pair<int, int>, int>;

TileTypes readMap(const std::string& text) {
    Json doc(text);
    TileTypes types;
    for (int i = 0; i < doc.getCount("map"); ++i)
        types[{std::atoi(doc.get("map", "col", i).c_str()),
               std::atoi(doc.get("map", "row", i).c_str())}] =
            std::atoi(doc.get("map", "type", i).c_str());
    return types;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the tile at (c, r) must show at its centre, or Other when the level's neighbours may
// cover or border it there: a tree or rock in front of it reaches over its centre, and grass
// shows plain grass only with grass all round (the grass variants 795-798 are border pieces).
Ground expectedAt(const TileTypes& types, int c, int r) {
    auto type = [&](int dc, int dr) {
        auto it = types.find({c + dc, r + dr});
        return it == types.end() ? -1 : it->second;
    };
    for (int dc = -2; dc <= 0; ++dc)
        for (int dr = -2; dr <= 0; ++dr)
            if (type(dc, dr) >= 742 && type(dc, dr) <= 817)
                return Ground::Other;
    int t = type(0, 0);
    if (t == 400)
        return Ground::Road;
    if (t == 500)
        return Ground::Taxiway;
    if (t == 345 || (t >= 22 && t <= 39)) // bare ground; building footprints draw as ground
        return Ground::Bare;
    if (t != 700)
        return Ground::Other;
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
            int n = type(dc, dr);
            if (n < 700 || n > 899 || (n >= 795 && n <= 798))
                return Ground::Other;
        }
    return Ground::Grass;
}

// Where the map layer stands: its position in design units (origin bottom left) and scale.
struct View {
    float x = 0, y = 0, scale = 1;
};

// The game opens with the map layer at (width / 2, height / 2 - 1024 + 240).
constexpr View kStartView{568, 320 - 1024 + 240, 1};

// Window pixel of the centre of tile (c, r) on a 1136 x 640 screen: the tile map view puts it
// at the projection of (64 (c - 1), 0, 64 (r - 2)) plus (0, 64).
std::pair<int, int> tileCentre(const View& v, int c, int r) {
    float x = 64.0f * (c - r + 1), y = 32.0f * (c + r - 3) + 64;
    return {static_cast<int>(v.x + v.scale * x + 0.5f),
            static_cast<int>(640 - (v.y + v.scale * y) + 0.5f)};
}

// Window rectangles [x, y, w, h] that the building views of a dump cover.
using Covered = std::vector<std::array<float, 4>>;

Covered buildingRects(const std::string& dumpText) {
    rapidjson::Document dump;
    dump.Parse(dumpText.c_str());
    Covered covered;
    if (!dump.IsObject() || !dump.HasMember("buildings"))
        return covered;
    for (const auto& b : dump["buildings"].GetArray()) {
        const auto& r = b["rect"];
        covered.push_back({r[0].GetFloat(), r[1].GetFloat(), r[2].GetFloat(), r[3].GetFloat()});
    }
    return covered;
}

bool isCovered(const Covered& covered, int x, int y, int margin) {
    for (const auto& r : covered)
        if (x >= r[0] - margin && x <= r[0] + r[2] + margin && y >= r[1] - margin &&
            y <= r[1] + r[3] + margin)
            return true;
    return false;
}

struct GroundCheck {
    std::map<Ground, int> checked; // tiles compared, by what they should show
    std::string wrong;             // the tiles that showed something else
};

// Compares every tile whose centre lies on the screen, outside the pictures of the buildings, and
// whose look is certain with the picture.
GroundCheck compareGround(const Picture& p, const TileTypes& types, const View& v,
                          const Covered& covered) {
    GroundCheck result;
    int halfW = std::max(2, static_cast<int>(6 * v.scale)),
        halfH = std::max(1, static_cast<int>(3 * v.scale));
    for (const auto& [at, type] : types) {
        Ground want = expectedAt(types, at.first, at.second);
        auto [x, y] = tileCentre(v, at.first, at.second);
        if (want == Ground::Other || x < 20 || y < 20 || x >= p.width - 20 || y >= p.height - 20 ||
            isCovered(covered, x, y, halfW) || onFixedPanel(x, y))
            continue;
        ++result.checked[want];
        Ground seen = lookAround(p, x, y, halfW, halfH);
        if (seen != want)
            result.wrong += "(" + std::to_string(at.first) + ", " + std::to_string(at.second) +
                            ") should show " + name(want) + " but shows " + name(seen) + "\n";
    }
    return result;
}

// Zooms the view by `factor` about a window point, as one wheel step or pinch does.
View zoomAbout(View v, float factor, float wx, float wy) {
    float cx = wx, cy = 640 - wy;
    return {cx - (cx - v.x) * factor, cy - (cy - v.y) * factor, v.scale * factor};
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("orvalis-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure())
            fs::remove_all(dir);
    }
    std::string script(const std::string& text) {
        fs::path file = dir / "session.txt";
        std::ofstream(file) << text;
        return file.string();
    }
    std::string common() { return "--data-dir '" + (dir / "data").string() + "'"; }

    fs::path dir;
};

} // namespace

TEST_F(PlayTest, NewGameShowsTheStartingLevelsGroundWherePanningAndZoomTakeIt) {
    // The drag, in window pixels (y down): right and up, so that the ground around the
    // buildings shows between the HUD's meters and buttons.
    const int dragX = 200, dragY = -100;
    std::string s;
    for (const char* step : {"start", "panned", "zoomed"}) {
        if (std::string(step) == "start")
            s += "wait 3\n";
        else if (std::string(step) == "panned")
            s += "drag 600 320 " + std::to_string(600 + dragX) + " " + std::to_string(320 + dragY) +
                 " 20\nwait 2\n";
        else
            s += "wheel 568 320 -4\n";
        s += "shot " + (dir / (std::string(step) + ".png")).string() + "\n";
        s += "dump " + (dir / (std::string(step) + ".json")).string() + "\n";
    }
    s = script(s + "quit\n");
    RunResult run = play("--headless --start continue --script '" + s + "' " + common());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    Picture start = load(dir / "start.png");
    Picture panned = load(dir / "panned.png");
    Picture zoomed = load(dir / "zoomed.png");
    ASSERT_EQ(start.width, 1136);
    ASSERT_EQ(start.height, 640);
    // Not blank: the ground covers the screen with many colours.
    EXPECT_GT(distinctColours(start), 4u);
    EXPECT_GT(distinctColours(panned), 4u);
    // The drag moved the ground by exactly its window pixels.
    EXPECT_LT(matchSame(start, panned), 0.9);
    EXPECT_GT(matchShifted(panned, start, -dragX, -dragY), 0.97);
    // Zooming out changed the picture.
    EXPECT_LT(matchSame(panned, zoomed), 0.9);

    // Each picture shows the starting level's roads, taxiways, bare ground and grass at the
    // places the level puts them.
    TileTypes level =
        readMap(readText(fs::path(ORVALIS_SOURCE_DIR) / "assets/res_core/gamedata.json"));
    View movedView{kStartView.x + dragX, kStartView.y - dragY, 1};
    View zoomedView = movedView;
    for (int step = 0; step < 4; ++step)
        zoomedView = zoomAbout(zoomedView, 1 / 1.1f, 568, 320);
    for (auto [picture, view, label] :
         {std::tuple{&start, kStartView, "start"}, std::tuple{&panned, movedView, "panned"},
          std::tuple{&zoomed, zoomedView, "zoomed"}}) {
        SCOPED_TRACE(label);
        Covered covered = buildingRects(readText(dir / (std::string(label) + ".json")));
        EXPECT_GE(covered.size(), 10u);
        GroundCheck check = compareGround(*picture, level, view, covered);
        EXPECT_EQ(check.wrong, "");
        // Around the buildings' pictures, whose bounding boxes cover most taxiways.
        EXPECT_GE(check.checked[Ground::Road], 1);
        EXPECT_GE(check.checked[Ground::Bare], 10);
    }
    EXPECT_GE(compareGround(zoomed, level, zoomedView, buildingRects(readText(dir / "zoomed.json")))
                  .checked[Ground::Grass],
              4);

    // The new game wrote its level snapshot, and ending the game saved it.
    EXPECT_TRUE(fs::exists(dir / "data" / "gamelevel.data"));
    EXPECT_TRUE(fs::exists(dir / "data" / "game.data"));
}

TEST_F(PlayTest, ASavedGameIsContinuedWithItsOwnGround) {
    // The saved game is the starting level with a block of bare ground turned to grass.
    std::string save = readText(fs::path(ORVALIS_SOURCE_DIR) / "assets/res_core/gamedata.json");
    for (int c = 13; c <= 17; ++c)
        for (int r = 15; r <= 19; ++r) {
            std::string key = "{\"col\":\"" + std::to_string(c) + "\",\"row\":\"" +
                              std::to_string(r) + "\",\"type\":\"";
            size_t at = save.find(key);
            ASSERT_NE(at, std::string::npos) << key;
            at += key.size();
            save.replace(at, save.find('"', at) - at, "700");
        }
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "game.data", std::ios::binary) << save;

    std::string s = script("wait 3\nshot " + (dir / "continued.png").string() + "\ndump " +
                           (dir / "continued.json").string() + "\nquit\n");
    RunResult run = play("--headless --start continue --script '" + s + "' " + common());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Picture continued = load(dir / "continued.png");
    ASSERT_EQ(continued.width, 1136);

    TileTypes saved = readMap(save);
    Covered covered = buildingRects(readText(dir / "continued.json"));
    GroundCheck check = compareGround(continued, saved, kStartView, covered);
    EXPECT_EQ(check.wrong, "");
    EXPECT_GE(check.checked[Ground::Grass], 4); // the block's inner tiles
    EXPECT_GE(check.checked[Ground::Road], 3);
    // The starting level has bare ground there: the picture is not the new game's.
    TileTypes level =
        readMap(readText(fs::path(ORVALIS_SOURCE_DIR) / "assets/res_core/gamedata.json"));
    EXPECT_NE(compareGround(continued, level, kStartView, covered).wrong, "");
}

TEST_F(PlayTest, WindowTargetRendersTheSameSessionOnAnOffscreenVideoDriver) {
    std::string s = script("wait 2\nshot " + (dir / "window.png").string() + "\n");
    // The offscreen video driver loads the system's GL libraries, whose own allocations
    // outlive SDL_Quit; leak checks of our code run in the headless sessions. The window game
    // uploads its save when it ends: to a closed loopback port, not to a service someone runs.
    RunResult run = play("--script '" + s + "' --frames 5 --window 800x600 " + common(),
                         "ASAN_OPTIONS=detect_leaks=0 ORVALIS_SERVICE_URL=http://127.0.0.1:1/ ");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Picture shot = load(dir / "window.png");
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);
    EXPECT_GT(distinctColours(shot), 4u);
}

TEST_F(PlayTest, BadCommandLinesAndScriptsFailWithAMessage) {
    struct Case {
        std::string args;
        int exitCode;
        std::string says;
    };
    std::string badLine = script("wait 2\ntap 10\n");
    for (const Case& c : {Case{"--help", 0, "--start MODE"},
                          {"--bogus", 2, "unknown option --bogus"},
                          {"--window 12by4", 2, "--window needs"},
                          {"--start sometimes", 2, "--start takes continue, new or restart"},
                          {"--seed x1", 2, "--seed needs a whole number"},
                          {"--clock -5", 2, "--clock needs seconds since 1970"},
                          {"--clock", 2, "--clock needs seconds since 1970"},
                          {"--headless --script '" + badLine + "'", 2, "2: expected \"tap X Y\""},
                          {"--headless --script '" + (dir / "none.txt").string() + "'", 2,
                           "cannot read the script"},
                          {"--headless --frames 3", 0, ""}}) {
        SCOPED_TRACE(c.args);
        RunResult run = play(c.args + " " + common());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}
