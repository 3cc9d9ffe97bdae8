// orvalis: the game. Opens the window (or, with --headless, an offscreen surface that needs no
// display), sets the asset search paths and the screen fit, opens the splash screen (or, with
// --start, the airport scene in that start mode straight away) and runs the frame loop,
// optionally played by a script. The game is saved when it ends, as the
// back key's confirm saves it.
#include "app/Dump.h"
#include "app/Script.h"
#include "content/Config.h"
#include "core/Time.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Textures.h"
#include "online/CurlTransport.h"
#include "online/Friends.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "platform/AppLifecycle.h"
#include "platform/LocalNotifications.h"
#include "platform/SoundSystem.h"
#include "progression/Language.h"
#include "progression/Messages.h"
#include "scene/AirportView.h"
#include "sim/FileManager.h"
#include "ui/TouchGuard.h"
#include "ui/frontend/LanguageSelectionView.h"
#include "ui/frontend/OptionsView.h"
#include "ui/frontend/RegistrationView.h"
#include "ui/frontend/SplashView.h"
#include "ui/frontend/TipsView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/MenuManager.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* kUsage =
    "usage: orvalis [options]\n"
    "  --headless         draw offscreen; needs no display (scripts and screenshots);\n"
    "                     offline unless $ORVALIS_SERVICE_URL is set\n"
    "  --fixed-dt S       advance every frame by S seconds (default with --headless: 1/60)\n"
    "  --frames N         stop after N frames\n"
    "  --script FILE      play a scripted session (see below); with -, read from the\n"
    "                     standard input as it comes: the game waits for each next line\n"
    "                     once the lines before it are played\n"
    "  --data-dir DIR     writable data directory (default $ORVALIS_DATA_DIR, else\n"
    "                     $XDG_DATA_HOME/orvalis, else ~/.local/share/orvalis)\n"
    "  --assets DIR       packaged assets folder (repeatable; default: the source tree's\n"
    "                     assets/ and the build's generated/)\n"
    "  --window WxH       window or offscreen size in pixels (default 1136x640)\n"
    "  --start MODE       skip the splash and open the airport: continue (resume game.data,\n"
    "                     else a new game), new (the starting level, without the naming\n"
    "                     and region screens) or restart (the level snapshot gamelevel.data)\n"
    "  --seed N           seed of the game's random numbers, so that runs repeat\n"
    "  --clock EPOCH      the game's wall clock starts at EPOCH (seconds since 1970) and\n"
    "                     advances with the frames\n"
    "  --help             show this text\n"
    "Script commands, one a line, in window pixels with the origin at the top left:\n"
    "  wait FRAMES | waitfor NAME FRAMES | tap X Y | drag X1 Y1 X2 Y2 FRAMES | press X Y |\n"
    "  move X Y FRAMES | release X Y | wheel X Y STEPS | key NAME | text \"...\" |\n"
    "  shot FILE.png | dump FILE.json | event TYPE | suspend SECONDS | quit\n"
    "dump writes what the screen shows as JSON: window, nodes, session, buildings, airplanes\n"
    "(see the README). suspend sends the game to the background, moves its wall clock on by\n"
    "SECONDS and brings it back. waitfor lets frames pass until a node of that name is shown\n"
    "(at most FRAMES), for screens that wait on the web service.\n";

struct Options {
    bool headless = false;
    double fixedDt = 0; // 0: real time
    long frames = -1;   // -1: no limit
    std::string script;
    std::string dataDir;
    std::vector<std::string> assets;
    int width = 1136, height = 640;
    std::optional<AIRPORT_START_MODES> start; // none: the splash screen
    std::optional<long> seed;
    std::optional<long long> clock; // s since the Unix epoch
};

bool parseInteger(const std::string& s, long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && errno == 0;
}

bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

// The next line of a script read from the standard input, handed to the runner (blank and
// comment lines are read past); false at the end of the input or on a bad line (reported and
// marked in `bad`).
bool readStreamedLine(app::ScriptRunner& runner, int& lineNumber, bool& bad) {
    std::string line;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        std::vector<app::ScriptCommand> more;
        std::string error;
        if (!app::parseScript(line, more, error)) {
            std::fprintf(stderr, "orvalis: script line %d: %s\n", lineNumber,
                         error.substr(error.find(':') + 1).c_str());
            bad = true;
            return false;
        }
        if (!more.empty()) {
            runner.append(more);
            return true;
        }
    }
    return false;
}

