/*
 * Builds a building's information menu once, at creation, and acts on its buttons. The constructor
 * loads the layout and looks up its parts, then fill() writes the texts, comparing the building
 * with a prototype of its next level when one is asked for and exists. The upgrade presses give
 * their order to the building commands and then call closeMenu(), which takes effect once and
 * leaves the removal to onClosed when that is set. The menu keeps references to the airport,
 * commands, building and catalogue, so these must outlive it.
 */
#include "ui/construction/BuildingInfoMenuView.h"

#include "content/CatalogueGroups.h"
#include "content/Factory.h"
#include "core/String.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/Decoration.h"
#include "model/EmergencyBuilding.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/PlanePark.h"
#include "model/PowerStation.h"
#include "model/ProducingBuildings.h"
#include "model/ResourceStorage.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "sim/BuildingCommands.h"
#include "ui/TouchGuard.h"
#include "ui/construction/GoldOffer.h"
#include "ui/hud/AlertDialog.h"

#include <algorithm>
#include <cstdio>

namespace {

// Every child the menu looks up, so a layout lacking one is reported when the menu is made.
const char* const LABELS[] = {"name",   "errorMsg",    "discript",     "powerLabel",
                              "power",  "damageLabel", "damage",       "repairLabel",
                              "repair", "health",      "customLabel",  "custom",
                              "cost",   "gold",        "timeToUpgrade"};
const char* const BUTTONS[] = {"closeButton", "instantUpgradeButtom", "upgradeButton"};
const char* const SPRITES[] = {"image", "moneyIcon", "goldIcon", "instantIcon"};

// The cast cuts toward zero and does not round, so 99.9 reads as 99.
std::string whole(float value) {
    return bb::String::toString(static_cast<int>(value));
}

// Rounds to one place, unlike whole(): 2.46 reads as 2.5.
std::string oneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// Serves runways and towers alike. Any type other than 1 or 2 reads as long, not just 3.
std::string runwayLength(int type) {
    if (type == 1) {
        return localizedText("runwaylengthsmall");
    }
    if (type == 2) {
        return localizedText("runwaylengthmedium");
    }
    return localizedText("runwaylengthlong");
}

// A duration of whole seconds.
std::string duration(float seconds) {
    // The fraction is dropped before formatting, so 59.9 is formatted as 59.
    return bb::String::timeToString(static_cast<float>(static_cast<int>(seconds)));
}

// A repair time of 0 reads as 1, as the repair itself takes it.
float shownRepairTime(const Building& building) {
    return building.repairTime == 0 ? 1 : building.repairTime;
}

} // namespace

// The menu comes back filled but without a parent; the caller sets onClosed if it wants it and
// adds the menu to the scene tree.
BuildingInfoMenuView* BuildingInfoMenuView::create(Airport& airport, BuildingCommands& commands,
                                                   Building& building, bool upgradeMode,
                                                   bool showStatus, const Json& catalogue) {
    auto* menu = new BuildingInfoMenuView(airport, commands, building, catalogue);
    menu->fill(upgradeMode, showStatus);
    return menu;
}

BuildingInfoMenuView::BuildingInfoMenuView(Airport& airport, BuildingCommands& commands,
                                           Building& building, const Json& catalogue)
    : airport(airport), commands(commands), building(building), catalogue(catalogue) {
    setName("BuildingInfoMenuView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    for (const char* name : LABELS) {
        ViewLayout::child<eng::Label>(layout, LAYOUT, name);
    }
    for (const char* name : BUTTONS) {
        ViewLayout::child<eng::Button>(layout, LAYOUT, name);
    }
    for (const char* name : SPRITES) {
        ViewLayout::child<eng::Sprite>(layout, LAYOUT, name);
    }
    getButton("closeButton")->setCallback([this](eng::Button*) { closeMenu(); });
    getButton("upgradeButton")->setCallback([this](eng::Button*) { pressUpgrade(); });
    getButton("instantUpgradeButtom")->setCallback([this](eng::Button*) { pressInstantUpgrade(); });
    AlertDialog::centerMenuView(this);
    swallowTouchesBelow(this);
}

BuildingInfoMenuView::~BuildingInfoMenuView() = default;

eng::Label* BuildingInfoMenuView::getLabel(const std::string& name) const {
    return ViewLayout::child<eng::Label>(layout, LAYOUT, name);
}

eng::Button* BuildingInfoMenuView::getButton(const std::string& name) const {
    return ViewLayout::child<eng::Button>(layout, LAYOUT, name);
}

