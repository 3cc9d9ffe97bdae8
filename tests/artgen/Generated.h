// What the tests of the generated assets share: file reading, the catalogue's building groups,
// the atlas index's frame names, and the string literals of a file type found in the game's
// sources.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <rapidjson/document.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace generated {

namespace fs = std::filesystem;

inline const fs::path kDir = ORVALIS_GENERATED_DIR;
inline const fs::path kSource = ORVALIS_SOURCE_DIR;

// The catalogue's groups of buildings, as their arrays are named.
inline const char* const kBuildingGroups[] = {
    "runways", "towers",        "terminals",  "hangars",    "fuelstations",
    "other",   "powerStations", "commercial", "passengers", "decorations"};

inline std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every frame name of res/atlases.json; empty when the index is missing or broken.
inline std::set<std::string> atlasFrames() {
    std::set<std::string> names;
    rapidjson::Document doc;
    std::string json = readFile(kDir / "res" / "atlases.json");
    doc.Parse(json.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("atlases") ||
        !doc["atlases"].IsArray()) {
        return names;
    }
    for (const auto& atlas : doc["atlases"].GetArray()) {
        if (!atlas.IsObject() || !atlas.HasMember("frames") || !atlas["frames"].IsObject()) {
            continue;
        }
        for (auto m = atlas["frames"].MemberBegin(); m != atlas["frames"].MemberEnd(); ++m) {
            names.insert(m->name.GetString());
        }
    }
    return names;
}

// String literals ending in one of the extensions (e.g. {"png"} or {"mp3", "wav"}) in the .cpp
// and .h files under src/, as `grep -rhoE '"[^"]*\.png"' src` finds them, with where each was
// seen: from each quote, the text up to the next quote on the same line.
inline std::map<std::string, std::string>
sourceLiterals(const std::vector<std::string>& extensions) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
            continue;
        }
        std::string text = readFile(entry.path());
        for (size_t i = text.find('"'); i != std::string::npos;) {
            size_t j = text.find_first_of("\"\n", i + 1);
            if (j == std::string::npos) {
                break;
            }
            if (text[j] == '\n') {
                i = text.find('"', j);
                continue;
            }
            std::string body = text.substr(i + 1, j - i - 1);
            bool match = false;
            for (const std::string& e : extensions) {
                std::string tail = "." + e;
                match = match || (body.size() >= tail.size() &&
                                  body.compare(body.size() - tail.size(), tail.size(), tail) == 0);
            }
            if (match) {
                found.emplace(body, fs::relative(entry.path(), kSource).string());
                i = text.find('"', j + 1);
            } else {
                i = j;
            }
        }
    }
    return found;
}

} // namespace generated