// Returns 0 to run, or the exit code to stop with (after printing why).
// A screen opened from the options screen: centred over everything the running scene shows,
// taking the touches below it.
void openOverRunningScene(eng::Node* screen) {
    constexpr int OVER_MENUS = 2000; // above the menu manager and its screens
    AlertDialog::centerMenuView(screen);
    swallowTouchesBelow(screen);
    eng::Director::getInstance().getRunningScene()->addChild(screen, OVER_MENUS);
}

int parseOptions(int argc, char** argv, Options& o) {
    auto bad = [](const std::string& why) {
        std::fprintf(stderr, "orvalis: %s\n%s", why.c_str(), kUsage);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        double n = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return -1;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fixed-dt") {
            if (!value(v) || !parseNumber(v, n) || !(n > 0 && n <= 1))
                return bad("--fixed-dt needs seconds between 0 and 1");
            o.fixedDt = n;
        } else if (a == "--frames") {
            if (!value(v) || !parseNumber(v, n) || n < 0 || n != static_cast<long>(n))
                return bad("--frames needs a whole number");
            o.frames = static_cast<long>(n);
        } else if (a == "--script") {
            if (!value(o.script))
                return bad("--script needs a file");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return bad("--data-dir needs a folder");
        } else if (a == "--assets") {
            if (!value(v))
                return bad("--assets needs a folder");
            o.assets.push_back(v);
        } else if (a == "--window") {
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (!value(v) || std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 ||
                (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 8192 || h > 8192)
                return bad("--window needs WIDTHxHEIGHT, each from 64 to 8192");
            o.width = w;
            o.height = h;
        } else if (a == "--start") {
            if (!value(v) || (v != "continue" && v != "new" && v != "restart"))
                return bad("--start takes continue, new or restart");
            o.start = v == "new"       ? START_NEW_GAME
                      : v == "restart" ? START_RESTART_LEVEL
                                       : START_CONTINUE;
        } else if (a == "--seed") {
            long long seed = 0;
            if (!value(v) || !parseInteger(v, seed))
                return bad("--seed needs a whole number");
            o.seed = static_cast<long>(seed);
        } else if (a == "--clock") {
            long long epoch = 0;
            if (!value(v) || !parseInteger(v, epoch) || epoch < 0 || epoch > 4102444800LL)
                return bad("--clock needs seconds since 1970, up to the year 2100");
            o.clock = epoch;
        } else {
            return bad("unknown option " + a);
        }
    }
    return 0;
}

