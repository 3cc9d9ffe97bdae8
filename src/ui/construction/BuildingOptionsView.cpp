/*
 * Runs the options pop-up of a building, the sub menus opened from it and the bar used while a
 * building is moved. openMenu() stores the building, update() refreshes the buttons and closes the
 * pop-up once the building has left the airport's list, and closeMenu() forgets it. One sub menu
 * at a time sits under TAG in place of the pop-up's layout, and its onClosed leads back to
 * closeMenu(). The move bar has its own life: pressMove() closes the pop-up before the bar is
 * shown, and the bar stays until the move is committed or cancelled.
 */
#include "ui/construction/BuildingOptionsView.h"

#include "core/String.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/Runway.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/TouchGuard.h"
#include "ui/construction/BuildBar.h"
#include "ui/construction/BuildingInfoMenuView.h"
#include "ui/construction/BuildingRepairMenuView.h"
#include "ui/hud/AlertDialog.h"

#include <algorithm>
#include <cmath>

namespace {

void enable(eng::Button* button, bool enabled) {
    button->setEnabled(enabled);
}

} // namespace

// The building is only stored here; the view stays hidden until openMenu() shows it.
BuildingOptionsView* BuildingOptionsView::create(Airport& airport, Building* building,
                                                 const Json& catalogue) {
    auto* view = new BuildingOptionsView(airport, catalogue);
    view->building = building;
    return view;
}

BuildingOptionsView::BuildingOptionsView(Airport& airport, const Json& catalogue)
    : airport(airport), catalogue(catalogue), commands(airport, catalogue) {
    setName("BuildingOptionsView");
    layout = ViewLayout::load(LAYOUT);
    layout->setName("buildingPopup");
    addChild(layout);
    panel = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "panel");
    nameText = ViewLayout::child<eng::Label>(layout, LAYOUT, "nameText");
    closeButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton");
    infoButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "infoButton");
    repairButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "repairButton");
    upgradeButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "upgradeButton");
    instantButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "instantButton");
    moveButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "moveButton");
    removeButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "removeButton");

    // Its action would close the pop-up, as any tap beside it does.
    closeButton->setVisible(false);
    infoButton->setCallback([this](eng::Button*) { pressInfo(); });
    upgradeButton->setCallback([this](eng::Button*) { pressUpgrade(); });
    repairButton->setCallback([this](eng::Button*) { pressRepair(); });
    instantButton->setCallback([this](eng::Button*) { pressInstant(); });
    moveButton->setCallback([this](eng::Button*) { pressMove(); });
    removeButton->setCallback([this](eng::Button*) { pressRemove(); });
    // The hold is bound to the layout and not to the view, so it lapses while openSubMenu() has
    // the layout hidden.
    holdTouchesOn(layout, panel);
    setVisible(false);
    scheduleUpdate();
}

// --- Opening and closing ---------------------------------------------------------------------

void BuildingOptionsView::openMenu(Building* shown) {
    // Outside the play state, for example while a building is being placed, the request is
    // ignored, and a pop-up that is already open stays as it was.
    if (shown == nullptr || airport.isTutorialOn() || airport.state != AIRPORT_STATE_PLAY) {
        return;
    }
    removeChildByTag(TAG);
    building = shown;
    openedAt = {shown->col, shown->row};
    std::string name = localizedText(shown->name);
    if (const auto* runway = objectCast<Runway>(shown)) {
        name += " " + runway->runwayName;
    }
    nameText->setString(name);
    // An earlier openSubMenu() may have left the layout hidden, so it is shown again along with
    // the view.
    layout->setVisible(true);
    setVisible(true);
    // Sets the buttons for this building now, not a frame later with the last one's states
    // showing. It must follow setVisible(true), since update() returns early on a hidden view.
    update(0);
}

void BuildingOptionsView::closeMenu() {
    eng::RefPtr<BuildingOptionsView> hold(this);
    // This can run from within a sub menu's own closeMenu(), through onClosed.
    // BuildingInfoMenuView holds a reference to itself for that call, so it may be removed here
    // while its method is still running.
    removeChildByTag(TAG);
    setVisible(false);
    building = nullptr;
}

void BuildingOptionsView::placeNextTo(eng::Rect rect) {
    layout->setPosition(placeBeside(rect, layout->getContentSize(), popUpArea()));
}

eng::Rect BuildingOptionsView::popUpArea() {
    const eng::Director& director = eng::Director::getInstance();
    const eng::Size window = director.getVisibleSize();
    const eng::Vec2 origin = director.getVisibleOrigin();
    // Leaves out the strips at the right and top. In a window smaller than a strip the size
    // becomes 0, not negative.
    return {origin.x, origin.y, std::max(0.0f, window.width - HUD_RIGHT),
            std::max(0.0f, window.height - HUD_TOP)};
}

