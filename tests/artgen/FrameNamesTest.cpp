// Every sprite-frame name the game can ask for is in the atlas index: the catalogue's picture
// keys and the names the views build from them (read with the game's own Json), the list the
// content tools keep, the literals in src/ (tests/artgen/code_frames.txt, checked against a
// fresh grep), the names the tile rules build (the real TileView over every neighbourhood),
// the images of the layouts in assets/res/, and the fixed names the screens use.
#include "Generated.h"
#include "content/Config.h"
#include "engine/Ref.h"
#include "map/CTile.h"
#include "map/Map.h"
#include "persistence/Json.h"
#include "scene/TilePieces.h"
#include "scene/TileView.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace generated;

namespace {

const char* const kDirections[] = {"dl", "dr", "tl", "tr"};

class FrameNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        frames_ = new std::set<std::string>(atlasFrames());
        catalogue_ = new Json(readFile(kSource / "assets" / "res_core" / "brevanta_config.json"));
    }
    static void TearDownTestSuite() {
        delete frames_;
        delete catalogue_;
    }

    // Expects every name in the atlas, saying where it came from.
    static void expectPacked(const std::set<std::string>& names, const std::string& source) {
        ASSERT_FALSE(frames_->empty()) << "no atlas index in " << kDir;
        for (const std::string& n : names) {
            EXPECT_TRUE(frames_->count(n)) << n << " (" << source << ") has no picture";
        }
    }
    static std::string get(const std::string& group, const std::string& key, int i) {
        return catalogue_->get(group, key, i);
    }
    static int count(const std::string& group) { return catalogue_->getCount(group); }

    static std::set<std::string>* frames_;
    static Json* catalogue_;
};

std::set<std::string>* FrameNames::frames_ = nullptr;
Json* FrameNames::catalogue_ = nullptr;

TEST_F(FrameNames, CataloguePictureKeysAndTheNamesTheViewsBuildFromThem) {
    ASSERT_GT(count("airlines"), 0);
    ASSERT_GT(count("airplane"), 0);
    std::set<std::string> names;
    auto add = [&](const std::string& n) {
        if (!n.empty())
            names.insert(n);
    };
    // Building views: main and upgrade pictures, hangar layers, the wind farm's frames, the
    // emergency building with its vehicle home, the tower badge, decoration animations.
    for (const char* group : kBuildingGroups) {
        ASSERT_GT(count(group), 0) << group;
        for (int i = 0; i < count(group); ++i) {
            for (const char* key : {"basefile", "upgradefile", "topfile", "bottomfile", "basefile2",
                                    "basefile3", "basefile4", "basefileWitVehicle", "thumbnail"})
                add(get(group, key, i));
            EXPECT_FALSE(get(group, "basefile", i).empty()) << group << " entry " << i;
            EXPECT_FALSE(get(group, "upgradefile", i).empty()) << group << " entry " << i;
            if (std::atoi(get(group, "anim", i).c_str()))
                for (int k = 0; k < 4; ++k)
                    add(get(group, "animFolder", i) + std::to_string(k) + ".png");
        }
    }
    // A runway shows the thumbnail of the tower it needs.
    for (int i = 0; i < count("runways"); ++i) {
        int tower = std::atoi(get("runways", "towertype", i).c_str());
        std::string thumb =
            Config::getBuildingAttributeWithId(*catalogue_, "thumbnail", "towers", tower);
        EXPECT_FALSE(thumb.empty()) << "runway " << i << " needs tower type " << tower;
    }
    // Aircraft views: the airline folder + "basefile", + "basefileFolder" per direction, the
    // animation steps, the shadows (without airline folder).
    for (int a = 0; a < count("airlines"); ++a) {
        std::string folder = get("airlines", "aircraftFolder", a);
        add(get("airlines", "logo", a));
        EXPECT_FALSE(folder.empty()) << "airline " << a;
        for (int p = 0; p < count("airplane"); ++p) {
            add(folder + get("airplane", "basefile", p));
            for (const char* d : kDirections) {
                add(folder + get("airplane", "basefileFolder", p) + d + ".png");
                if (std::atoi(get("airplane", "animation", p).c_str()))
                    for (int k = 0; k < 4; ++k)
                        add(folder + get("airplane", "animFolder", p) + d + "/" +
                            std::to_string(k) + ".png");
            }
        }
    }
    for (int p = 0; p < count("airplane"); ++p)
        for (const char* d : kDirections)
            add("shadows/" + get("airplane", "shadowFolder", p) + d + ".png");
    // Trucks, resources (collectables, shop, inventory, the plane menu's spare part), shop pages.
    for (int t = 0; t < count("truck"); ++t) {
        add(get("truck", "basefile", t));
        for (const char* d : kDirections) {
            add(get("truck", "basefileFolder", t) + d + ".png");
            if (std::atoi(get("truck", "animation", t).c_str()))
                for (int k = 0; k < 4; ++k)
                    add(get("truck", "animFolder", t) + d + "/" + std::to_string(k) + ".png");
        }
    }
    for (const char* group : {"resources", "shopHeaders", "tools"})
        for (int i = 0; i < count(group); ++i)
            add(get(group, "basefile", i));
    // Spare parts a repair asks for, and the resources the HUD and rewards show.
    for (int id : {5, 6, 8, 9, 10, 13, 14, 15, 16})
        EXPECT_FALSE(
            Config::getBuildingAttributeWithId(*catalogue_, "basefile", "resources", id).empty())
            << "resource " << id;
    expectPacked(names, "catalogue");
}

