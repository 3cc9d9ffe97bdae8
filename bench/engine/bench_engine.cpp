// Frames per second of the game's frame on the offscreen target at 1136 x 640: the starting
// level's whole 32 x 32 ground as the tile map view draws it (its two background pieces
// included), plus 300 sprites on the map (airplanes, trucks, balloons, collectables; half of them
// moving), inside the pan-and-zoom layer, at zoom 0.4, 1 and 3; and the ground alone, still,
// panning and while the zoom changes. One
// iteration is one frame as orvalis runs it: the game session's update, the event queue's
// delivery, then the director's frame (actions, updates, drawing). The pictures come from the
// build's atlases.
#include "core/EventDispatcher.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PanZoomLayer.h"
#include "engine/Sprite.h"
#include "engine/Textures.h"
#include "model/Airport.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "scene/TileMapView.h"
#include "sim/GameSession.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

using namespace eng;

namespace {

// Pictures of the objects that stand on the map, from more than one atlas.
const char* kObjects[] = {
    "airline1/plane1/dl.png",       "trucks/truck1/dl.png",   "baloon.png",
    "collectables/health_pack.png", "airline3/plane4/dl.png", "drag_dot2.png"};

struct Game {
    std::unique_ptr<GameSession> session;
    std::string dataDir;

    ~Game() {
        Director::getInstance().shutdown(); // the views go before the model they show
        session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
};

std::unique_ptr<Game> startGame(float scale, int sprites) {
    auto game = std::make_unique<Game>();
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-engine-XXXXXX");
    if (mkdtemp(pattern.data()))
        game->dataDir = pattern;
    std::vector<std::string> roots{ORVALIS_SOURCE_DIR "/assets", ORVALIS_BINARY_DIR "/generated"};
    FileIO::setSearchPaths(roots);
    FileIO::setWritablePath(game->dataDir);
    Log::setSink([](const std::string&) {});

    Director& d = Director::getInstance();
    d.shutdown();
    d.init(createOffscreenBackend(1136, 640));
    FileUtils::getInstance().setAssetRoots(roots);
    SpriteFrameCache::getInstance().loadAtlases("res/atlases.json");

    game->session = std::make_unique<GameSession>(START_NEW_GAME);
    game->session->initScenary();
    Airport& airport = game->session->getAirport();

    Scene* scene = Scene::create();
    d.runWithScene(scene);
    PanZoomLayer* layer = PanZoomLayer::create();
    layer->setName("map");
    scene->addChild(layer);
    layer->addChild(TileMapView::create(&airport.map, [&airport] { return airport.state; }));
    std::minstd_rand random(7);
    for (int k = 0; k < sprites; ++k) {
        Sprite* s = Sprite::create(kObjects[k % 6]);
        // Over the map's diamond: x in [-1900, 2000], y in [0, 1900].
        s->setPosition(static_cast<float>(random() % 3900) - 1900,
                       static_cast<float>(random() % 1900));
        layer->addChild(s, 100000);
        // Half of them move, as planes and trucks do.
        if (k % 2 == 0)
            s->runAction(Repeat::create(
                Sequence::create(MoveBy::create(2.0, {64, 32}), MoveBy::create(2.0, {-64, -32})),
                -1));
    }
    Size visible = d.getVisibleSize();
    layer->setPosition(visible.width * 0.5f, visible.height * 0.5f - 1024 + 240);
    layer->zoomAbout({visible.width * 0.5f, visible.height * 0.5f}, scale);
    return game;
}

void frame(GameSession& session) {
    constexpr float dt = 1.0f / 60;
    session.update(dt);
    bb::EventDispatcher::getInstance()->update(dt);
    Director::getInstance().mainLoop(dt);
}

// How the view moves between frames.
enum class Motion {
    Still,   // the player looks
    Panning, // the map slides 7 pixels a frame, back and forth
    Zooming, // the zoom changes by 1 % every frame, in and out again, as while pinching
};

void frames(benchmark::State& state, int sprites, Motion motion) {
    setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound device is wanted for drawing
    setLogEnabled(false);
    float scale = static_cast<float>(state.range(0)) / 100;
    std::unique_ptr<Game> game = startGame(scale, sprites);
    for (int i = 0; i < 10; ++i)
        frame(*game->session); // warm the caches
    Node* layer = Director::getInstance().getRunningScene()->getChildByName("map");
    Vec2 home = layer->getPosition();
    long n = 0;
    for (auto _ : state) {
        if (motion == Motion::Panning)
            layer->setPosition(
                home.x + static_cast<float>((n % 60 < 30 ? n % 30 : 30 - n % 30) * 7), home.y);
        if (motion == Motion::Zooming) // in by 1 % a frame for 30 frames, then out again
            layer->setScale(
                scale * std::pow(1.01f, static_cast<float>(n % 60 < 30 ? n % 30 : 30 - n % 30)));
        ++n;
        frame(*game->session);
    }
    Renderer& r = Director::getInstance().renderer();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = r.quadsDrawn();
    state.counters["culled"] = r.quadsCulled();
    state.counters["switches"] = r.textureSwitches();
}

// The ground and 300 sprites, at zoom 0.4, 1 and 3 (the argument is the zoom in hundredths).
void BM_Frame(benchmark::State& state) {
    frames(state, 300, Motion::Still);
}
// The ground alone: what the tile map view costs.
void BM_Ground(benchmark::State& state) {
    frames(state, 0, Motion::Still);
}
void BM_GroundPanning(benchmark::State& state) {
    frames(state, 0, Motion::Panning);
}
void BM_GroundZooming(benchmark::State& state) {
    frames(state, 0, Motion::Zooming);
}

} // namespace

BENCHMARK(BM_Frame)->Arg(40)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ground)->Arg(40)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GroundPanning)
    ->Arg(40)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GroundZooming)
    ->Arg(40)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
