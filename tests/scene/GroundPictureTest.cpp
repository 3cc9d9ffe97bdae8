// The starting level's ground as a player sees it, drawn offscreen from the generated atlases at
// zoom 0.4, 1 and 3: nothing of the farm background behind the map shows between the sand
// tiles (no seams, no dots), whatever the zoom. The screenshots stay in the build tree
// (tests/scene/shots/) for a person to look at.
#include "core/EventDispatcher.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PanZoomLayer.h"
#include "engine/Textures.h"
#include "map/CTile.h"
#include "model/Airport.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "scene/TileMapView.h"
#include "scene/TileView.h"
#include "sim/GameSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr int kBareGround = 345;

const std::vector<std::string> kRoots{ORVALIS_SOURCE_DIR "/assets",
                                      ORVALIS_BINARY_DIR "/generated"};

// The catalogue loads once, on first use, from the search paths of that moment: they are set
// before any test of this program runs.
class Assets : public ::testing::Environment {
public:
    void SetUp() override { FileIO::setSearchPaths(kRoots); }
};
const auto* const kAssets = ::testing::AddGlobalTestEnvironment(new Assets);

class GroundShots : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string pattern = (fs::temp_directory_path() / "orvalis-ground-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        const std::vector<std::string>& roots = kRoots;
        FileIO::setSearchPaths(roots);
        ASSERT_TRUE(FileIO::setWritablePath(dataDir.string()));
        Log::setSink([](const std::string&) {});
        ASSERT_TRUE(Director::getInstance().init(createOffscreenBackend(kWidth, kHeight)));
        FileUtils::getInstance().setAssetRoots(roots);
        ASSERT_TRUE(SpriteFrameCache::getInstance().loadAtlases("res/atlases.json"));
        session = std::make_unique<GameSession>(START_NEW_GAME);
        session->initScenary();
    }
    void TearDown() override {
        Director::getInstance().shutdown(); // the views go before the map they show
        session.reset();
        bb::EventDispatcher::getInstance()->cleanUpEvents();
        Log::setSink({});
        fs::remove_all(dataDir);
    }

    // The ground of the starting level in the opening view of the game, zoomed about the
    // screen's centre.
    TileMapView* showGround(float zoom) {
        Airport& airport = session->getAirport();
        Scene* scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        PanZoomLayer* layer = PanZoomLayer::create();
        scene->addChild(layer);
        TileMapView* ground =
            TileMapView::create(&airport.map, [&airport] { return airport.state; });
        layer->addChild(ground);
        layer->setPosition(kWidth * 0.5f, kHeight * 0.5f - 1024 + 240);
        layer->zoomAbout({kWidth * 0.5f, kHeight * 0.5f}, zoom);
        return ground;
    }
    // Draws a frame, keeps it as shots/NAME.png and returns its pixels.
    Image shoot(const std::string& name) {
        fs::path shots = ORVALIS_SHOTS_DIR;
        fs::create_directories(shots);
        shot = shots / (name + ".png");
        Director& director = Director::getInstance();
        director.requestScreenshot(shot.string());
        director.mainLoop(0);
        EXPECT_TRUE(director.lastScreenshotSaved()) << shot;
        Image pixels;
        EXPECT_TRUE(director.backend()->readPixels(pixels));
        return pixels;
    }
    static const uint8_t* at(const Image& image, int x, int y) {
        return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    }

    fs::path dataDir;
    std::unique_ptr<GameSession> session;
    fs::path shot;
};

class StartingLevelGround : public GroundShots, public ::testing::WithParamInterface<int> {};