TEST_F(FrameNames, TheContentToolsPictureList) {
    std::istringstream list(readFile(kSource / "assets" / "res_core" / "picture_names.txt"));
    std::set<std::string> names;
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#')
            names.insert(line);
    EXPECT_GT(names.size(), 1000u);
    expectPacked(names, "picture_names.txt");
}

// The committed list of literals: mark and name per line.
std::map<std::string, std::string> committedLiterals() {
    std::map<std::string, std::string> marks;
    std::istringstream list(readFile(kSource / "tests" / "artgen" / "code_frames.txt"));
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        size_t space = line.find(' ');
        marks[line.substr(space + 1)] = line.substr(0, space);
    }
    return marks;
}

TEST_F(FrameNames, EveryPngLiteralInTheCodeIsListedAndEveryListedFrameIsPacked) {
    std::map<std::string, std::string> marks = committedLiterals();
    std::map<std::string, std::string> found = sourceLiterals({"png"});
    ASSERT_GT(found.size(), 10u);
    std::set<std::string> listedFrames;
    for (const auto& [name, mark] : marks) {
        EXPECT_TRUE(mark == "frame" || mark == "piece" || mark == "other") << mark << " " << name;
        EXPECT_TRUE(found.count(name))
            << name << " is in tests/artgen/code_frames.txt but no longer in src/: remove it";
        if (mark == "frame")
            listedFrames.insert(name);
    }
    for (const auto& [name, file] : found) {
        auto m = marks.find(name);
        EXPECT_TRUE(m != marks.end()) << "\"" << name << "\" in " << file
                                      << " is not in tests/artgen/code_frames.txt: add it as "
                                         "frame, piece or other";
        // A new whole frame name fails here until artgen draws it.
        if (m == marks.end() && name.find('/') != std::string::npos) {
            EXPECT_TRUE(frames_->count(name)) << name << " in " << file << " has no picture";
        }
    }
    expectPacked(listedFrames, "code_frames.txt");
}

