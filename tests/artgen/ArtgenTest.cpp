// Checks what the build generated under generated/: the atlas index and its pictures, that
// every frame artgen's name tables list and every frame the game asks for by a fixed name is
// packed, the stand-alone pictures, the fonts, and that every sound is a playable WAV file.
#include "Frames.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <rapidjson/document.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kGenerated = ORVALIS_GENERATED_DIR;

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}
uint32_t be32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 |
           static_cast<uint8_t>(b[at + 1]) << 16 | static_cast<uint8_t>(b[at + 2]) << 8 |
           static_cast<uint8_t>(b[at + 3]);
}

// Width and height from a PNG's header; (0, 0) when the file is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& p) {
    std::string b = readFile(p);
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        b.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    return {be32(b, 16), be32(b, 20)};
}

struct Rect {
    std::string name;
    size_t atlas;
    int x, y, w, h;
};

class GeneratedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string json = readFile(kGenerated / "res" / "atlases.json");
        doc_.Parse(json.c_str());
        ASSERT_FALSE(doc_.HasParseError()) << "atlases.json does not parse";
        ASSERT_TRUE(doc_.IsObject() && doc_.HasMember("atlases") && doc_["atlases"].IsArray());
        const auto& atlases = doc_["atlases"];
        for (rapidjson::SizeType a = 0; a < atlases.Size(); ++a) {
            const auto& at = atlases[a];
            ASSERT_TRUE(at["file"].IsString() && at["width"].IsInt() && at["height"].IsInt() &&
                        at["frames"].IsObject());
            for (auto m = at["frames"].MemberBegin(); m != at["frames"].MemberEnd(); ++m) {
                const auto& r = m->value;
                ASSERT_TRUE(r["x"].IsInt() && r["y"].IsInt() && r["w"].IsInt() && r["h"].IsInt());
                rects_.push_back({m->name.GetString(), a, r["x"].GetInt(), r["y"].GetInt(),
                                  r["w"].GetInt(), r["h"].GetInt()});
            }
        }
    }

    static rapidjson::Document doc_;
    static std::vector<Rect> rects_;
};

rapidjson::Document GeneratedAssets::doc_;
std::vector<Rect> GeneratedAssets::rects_;

TEST_F(GeneratedAssets, AtlasesFitSixTexturesAndEveryFrameLiesInsideItsOwnPlace) {
    const auto& atlases = doc_["atlases"];
    ASSERT_GE(atlases.Size(), 1u);
    ASSERT_LE(atlases.Size(), 6u);
    std::vector<std::pair<int, int>> sizes;
    for (const auto& at : atlases.GetArray()) {
        int w = at["width"].GetInt(), h = at["height"].GetInt();
        EXPECT_LE(w, 4096);
        EXPECT_LE(h, 4096);
        auto [pw, ph] = pngSize(kGenerated / "res" / at["file"].GetString());
        EXPECT_EQ(pw, static_cast<uint32_t>(w)) << at["file"].GetString();
        EXPECT_EQ(ph, static_cast<uint32_t>(h)) << at["file"].GetString();
        sizes.push_back({w, h});
    }
    for (const Rect& r : rects_) {
        auto [w, h] = sizes[r.atlas];
        EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h)
            << r.name << " lies outside its atlas";
    }
    // No two frames share pixels.
    for (size_t i = 0; i < rects_.size(); ++i) {
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            const Rect &a = rects_[i], &b = rects_[j];
            bool overlap = a.atlas == b.atlas && a.x < b.x + b.w && b.x < a.x + a.w &&
                           a.y < b.y + b.h && b.y < a.y + a.h;
            EXPECT_FALSE(overlap) << a.name << " overlaps " << b.name;
        }
    }
}

TEST_F(GeneratedAssets, FrameNamesAreUniqueAndListedInFramesTxt) {
    std::set<std::string> names;
    for (const Rect& r : rects_) {
        EXPECT_TRUE(names.insert(r.name).second) << r.name << " is packed twice";
    }
    std::istringstream list(readFile(kGenerated / "res" / "frames.txt"));
    std::set<std::string> listed;
    for (std::string line; std::getline(list, line);) {
        listed.insert(line);
    }
    EXPECT_EQ(listed, names);
}

TEST_F(GeneratedAssets, EveryNameOfTheNameTablesIsPacked) {
    std::set<std::string> names;
    for (const Rect& r : rects_) {
        names.insert(r.name);
    }
    std::vector<artgen::FrameJob> jobs = artgen::frameJobs();
    ASSERT_GT(jobs.size(), 1000u);
    for (const artgen::FrameJob& j : jobs) {
        EXPECT_TRUE(names.count(j.name)) << j.name << " is missing from the atlases";
    }
}

