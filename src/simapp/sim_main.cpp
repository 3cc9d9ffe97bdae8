// orvalis-sim: the game with no window. It loads the starting level, a save or the level
// snapshot, runs the game session for a span of game time (optionally played by the autopilot),
// writes the final save and prints a JSON report. Scripts, tests, balancing and benchmarks use
// it; it links the game model only and talks to no web service.
#include "content/Config.h"
#include "online/Friends.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "sim/Autopilot.h"
#include "sim/FileManager.h"
#include "sim/HeadlessGame.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace {

// The defaults named here are the initial values in Options, so the two must be changed together.
const char* const USAGE =
    "usage: orvalis-sim [options]\n"
    "  --start new|continue|restart  a new game (default), resume game.data, or restart the\n"
    "                     level from gamelevel.data (each falls back to a new game)\n"
    "  --load FILE        continue from that save document, as resuming does\n"
    "  --tutorial         a new game with the tutorial on\n"
    "  --assets DIR       packaged assets folder (default: the source tree's assets/)\n"
    "  --data-dir DIR     writable data directory (default: a fresh temporary directory,\n"
    "                     removed at the end)\n"
    "  --seconds N        game seconds to run (default 3600; fractions allowed; 0 loads and\n"
    "                     saves without running a frame)\n"
    "  --dt S             seconds per frame, above 0 and at most 1 (default 1/60): the\n"
    "                     autopilot acts once a frame; the game itself always advances in\n"
    "                     steps of 1/60 s, as many as the frame holds\n"
    "  --seed N           seed of the random numbers, so that runs repeat\n"
    "  --autopilot        a competent player plays\n"
    "  --save FILE        also write the final save document to FILE\n"
    "  --report FILE      where the JSON report goes (default -, standard output)\n"
    "  --help             show this text\n"
    "The report is one JSON object: game_seconds, wall_seconds, level, xp, xp_required, rep,\n"
    "rating, money, gold, buildings, engineers, airlines_contracted, achievements_unlocked,\n"
    "tutorial_on (at the end); landings, takeoffs, delays, crashes, diverts, arrivals,\n"
    "missions_completed, upgrades_finished, constructions_finished, min_money,\n"
    "stalled_vehicles (vehicles that made no progress on their path for 30 s) and events\n"
    "(deliveries per event type) over this run; started_from (new_game, save, level_snapshot).\n"
    "Exit status: 0 done, 1 a result could not be written, 2 bad arguments or unreadable "
    "files.\n";

struct Options {
    std::string start = "new";
    std::string load;    // save document to continue from; empty: none
    std::string assets;  // empty: the source tree's assets/
    std::string dataDir; // empty: a fresh temporary directory
    double seconds = 3600;
    double dt = 1.0 / 60;
    // Optional, so that 0 remains a usable seed and differs from no seed at all.
    std::optional<long> seed;
    bool autopilot = false;
    bool tutorial = false;
    // Tells an explicit "--start new" from the default, which the checks on conflicting options
    // need: "--load FILE" alone is accepted, but "--load FILE --start new" is not.
    bool startGiven = false;
    std::string save;         // empty: no extra copy of the final save
    std::string report = "-"; // "-": standard output
};

// Returns the exit status so that a caller can report and leave in one statement. The message goes
// to standard error, which keeps standard output for the report.
int usageError(const std::string& why) {
    std::fprintf(stderr, "orvalis-sim: %s (see --help)\n", why.c_str());
    return 2;
}

bool parseDecimal(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value has to
    // be removed first.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // The end must be the terminator, so "1.5s" is refused although strtod reads 1.5 from it. The
    // last test refuses "inf" and "nan", which strtod accepts. `out` may have been written even
    // when the answer is false.
    return errno == 0 && end != nullptr && *end == '\0' && std::isfinite(out);
}

bool parseInteger(const std::string& text, long& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    // With the base fixed at 10, "010" is ten, and "0x10" fails because reading stops at the x. A
    // number too large for a long is refused through errno.
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0';
}

