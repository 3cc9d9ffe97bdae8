// Checks what the build generated under generated/: the atlas index and its pictures, that
// every frame artgen's tables and the catalogue list is packed, that building pictures stand on
// their footprints and the catalogue's offsets fit the pictures, the stand-alone pictures, the
// fonts, and that every sound the code names is a playable WAV file.
#include "Frames.h"
#include "Generated.h"
#include "persistence/Json.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <rapidjson/document.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using generated::kSource;
using generated::readFile;

namespace {

const fs::path& kGenerated = generated::kDir;

// Reads four bytes from `at`, lowest first: 2C 01 00 00 gives 300. The casts to uint8_t keep a
// signed char from spreading its sign into the higher bits, and the top byte is widened before its
// shift because 128 or more shifted by 24 does not fit an int. The caller makes sure that at + 3
// lies inside the string.
uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
// The two bytes are joined as int and narrowed again: 44 AC gives 0xAC44, which is 44100. The
// result is unsigned, so a caller that reads signed samples has to cast it.
uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}
// Highest byte first, the order PNG uses for its numbers: 00 00 10 00 gives 4096.
uint32_t be32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 |
           static_cast<uint8_t>(b[at + 1]) << 16 | static_cast<uint8_t>(b[at + 2]) << 8 |
           static_cast<uint8_t>(b[at + 3]);
}

// Width and height from a PNG's header; (0, 0) when the file is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& p) {
    std::string b = readFile(p);
    // The length test comes first because the header is read at fixed places: signature in bytes 0
    // to 7, chunk length in 8 to 11, "IHDR" in 12 to 15, width in 16 to 19 and height in 20 to 23.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        b.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    return {be32(b, 16), be32(b, 20)};
}

// A packed frame: `atlas` is the index of its page in the "atlases" array, and x, y, w, h are its
// box in that page's pixels, counted from the top left corner.
struct Rect {
    std::string name;
    size_t atlas;
    int x, y, w, h;
};

// Parses atlases.json once for the suite and flattens the frames of its pages into rects_, which
// the tests share and only read. A vector keeps a name that was packed twice as two entries, so
// the uniqueness test can see it.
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

// The page sizes in the index are first compared with the PNG headers, because the frames are then
// judged against the sizes from the index.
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
        // Added in page order even when a check above has failed, so that Rect::atlas stays a
        // valid index into sizes.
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
            // Boxes are half-open, so frames that merely touch do not overlap: with a at x 0 and
            // 10 wide and b at x 10, the test 10 < 10 is false.
            bool overlap = a.atlas == b.atlas && a.x < b.x + b.w && b.x < a.x + a.w &&
                           a.y < b.y + b.h && b.y < a.y + a.h;
            EXPECT_FALSE(overlap) << a.name << " overlaps " << b.name;
        }
    }
}