TEST_F(GeneratedAssets, FramesTheGameNamesLiterallyArePacked) {
    // Frame names the screens and views use as fixed text, independent of the catalogue.
    const char* const fixed[] = {
        "drag_dot2.png",
        "baloon.png",
        "tut_arrow.png",
        "potholes.png",
        "potholes_2.png",
        "offloading.png",
        "offloading_1.png",
        "airplane_repair.png",
        "refueling_1.png",
        "bording_1.png",
        "takeoff.png",
        "parking_1.png",
        "planeEffects/ready/0.png",
        "planeEffects/ready/1.png",
        "planeEffects/delayed/0.png",
        "planeEffects/delayed/1.png",
        "planeEffects/shield/0.png",
        "planeEffects/shield/3.png",
        "collectables/health_pack.png",
        "collectable_icons/icon_bkgrnd.png",
        "action_icons/action_repair.png",
        "action_icons/action_energy.png",
        "action_icons/action_road.png",
        "action_icons/action_taxway.png",
        "action_icons/action_coal.png",
        "ground_set1/ground.png",
        "railway/rail.png",
        "roads_set1/x.png",
        "roads_set1/tl_dr.png",
        "roads_set1/dl_tr.png",
        "taxiway/x.png",
        "taxiway/tl_dl_tr.png",
        "grass_set2/grass.png",
        "grass_set2/grass_tlr_dlr.png",
        "grass_set2/grass_ctt.png",
        "grass_set2/grass_cr.png",
        "rock_set/rock_set1.png",
        "rock_set/rock6.png",
        "tree_set/tree_set13.png",
        "tree_set/tree2_c.png",
        "river/river1_a.png",
        "river/river6.png",
        "background/vozezidazavu/level_01.png",
        "background/vozezidazavu/level_02.png",
    };
    std::set<std::string> names;
    for (const Rect& r : rects_) {
        names.insert(r.name);
    }
    for (const char* n : fixed) {
        EXPECT_TRUE(names.count(n)) << n;
    }
    const char* const road[] = {"x",     "e_tl",     "e_dr",     "tl_dr",    "e_tr",
                                "dl_dr", "tl_dl",    "tl_dl_dr", "e_dl",     "tr_dr",
                                "tl_tr", "tl_tr_dr", "dl_tr",    "dl_tr_dr", "tl_dl_tr"};
    for (const char* folder : {"roads_set1/", "taxiway/"}) {
        for (const char* piece : road) {
            EXPECT_TRUE(names.count(std::string(folder) + piece + ".png")) << folder << piece;
        }
    }
}

TEST(GeneratedFiles, PicturesAndFontsExist) {
    for (const char* p : {"splash.png", "res_core/loading.png"}) {
        auto [w, h] = pngSize(kGenerated / p);
        EXPECT_GT(w, 0u) << p;
        EXPECT_GT(h, 0u) << p;
    }
    for (const char* f : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
        EXPECT_GT(fs::exists(kGenerated / f) ? fs::file_size(kGenerated / f) : 0u, 10000u) << f;
    }
}

TEST(GeneratedFiles, EverySoundIsAValid16BitWav) {
    struct Case {
        const char* file;
        double minSeconds;
    };
    const Case sounds[] = {
        {"music.mp3", 60},         {"level_up.mp3", 0.3},      {"mission_complete.mp3", 0.5},
        {"appear2.wav", 0.1},      {"appear.mp3", 0.5},        {"land_jet.mp3", 3},
        {"land_propeller.mp3", 3}, {"takeoff_jet.mp3", 3},     {"takeoff_propeller.mp3", 3},
        {"crash.mp3", 1},          {"task_complete.mp3", 0.2}, {"pickup3.wav", 0.1},
    };
    for (const Case& c : sounds) {
        SCOPED_TRACE(c.file);
        std::string b = readFile(kGenerated / "res_core" / "sounds" / c.file);
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(b.substr(8, 4), "WAVE");
        EXPECT_EQ(le32(b, 4), b.size() - 8);
        EXPECT_EQ(b.substr(12, 4), "fmt ");
        EXPECT_EQ(le16(b, 20), 1); // PCM
        uint16_t channels = le16(b, 22);
        EXPECT_TRUE(channels == 1 || channels == 2);
        EXPECT_EQ(le32(b, 24), 44100u);
        EXPECT_EQ(le16(b, 34), 16);
        EXPECT_EQ(b.substr(36, 4), "data");
        uint32_t bytes = le32(b, 40);
        EXPECT_EQ(bytes, b.size() - 44);
        double seconds = bytes / (2.0 * channels * 44100);
        EXPECT_GE(seconds, c.minSeconds);
        // Not silent and not clipped flat.
        int peak = 0;
        for (size_t i = 44; i + 1 < b.size(); i += 2) {
            peak = std::max(peak, std::abs(static_cast<int16_t>(le16(b, i))));
        }
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 32767);
    }
}

} // namespace
