/*
 * Builds the repair menu once from a quote and turns its two repair buttons into one order. The
 * constructor loads the layout, reads the prices, fills the labels and wires the buttons. Both
 * repair buttons go through repairBuilding, which gives the command's answer to offerGoldInstead
 * and then closes the menu whatever that answer was. The labels are not refreshed while the menu
 * is open, so they show the building as it was at opening.
 */
#include "ui/construction/BuildingRepairMenuView.h"

#include "core/String.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "sim/BuildingCommands.h"
#include "ui/TouchGuard.h"
#include "ui/construction/GoldOffer.h"
#include "ui/hud/AlertDialog.h"

#include <algorithm>
#include <cmath>

namespace {

// Width of the header band the title sits in, clear of the close button's corner.
constexpr float TITLE_WIDTH = 480;

const char* const LABELS[] = {"name", "repairLabel", "cost", "costInstant", "repairTime", "health"};
const char* const BUTTONS[] = {"closeButton", "repairButton", "instantButton"};

} // namespace

BuildingRepairMenuView* BuildingRepairMenuView::create(Airport& airport, BuildingCommands& commands,
                                                       Building& building) {
    return new BuildingRepairMenuView(airport, commands, building);
}

BuildingRepairMenuView::BuildingRepairMenuView(Airport& airport, BuildingCommands& commands,
                                               Building& building)
    : airport(airport), commands(commands), building(building) {
    setName("BuildingRepairMenuView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    for (const char* name : LABELS) {
        ViewLayout::child<eng::Label>(layout, LAYOUT, name);
    }
    for (const char* name : BUTTONS) {
        ViewLayout::child<eng::Button>(layout, LAYOUT, name);
    }

    // The quote is kept for the labels and button callbacks only; the command works out its own
    // charge when the order is given.
    const RepairQuote quote = commands.getRepairQuote(building);
    moneyPrice = quote.money;
    goldPrice = quote.gold;
    eng::Label* title = getLabel("name");
    title->setString(localizedText("grepairbuildin?"));
    // One line in the band: a title longer than the band is drawn smaller.
    const float titleWidth = title->getContentSize().width;
    // A title 600 wide gets scale 0.8 and so fills the 480 of the band; a shorter one keeps its
    // size.
    if (titleWidth > TITLE_WIDTH) {
        title->setScale(TITLE_WIDTH / titleWidth);
    }
    getLabel("repairLabel")->setString(localizedText("repairCost"));
    getLabel("cost")->setString(bb::String::toString(moneyPrice));
    getLabel("costInstant")->setString(bb::String::toString(goldPrice));
    getLabel("repairTime")->setString(repairTimeText(building));
    // The cast drops the fraction, so a health of 99.6 reads 99%.
    getLabel("health")->setString(localizedText("health") + ": " +
                                  bb::String::toString(static_cast<int>(building.health)) + "%");

    eng::Button* repair = getButton("repairButton");
    eng::Button* instant = getButton("instantButton");
    repair->setTitleText(localizedText("repairBtn"));
    instant->setTitleText(localizedText("instantBtn"));
    // The `this->` is needed: the constructor's parameters hide the members of the same name, and
    // the lambda captures only `this`.
    repair->setCallback(
        [this](eng::Button*) { repairBuilding(this->airport, this->building, moneyPrice, false); });
    instant->setCallback(
        [this](eng::Button*) { repairBuilding(this->airport, this->building, goldPrice, true); });
    getButton("closeButton")->setCallback([this](eng::Button*) { closeMenu(); });
    AlertDialog::centerMenuView(this);
    swallowTouchesBelow(this);
}

eng::Label* BuildingRepairMenuView::getLabel(const std::string& name) const {
    return ViewLayout::child<eng::Label>(layout, LAYOUT, name);
}

eng::Button* BuildingRepairMenuView::getButton(const std::string& name) const {
    return ViewLayout::child<eng::Button>(layout, LAYOUT, name);
}

std::string BuildingRepairMenuView::repairTimeText(const Building& building) {
    // Rounded up, so that a building short of full health never reads 0s; the small allowance
    // keeps a whole number of seconds from rounding up over float noise.
    const float seconds = (100 - building.health) * building.repairTime / 100;
    // Health 40 with a repair time of 30 gives 18 seconds and reads 18s; health 99.5 gives 0.15
    // and reads 1s. The lower bound of 0 covers a health above 100.
    const int whole = std::max(0, static_cast<int>(std::ceil(seconds - 0.001f)));
    return localizedText("repairTime") + ": " + bb::String::toString(whole) + "s";
}

void BuildingRepairMenuView::closeMenu() {
    if (closed) {
        return;
    }
    // Set before the callback runs, so a closeMenu called again from inside it returns at once.
    closed = true;
    // Removal may drop the last reference to the menu; this one keeps it alive until the function
    // returns.
    eng::RefPtr<BuildingRepairMenuView> hold(this);
    if (onClosed) {
        onClosed();
    } else {
        removeFromParent();
    }
}

void BuildingRepairMenuView::repairBuilding(Airport& where, Building& target, int, bool instant) {
    // The gold dialog can outlive this menu, which closes below, so the confirmation captures the
    // commands object and not `this`. That object must therefore outlive the dialog.
    BuildingCommands* orders = &commands;
    offerGoldInstead(commands.repairBuilding(target, instant), where, target,
                     [orders](Building& shown) { orders->repairBuildingWithGold(shown); });
    closeMenu();
}
