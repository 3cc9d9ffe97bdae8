// The window game played headless from the splash against a real orvalis-service on a loopback
// port: a fixture that starts the service, runs the program with a script in a data directory
// and reads the dump the script ends with, and the helpers that find the nodes to press in it.
#pragma once

#include "service/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sstream>
#include <string>

#ifdef ORVALIS_PROGRAM

namespace programtest {

namespace fs = std::filesystem;

inline std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first node of that name in the dump, or, for a name with a "/", the first node whose path
// ends with it; null when there is none or the dump is unreadable.
inline const rapidjson::Value* findNode(const rapidjson::Document& dump, const std::string& name) {
    if (!dump.IsObject() || !dump.HasMember("nodes") || !dump["nodes"].IsArray()) {
        return nullptr;
    }
    const bool byPath = name.find('/') != std::string::npos;
    for (const auto& node : dump["nodes"].GetArray()) {
        if (!node.IsObject() || !node.HasMember("name") || !node["name"].IsString() ||
            !node.HasMember("path") || !node["path"].IsString()) {
            continue;
        }
        const std::string path = node["path"].GetString();
        if (byPath
                ? path.size() >= name.size() + 1 && path.compare(path.size() - name.size() - 1,
                                                                 std::string::npos, "/" + name) == 0
                : name == node["name"].GetString()) {
            return &node;
        }
    }
    return nullptr;
}

// Whether the dump shows a node of that name (or path end).
inline bool shows(const std::string& dumpText, const std::string& name) {
    rapidjson::Document dump;
    dump.Parse(dumpText.c_str());
    return findNode(dump, name) != nullptr;
}

// The text of a key in a shipped language file ("english.xml").
inline std::string languageText(const std::string& file, const std::string& key) {
    const std::string xml =
        readAll(fs::path(ORVALIS_SOURCE_DIR) / "assets/res_core/languages" / file);
    const std::string open = "name=\"" + key + "\">";
    const size_t at = xml.find(open);
    if (at == std::string::npos) {
        return "<no " + key + ">";
    }
    const size_t from = at + open.size();
    return xml.substr(from, xml.find('<', from) - from);
}

// The text the first node of that name shows; empty when it has none.
inline std::string nodeText(const std::string& dumpText, const std::string& name) {
    rapidjson::Document dump;
    dump.Parse(dumpText.c_str());
    const rapidjson::Value* node = findNode(dump, name);
    if (node == nullptr || !node->HasMember("text") || !(*node)["text"].IsString()) {
        return "";
    }
    return (*node)["text"].GetString();
}

// "tap X Y" at the middle of the first node of that name in the dump, then `frames` frames of
// waiting; empty when there is no such node.
inline std::string tapOn(const std::string& dumpText, const std::string& name, int frames = 30) {
    rapidjson::Document dump;
    dump.Parse(dumpText.c_str());
    const rapidjson::Value* node = findNode(dump, name);
    if (node == nullptr || !node->HasMember("rect")) {
        return "";
    }
    const auto& rect = (*node)["rect"];
    if (!rect.IsArray() || rect.Size() != 4) {
        return "";
    }
    const int x = static_cast<int>(rect[0].GetDouble() + rect[2].GetDouble() / 2);
    const int y = static_cast<int>(rect[1].GetDouble() + rect[3].GetDouble() / 2);
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait " +
           std::to_string(frames) + "\n";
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
        const fs::path data = root / dataDir;
        const fs::path script = root / "session.txt";
        const fs::path dump = root / "dump.json";
        std::ofstream(script) << lines << "wait 240\ndump " << dump.string() << "\nquit\n";
        const std::string command =
            "ORVALIS_SERVICE_URL='http://127.0.0.1:" + std::to_string(service.port()) + "/' '" +
            ORVALIS_PROGRAM + "' --headless --seed 1 --fixed-dt 0.0166667 --data-dir '" +
            data.string() + "' --script '" + script.string() + "' >> '" +
            (root / "window.log").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readAll(dump);
    }
};

} // namespace programtest

#endif