// Prefers the right side of the rectangle and turns to the left when that does not fit. With an
// area from 0 to 800, a pop-up 200 wide and a rectangle from 700 to 760, the right side would pass
// 800, so x becomes 700 - GAP - 200.
eng::Vec2 BuildingOptionsView::placeBeside(eng::Rect rect, eng::Size size, eng::Rect area) {
    float x = rect.maxX() + GAP;
    if (x + size.width > area.maxX()) {
        x = rect.minX() - GAP - size.width;
    }
    // std::clamp needs its upper bound not to be below the lower one. For a pop-up wider than the
    // area the inner max makes both equal, and the pop-up stands at the area's left edge.
    x = std::clamp(x, area.minX(), std::max(area.minX(), area.maxX() - size.width));
    // Centres the pop-up on the rectangle's height: for a bottom at 300, a height of 100 and a
    // pop-up 160 tall, y is 300 + 50 - 80 = 270 before clamping.
    float y = rect.minY() + rect.size.height / 2 - size.height / 2;
    y = std::clamp(y, area.minY(), std::max(area.minY(), area.maxY() - size.height));
    return {std::round(x), std::round(y)};
}

eng::Node* BuildingOptionsView::getSubMenu() const {
    return getChildByTag(TAG);
}

eng::Node* BuildingOptionsView::getMoveBar() const {
    // A bar that has lost its parent, as when its scene lets it go, is still referenced by moveBar
    // but counts as absent.
    return moveBar && moveBar->getParent() != nullptr ? moveBar.get() : nullptr;
}

eng::Button* BuildingOptionsView::getButton(const std::string& name) const {
    return dynamic_cast<eng::Button*>(layout->findByName(name));
}

// Compares pointers only and reads nothing of the building, which is why callers ask this before
// they dereference a pointer kept from earlier.
bool BuildingOptionsView::isListed(const Building* shown) const {
    return shown != nullptr && std::find(airport.objects.begin(), airport.objects.end(), shown) !=
                                   airport.objects.end();
}

// --- The frame -------------------------------------------------------------------------------

void BuildingOptionsView::update(float) {
    if (building == nullptr || !isVisible()) {
        return;
    }
    if (!isListed(building)) {
        // Removed (and maybe deleted) meanwhile: nothing of it is read again.
        closeMenu();
        return;
    }
    const bool working = building->repairing || building->upgrading;
    // Health is cut to a whole percent first, so 99.5 counts as 99 and can be repaired, while 100
    // cannot.
    enable(repairButton,
           static_cast<int>(building->health) <= 99 && !building->upgrading && !building->isBusy());
    // Exactly one of these two buttons shows: the instant one during a repair or upgrade, the
    // upgrade one otherwise.
    upgradeButton->setVisible(!working);
    instantButton->setVisible(working);
    enable(upgradeButton, building->upgradable >= 1 && !building->upgrading && !building->isBusy());
}

// --- Buttons ---------------------------------------------------------------------------------

void BuildingOptionsView::openSubMenu(eng::Node* menu) {
    // The old sub menu goes before the new one takes the same tag, so getSubMenu() finds the
    // current one.
    removeChildByTag(TAG);
    menu->setTag(TAG);
    addChild(menu);
    // Only the layout is hidden. Hiding the view would hide the sub menu, which is its child, and
    // would stop update() from noticing that the building was removed.
    layout->setVisible(false);
}

void BuildingOptionsView::pressInfo() {
    if (building == nullptr) {
        return;
    }
    auto* menu = BuildingInfoMenuView::create(airport, commands, *building, false, true, catalogue);
    // With onClosed set the menu does not remove itself; closeMenu() removes it by its tag and
    // closes the pop-up with it.
    menu->onClosed = [this] { closeMenu(); };
    openSubMenu(menu);
}

void BuildingOptionsView::pressUpgrade() {
    if (building == nullptr) {
        return;
    }
    // The second flag has no effect here, since upgrade mode suppresses the problem line.
    auto* menu = BuildingInfoMenuView::create(airport, commands, *building, true, true, catalogue);
    menu->onClosed = [this] { closeMenu(); };
    openSubMenu(menu);
}

void BuildingOptionsView::pressRepair() {
    if (building == nullptr) {
        return;
    }
    auto* menu = BuildingRepairMenuView::create(airport, commands, *building);
    menu->onClosed = [this] { closeMenu(); };
    openSubMenu(menu);
}

