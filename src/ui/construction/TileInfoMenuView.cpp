/*
 * Keeps one pop-up whose state is the `tile` pointer together with its visibility. The constructor
 * prepares the layout once, so openMenu only has to store the tile, set the name and show the
 * card, and closeMenu undoes this. A press on the button goes through a confirmation dialog before
 * BuildingCommands gets the tile's column and row. Opening does not position the card; placeNextTo
 * does that separately.
 */
#include "ui/construction/TileInfoMenuView.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "map/CTile.h"
#include "model/Airport.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/construction/BuildingOptionsView.h"
#include "ui/hud/AlertDialog.h"

#include <memory>

namespace {

constexpr int ROAD = 400;
constexpr int TAXIWAY = 500;
constexpr float BUTTON_Y = 124; // the one button in the middle of the card below its band

} // namespace

TileInfoMenuView* TileInfoMenuView::create(Airport& airport, CTile* tile) {
    auto* menu = new TileInfoMenuView(airport);
    // The tile is stored but the menu stays hidden, so isOpen() is false until openMenu has run.
    menu->tile = tile;
    return menu;
}

TileInfoMenuView::TileInfoMenuView(Airport& airport) : airport(airport), commands(airport) {
    setName("TileInfoMenuView");
    layout = ViewLayout::load(LAYOUT);
    layout->setName("tilePopup");
    addChild(layout);
    auto* panel = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "panel");
    nameText = ViewLayout::child<eng::Label>(layout, LAYOUT, "nameText");
    removeButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "removeButton");
    for (const char* name : {"closeButton", "infoButton", "repairButton", "upgradeButton",
                             "instantButton", "moveButton"}) {
        ViewLayout::child<eng::Button>(layout, LAYOUT, name)->setVisible(false);
    }
    // The one button stands in the middle of the card.
    removeButton->setPosition(layout->getContentSize().width / 2, BUTTON_Y);
    removeButton->setCallback([this](eng::Button*) { pressRemove(); });

    auto listener = std::make_shared<eng::TouchListener>();
    listener->swallowTouches = true;
    // Claims a touch only while the menu is visible and the touch lies on the panel; any other
    // touch is declined. The listener is registered once and outlasts each closing, hence the
    // visibility test. Converting to the layout's space keeps the test right after placeNextTo has
    // moved the layout.
    listener->onTouchBegan = [this, panel](eng::Touch* touch) {
        const eng::Vec2 local = layout->convertToNodeSpace(touch->getLocation());
        return isVisible() && panel->getBoundingBox().contains(local);
    };
    eng::Director::getInstance().touchDispatcher().add(listener, this);
    setVisible(false);
}

void TileInfoMenuView::openMenu(CTile* shown) {
    // A refused call changes nothing: a tile already shown stays shown.
    if (shown == nullptr || airport.isTutorialOn() || airport.state != AIRPORT_STATE_PLAY) {
        return;
    }
    tile = shown;
    const int type = shown->getTileType();
    // A tile of another type still opens the menu, with an empty name.
    nameText->setString(type == ROAD      ? localizedText("roads")
                        : type == TAXIWAY ? localizedText("taxiways")
                                          : std::string());
    setVisible(true);
}

void TileInfoMenuView::closeMenu() {
    removeChildByTag(TAG);
    setVisible(false);
    tile = nullptr;
}

void TileInfoMenuView::placeNextTo(eng::Rect rect) {
    layout->setPosition(BuildingOptionsView::placeBeside(rect, layout->getContentSize(),
                                                         BuildingOptionsView::popUpArea()));
}

void TileInfoMenuView::pressRemove() {
    if (tile == nullptr) {
        return;
    }
    // The answer comes later, when `tile` may be null or another tile, so the callback keeps the
    // one asked about.
    CTile* shown = tile;
    AlertDialog::show(localizedText("engineer"), localizedText("removeTileMSG"), nullptr,
                      [this, shown] {
                          // Tiles belong to the map, which lives as long as the scene.
                          commands.removeTile(shown->getCol(), shown->getRow());
                          // Closes only if the removed tile is still the one shown; a menu since
                          // opened for another tile stays open.
                          if (tile == shown) {
                              closeMenu();
                          }
                      });
}
