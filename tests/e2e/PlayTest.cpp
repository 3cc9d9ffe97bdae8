// Scripted sessions of the real game program: screenshots show the ground, panning moves it by
// the drag, zoom changes it, and bad command lines fail with a clear message.
#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output; // standard output and error
};

// Runs the game with arguments (already quoted for the shell) and collects its output.
RunResult play(const std::string& args, const std::string& environment = "") {
    std::string command =
        environment + "'" + std::string(ORVALIS_PROGRAM) + "' " + args + " 2>&1";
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

// Share of the overlap where b, shifted back by (dx, dy), equals a.
double matchShifted(const Picture& a, const Picture& b, int dx, int dy) {
    size_t same = 0, total = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int bx = x + dx, by = y + dy;
            if (bx < 0 || by < 0 || bx >= b.width || by >= b.height)
                continue;
            ++total;
            same += a.at(x, y) == b.at(bx, by);
        }
    return total ? static_cast<double>(same) / total : 0;
}

double matchSame(const Picture& a, const Picture& b) {
    return matchShifted(a, b, 0, 0);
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

TEST_F(PlayTest, HeadlessSessionShowsTheGroundAndPanningMovesIt) {
    std::string s = script("wait 3\n"
                           "shot " +
                           (dir / "start.png").string() +
                           "\n"
                           "drag 700 400 500 300 20\n"
                           "wait 2\n"
                           "shot " +
                           (dir / "panned.png").string() +
                           "\n"
                           "wheel 568 320 -4\n"
                           "shot " +
                           (dir / "zoomed.png").string() +
                           "\n"
                           "quit\n");
    RunResult run = play("--headless --script '" + s + "' " + common());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    Picture start = load(dir / "start.png");
    Picture panned = load(dir / "panned.png");
    Picture zoomed = load(dir / "zoomed.png");
    ASSERT_EQ(start.width, 1136);
    ASSERT_EQ(start.height, 640);
    // Not blank: the ground covers the screen with many colours.
    EXPECT_GT(distinctColours(start), 4u);
    EXPECT_GT(distinctColours(panned), 4u);
    // The drag of (-200, -100) window pixels moved the ground by exactly that.
    EXPECT_LT(matchSame(start, panned), 0.9);
    EXPECT_GT(matchShifted(panned, start, 200, 100), 0.97);
    // Zooming out changed the picture.
    EXPECT_LT(matchSame(panned, zoomed), 0.9);
}

TEST_F(PlayTest, WindowTargetRendersTheSameSessionOnAnOffscreenVideoDriver) {
    std::string s = script("wait 2\nshot " + (dir / "window.png").string() + "\n");
    // The offscreen video driver loads the system's GL libraries, whose own allocations
    // outlive SDL_Quit; leak checks of our code run in the headless sessions.
    RunResult run = play("--script '" + s + "' --frames 5 --window 800x600 " + common(),
                         "ASAN_OPTIONS=detect_leaks=0 ");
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
    for (const Case& c : {Case{"--help", 0, "--headless"},
                          {"--bogus", 2, "unknown option --bogus"},
                          {"--window 12by4", 2, "--window needs"},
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
