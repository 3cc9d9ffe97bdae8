// The window game played headless on a script, and the dump it writes: the one runner and dump
// reader the tests that play the program share. `play` runs a script to its end; `Running`
// starts one in the background so a test can kill it hard (SIGKILL) once a dump shows the moment
// it waits for. `Dump` finds shown nodes by their name or the tail of their path and gives their
// text, window rectangle and state; `tapOn` turns a rectangle into the script's tap.
// Needs ORVALIS_PROGRAM, the path of the game's binary.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace scripted {

namespace fs = std::filesystem;

// Noon of that day of March 2027, local time, as the game's clock reads it
// (for --clock).
inline long noonOf(int day) {
    std::tm t{};
    t.tm_year = 2027 - 1900;
    t.tm_mon = 2;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return static_cast<long>(std::mktime(&t));
}

inline std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of a key in a shipped language file ("english.xml"); "<no KEY>" when it has none.
inline std::string languageText(const std::string& file, const std::string& key) {
    const std::string xml =
        readText(fs::path(ORVALIS_SOURCE_DIR) / "assets/res_core/languages" / file);
    const std::string open = "name=\"" + key + "\">";
    const size_t at = xml.find(open);
    if (at == std::string::npos) {
        return "<no " + key + ">";
    }
    const size_t from = at + open.size();
    return xml.substr(from, xml.find('<', from) - from);
}

// A window rectangle from the top left, in pixels.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
    float right() const { return x + w; }
    bool contains(float px, float py) const {
        return px >= x && px <= x + w && py >= y && py <= y + h;
    }
    bool overlaps(const Box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    bool inside(const Box& o) const {
        return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h;
    }
};

// "tap X Y" at the middle of the box, then `frames` frames of waiting.
inline std::string tapOn(const Box& box, int frames = 20) {
    return "tap " + std::to_string(static_cast<int>(box.cx())) + " " +
           std::to_string(static_cast<int>(box.cy())) + "\nwait " + std::to_string(frames) + "\n";
}

class Dump {
public:
    Dump() = default;
    explicit Dump(const fs::path& file) { load(file); }
    bool load(const fs::path& file) { return parse(readText(file)); }
    // Reads a dump from its text.
    bool parse(const std::string& text) {
        doc.Parse(text.c_str());
        return ok();
    }
    bool ok() const { return doc.IsObject() && doc.HasMember("nodes") && doc["nodes"].IsArray(); }

