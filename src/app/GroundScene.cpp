/*
 * Sets up the game screen and drives it. The constructor starts the session, builds the ground
 * view over the session's map and then registers the touch and key listeners; from then on each
 * update advances the session by one frame. The views point into the session's airport, which
 * fixes the order of both construction and destruction.
 */
#include "app/GroundScene.h"

#include "core/EventDispatcher.h"
#include "engine/Director.h"
#include "model/Airport.h"
#include "persistence/Settings.h"
#include "platform/SoundSystem.h"
#include "scene/CelebrationEffect.h"
#include "scene/TileMapView.h"

namespace app {

using namespace eng;

namespace {
constexpr int kEffectsOrder = 1000;
} // namespace

GroundScene* GroundScene::create(AIRPORT_START_MODES mode, const std::string& text) {
    return new GroundScene(mode, text);
}

GroundScene::GroundScene(AIRPORT_START_MODES mode, const std::string& text)
    : session_(std::make_unique<GameSession>(mode)) {
    // Both are set before initScenary, so they are in place while the game loads.
    session_->settings = &Settings::getInstance();
    session_->sound = &SoundSystem::getInstance(); // after the director's init: it preloads
    startReport_ = session_->initScenary(text);

    // The ground is built from the loaded map; later changes reach it through events 56 and 57.
    Airport& airport = session_->getAirport();
    Size visible = Director::getInstance().getVisibleSize();
    panZoom_ = PanZoomLayer::create();
    // The callback holds a reference and reads the state at each call, so the view sees later
    // changes of it.
    tileMap_ = TileMapView::create(&airport.map, [&airport] { return airport.state; });
    panZoom_->addChild(tileMap_);
    // In a visible area of 960 by 640 the layer starts at (480, -464).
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
    scheduleUpdate();
}

// session_ is destroyed after this body but before the Scene base class, so children left for the
// base to release would outlive the map.
GroundScene::~GroundScene() {
    // The views refer to the session's map; they go first.
    removeAllChildren();
}

void GroundScene::update(float dt) {
    session_->frame(dt);
}

void GroundScene::onTouchesMoved(const std::vector<Touch*>& touches) {
    // Position and scale must be read before the layer handles the move: keepCovering needs the
    // old values to go back to.
    Vec2 position = panZoom_->getPosition();
    float scale = panZoom_->getScale();
    panZoom_->handleTouchesMoved(touches);
    bb::CPoint2D lo = tileMap_->getMinCorner(), hi = tileMap_->getMaxCorner();
    panZoom_->keepCovering(position, scale, {lo.x, lo.y}, {hi.x, hi.y},
                           Director::getInstance().getVisibleSize());
}

} // namespace app
