#include "app/GroundScene.h"

#include "engine/Director.h"
#include "map/CTile.h"
#include "map/Map.h"
#include "scene/CelebrationEffect.h"
#include "scene/TileMapView.h"

namespace app {

using namespace eng;

namespace {
constexpr int kNormalPlay = 1;
constexpr int kEffectsOrder = 1000;
} // namespace

void buildTestMap(bb::Map& map) {
    auto set = [&](int c, int r, int type) { map.setTileOfColAndRowWitType(c, r, type); };
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c)
            set(c, r, 700);
    // Bare ground in the middle, where the airport stands.
    for (int r = 8; r <= 24; ++r)
        for (int c = 6; c <= 26; ++c)
            set(c, r, 345);
    // Trees and rocks on the grass.
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c) {
            if (map.getTile(c, r)->getTileType() != 700)
                continue;
            int h = (c * 37 + r * 11) % 17;
            if (h == 0)
                set(c, r, 799 + (c + r) % 7);
            else if (h == 5)
                set(c, r, 806 + (c % 4));
            else if (h == 9)
                set(c, r, 744 + (r % 6));
        }
    // A river along one side.
    for (int c = 0; c < 32; ++c)
        set(c, 29, c % 3 == 0 ? 819 : 821 + c % 5);
    // Roads: one along the columns, one along the rows, a loop between them.
    for (int c = 3; c <= 28; ++c)
        set(c, 12, 400);
    for (int r = 4; r <= 27; ++r)
        set(16, r, 400);
    for (int c = 20; c <= 24; ++c) {
        set(c, 18, 400);
        set(c, 22, 400);
    }
    for (int r = 18; r <= 22; ++r) {
        set(20, r, 400);
        set(24, r, 400);
    }
    // A taxiway strip joining the roads.
    for (int r = 13; r <= 23; ++r)
        set(9, r, 500);
    for (int c = 10; c <= 15; ++c)
        set(c, 20, 500);
}

GroundScene* GroundScene::create() {
    return new GroundScene();
}

GroundScene::GroundScene() : map_(std::make_unique<bb::Map>(32, 32)) {
    buildTestMap(*map_);
    Size visible = Director::getInstance().getVisibleSize();
    panZoom_ = PanZoomLayer::create();
    tileMap_ = TileMapView::create(map_.get(), [] { return kNormalPlay; });
    panZoom_->addChild(tileMap_);
    panZoom_->setPosition(visible.width * 0.5f, visible.height * 0.5f - 1024 + 240);
    addChild(panZoom_);

    TouchDispatcher& touches = Director::getInstance().touchDispatcher();
    auto t = std::make_shared<TouchesListener>();
    t->onTouchesBegan = [this](const std::vector<Touch*>& ts) { panZoom_->handleTouchesBegan(ts); };
    t->onTouchesMoved = [this](const std::vector<Touch*>& ts) { onTouchesMoved(ts); };
    t->onTouchesEnded = [this](const std::vector<Touch*>& ts) { panZoom_->handleTouchesEnded(ts); };
    t->onTouchesCancelled = [this](const std::vector<Touch*>& ts) {
        panZoom_->handleTouchesCancelled(ts);
    };
    touches.add(std::move(t), this);

    auto k = std::make_shared<KeyboardListener>();
    k->onKeyReleased = [this](int key) {
        if (key == KEY_BACK)
            Director::getInstance().end();
        if (key == 'c') {
            int height = static_cast<int>(Director::getInstance().getVisibleSize().height);
            addChild(CelebrationEffect::create(height), kEffectsOrder);
        }
    };
    touches.add(std::move(k), this);
}

GroundScene::~GroundScene() {
    // The tile views refer to the map; they go first.
    removeAllChildren();
}

void GroundScene::onTouchesMoved(const std::vector<Touch*>& touches) {
    Vec2 position = panZoom_->getPosition();
    float scale = panZoom_->getScale();
    panZoom_->handleTouchesMoved(touches);
    bb::CPoint2D lo = tileMap_->getMinCorner(), hi = tileMap_->getMaxCorner();
    panZoom_->keepCovering(position, scale, {lo.x, lo.y}, {hi.x, hi.y},
                           Director::getInstance().getVisibleSize());
}

} // namespace app