// 0 to run, -1 to stop successfully (--help), otherwise the exit status.
int parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        std::string value;
        const auto takeValue = [&]() {
            if (i + 1 >= argc) {
                return false;
            }
            // Moving `i` on makes the loop step over the value instead of reading it as an option.
            value = argv[++i];
            return true;
        };
        // Acts as soon as it is reached: arguments after it are not looked at, but a bad one
        // before it has already ended the run with status 2.
        if (flag == "--help" || flag == "-h") {
            std::fputs(USAGE, stdout);
            return -1;
        }
        if (flag == "--autopilot") {
            o.autopilot = true;
            continue;
        }
        if (flag == "--tutorial") {
            o.tutorial = true;
            continue;
        }
        const bool takesValue = flag == "--start" || flag == "--load" || flag == "--assets" ||
                                flag == "--data-dir" || flag == "--seconds" || flag == "--dt" ||
                                flag == "--seed" || flag == "--save" || flag == "--report";
        // Tested before a value is taken, so a mistyped option at the end of the line is reported
        // as unknown and not as lacking a value.
        if (!takesValue) {
            return usageError("unknown option " + flag);
        }
        // An empty value is refused because several fields of Options use an empty string to mean
        // that the option was not given.
        if (!takeValue() || value.empty()) {
            return usageError(flag + " needs a value");
        }
        double decimal = 0;
        long integer = 0;
        if (flag == "--start") {
            if (value != "new" && value != "continue" && value != "restart") {
                return usageError("--start takes new, continue or restart, not " + value);
            }
            o.start = value;
            o.startGiven = true;
        } else if (flag == "--load") {
            o.load = value;
        } else if (flag == "--assets") {
            o.assets = value;
        } else if (flag == "--data-dir") {
            o.dataDir = value;
        } else if (flag == "--seconds") {
            if (!parseDecimal(value, decimal) || decimal < 0) {
                return usageError("--seconds needs a number of seconds, 0 or more");
            }
            o.seconds = decimal;
        } else if (flag == "--dt") {
            if (!parseDecimal(value, decimal) || !(decimal > 0 && decimal <= 1)) {
                return usageError("--dt needs seconds above 0 and at most 1");
            }
            o.dt = decimal;
        } else if (flag == "--seed") {
            if (!parseInteger(value, integer)) {
                return usageError("--seed needs a whole number");
            }
            o.seed = integer;
        } else if (flag == "--save") {
            o.save = value;
        } else {
            // Reached by elimination, for --report. An option added to the takesValue list needs
            // its own branch above, or its value would end up as the report's path.
            o.report = value;
        }
    }
    // The combinations are judged after the loop, so the order of the options does not matter.
    // "--load FILE --start continue" passes, as it asks for the same thing twice.
    if (!o.load.empty() && o.startGiven && o.start != "continue") {
        return usageError("--load continues a save; it does not go with --start " + o.start);
    }
    if (o.tutorial && (!o.load.empty() || (o.startGiven && o.start != "new"))) {
        return usageError("--tutorial starts a new game");
    }
    return 0;
}

// The bytes are read unchanged. An empty file succeeds with empty text, while a file that cannot
// be opened leaves `text` as it was.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return !file.bad();
}