TEST_P(StartingLevelGround, NoBackgroundShowsBetweenTheSandTiles) {
    const float zoom = static_cast<float>(GetParam()) / 100;
    Airport& airport = session->getAirport();
    TileMapView* ground = showGround(zoom);
    Image pixels = shoot("starting_level_zoom_" + std::to_string(GetParam()));

    // A pixel lies in the sand area when its tile is bare ground and so is every neighbour it
    // comes near (within 0.3 of a tile of their common edge or corner): the edges and corners
    // between sand tiles are in it, the borders towards grass and roads not. Tile (i, j) is
    // centred at (64 (i - j + 1), 32 (i + j - 1)) in the ground's space and covers the diamond
    // around it, so (u, v) below round to the tile.
    bb::Map& map = airport.map;
    auto isSand = [&](int c, int r) {
        CTile* tile = map.getTile(c, r);
        return tile != nullptr && tile->getTileType() == kBareGround;
    };
    auto inSandArea = [&](float u, float v) {
        int i = static_cast<int>(std::lround(u)), j = static_cast<int>(std::lround(v));
        float fu = u - i, fv = v - j;
        for (int di = -1; di <= 1; ++di) {
            for (int dj = -1; dj <= 1; ++dj) {
                bool near = (di == 0 || di * fu > 0.2f) && (dj == 0 || dj * fv > 0.2f);
                if (near && !isSand(i + di, j + dj)) {
                    return false;
                }
            }
        }
        return true;
    };
    long sand = 0, showing = 0;
    std::string first;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Vec2 at = ground->convertToNodeSpace({x + 0.5f, kHeight - y - 0.5f});
            float u = (at.x / 64 + at.y / 32) / 2;
            float v = (at.y / 32 - at.x / 64) / 2 + 1;
            if (!inSandArea(u, v)) {
                continue;
            }
            ++sand;
            // Sand is yellowish (red above green); the farm behind is green and the empty
            // screen black.
            const uint8_t* p = GroundShots::at(pixels, x, y);
            if (p[1] >= p[0] || p[0] < 120) {
                if (++showing == 1) {
                    first = std::to_string(x) + "," + std::to_string(y) + " is (" +
                            std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " +
                            std::to_string(p[2]) + ")";
                }
            }
        }
    }
    EXPECT_GT(sand, 20000) << "the view shows the airport's sand";
    EXPECT_EQ(showing, 0) << "of " << sand << " sand pixels; the first at " << first << " in "
                          << shot;
}

TEST_F(GroundShots, SandTilesShowVariedPicturesThatStayWithTheirPlace) {
    // At zoom 1 every tile lands on whole pixels: compare the middle of the bare-ground tiles
    // that show in full.
    TileMapView* ground = showGround(1);
    Image pixels = shoot("starting_level_variants");
    bb::Map& map = session->getAirport().map;
    std::map<std::vector<uint8_t>, int> looks; // a tile's middle, and how many show it
    for (TileView* view : ground->getTiles()) {
        CTile* tile = view->getTile();
        Vec2 centre = ground->convertToWorldSpace(view->getPosition());
        int cx = static_cast<int>(std::lround(centre.x)),
            cy = kHeight - static_cast<int>(std::lround(centre.y));
        if (tile->getTileType() != kBareGround || cx < 40 || cy < 20 || cx >= kWidth - 40 ||
            cy >= kHeight - 20) {
            continue;
        }
        std::vector<uint8_t> middle;
        for (int y = cy - 10; y < cy + 10; ++y) {
            for (int x = cx - 30; x < cx + 30; ++x) {
                middle.insert(middle.end(), at(pixels, x, y), at(pixels, x, y) + 3);
            }
        }
        ++looks[middle];
    }
    int tiles = 0, most = 0;
    for (const auto& [look, count] : looks) {
        tiles += count;
        most = std::max(most, count);
    }
    ASSERT_GT(tiles, 20);
    EXPECT_GE(looks.size(), 4u) << "bare ground in " << shot;
    EXPECT_LT(most, tiles / 2) << "one picture covers most of the sand in " << shot;

    // The same map shows the same pictures: every tile's piece depends on its place only.
    std::vector<std::string> before;
    for (TileView* view : ground->getTiles()) {
        before.push_back(view->getSpriteFrameName());
    }
    ground->useSprites();
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ground->getTiles()[i]->getSpriteFrameName(), before[i]);
    }
    (void)map;
}

TEST_F(GroundShots, TheTwoBackgroundHalvesMeetWithoutASeam) {
    // While editing, every tile but roads and taxiways is dimmed and the background shows
    // through the whole map. The halves meet at the layer's x = backgroundX + width / 2.
    Airport& airport = session->getAirport();
    TileMapView* ground = showGround(0.4f);
    airport.state = 4;
    ground->useSprites();
    Image pixels = shoot("starting_level_editing_background");
    int seam = static_cast<int>(std::lround(ground->convertToWorldSpace({-956 + 1020, 0}).x));
    ASSERT_GT(seam, 10);
    ASSERT_LT(seam, kWidth - 10);
    // How many rows change sharply from column x - 1 to column x.
    auto jumps = [&](int x) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* a = at(pixels, x - 1, y);
            const uint8_t* b = at(pixels, x, y);
            n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 40;
        }
        return n;
    };
    int across = std::max({jumps(seam - 1), jumps(seam), jumps(seam + 1)});
    int beside = std::max({jumps(seam - 30), jumps(seam - 15), jumps(seam + 15), jumps(seam + 30)});
    EXPECT_LE(across, beside + 10)
        << "the background's halves meet at x = " << seam << " in " << shot;
}

INSTANTIATE_TEST_SUITE_P(Zooms, StartingLevelGround, ::testing::Values(40, 100, 300),
                         [](const auto& info) { return "Zoom" + std::to_string(info.param); });

} // namespace