// Every name the tile rules can give, from the real TileView: each tile type of the map on an
// inner tile, an edge tile and a corner tile, under every pattern of its eight neighbours
// being of the centre's own family or not, and with the gate-entrance cases of roads.
std::set<std::string> tileRuleNames() {
    std::set<std::string> names;
    auto map = std::make_unique<bb::Map>(32, 32);
    eng::RefPtr<TileView> probe(TileView::create(map->getTile(0, 0), map.get()));
    for (int type = 0; type <= 1000; ++type)
        names.insert(TileView::getGrassIcon(type));
    std::vector<int> types = {345, 400, 500, 900, 9012, 30};
    for (int t = 700; t < 900; ++t)
        types.push_back(t);
    const int offsets[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                               {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const int places[][2] = {{5, 5},  {0, 5}, {31, 5},  {5, 0},  {5, 31},
                             {5, 28}, {0, 0}, {31, 31}, {0, 31}, {31, 0}};
    for (int type : types) {
        bool grass = type >= 700 && type < 900;
        // Neighbours either join the centre's family or not; roads also meet inner gate tiles.
        std::vector<std::pair<int, bool>> likes =
            grass ? std::vector<std::pair<int, bool>>{{700, false}}
                  : std::vector<std::pair<int, bool>>{{400, false}, {500, false}, {9012, true}};
        for (auto [like, gate] : likes) {
            for (const auto& at : places) {
                for (int mask = 0; mask < 256; ++mask) {
                    int c = at[0], r = at[1];
                    map->setTileOfColAndRowWitType(c, r, type);
                    map->getTile(c, r)->setGate(gate);
                    for (int n = 0; n < 8; ++n)
                        map->setTileOfColAndRowWitType(c + offsets[n][0], r + offsets[n][1],
                                                       (mask & (1 << n)) ? like : 345);
                    names.insert(probe->getTextureNameForTile(map->getTile(c, r)));
                    names.insert(probe->getPieceForTile(map->getTile(c, r)));
                }
                for (int dc = -1; dc <= 1; ++dc)
                    for (int dr = -1; dr <= 1; ++dr)
                        map->setTileOfColAndRowWitType(at[0] + dc, at[1] + dr, 345);
                map->getTile(at[0], at[1])->setGate(false);
            }
        }
    }
    names.insert(probe->getTextureNameForTile(nullptr));
    // Every piece a tile may show for its name: the variants, the level crossing, the strip
    // ends and the pond for each pattern of water around it.
    for (const char* varied : tile_pieces::VARIED)
        for (int v = 0; v < tile_pieces::VARIANTS; ++v)
            names.insert(tile_pieces::variantName(varied, v));
    names.insert(tile_pieces::LEVEL_CROSSING);
    for (const char* strip : tile_pieces::STRIP_PIECES)
        names.insert(tile_pieces::stripEndName(strip));
    for (int water = 0; water < 16; ++water)
        names.insert(tile_pieces::pondName(water));
    // The tile map view's two background pieces: "level_0" + (d + 1) + ".png".
    for (int d = 0; d < 2; ++d)
        names.insert("background/vozezidazavu/level_0" + std::to_string(d + 1) + ".png");
    return names;
}

TEST_F(FrameNames, NamesTheTileRulesBuildAndThePiecesTheyAreBuiltFrom) {
    std::set<std::string> names = tileRuleNames();
    // 2 x 15 road and taxiway pieces, 20 grass pieces, 8 rocks, 19 trees, 7 river pieces, rail,
    // ground and the two background pieces.
    EXPECT_GE(names.size(), 88u);
    expectPacked(names, "tile rules");
    for (const auto& [name, mark] : committedLiterals()) {
        if (mark != "piece")
            continue;
        bool ends = false;
        for (const std::string& n : names)
            ends = ends || (n.size() >= name.size() &&
                            n.compare(n.size() - name.size(), name.size(), name) == 0);
        EXPECT_TRUE(ends) << "no name the tile rules build ends in the piece " << name;
    }
}

void collectImages(const rapidjson::Value& node, std::set<std::string>& out) {
    if (!node.IsObject())
        return;
    for (const char* key :
         {"image", "pressedImage", "disabledImage", "progressImage", "thumbImage"})
        if (node.HasMember(key) && node[key].IsString() && node[key].GetStringLength() > 0)
            out.insert(node[key].GetString());
    if (node.HasMember("children") && node["children"].IsArray())
        for (const auto& child : node["children"].GetArray())
            collectImages(child, out);
}

TEST_F(FrameNames, ImagesOfTheLayouts) {
    // Layouts are assets/res/*.json (a screen's "res/x.csb"); none may name a missing frame.
    std::set<std::string> names;
    fs::path dir = kSource / "assets" / "res";
    if (fs::exists(dir)) {
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".json")
                continue;
            rapidjson::Document doc;
            std::string text = readFile(entry.path());
            doc.Parse(text.c_str());
            EXPECT_FALSE(doc.HasParseError()) << entry.path();
            if (!doc.HasParseError()) {
                collectImages(doc, names);
            }
        }
    }
    expectPacked(names, "layouts");
}

TEST_F(FrameNames, FixedNamesOfTheViewsAndScreens) {
    // Names the views and screens use as fixed text (object views, building views, effects,
    // HUD), checked here apart from any code that draws them.
    expectPacked({"drag_dot2.png",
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
                  "planeEffects/shield/1.png",
                  "planeEffects/shield/2.png",
                  "planeEffects/shield/3.png",
                  "collectables/health_pack.png",
                  "collectable_icons/icon_bkgrnd.png",
                  "action_icons/action_repair.png",
                  "action_icons/action_energy.png",
                  "action_icons/action_road.png",
                  "action_icons/action_taxway.png",
                  "action_icons/action_coal.png"},
                 "views and screens");
}

} // namespace
