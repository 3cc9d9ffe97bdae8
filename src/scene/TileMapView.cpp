/*
 * Builds the ground from the map and re-skins it when the map or the airport's state changes. The
 * constructor calls useSprites(), which finds no tiles and builds them, and then registers for the
 * two events; each event leads back to useSprites(), which drops the cached drawing and sets
 * frames and opacities anew. drawContent() later reads those opacities to tell the road network
 * from the dimmed tiles, so the two methods must agree on what counts as editing.
 */
#include "scene/TileMapView.h"

#include "content/Config.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "map/CTile.h"
#include "map/Map.h"
#include "map/MapGeometry.h"
#include "model/Airport.h"
#include "scene/GameSprite.h"
#include "scene/TileView.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int BACKGROUND_ORDER = -999999999; // behind every tile
constexpr uint8_t DIMMED = 70; // opacity of the tiles off the road network while editing

// Settings arrive as text, and atoi turns an empty or non-numeric one into 0.
int settingInt(const char* key) {
    return std::atoi(Config::getInstance().get("settings", key, 0).c_str());
}

} // namespace

TileMapView* TileMapView::create(bb::Map* map, std::function<int()> airportState) {
    return new TileMapView(map, std::move(airportState));
}

TileMapView::TileMapView(bb::Map* map, std::function<int()> airportState)
    : map(map), airportState(std::move(airportState)) {
    useSprites();
    bb::EventDispatcher::getInstance()->addListener(this, EVENT_MAP_CHANGED);
    bb::EventDispatcher::getInstance()->addListener(this, EVENT_AIRPORT_STATE_CHANGED);
}

TileMapView::~TileMapView() {
    // Without this the dispatcher could go on calling a destroyed view.
    bb::EventDispatcher::getInstance()->removeListener(this);
}

// The kind of event is not looked at, since both need the same full re-skin.
void TileMapView::onEvent(bb::Event) {
    useSprites();
}

void TileMapView::useSprites() {
    if (tiles.empty()) {
        build();
        return;
    }
    invalidate();
    // With no state function the airport counts as being in normal play, here and in
    // drawContent().
    int state = airportState ? airportState() : AIRPORT_STATE_PLAY;
    for (TileView* view : tiles) {
        CTile* tile = view->getTile();
        // A tile's piece depends on its neighbours too, so one changed tile can alter others;
        // refreshing them all avoids working out which.
        view->setFrame(view->getPieceForTile(tile));
        int type = tile->getTileType();
        bool network = type == TILE_ROAD || type == TILE_TAXIWAY;
        view->setOpacity(state == AIRPORT_STATE_PLAY || network ? 255 : DIMMED);
    }
}

// While editing, the dimmed tiles are drawn as one sheet at their opacity over the background,
// not one by one: tiles reach over their neighbours' edges, and translucent tiles drawn one by
// one would show every overlap as a lighter line. The background goes down, the tiles over it
// opaque, the background again at the complement of their opacity, then the road network.
void TileMapView::drawContent(eng::Renderer& renderer, const eng::Affine& world) {
    int state = airportState ? airportState() : AIRPORT_STATE_PLAY;
    if (state == AIRPORT_STATE_PLAY) {
        eng::CachedLayer::drawContent(renderer, world);
        return;
    }
    const eng::Color3B white = eng::Color3B::white();
    std::vector<eng::Node*> backgrounds, network;
    for (eng::Node* child : getChildren()) {
        if (child->getLocalZOrder() == BACKGROUND_ORDER) {
            backgrounds.push_back(child);
            child->visit(renderer, world, 255, white);
        }
    }
    for (eng::Node* child : getChildren()) {
        if (child->getLocalZOrder() == BACKGROUND_ORDER || !child->isVisible()) {
            continue;
        }
        // While editing, useSprites() leaves 255 only on roads and taxiways, so full opacity marks
        // the network. Those tiles are drawn in this pass as well and once more at the end.
        if (child->getOpacity() == 255) {
            network.push_back(child);
        }
        // draw() is handed full opacity and the child's transform directly, so the tile's own 70
        // plays no part in this pass.
        child->draw(renderer, world * child->nodeToParentTransform(), {255, 255, 255, 255});
    }
    // At 255 - 70 = 185 an opaque background covers the tiles by about 73 percent, leaving about
    // 27 percent of their colour, the same as one sheet at opacity 70.
    for (eng::Node* background : backgrounds) {
        background->visit(renderer, world, 255 - DIMMED, white);
    }
    // The second background has veiled the roads too, so they are drawn again on top at full
    // strength.
    for (eng::Node* child : network) {
        child->visit(renderer, world, 255, white);
    }
}

void TileMapView::build() {
    int x = settingInt("backgroundX");
    int y = settingInt("backgroundY");
    int width = settingInt("backgroundWidth");
    for (int d = 0; d < 2; ++d) {
        // d = 0 and 1 name level_01.png and level_02.png, placed side by side: with x = -500 and a
        // width of 1000 they sit at -500 and 500.
        auto* background = GameSprite::createWithSpriteFrameName("background/vozezidazavu/level_0" +
                                                                 std::to_string(d + 1) + ".png");
        background->setPosition(static_cast<float>(x + static_cast<int>(d * width)),
                                static_cast<float>(y));
        addChild(background, BACKGROUND_ORDER);
    }
    for (int j = 0; j < map->getRows(); ++j) {
        for (int i = 0; i < map->getCols(); ++i) {
            CTile* tile = map->getTile(i, j);
            // Cells without a tile get no view, so a position in tiles need not equal j * cols +
            // i.
            if (!tile) {
                continue;
            }
            // The two points have separate uses: screen places the view, while iso only yields its
            // draw order.
            const bb::CPoint3D iso = MapGeometry::tileDrawPoint(i, j);
            const bb::CPoint2D screen = MapGeometry::tileToScreen(i, j);
            TileView* view = TileView::create(tile, map);
            tiles.push_back(view);
            view->setPosition(screen.x, screen.y);
            addChild(view, MapGeometry::drawOrder(iso.x, iso.y, iso.z));
            eng::Vec2 p = view->getPosition();
            // The corners also take in their starting point (0, 0): tiles spanning x from 40 to
            // 900 give a smallest x of 0, not 40.
            maxCorner = {std::max(maxCorner.x, p.x), std::max(maxCorner.y, p.y)};
            minCorner = {std::min(minCorner.x, p.x), std::min(minCorner.y, p.y)};
        }
    }
}