void BuildingInfoMenuView::fill(bool upgradeMode, bool showStatus) {
    // upgradable holds the type of the next level, and a value below 1 means there is none. In
    // that case the prototype stays null, and even in upgrade mode the menu shows the building
    // itself, without prices.
    if (upgradeMode && building.upgradable >= 1) {
        prototype.reset(objectCast<Building>(Factory::createGameObjectOfGroupIDandType(
            building.typeId, building.upgradable, catalogue)));
    }
    const bool upgrade = prototype != nullptr;
    const Building& shown = upgrade ? *prototype : building;
    const char* group = catalogueGroupKey(shown.typeId);

    auto* image = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "image");
    // A kind without a group key has no catalogue entry to ask, so the picture name stays empty
    // and the layout's own image is kept.
    const std::string picture =
        group != nullptr
            ? Config::getBuildingAttributeWithId(catalogue, "basefile", group, shown.type)
            : std::string();
    if (!picture.empty()) {
        image->setSpriteFrame(picture);
        const eng::Size size = image->getContentSize();
        const float larger = std::max(size.width, size.height);
        if (larger > 0) {
            // Pictures are shrunk but not enlarged: one of 480 by 300 gets 240 / 480 = 0.5, one of
            // 100 by 80 stays at 1. The test above keeps a zero size out of the division.
            image->setScale(std::min(1.0f, IMAGE_BOX / larger));
        }
    }
    getLabel("name")->setString(localizedText(shown.name));

    // This tests upgradeMode and not upgrade, so the problem line stays hidden in upgrade mode
    // even when there is no next level.
    const std::string error = !upgradeMode && showStatus ? errorKey(building) : std::string();
    getLabel("errorMsg")->setVisible(!error.empty());
    getLabel("errorMsg")->setString(error.empty() ? std::string() : localizedText(error));
    getLabel("discript")->setString(localizedText(shown.name + "_descript"));

    // Picture, name and description come from the prototype, but the rows keep the present
    // building on the left. A null next passes empty texts, which row() takes as "no comparison".
    const Building* next = upgrade ? prototype.get() : nullptr;
    row("powerLabel", "powerUsage", "power", whole(building.powerUse),
        next != nullptr ? whole(next->powerUse) : std::string());
    row("damageLabel", "damageTime", "damage", duration(building.damageTime),
        next != nullptr ? duration(next->damageTime) : std::string());
    row("repairLabel", "repairTime", "repair", duration(shownRepairTime(building)),
        next != nullptr ? duration(shownRepairTime(*next)) : std::string());
    getLabel("health")->setString(localizedText("health") + ": " + whole(building.health) + "%");

    // The label key and the left value come from the present building; of the next level only the
    // value is used.
    const auto [customKey, customNow] = customRow(building);
    getLabel("customLabel")->setVisible(!customKey.empty());
    getLabel("custom")->setVisible(!customKey.empty());
    if (!customKey.empty()) {
        row("customLabel", customKey, "custom", customNow,
            next != nullptr ? customRow(*next).second : std::string());
    }

    // Prices and the upgrade buttons exist in upgrade mode only.
    UpgradeQuote quote;
    bool priced = false;
    if (upgrade) {
        // A quote can be absent even with a prototype. priced then stays false, and the prices and
        // both upgrade buttons are hidden.
        if (const std::optional<UpgradeQuote> found = commands.getUpgradeQuote(building)) {
            quote = *found;
            priced = true;
        }
    }
    // Gold is optional within a quote: without it the upgrade with money is still offered, while
    // the gold price and the instant button disappear.
    const bool goldPriced = priced && quote.gold.has_value();
    for (const char* name : {"cost", "timeToUpgrade"}) {
        getLabel(name)->setVisible(priced);
    }
    getLabel("gold")->setVisible(goldPriced);
    ViewLayout::child<eng::Sprite>(layout, LAYOUT, "moneyIcon")->setVisible(priced);
    ViewLayout::child<eng::Sprite>(layout, LAYOUT, "instantIcon")->setVisible(priced);
    ViewLayout::child<eng::Sprite>(layout, LAYOUT, "goldIcon")->setVisible(goldPriced);
    getButton("upgradeButton")->setVisible(priced);
    getButton("instantUpgradeButtom")->setVisible(goldPriced);
    if (priced) {
        getLabel("cost")->setString(bb::String::toString(quote.money));
        getLabel("gold")->setString(goldPriced ? bb::String::toString(quote.gold.value_or(0)) : "");
        getLabel("timeToUpgrade")->setString(duration(quote.buildTime));
    }
}