    // Every shown node whose path contains `under` and ends with "/" + `tail`, in draw order.
    std::vector<const rapidjson::Value*> all(const std::string& tail,
                                             const std::string& under = "") const {
        std::vector<const rapidjson::Value*> found;
        if (!ok()) {
            return found;
        }
        const std::string end = "/" + tail;
        for (const auto& n : doc["nodes"].GetArray()) {
            const std::string path = n["path"].GetString();
            if (path.find(under) != std::string::npos && path.size() >= end.size() &&
                path.compare(path.size() - end.size(), end.size(), end) == 0) {
                found.push_back(&n);
            }
        }
        return found;
    }
    const rapidjson::Value* find(const std::string& tail, const std::string& under = "") const {
        const auto found = all(tail, under);
        return found.empty() ? nullptr : found.front();
    }
    // Every shown node of that name whose path holds `under` (any when empty), in draw order.
    std::vector<const rapidjson::Value*> nodes(const std::string& name,
                                               const std::string& under = "") const {
        std::vector<const rapidjson::Value*> found;
        if (!ok()) {
            return found;
        }
        for (const auto& n : doc["nodes"].GetArray()) {
            if (name == n["name"].GetString() &&
                std::string(n["path"].GetString()).find(under) != std::string::npos) {
                found.push_back(&n);
            }
        }
        return found;
    }
    const rapidjson::Value* node(const std::string& name, const std::string& under = "") const {
        const auto found = nodes(name, under);
        return found.empty() ? nullptr : found.front();
    }
    // The first node of that name, or, for a name with a "/", the first whose path ends with it.
    const rapidjson::Value* lookup(const std::string& nameOrPath) const {
        return nameOrPath.find('/') != std::string::npos ? find(nameOrPath) : node(nameOrPath);
    }
    // The first shown node whose path starts with `prefix`.
    const rapidjson::Value* nodeAt(const std::string& prefix) const {
        if (ok()) {
            for (const auto& n : doc["nodes"].GetArray()) {
                if (std::string(n["path"].GetString()).rfind(prefix, 0) == 0) {
                    return &n;
                }
            }
        }
        return nullptr;
    }
    // The node `tail` of the list row whose node `rowTail` shows `rowText`: a sibling of that
    // node, or under one. Rows may share their paths (unnamed holders of the same index), so
    // the row is the run of nodes in draw order from its holder's own node to the next one.
    // Null when no row shows the text or the row has no such node shown.
    const rapidjson::Value* inRow(const std::string& tail, const std::string& rowTail,
                                  const std::string& rowText) const {
        if (!ok()) {
            return nullptr;
        }
        const auto& nodes = doc["nodes"].GetArray();
        auto pathOf = [&nodes](rapidjson::SizeType i) {
            return std::string(nodes[i]["path"].GetString());
        };
        auto endsWith = [](const std::string& path, const std::string& end) {
            return path.size() >= end.size() &&
                   path.compare(path.size() - end.size(), end.size(), end) == 0;
        };
        for (rapidjson::SizeType i = 0; i < nodes.Size(); ++i) {
            const std::string path = pathOf(i);
            if (text(&nodes[i]) != rowText || !endsWith(path, "/" + rowTail)) {
                continue;
            }
            const std::string holder = path.substr(0, path.size() - rowTail.size() - 1);
            rapidjson::SizeType first = i;
            while (first > 0 && pathOf(first) != holder) {
                --first;
            }
            for (rapidjson::SizeType j = first + 1; j < nodes.Size(); ++j) {
                const std::string other = pathOf(j);
                if (other == holder || other.rfind(holder + "/", 0) != 0) {
                    break; // the next row, or past the list
                }
                if (endsWith(other, "/" + tail)) {
                    return &nodes[j];
                }
            }
            return nullptr;
        }
        return nullptr;
    }
    // Whether a list row shows `rowText` in its node `rowTail`.
    bool hasRow(const std::string& rowTail, const std::string& rowText) const {
        return inRow(rowTail, rowTail, rowText) != nullptr;
    }
    // Whether a shown node shows exactly this text.
    bool showsText(const std::string& text) const {
        if (ok()) {
            for (const auto& n : doc["nodes"].GetArray()) {
                if (n.HasMember("text") && text == n["text"].GetString()) {
                    return true;
                }
            }
        }
        return false;
    }
    // Whether any shown node lies under a node of that name.
    bool shows(const std::string& screen) const {
        if (ok()) {
            for (const auto& n : doc["nodes"].GetArray()) {
                if (std::string(n["path"].GetString()).find("/" + screen + "/") !=
                    std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    }
    static std::string text(const rapidjson::Value* node) {
        return node != nullptr && node->HasMember("text") ? (*node)["text"].GetString() : "";
    }
    std::string text(const std::string& tail, const std::string& under = "") const {
        return text(find(tail, under));
    }
    static Box rect(const rapidjson::Value* node) {
        if (node == nullptr || !node->HasMember("rect")) {
            return {};
        }
        const auto& r = (*node)["rect"];
        return {r[0].GetFloat(), r[1].GetFloat(), r[2].GetFloat(), r[3].GetFloat()};
    }
    Box rect(const std::string& tail, const std::string& under = "") const {
        return rect(find(tail, under));
    }
    static bool enabled(const rapidjson::Value* node) {
        return node != nullptr && (!node->HasMember("enabled") || (*node)["enabled"].GetBool());
    }
    // The airplane of that number in the dump's "airplanes"; null when there is none.
    const rapidjson::Value* airplane(int planenum) const {
        if (ok() && doc.HasMember("airplanes") && doc["airplanes"].IsArray()) {
            for (const auto& p : doc["airplanes"].GetArray()) {
                if (p["planenum"].GetInt() == planenum) {
                    return &p;
                }
            }
        }
        return nullptr;
    }
    // The running screen's class ("AirportView", ...); empty without a dump.
    std::string scene() const {
        return ok() && doc.HasMember("session") && doc["session"].HasMember("scene")
                   ? doc["session"]["scene"].GetString()
                   : "";
    }
    std::string sessionText(const char* key) const {
        return ok() && doc["session"].HasMember(key) && doc["session"][key].IsString()
                   ? doc["session"][key].GetString()
                   : "";
    }
    float sessionNumber(const char* key) const {
        return ok() && doc["session"].HasMember(key) ? doc["session"][key].GetFloat() : -1;
    }
    // How often the session saw events of that type posted; 0 for none.
    int eventCount(int type) const {
        if (!ok() || !doc.HasMember("session") || !doc["session"].HasMember("events")) {
            return 0;
        }
        const auto& events = doc["session"]["events"];
        const std::string key = std::to_string(type);
        return events.HasMember(key.c_str()) ? events[key.c_str()].GetInt() : 0;
    }
    // Every path in draw order but the map's, with its text, one a line: the message of a
    // failed look-up.
    std::string paths() const {
        std::string lines;
        if (ok()) {
            for (const auto& n : doc["nodes"].GetArray()) {
                const std::string path = n["path"].GetString();
                if (path.find("/panZoom/") == std::string::npos) { // not the map's many tiles
                    lines += path + (n.HasMember("text") ? " \"" + text(&n) + "\"" : "") + "\n";
                }
            }
        }
        return lines;
    }

    rapidjson::Document doc;
};

// One player's program: its data directory, the service it talks to (none when empty) and the
// options before the script.
struct Player {
    fs::path dataDir;
    fs::path work;          // the scripts and the log go here
    std::string serviceUrl; // "http://127.0.0.1:PORT/", or empty for an offline run
    std::string options;    // such as "--start continue --clock N"
    std::string window = "1136x640";
};

// The game running on a script in the background.
class Running {
public:
    Running() = default;
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() {
        if (pid > 0) {
            killHard();
        }
    }

    // Starts the program; false when it could not be started. Its output goes to `log`.
    bool start(const Player& player, const std::string& lines, const fs::path& log) {
        fs::create_directories(player.work);
        const fs::path script = player.work / "script.txt";
        std::ofstream(script) << lines;
        std::vector<std::string> args = {
            ORVALIS_PROGRAM, "--headless", "--seed",      "1",          "--fixed-dt",
            "0.0166667",     "--window",   player.window, "--data-dir", player.dataDir.string()};
        std::istringstream options(player.options);
        for (std::string word; options >> word;) {
            args.push_back(word);
        }
        args.push_back("--script");
        args.push_back(script.string());
        // The environment is made before the fork: the child only opens, duplicates and execs.
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e) {
            if (std::string(*e).rfind("ORVALIS_SERVICE_URL=", 0) != 0) {
                environment.emplace_back(*e);
            }
        }
        if (!player.serviceUrl.empty()) {
            environment.push_back("ORVALIS_SERVICE_URL=" + player.serviceUrl);
        }
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : environment) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        pid = fork();
        if (pid < 0) {
            return false;
        }
        if (pid == 0) {
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        return true;
    }
    // Waits until the file holds a whole dump; false when the program ended first or `seconds`
    // passed.
    bool waitForDump(const fs::path& file, double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (fs::exists(file) && Dump(file).ok()) {
                return true;
            }
            int status = 0;
            if (pid <= 0 || waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // The program's exit code once it ended by itself; -1 when it was killed, crashed or ran
    // past `seconds` (it is then killed).
    int finish(double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (pid > 0) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (std::chrono::steady_clock::now() >= until) {
                killHard();
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    // SIGKILL: no handler, no save at the end.
    void killHard() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

private:
    pid_t pid = -1;
};

// Runs the script to its end (at most `seconds`); the program's exit code, -1 when it was
// killed or crashed.
inline int play(const Player& player, const std::string& lines, double seconds = 240) {
    Running run;
    if (!run.start(player, lines, player.work / "game.log")) {
        return -1;
    }
    return run.finish(seconds);
}

// Runs the script to its end like `play`, with what the program printed in `output`.
inline int play(const Player& player, const std::string& lines, std::string& output,
                double seconds = 240) {
    const fs::path log = player.work / "game.log";
    fs::remove(log);
    const int code = play(player, lines, seconds);
    output = readText(log);
    return code;
}

#ifdef ORVALIS_BINARY_DIR
// A test that plays the game in its own folder, `prefix` with the process and test names under
// the system's temporary folder (removed when the test passes), and keeps its shots in the build
// tree under the test's name to be looked at.
class GameFolderTest : public ::testing::Test {
protected:
    explicit GameFolderTest(std::string prefix) : prefix(std::move(prefix)) {}

    void SetUp() override {
        name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        shots = fs::path(ORVALIS_BINARY_DIR) / "tests/e2e/shots" / name;
        fs::create_directories(shots);
    }
    void TearDown() override {
        if (!HasFailure()) {
            fs::remove_all(dir);
        }
    }

    fs::path data() const { return dir / "data"; }
    std::string shot(const std::string& file) const { return (shots / file).string(); }
    std::string at(const std::string& file) const { return (dir / file).string(); }

    std::string name;
    fs::path dir;   // the test's folder
    fs::path shots; // kept in the build tree to be looked at

private:
    std::string prefix;
};
#endif

} // namespace scripted