// The airport scene as the lifecycle sees it.
class SceneAirport : public BackgroundAirport {
public:
    explicit SceneAirport(AirportView& view) : view(view) {}
    void saveGame() override { view.saveGame(); }
    float getMAxTimeLeftToFinishUpradinBuilding() const override {
        return view.getMAxTimeLeftToFinishUpradinBuilding();
    }
    float getMaxTimeLeftToCleanPlanesOnQuee() const override {
        return view.getMaxTimeLeftToCleanPlanesOnQuee();
    }
    void catchUpAndSave() override { view.getSession().onEnterForeground(); }

private:
    AirportView& view;
};

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (int stop = parseOptions(argc, argv, o); stop != 0)
        return stop < 0 ? 0 : stop;

    std::vector<app::ScriptCommand> commands;
    const bool streamed = o.script == "-";
    if (!o.script.empty() && !streamed) {
        std::ifstream in(o.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "orvalis: cannot read the script %s\n", o.script.c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        if (!app::parseScript(text.str(), commands, error)) {
            std::fprintf(stderr, "orvalis: %s:%s\n", o.script.c_str(), error.c_str());
            return 2;
        }
    }

    // Asset roots, then the search paths inside them (for the engine's own lookups).
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (o.assets.empty())
        o.assets = {ORVALIS_SOURCE_DIR "/assets", ORVALIS_BINARY_DIR "/generated"};
    files.setAssetRoots(o.assets);
    files.setSearchPaths({"res_core", "res_core/languages", "res_core/sounds", "res"});
    // The model reads its assets and writes its files through FileIO, and logs to our log.
    FileIO::setSearchPaths(o.assets);
    Log::setSink([](const std::string& line) { eng::log(line); });
    std::string dataDir = FileIO::chooseWritablePath(o.dataDir);
    if (!FileIO::setWritablePath(dataDir)) {
        std::fprintf(stderr, "orvalis: cannot create the data directory %s\n", dataDir.c_str());
        return 1;
    }
    files.setWritablePath(dataDir);
    FileIO::removeLeftoverTemporaryFiles();
    for (const char* asset : {"res_core/brevanta_config.json", FileManager::NEW_GAME_ASSET}) {
        if (FileIO::readStringFromInternalFile(asset).empty()) {
            std::fprintf(stderr, "orvalis: cannot read %s in the assets folders\n", asset);
            return 1;
        }
    }
    // The web service: the window game talks to it; a headless run stays offline (every
    // request answered with status 0) unless a service is named for it.
    // A new player registers there first; an offline run, which cannot register, goes on as a
    // guest.
    if (!o.headless || std::getenv("ORVALIS_SERVICE_URL")) {
        Network::setTransport(std::make_unique<CurlTransport>());
        SplashView::setRegistrationScreen(
            [](AIRPORT_START_MODES mode) { return RegistrationView::createScene(mode); });
    }

    OptionsView::setLanguageScreenOpener([](std::function<void()> chosen) {
        openOverRunningScene(LanguageSelectionView::create(
            Config::getInstance(), Settings::getInstance(), Language::getInstance(), chosen));
    });
    OptionsView::setTipsScreenOpener(
        [] { openOverRunningScene(TipsView::create(Config::getInstance())); });

    if (o.headless && !std::getenv("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "dummy", 0); // a headless run makes no sound
    std::unique_ptr<eng::Backend> backend =
        o.headless ? eng::createOffscreenBackend(o.width, o.height)
                   : eng::createWindowBackend("Orvalis", o.width, o.height);
    if (!backend) {
        std::fprintf(stderr, "orvalis: no display to open a window on; run headless instead: "
                             "orvalis --headless --script FILE\n");
        return 1;
    }
    bool window = backend->hasWindow();
    eng::Director& director = eng::Director::getInstance();
    director.init(std::move(backend));
    director.setAnimationInterval(1.0 / 60);
    eng::SpriteFrameCache::getInstance().loadAtlases("res/atlases.json");
    // The player's settings (volumes, language, account), then the texts of the chosen language.
    FriendList::setRequest(&Friends::getFriends); // the settings' friend list, from the service
    Settings::getInstance().load();
    setTextLanguage(&Language::getInstance());
    if (o.seed)
        srand48(*o.seed);
    // The game's clock: from --clock on, it advances by the frames' time steps.
    double clockSeconds = 0;
    long long suspendedSeconds = 0; // moved on by the script's suspend
    if (o.clock) {
        long long epoch = *o.clock;
        bb::Time::setClockForTests([epoch, &clockSeconds, &suspendedSeconds] {
            return static_cast<std::time_t>(epoch + static_cast<long long>(clockSeconds) +
                                            suspendedSeconds);
        });
    } else if (!o.script.empty()) {
        bb::Time::setClockForTests([&suspendedSeconds] {
            return static_cast<std::time_t>(std::time(nullptr) + suspendedSeconds);
        });
    }
    // Backgrounding: the window minimised or hidden, or the script's suspend.
    std::unique_ptr<SceneAirport> sceneAirport;
    AppLifecycle lifecycle(
        [&]() -> BackgroundAirport* {
            AirportView* view = AirportView::inScene(director.getRunningScene());
            if (view == nullptr || view->hasLeft()) {
                return nullptr;
            }
            sceneAirport = std::make_unique<SceneAirport>(*view);
            return sceneAirport.get();
        },
        [] { return &SoundSystem::getInstance(); });
    director.setBackgroundHandler([&lifecycle](bool background) {
        if (background) {
            lifecycle.applicationDidEnterBackground();
        } else {
            lifecycle.applicationWillEnterForeground();
        }
    });
    // The web client's replies reach every screen, the registration before any airport runs
    // among them; the airport's own frame delivers them too and then finds none waiting.
    director.scheduler().schedule(
        nullptr, [](float) { Network::deliverReplies(); }, 0, false, "webReplies");
    if (o.start) {
        director.runWithScene(AirportView::create(*o.start));
    } else {
        MenuManager::setWelcomeScreensShown(true);
        director.runWithScene(SplashView::create(Config::getInstance(), Settings::getInstance(),
                                                 Language::getInstance()));
    }

    double fixedDt = o.fixedDt > 0 ? o.fixedDt : (o.headless ? 1.0 / 60 : 0);
    app::ScriptRunner runner(std::move(commands), app::isShownInRunningScene);
    bool scripted = !o.script.empty();
    int streamedLines = 0;
    bool badStreamedLine = false;
    bool shotsOk = true;
    std::vector<eng::InputEvent> events;
    std::string shot, dump;
    double last = director.backend()->seconds();
    long frame = 0;
    while (!director.shouldQuit() && (o.frames < 0 || frame < o.frames)) {
        double start = director.backend()->seconds();
        if (scripted) {
            // A streamed script's driver reads what the lines so far wrote before it sends
            // the next one; the game stands still meanwhile, so a run repeats.
            if (streamed && runner.finished()) {
                std::fflush(stdout);
                if (!readStreamedLine(runner, streamedLines, badStreamedLine)) {
                    break;
                }
            }
            if (!runner.frame(events, shot, dump))
                break;
            if (int seconds = runner.suspendSeconds(); seconds > 0) {
                lifecycle.applicationDidEnterBackground();
                suspendedSeconds += seconds;
                LocalNotifications::getInstance().deliverDue();
                lifecycle.applicationWillEnterForeground();
            }
            for (const eng::InputEvent& e : events)
                director.handleInput(e);
            if (!shot.empty())
                director.requestScreenshot(shot);
        }
        director.pollInput();
        if (lifecycle.isInBackground()) {
            LocalNotifications::getInstance().deliverDue();
        }
        // Offscreen, a frame waits for the service's replies to what earlier frames asked, so a
        // script sees every reply at the same frame however slow the machine is. The limit lies
        // beyond the transport's own stall limit, which answers a silent service first.
        if (!window) {
            Network::getTransport().waitForReplies(std::chrono::seconds(30));
        }
        double dt = fixedDt > 0 ? fixedDt : std::min(0.25, start - last);
        last = start;
        clockSeconds += dt;
        director.mainLoop(static_cast<float>(dt));
        if (!dump.empty()) {
            std::ofstream out(dump, std::ios::binary | std::ios::trunc);
            out << app::dumpRunningScene();
            if (out.flush())
                std::printf("dumped %s\n", dump.c_str());
            else
                shotsOk = false;
        }
        if (!shot.empty()) {
            if (director.lastScreenshotSaved())
                std::printf("saved %s\n", shot.c_str());
            else
                shotsOk = false;
        }
        ++frame;
        // A headless script ends with its last command; a window stays open for the player.
        if (scripted && !streamed && runner.finished() && !window)
            break;
        if (window) {
            double spent = director.backend()->seconds() - start;
            director.backend()->sleep(director.getAnimationInterval() - spent);
        }
    }
    // Ending the game (the back key's confirm, closing the window, the end of a script) saves
    // the airport being played.
    AirportView* airport = AirportView::inScene(director.getRunningScene());
    if (airport && !airport->hasLeft() && !airport->isSavedForExit())
        airport->saveGame();
    // The transport abandons what is outstanding when it stops: the last save's upload, and any
    // other request on its way, get a few seconds to finish first.
    const double requestsDeadline = director.backend()->seconds() + 5;
    while (Network::getTransport().pendingCount() > 0 &&
           director.backend()->seconds() < requestsDeadline) {
        director.backend()->sleep(0.01);
        Network::deliverReplies();
    }
    director.shutdown();
    bb::Time::setClockForTests(nullptr);
    Network::setTransport(nullptr); // stops the transport's worker before the process ends
    return badStreamedLine ? 2 : shotsOk ? 0 : 1;
}