TEST_F(GeneratedAssets, EveryFrameHasABorderOfItsOwnEdgePixels) {
    // Two pixels around each frame repeat its edge, so a filtered sample at the edge never
    // reads a neighbour; frames are therefore at least twice that apart.
    constexpr int kBorder = 2;
    const auto& atlases = doc_["atlases"];
    for (rapidjson::SizeType a = 0; a < atlases.Size(); ++a) {
        fs::path file = kGenerated / "res" / atlases[a]["file"].GetString();
        cairo_surface_t* atlas = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(atlas), CAIRO_STATUS_SUCCESS) << file;
        const unsigned char* data = cairo_image_surface_get_data(atlas);
        const int stride = cairo_image_surface_get_stride(atlas);
        auto pixel = [&](int x, int y) {
            // Pixels take four bytes, but rows lie `stride` bytes apart, which may be more than
            // four times the width.
            return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        };
        int wrong = 0;
        for (const Rect& r : rects_) {
            if (r.atlas != a) {
                continue;
            }
            EXPECT_TRUE(r.x >= kBorder && r.y >= kBorder) << r.name;
            for (int y = r.y - kBorder; y < r.y + r.h + kBorder; ++y) {
                for (int x = r.x - kBorder; x < r.x + r.w + kBorder; ++x) {
                    // Clamping finds the frame pixel nearest to (x, y). For a frame at x 10 and 5
                    // wide, columns 8 and 9 map to 10, and columns 15 and 16 to 14; a corner of
                    // the border is clamped on both axes.
                    int ex = std::clamp(x, r.x, r.x + r.w - 1);
                    int ey = std::clamp(y, r.y, r.y + r.h - 1);
                    // A pixel inside the frame clamps to itself and is skipped. The counter comes
                    // last in the condition so that it counts mismatches alone; the first five are
                    // reported one by one and the total is checked after the loop.
                    if ((ex != x || ey != y) && pixel(x, y) != pixel(ex, ey) && ++wrong <= 5) {
                        ADD_FAILURE() << r.name << ": border pixel " << x << "," << y;
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << file;
        cairo_surface_destroy(atlas);
    }
    for (size_t i = 0; i < rects_.size(); ++i) {
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            const Rect &a = rects_[i], &b = rects_[j];
            // Two frames need room for both borders, so a gap under 4 pixels on both axes is too
            // close. After a frame that ends at x 10, a neighbour in the same rows may start at 14
            // but not at 13.
            bool close = a.atlas == b.atlas && a.x < b.x + b.w + 2 * kBorder &&
                         b.x < a.x + a.w + 2 * kBorder && a.y < b.y + b.h + 2 * kBorder &&
                         b.y < a.y + a.h + 2 * kBorder;
            EXPECT_FALSE(close) << a.name << " and " << b.name << " share a border";
        }
    }
}

TEST_F(GeneratedAssets, FrameNamesAreUniqueAndListedInFramesTxt) {
    std::set<std::string> names;
    for (const Rect& r : rects_) {
        // insert() reports false in `second` for a name already in the set, which is how a frame
        // packed twice shows up.
        EXPECT_TRUE(names.insert(r.name).second) << r.name << " is packed twice";
    }
    std::istringstream list(readFile(kGenerated / "res" / "frames.txt"));
    std::set<std::string> listed;
    for (std::string line; std::getline(list, line);) {
        listed.insert(line);
    }
    // Sets ignore order and repeated lines, so this fails just when a name is missing on one of
    // the two sides.
    EXPECT_EQ(listed, names);
}

// Reads the catalogue from artgen's default path. It uses EXPECT because ASSERT works only in
// functions that return void; after a failed read the test goes on with whatever `c` holds.
artgen::Catalogue sourceCatalogue() {
    artgen::Catalogue c;
    std::string error;
    EXPECT_TRUE(artgen::readCatalogue(artgen::defaultCataloguePath(), c, error)) << error;
    return c;
}

TEST_F(GeneratedAssets, EveryNameArtgenDrawsIsPackedAndEveryCatalogueEntryHasItsOwnLook) {
    std::set<std::string> names;
    for (const Rect& r : rects_) {
        names.insert(r.name);
    }
    artgen::Catalogue c = sourceCatalogue();
    std::vector<artgen::FrameJob> jobs = artgen::frameJobs(c);
    // Without a lower bound, an empty job list would pass the loop below unnoticed.
    ASSERT_GT(jobs.size(), 1000u);
    for (const artgen::FrameJob& j : jobs) {
        EXPECT_TRUE(names.count(j.name)) << j.name << " is missing from the atlases";
    }
    // An entry without a look is drawn plainly; give it a row in artgen's look tables.
    EXPECT_EQ(c.missingLooks, std::vector<std::string>{});
}

// Linear search that gives the first match, or nullptr when the name is not packed. The pointer
// leads into `rects` and holds as long as that vector is not changed.
const Rect* findRect(const std::vector<Rect>& rects, const std::string& name) {
    for (const Rect& r : rects) {
        if (r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

TEST_F(GeneratedAssets, BuildingPicturesAreAsWideAsTheirFootprintAndShareOneSize) {
    // The catalogue's offsets assume a picture exactly as wide as the footprint with its bottom
    // corner on the bottom edge; a view sizes itself by the main picture, so the upgrade
    // picture, the layers and the frames must have the main picture's size.
    artgen::Catalogue c = sourceCatalogue();
    ASSERT_FALSE(c.buildings.empty());
    for (const artgen::BuildingType& b : c.buildings) {
        SCOPED_TRACE(b.group + " " + b.name);
        const Rect* main = findRect(rects_, b.basefile);
        ASSERT_NE(main, nullptr);
        // A footprint of 2 by 3 tiles needs a picture 64 * 5 = 320 wide and at least 32 * 5 = 160
        // high, the size of its diamond. The height may be greater, since a building rises above
        // its ground.
        EXPECT_EQ(main->w, 64 * (b.cols + b.rows));
        EXPECT_GE(main->h, 32 * (b.cols + b.rows));
        std::vector<std::string> others = {b.upgradefile, b.bottomfile, b.topfile, b.vehicle};
        others.insert(others.end(), b.frames.begin(), b.frames.end());
        // An animated building adds the frames 0.png to 3.png of its folder; with an empty folder
        // name the loop ends before its first step.
        for (int k = 0; k < 4 && !b.animFolder.empty(); ++k) {
            others.push_back(b.animFolder + std::to_string(k) + ".png");
        }
        for (const std::string& o : others) {
            // An empty name means that the building has no such picture and is passed over; a name
            // that is given must be packed.
            const Rect* r = o.empty() ? nullptr : findRect(rects_, o);
            if (!o.empty()) {
                ASSERT_NE(r, nullptr) << o;
                EXPECT_TRUE(r->w == main->w && r->h == main->h) << o;
            }
        }
    }
}

// An atlas page as pixels, loaded once per page.
struct Pixels {
    // Owned surfaces in page order, indexed by Rect::atlas. The destructor also releases them when
    // an ASSERT leaves the test early.
    std::vector<cairo_surface_t*> pages;
    ~Pixels() {
        for (cairo_surface_t* s : pages) {
            cairo_surface_destroy(s);
        }
    }
    // x and y count from the frame's own top left corner, not the page's. Cairo keeps alpha in the
    // top eight bits of the 32-bit pixel.
    uint8_t alpha(const Rect& r, int x, int y) const {
        cairo_surface_t* s = pages[r.atlas];
        const unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        uint32_t argb =
            *reinterpret_cast<const uint32_t*>(data + (r.y + y) * stride + (r.x + x) * 4);
        return static_cast<uint8_t>(argb >> 24);
    }
};

TEST_F(GeneratedAssets, NothingOfABuildingHangsOverTheFrontEdgesOfItsFootprint) {
    // The two lower edges of the footprint's diamond run from its bottom corner (64 rows, h)
    // up to the left and right corners; below them lie the tiles in front of the building.
    Pixels px;
    for (const auto& at : doc_["atlases"].GetArray()) {
        std::string file = (kGenerated / "res" / at["file"].GetString()).string();
        // Stored before its status is checked, so that Pixels also releases a surface that failed
        // to load.
        px.pages.push_back(cairo_image_surface_create_from_png(file.c_str()));
        ASSERT_EQ(cairo_surface_status(px.pages.back()), CAIRO_STATUS_SUCCESS) << file;
    }
    artgen::Catalogue c = sourceCatalogue();
    for (const artgen::BuildingType& b : c.buildings) {
        for (const std::string& name : {b.basefile, b.upgradefile}) {
            const Rect* r = findRect(rects_, name);
            // Unlike the size test above, this one does not skip an empty name, so each building
            // must have both a main and an upgrade picture.
            ASSERT_NE(r, nullptr) << name;
            int corner = 64 * b.rows, overhang = 0;
            for (int y = 0; y < r->h; ++y) {
                for (int x = 0; x < r->w; ++x) {
                    // Height of the front edges above the bottom at column x, with 2 px to spare.
                    double edge = x < corner ? (corner - x) / 2.0 : (x - corner) / 2.0;
                    // Rows count from the top, so h - 1 - y is the height above the bottom edge.
                    // With 2 rows the corner is at x 128; column 28 then has its edge at height
                    // 50, and a pixel lower than 48 counts as overhang. Pixels with an alpha of 32
                    // or less are let through.
                    if (r->h - 1 - y < edge - 2 && px.alpha(*r, x, y) > 32) {
                        ++overhang;
                    }
                }
            }
            EXPECT_EQ(overhang, 0) << name << " (" << b.name << ") covers " << overhang
                                   << " pixels in front of its footprint";
        }
    }
}

TEST_F(GeneratedAssets, TheCataloguesOffsetsAreTheOnesThePicturesNeed) {
    // generated/res/picture_offsets.txt holds the offsets of the pictures as drawn; the
    // catalogue takes them from tools/content/offsets.txt.
    Json cat(readFile(kSource / "assets/res_core/brevanta_config.json"));
    // Maps a picture name to the x and y offsets the catalogue gives it. They stay text and are
    // compared as text, so the same number written in another way counts as a difference.
    std::map<std::string, std::pair<std::string, std::string>> have;
    std::vector<std::string> groups(std::begin(generated::kBuildingGroups),
                                    std::end(generated::kBuildingGroups));
    groups.push_back("truck");
    for (const std::string& g : groups) {
        for (int i = 0; i < cat.getCount(g); ++i) {
            have[cat.get(g, "basefile", i)] = {cat.get(g, "offsetX", i), cat.get(g, "offsetY", i)};
            have[cat.get(g, "upgradefile", i)] = {cat.get(g, "upgradeOffsetX", i),
                                                  cat.get(g, "upgradeOffsetY", i)};
            if (g == "runways") {
                // The suffix keeps the offset of the runway's number apart from the offset of the
                // picture itself, which has the same basefile.
                have[cat.get(g, "basefile", i) + "#number"] = {cat.get(g, "runwayNumoffsetX", i),
                                                               cat.get(g, "runwayNumoffsetY", i)};
            }
        }
    }
    // Aircraft are entered under the first airline's folder alone; a hint for a picture in another
    // airline's folder finds no entry below and is skipped.
    std::string folder = cat.get("airlines", "aircraftFolder", 0);
    for (int i = 0; i < cat.getCount("airplane"); ++i) {
        have[folder + cat.get("airplane", "basefile", i)] = {cat.get("airplane", "offsetX", i),
                                                             cat.get("airplane", "offsetY", i)};
    }
    std::istringstream hints(readFile(kGenerated / "res" / "picture_offsets.txt"));
    int checked = 0;
    // Splits at white space, so three words make one record, and the loop ends at the first
    // incomplete one.
    for (std::string name, x, y; hints >> name >> x >> y;) {
        auto it = have.find(name);
        if (it == have.end()) {
            continue; // a layer or frame the catalogue gives no offset of its own
        }
        ++checked;
        EXPECT_EQ(it->second, std::make_pair(x, y))
            << name << ": the catalogue has (" << it->second.first << ", " << it->second.second
            << "), the picture needs (" << x << ", " << y
            << "); copy generated/res/picture_offsets.txt to tools/content/offsets.txt and run "
               "tools/content/build.py";
    }
    // Names without an entry are skipped, so an empty hints file would pass the loop; this demands
    // that enough pictures were really compared.
    EXPECT_GT(checked, 150);
}

TEST(GeneratedFiles, PicturesAndFontsExist) {
    for (const char* p : {"splash.png", "res_core/loading.png"}) {
        // pngSize() gives (0, 0) for anything without a PNG header, so these checks test the
        // format as well as the size.
        auto [w, h] = pngSize(kGenerated / p);
        EXPECT_GT(w, 0u) << p;
        EXPECT_GT(h, 0u) << p;
    }
    for (const char* f : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
        // A missing font counts as 0 bytes, because fs::file_size would throw for it.
        EXPECT_GT(fs::exists(kGenerated / f) ? fs::file_size(kGenerated / f) : 0u, 10000u) << f;
    }
}

// Goes by content, not by extension: the files named .mp3 must hold WAV data too. The fixed
// offsets expect a 16-byte format chunk followed directly by the data chunk, so a file with
// another chunk between them fails.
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
        // The checks below read offsets up to 43, so a shorter file has to end the test here.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(b.substr(8, 4), "WAVE");
        // The RIFF size leaves out the first 8 bytes, which are the tag and the size field itself.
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
        // A sample takes 2 bytes per channel, so 60 seconds of mono need 2 * 44100 * 60 = 5292000
        // bytes and stereo needs twice that.
        double seconds = bytes / (2.0 * channels * 44100);
        EXPECT_GE(seconds, c.minSeconds);
        // Not silent and not clipped flat.
        int peak = 0;
        // Testing i + 1 keeps a single last byte from being read as half a sample. The cast to
        // int16_t brings back the sign, so FF FF is -1, not 65535. In stereo, both channels go
        // into the same peak.
        for (size_t i = 44; i + 1 < b.size(); i += 2) {
            peak = std::max(peak, std::abs(static_cast<int16_t>(le16(b, i))));
        }
        EXPECT_GT(peak, 8000);
        // A single sample at either end of the 16-bit range fails: 32767 is not below the limit,
        // and -32768 has the magnitude 32768.
        EXPECT_LT(peak, 32767);
    }
}

TEST(GeneratedFiles, EverySoundFileTheCodeNamesExists) {
    // Sound names in src/ are "res_core/sounds/x.mp3" or, on the search path, "x.mp3".
    std::map<std::string, std::string> named = generated::sourceLiterals({"mp3", "wav", "ogg"});
    // The map leads from a sound name to the source file that has it, which the failure message
    // shows. A name without a slash is looked up in the sounds folder, so "crash.mp3" becomes
    // res_core/sounds/crash.mp3; one with a slash is taken from the generated root.
    for (const auto& [name, file] : named) {
        fs::path p = name.find('/') == std::string::npos ? kGenerated / "res_core" / "sounds" / name
                                                         : kGenerated / name;
        EXPECT_TRUE(fs::exists(p)) << "\"" << name << "\" in " << file << " has no sound";
    }
}

} // namespace
