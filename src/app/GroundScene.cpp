#include "app/GroundScene.h"

#include "core/IsoUtl.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace app {

using namespace eng;

namespace {

constexpr int kColumns = 32;
constexpr int kRows = 32;

// A fixed test layout: ground with a road across, a taxiway strip, grass and trees, so that
// panning shows the ground move.
std::string testFrame(int i, int j) {
    if (j == 12)
        return "roads_set1/dl_tr.png";
    if (i == 20)
        return "roads_set1/tl_dr.png";
    if (i >= 4 && i <= 7 && j >= 16 && j <= 28)
        return "taxiway/tl_dr.png";
    if ((i * 7 + j * 13) % 11 == 0)
        return "tree_set/tree1.png";
    if (i < 10 || j > 24)
        return "grass_set2/grass.png";
    return "ground_set1/ground.png";
}

} // namespace

GroundScene* GroundScene::create() {
    return new GroundScene();
}

GroundScene::GroundScene() {
    Size visible = Director::getInstance().getVisibleSize();
    panZoom_ = PanZoomLayer::create();
    addChild(panZoom_);
    buildTestGround(panZoom_);
    panZoom_->setPosition(visible.width * 0.5f, visible.height * 0.5f - 1024 + 240);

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
    k->onKeyReleased = [](int key) {
        if (key == KEY_BACK)
            Director::getInstance().end();
    };
    touches.add(std::move(k), this);
}

void GroundScene::buildTestGround(Node* layer) {
    bool first = true;
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kColumns; ++i) {
            bb::CPoint3D iso{64.0f * (i - 1), 0, 64.0f * (j - 2)};
            bb::CPoint2D p;
            bb::IsoUtl::isoToScreen(iso, p);
            Sprite* tile = Sprite::createWithSpriteFrameName(testFrame(i, j));
            tile->setLocalZOrder(static_cast<int>(-((iso.x + iso.z) * 0.866f - iso.y * 0.707f)));
            tile->setTag(j * kColumns + i);
            Vec2 at(p.x, p.y + 64);
            tile->setPosition(at);
            layer->addChild(tile, tile->getLocalZOrder());
            if (first) {
                min_ = max_ = at;
                first = false;
            }
            min_ = {std::min(min_.x, at.x), std::min(min_.y, at.y)};
            max_ = {std::max(max_.x, at.x), std::max(max_.y, at.y)};
        }
    }
}

void GroundScene::onTouchesMoved(const std::vector<Touch*>& touches) {
    Vec2 position = panZoom_->getPosition();
    float scale = panZoom_->getScale();
    panZoom_->handleTouchesMoved(touches);
    panZoom_->keepCovering(position, scale, min_, max_, Director::getInstance().getVisibleSize());
}

} // namespace app