void BuildingOptionsView::pressInstant() {
    if (building == nullptr) {
        return;
    }
    const std::optional<int> price = commands.getFinishNowPrice(*building);
    if (!price) {
        return;
    }
    // Checked before the dialog, so the player is not asked to confirm a purchase that would be
    // refused. The command is called all the same, because it gives the message.
    if (airport.getGold() < *price) {
        commands.finishNow(*building); // refused: "ntenufgold" with the price
        return;
    }
    // The answer comes later, when building may be null or another one. The copy keeps the one
    // that was asked about, and isListed() checks it before it is used.
    Building* shown = building;
    const std::string text = bb::String::replaceFromStringOccurenceOf(
        localizedText("instantMsg"), "%", bb::String::toString(*price));
    AlertDialog::show(
        localizedText("engineer"), text, nullptr,
        [this, shown] {
            if (isListed(shown)) {
                commands.finishNow(*shown);
            }
        },
        AlertDialog::KIND_GOLD);
}

void BuildingOptionsView::pressMove() {
    if (building == nullptr) {
        return;
    }
    if (!commands.startMove(*building).isDone()) {
        return; // refused: the banner says why
    }
    // Closing comes after startMove(), because closeMenu() clears the building pointer that the
    // command needs. After a refusal the pop-up stays open.
    closeMenu();
    showEditorView(airport);
}

void BuildingOptionsView::pressRemove() {
    // The check runs before the question, so a refusal is not preceded by a dialog.
    if (building == nullptr || !commands.checkRemove(*building).isDone()) {
        return;
    }
    Building* shown = building;
    AlertDialog::show(localizedText("engineer"), localizedText("removeMSG"), nullptr,
                      [this, shown] {
                          if (!isListed(shown)) {
                              return;
                          }
                          // The pop-up lets go of the building before the removal deletes it. If
                          // it has since been opened for another building, it stays open.
                          if (building == shown) {
                              closeMenu();
                          }
                          // Event 3's listeners drop its views and delete it.
                          commands.removeBuilding(*shown);
                      });
}

// --- The move bar ----------------------------------------------------------------------------

void BuildingOptionsView::showEditorView(Airport&) {
    // Any earlier bar is taken down first, so there is one at most.
    removeMoveBar();
    eng::Node* bar = ViewLayout::load(MOVE_BAR_LAYOUT);
    bar->setName("moveBar");
    auto* text = ViewLayout::child<eng::Label>(bar, MOVE_BAR_LAYOUT, "buildText");
    auto* back = ViewLayout::child<eng::Button>(bar, MOVE_BAR_LAYOUT, "backButton");
    auto* build = ViewLayout::child<eng::Button>(bar, MOVE_BAR_LAYOUT, "buildButton");
    auto* barPanel = ViewLayout::child<eng::Sprite>(bar, MOVE_BAR_LAYOUT, "panel");
    text->setString(localizedText("buildbartext"));
    back->setTitleText(localizedText("backButton"));
    build->setTitleText(localizedText("commit"));
    back->setCallback([this](eng::Button*) { pressMoveBack(); });
    build->setCallback([this](eng::Button*) { pressMoveBuild(); });

    bar->setPosition(buildBarOrigin(*bar));
    // The rest of the map stays free: the building is dragged there.
    holdTouchesOn(bar, barPanel);
    moveBar = bar;
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene()) {
        // On the scene the bar stays visible although pressMove() has just hidden this view.
        scene->addChild(bar, 999);
    } else {
        addChild(bar);
    }
}

void BuildingOptionsView::removeMoveBar() {
    if (moveBar) {
        // The member is cleared first, so getMoveBar() already returns null during the removal,
        // while hold keeps the node alive until it is detached.
        eng::RefPtr<eng::Node> hold = moveBar;
        moveBar.reset();
        hold->removeFromParent();
    }
}

void BuildingOptionsView::pressMoveBack() {
    eng::RefPtr<BuildingOptionsView> hold(this);
    // With no building being moved there is nothing to cancel and the bar simply goes; otherwise
    // it goes only if cancelMove() succeeds.
    if (commands.getMovedBuilding() == nullptr || commands.cancelMove()) {
        removeMoveBar();
    }
}

void BuildingOptionsView::pressMoveBuild() {
    Building* moved = commands.getMovedBuilding();
    if (moved == nullptr || airport.state != AIRPORT_STATE_PLACING) {
        return;
    }
    const int cost = commands.getMovingCost();
    // Position and gold are checked before the price is asked. If either fails, commitMove() is
    // called for its refusal message and the bar stays.
    if (!airport.isItPossibleToContructBuilding(moved) || airport.getGold() < cost) {
        commands.commitMove(); // refused: "ntvlidpos" or "moveGolderror"
        return;
    }
    const std::string text = bb::String::replaceFromStringOccurenceOf(
        localizedText("movecost"), "%", bb::String::toString(cost));
    AlertDialog::show(
        localizedText("engineer"), text, [this] { pressMoveBack(); },
        [this] {
            eng::RefPtr<BuildingOptionsView> hold(this);
            // The commit has the last word: if it is refused here, the bar stays and the player
            // can choose another place or go back.
            if (commands.commitMove().isDone()) {
                removeMoveBar();
            }
        },
        AlertDialog::KIND_GOLD);
}
