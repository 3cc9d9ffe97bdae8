// Frames per second on the offscreen target at 1136 x 640: the whole 32 x 32 ground placed as
// the tile map view places it, plus 300 sprites on the map, inside the pan-and-zoom layer, at
// the default zoom and zoomed out to 0.4. One iteration is one frame: updates, actions and
// drawing. The pictures come from the build's atlases when they exist, else placeholders.
#include "core/IsoUtl.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PanZoomLayer.h"
#include "engine/Sprite.h"
#include "engine/Textures.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>

using namespace eng;

namespace {

const char* kGround[] = {"ground_set1/ground.png", "grass_set2/grass.png", "roads_set1/dl_tr.png",
                         "taxiway/tl_dr.png", "tree_set/tree1.png"};
const char* kObjects[] = {"baloon.png", "drag_dot2.png", "collectable_icons/icon_bkgrnd.png"};

PanZoomLayer* buildScene(float scale) {
    Director& d = Director::getInstance();
    d.shutdown();
    d.init(createOffscreenBackend(1136, 640));
    FileUtils::getInstance().setAssetRoots(
        {ORVALIS_SOURCE_DIR "/assets", ORVALIS_BINARY_DIR "/generated"});
    SpriteFrameCache::getInstance().loadAtlases("res/atlases.json");
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    PanZoomLayer* layer = PanZoomLayer::create();
    scene->addChild(layer);
    std::minstd_rand random(7);
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) {
            bb::CPoint3D iso{64.0f * (i - 1), 0, 64.0f * (j - 2)};
            bb::CPoint2D p;
            bb::IsoUtl::isoToScreen(iso, p);
            Sprite* tile = Sprite::create(kGround[random() % 5]);
            tile->setPosition(p.x, p.y + 64);
            layer->addChild(tile, static_cast<int>(-((iso.x + iso.z) * 0.866f)));
        }
    for (int k = 0; k < 300; ++k) {
        Sprite* s = Sprite::create(kObjects[k % 3]);
        s->setPosition(static_cast<float>(random() % 3800) - 1900,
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
    return layer;
}

void frames(benchmark::State& state, float scale) {
    setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound device is wanted for drawing
    setLogEnabled(false);
    buildScene(scale);
    Director& d = Director::getInstance();
    for (int i = 0; i < 10; ++i)
        d.mainLoop(1.0f / 60); // warm the caches
    for (auto _ : state)
        d.mainLoop(1.0f / 60);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = d.renderer().quadsDrawn();
    d.shutdown();
}

void BM_FrameDefaultZoom(benchmark::State& state) {
    frames(state, 1.0f);
}
void BM_FrameZoomedOut(benchmark::State& state) {
    frames(state, 0.4f);
}

} // namespace

BENCHMARK(BM_FrameDefaultZoom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameZoomedOut)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