void BuildingInfoMenuView::row(const std::string& labelName, const std::string& key,
                               const std::string& valueName, const std::string& now,
                               const std::string& next) {
    getLabel(labelName)->setString(localizedText(key));
    // With "5" and an empty next the text is "5"; with "5" and "7" it is "5 -> 7".
    getLabel(valueName)->setString(next.empty() ? now : now + " -> " + next);
}

std::string BuildingInfoMenuView::errorKey(const Building& building) {
    if (building.upgrading) {
        return "buildingUpgradin";
    }
    if (building.repairing) {
        return "buildinMaintance";
    }
    if (!building.powered) {
        return "powerOffmsg";
    }
    if (const auto* runway = objectCast<Runway>(&building)) {
        // A worn runway skips the tower tests and falls through to "buildingBadCondition", so its
        // own wear is named before any trouble with its tower.
        if (runway->isInGoodCondition()) {
            // The null test comes first, so that a missing tower and an unusable one get different
            // messages.
            if (runway->tower == nullptr) {
                return "runwayHasNoTower";
            }
            if (!Airport::isTowerUsable(runway)) {
                return "towerBadCondition";
            }
        }
    }
    if (!building.isInGoodCondition()) {
        return "buildingBadCondition";
    }
    return "";
}

// The casts are tried in order and the first match decides the row, so the order matters for any
// class that would match more than one of them. An empty pair makes fill() hide both labels.
std::pair<std::string, std::string> BuildingInfoMenuView::customRow(const Building& b) {
    if (objectCast<Runway>(&b) != nullptr) {
        return {"runwaylength", runwayLength(b.type)};
    }
    if (objectCast<Tower>(&b) != nullptr) {
        return {"twr_run_sizes", runwayLength(b.type)};
    }
    if (const auto* power = objectCast<PowerStation>(&b)) {
        return {"pwrSupply", oneDecimal(power->powerSupply)};
    }
    if (const auto* shop = objectCast<CommercialBuilding>(&b)) {
        return {"earnings", whole(shop->earnings)};
    }
    if (const auto* terminal = objectCast<Terminal>(&b)) {
        return {"passengercapacity", whole(terminal->passengerCapacity)};
    }
    if (const auto* hangar = objectCast<Hangar>(&b)) {
        return {"planeRepairRate", oneDecimal(hangar->planeRepairRate)};
    }
    if (const auto* fuel = objectCast<FuelStation>(&b)) {
        return {"planeRefuelRate", oneDecimal(fuel->fuelRate)};
    }
    if (const auto* park = objectCast<PlanePark>(&b)) {
        return {"spaces", bb::String::toString(static_cast<int>(park->gates.size()))};
    }
    if (const auto* storage = objectCast<ResourceStorage>(&b)) {
        return {"storageSize", oneDecimal(storage->capacity)};
    }
    if (const auto* passengers = objectCast<PassengerBuilding>(&b)) {
        return {"passengerperfomance", whole(passengers->earnings)};
    }
    return {}; // decorations and emergency buildings
}

// --- Buttons ---------------------------------------------------------------------------------

void BuildingInfoMenuView::closeMenu() {
    // A second call returns here, so onClosed cannot run twice for one menu.
    if (closed) {
        return;
    }
    closed = true;
    // onClosed or removeFromParent() may drop the last other reference to this menu, and with it
    // the std::function being run; hold keeps both alive until the call returns.
    eng::RefPtr<BuildingInfoMenuView> hold(this);
    // From here on getPrototype() returns null, also for code that onClosed runs.
    prototype.reset();
    if (onClosed) {
        onClosed();
    } else {
        removeFromParent();
    }
}

void BuildingInfoMenuView::pressUpgrade() {
    // The callback captures the commands and not the menu, because the menu closes right after the
    // offer is made and may be gone when the player answers. The building is handed to the
    // callback as its argument for the same reason.
    BuildingCommands* orders = &commands;
    offerGoldInstead(commands.upgradeBuilding(building), airport, building,
                     [orders](Building& target) { orders->upgradeBuildingWithGold(target); });
    closeMenu();
}

void BuildingInfoMenuView::pressInstantUpgrade() {
    commands.instantUpgrade(building);
    // The command's result is not examined, so the menu closes after a refusal too.
    closeMenu();
}