// Writes the whole text. A file, or a link to one, gets the text next to it first and is then
// replaced by a rename, so a failed write leaves the old file whole. Anything else that exists
// (/dev/null, /dev/stdout, a pipe) is written in place: a rename would put a file in its stead.
bool writeFile(const std::string& given, const std::string& text) {
    std::error_code error;
    // The overload with an error code does not throw. A path that does not exist yet fails the
    // exists test and goes on to the temporary file below.
    const std::filesystem::file_status status = std::filesystem::status(given, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        std::ofstream file(given, std::ios::binary);
        file << text;
        file.flush();
        return static_cast<bool>(file);
    }
    std::string path = given;
    if (std::filesystem::exists(status)) {
        // Resolves a link to the file it points to. Renaming onto the link itself would replace
        // the link and leave its target with the old text.
        const std::filesystem::path target = std::filesystem::canonical(given, error);
        path = error ? given : target.string();
    }
    // Kept beside the target because a rename cannot cross from one file system to another.
    const std::string temporary = path + ".tmp";
    {
        // The block around the stream closes the file before the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            return false;
        }
        file << text;
        // Small texts may still sit in the buffer, where a full disk would go unnoticed; flushing
        // brings the error out before the test, while the old file is still in place.
        file.flush();
        if (!file) {
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // Clears away the partial result. This call reuses `error`, but the outcome is already
        // decided as a failure.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// A fresh directory under the system's temporary folder; empty when none could be made.
std::string makeTemporaryDirectory() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "orvalis-sim-XXXXXX");
    // After an error the path is empty and the pattern would be relative to the current directory,
    // so a fixed folder takes its place.
    if (error) {
        pattern = "/tmp/orvalis-sim-XXXXXX";
    }
    // mkdtemp writes the final name over the six X characters, so it needs the string's own
    // buffer, and `pattern` then holds the directory's name.
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int status = parseOptions(argc, argv, options); status != 0) {
        // Turns the -1 of --help into exit status 0.
        return status < 0 ? 0 : status;
    }

    // The model's diagnostics would mix with the report; the run has no log.
    Log::setSink([](const std::string&) {});
    Network::setTransport(nullptr); // offline: every request is answered with status 0
    FriendList::setRequest(&Friends::getFriends);

    const std::string assets =
        options.assets.empty() ? std::string(ORVALIS_SOURCE_DIR) + "/assets" : options.assets;
    FileIO::setSearchPaths({assets});
    // An empty answer counts as unreadable. Both assets are tried before a temporary directory is
    // made, so this exit leaves nothing behind.
    if (FileIO::readStringFromInternalFile("res_core/brevanta_config.json").empty()) {
        return usageError("cannot read res_core/brevanta_config.json under " + assets);
    }
    if (FileIO::readStringFromInternalFile(FileManager::NEW_GAME_ASSET).empty()) {
        return usageError(std::string("cannot read ") + FileManager::NEW_GAME_ASSET + " under " +
                          assets);
    }

    std::string saveText;
    if (!options.load.empty()) {
        if (!readFile(options.load, saveText)) {
            return usageError("cannot read " + options.load);
        }
        const Json document(saveText);
        // Checked before the data directory is touched, so an unsuitable file cannot replace a
        // save that is already there.
        if (!FileManager::isReadable(document)) {
            return usageError(options.load + " is no save document");
        }
    }

    // Remembered for the end of the run: only a directory made here is removed, never one named
    // with --data-dir.
    const bool temporary = options.dataDir.empty();
    const std::string dataDir = temporary ? makeTemporaryDirectory() : options.dataDir;
    if (dataDir.empty() || !FileIO::setWritablePath(dataDir)) {
        return usageError("cannot use the data directory " +
                          (dataDir.empty() ? std::string("(temporary)") : dataDir));
    }
    FileIO::removeLeftoverTemporaryFiles();
    // The loaded document becomes the game file of the data directory, which lets it take the same
    // path as --start continue. In a directory given by the user it replaces the save kept there.
    if (!saveText.empty() && !FileIO::writeToFile(FileManager::GAME_FILE, saveText)) {
        return usageError("cannot write " + std::string(FileManager::GAME_FILE) + " in " + dataDir);
    }
    if (options.seed) {
        // Must come before the game is built, so that random numbers drawn during its construction
        // repeat as well.
        srand48(*options.seed);
    }

    HeadlessGame::Start start = HeadlessGame::Start::NEW;
    if (options.tutorial) {
        start = HeadlessGame::Start::TUTORIAL;
    } else if (!options.load.empty() || options.start == "continue") {
        start = HeadlessGame::Start::CONTINUE;
    } else if (options.start == "restart") {
        start = HeadlessGame::Start::RESTART;
    }

    int status = 0;
    {
        // The enclosing block destroys the game before the last replies are delivered and before
        // its data directory is removed.
        HeadlessGame game(start, options.autopilot);
        game.run(options.seconds, options.dt);
        // The game saves when it closes.
        if (!game.getSession().writeSave(FileManager::GAME_FILE)) {
            std::fprintf(stderr, "orvalis-sim: cannot write %s in %s\n", FileManager::GAME_FILE,
                         dataDir.c_str());
            // A failed write only sets the status. The run goes on, so the extra save and the
            // report are still attempted.
            status = 1;
        }
        if (!options.save.empty() && !writeFile(options.save, game.getSession().saveDocument())) {
            std::fprintf(stderr, "orvalis-sim: cannot write %s\n", options.save.c_str());
            status = 1;
        }
        const std::string report = game.report().toJson() + "\n";
        if (options.report == "-") {
            std::fputs(report.c_str(), stdout);
        } else if (!writeFile(options.report, report)) {
            std::fprintf(stderr, "orvalis-sim: cannot write %s\n", options.report.c_str());
            status = 1;
        }
    }
    Network::deliverReplies();
    if (temporary) {
        std::error_code error;
        // With an error code given, a failed removal neither throws nor changes the exit status.
        std::filesystem::remove_all(dataDir, error);
    }
    return status;
}
