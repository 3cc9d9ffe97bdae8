// The window game played the way a person plays it: LiveGame runs the game with its script read
// from a pipe, so that each step is decided on the dump of the screen the game shows at that
// moment (the game waits while the test reads it). The service fixture, the dump reader and the
// language texts come from ProgramSession.h.
#pragma once

#include "ProgramSession.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <rapidjson/document.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifdef ORVALIS_PROGRAM

namespace livegame {

namespace fs = std::filesystem;

using programtest::languageText;
using scripted::Box;
using scripted::Dump;
using scripted::readText;

// The game run with its script on a pipe; the run's output goes to a log file.
class LiveGame {
public:
    LiveGame() = default;
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;
    // A game still running (a test that stopped early) is killed; its output goes to the log.
    ~LiveGame() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            closePipes();
            std::ofstream(logFile, std::ios::app) << output;
        }
        closePipes();
    }

    // Starts the game from the splash with the data directory, talking to the service.
    bool start(const fs::path& data, int servicePort, const fs::path& workDir,
               const std::string& window = "1136x640") {
        std::signal(SIGPIPE, SIG_IGN); // a game that died answers a write with an error
        dumpFile = workDir / "live-dump.json";
        logFile = workDir / "live-game.log";
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) {
            return false;
        }
        const std::string url = "http://127.0.0.1:" + std::to_string(servicePort) + "/";
        const std::vector<std::string> args = {ORVALIS_PROGRAM, "--headless",  "--seed",   "1",
                                               "--fixed-dt",    "0.1",         "--window", window,
                                               "--data-dir",    data.string(), "--script", "-"};
        pid = ::fork();
        if (pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(out[1], 2);
            ::close(in[0]);
            ::close(in[1]);
            ::close(out[0]);
            ::close(out[1]);
            ::setenv("ORVALIS_SERVICE_URL", url.c_str(), 1);
            std::vector<char*> argv;
            for (const std::string& a : args) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toGame = in[1];
        fromGame = out[0];
        return pid > 0;
    }

    // Plays the lines, then dumps the screen; the dump's text, empty when the game ended or
    // stayed silent for a minute.
    std::string dump(const std::string& lines) {
        if (!send(lines + "dump " + dumpFile.string() + "\n") ||
            !readUntil("dumped " + dumpFile.string())) {
            return "";
        }
        return readText(dumpFile);
    }
    // Plays the lines and a screenshot into `file`, then dumps.
    std::string shot(const fs::path& file, const std::string& lines = "") {
        return dump(lines + "shot " + file.string() + "\n");
    }
    // Ends the game (which saves as it ends); its exit code.
    int quit() {
        send("quit\n");
        closePipes();
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, 0);
        pid = -1;
        std::ofstream(logFile, std::ios::app) << output;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& printed() const { return output; }

private:
    bool send(const std::string& text) {
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(toGame, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // Reads the game's output until a line equal to `line`.
    bool readUntil(const std::string& line) {
        constexpr int SILENCE_MS = 60000;
        while (true) {
            const size_t end = output.find('\n', scanned);
            if (end != std::string::npos) {
                const bool found = output.compare(scanned, end - scanned, line) == 0;
                scanned = end + 1;
                if (found) {
                    return true;
                }
                continue;
            }
            pollfd wait{fromGame, POLLIN, 0};
            if (::poll(&wait, 1, SILENCE_MS) <= 0) {
                return false;
            }
            char buffer[4096];
            const ssize_t n = ::read(fromGame, buffer, sizeof buffer);
            if (n <= 0) {
                return false;
            }
            output.append(buffer, static_cast<size_t>(n));
        }
    }
    void closePipes() {
        if (toGame >= 0) {
            ::close(toGame);
            toGame = -1;
        }
        if (fromGame >= 0) {
            // The rest of what it prints, so that the log holds the whole run.
            char buffer[4096];
            ssize_t n;
            while ((n = ::read(fromGame, buffer, sizeof buffer)) > 0) {
                output.append(buffer, static_cast<size_t>(n));
            }
            ::close(fromGame);
            fromGame = -1;
        }
    }

    pid_t pid = -1;
    int toGame = -1;    // the game's standard input
    int fromGame = -1;  // its standard output and error
    std::string output; // everything it printed so far
    size_t scanned = 0; // of output, the part already read line by line
    fs::path dumpFile;
    fs::path logFile;
};

} // namespace livegame

#endif
