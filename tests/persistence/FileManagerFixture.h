// Test fixture of the save tests: the real catalogue and starting level, a fresh data directory
// per test, the log captured, and helpers to make sessions and compare save documents.
#pragma once

#include "core/EventDispatcher.h"
#include "core/Time.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"
#include "support/TestFiles.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A save with what belongs to one run only blanked: object ids and the clock's values. (A plain
// scan: GCC 12's std::regex does not build in the sanitizer build.)
inline std::string withoutIdsAndTimes(const std::string& document) {
    std::string out = document;
    for (const char* key : {"id", "lastsavetime", "session_time", "gametime", "dateCreated"}) {
        const std::string pattern = "\"" + std::string(key) + "\":\"";
        for (size_t at = out.find(pattern); at != std::string::npos; at = out.find(pattern, at)) {
            at += pattern.size();
            const size_t end = out.find('"', at);
            if (end == std::string::npos) {
                break;
            }
            out.erase(at, end - at);
        }
    }
    return out;
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvalis-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        ASSERT_TRUE(FileIO::setWritablePath(root.string()));
        FileIO::setSearchPaths({std::string(ORVALIS_SOURCE_DIR) + "/assets"});
        Log::setSink([this](const std::string& line) { logLines.push_back(line); });
        // A save read back a second after it was written would catch up that second offline;
        // the clock stands still so that documents compare exactly.
        bb::Time::setClockForTests([] { return FROZEN_CLOCK; });
    }

    void TearDown() override {
        session.reset();
        Log::setSink({});
        bb::Time::setClockForTests({});
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    // Replaces the session by a new one of that mode (the old one goes first, as scenes do).
    GameSession& start(AIRPORT_START_MODES mode, const std::string& text = {}) {
        session.reset();
        session = std::make_unique<GameSession>(mode, realCatalogue());
        report = session->initScenary(text);
        return *session;
    }

    // Delivers the queued events.
    static void deliver() {
        for (int i = 0; i < 4; ++i) {
            bb::EventDispatcher::getInstance()->update(0);
        }
    }

    std::string dataFile(const std::string& name) const { return (root / name).string(); }
    bool exists(const std::string& name) const { return std::filesystem::exists(root / name); }
    void writeDataFile(const std::string& name, const std::string& text) const {
        std::ofstream(root / name, std::ios::binary) << text;
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : logLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static constexpr std::time_t FROZEN_CLOCK = 1798027200; // 2026-12-23 12:00 UTC

    std::filesystem::path root;
    std::vector<std::string> logLines;
    std::unique_ptr<GameSession> session;
    StartReport report;
};
