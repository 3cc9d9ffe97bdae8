// The window game played headless from the splash against a real orvalis-service on a loopback
// port: a fixture that starts the service, runs the program with a script in a data directory
// and reads the dump the script ends with, and the helpers that find the nodes to press in it.
// The runner and the dump reader are ScriptedGame.h's.
#pragma once

#include "e2e/ScriptedGame.h"
#include "service/Harness.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <string>

#ifdef ORVALIS_PROGRAM

namespace programtest {

namespace fs = std::filesystem;

using scripted::languageText;
using scripted::readText;

// Whether the dump shows a node of that name (or path end).
inline bool shows(const std::string& dumpText, const std::string& name) {
    scripted::Dump dump;
    dump.parse(dumpText);
    return dump.lookup(name) != nullptr;
}

// The text the first node of that name (or path end) shows; empty when it has none.
inline std::string nodeText(const std::string& dumpText, const std::string& name) {
    scripted::Dump dump;
    dump.parse(dumpText);
    return scripted::Dump::text(dump.lookup(name));
}

// "tap X Y" at the middle of the first node of that name (or path end) in the dump, then
// `frames` frames of waiting; empty when there is no such node.
inline std::string tapOn(const std::string& dumpText, const std::string& name, int frames = 30) {
    scripted::Dump dump;
    dump.parse(dumpText);
    const rapidjson::Value* node = dump.lookup(name);
    if (node == nullptr || !node->HasMember("rect")) {
        return "";
    }
    return scripted::tapOn(scripted::Dump::rect(node), frames);
}

class ProgramServiceTest : public testing::Test {
protected:
    fs::path root;
    servicetest::ServiceProcess service;

    void SetUp() override {
        root = servicetest::makeTempDir("orvalis-program-");
        ASSERT_FALSE(root.empty());
        std::string error;
        ASSERT_TRUE(service.start({"--threads", "4", "--data-dir", (root / "service").string()},
                                  (root / "service.log").string(), error))
            << error;
    }
    void TearDown() override {
        EXPECT_EQ(service.stop(), 0);
        if (!HasFailure()) {
            fs::remove_all(root);
        }
    }

    // Runs the game from the splash in the data directory `dataDir` (under the test's root)
    // with the script's lines, then dumps; the dump's text.
    std::string play(const std::string& lines, const std::string& dataDir = "data") {
        constexpr double LONGEST_RUN_SECONDS = 600;
        scripted::Player player;
        player.dataDir = root / dataDir;
        player.work = root;
        player.serviceUrl = "http://127.0.0.1:" + std::to_string(service.port()) + "/";
        const fs::path dump = root / "dump.json";
        scripted::Running run;
        EXPECT_TRUE(run.start(player, lines + "wait 240\ndump " + dump.string() + "\nquit\n",
                              root / "window.log"));
        EXPECT_EQ(run.finish(LONGEST_RUN_SECONDS), 0) << (root / "window.log");
        return readText(dump);
    }
};

} // namespace programtest

#endif
