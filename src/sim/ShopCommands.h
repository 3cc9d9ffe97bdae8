// ShopCommands: the orders the shop screen gives, as operations on the airport. Resources and
// engineers are bought outright; buildings and map work are bought through the edit bar: an
// edit starts (the airport enters an edit state: 2 road, 3 taxiway, 5 grass, 4 placing a
// building), the player changes the map or moves the building, and the build button charges
// for what was done, or the back button undoes it all.
//
// When the money is short, a money price may be paid in gold instead: the command answers with
// the gold offered (OFFER_GOLD) and changes nothing until the matching ...WithGold command is
// given. Gold is held in whole units, so the offer is P / R cut to whole gold, at least 1.
//
// One edit at a time belongs to these commands; they leave a building being moved (by the
// building menu) alone. An edit still open when the commands are destroyed is backed out.
#pragma once

#include "content/Config.h"
#include "content/Shop.h"
#include "sim/CommandResult.h"

#include <optional>

class Airport;

class ShopCommands {
public:
    // Item group ids with their own rules.
    static constexpr int RESOURCES_PAGE = 31; // resources and the engineer
    static constexpr int MAP_TOOLS_PAGE = 36; // items CLEAR_GRASS, TAXIWAYS, ROADS
    static constexpr int CLEAR_GRASS = 1;
    static constexpr int TAXIWAYS = 2;
    static constexpr int ROADS = 3;
    static constexpr int ENGINEER = 11;    // the resources page's engineer
    static constexpr int PLACING_COL = 16; // where a bought building first appears
    static constexpr int PLACING_ROW = 16;

    ShopCommands(Airport& airport, Shop& shop, const Json& catalogue = Config::getInstance());
    ~ShopCommands();
    ShopCommands(const ShopCommands&) = delete;
    ShopCommands& operator=(const ShopCommands&) = delete;

    // --- Resources page --------------------------------------------------------------------

    // The buy button for a resource or the engineer: charges one unit and delivers it, or
    // offers the gold price of a money item, or refuses with "ntenufmoney".
    CommandResult buyResource(const ShopItem& item);
    // Accepting the gold offer of buyResource.
    CommandResult buyResourceWithGold(const ShopItem& item);
    // Delivers a charged resource: a new engineer for type 11, else the resource's catalogue
    // "quantity" added to the airport; then event 53 ("resource", the type id).
    void onResourceBaught(const ShopItem& item);

    // --- Edit bar --------------------------------------------------------------------------

    // The buy button for a building or a map tool the player can pay for (in money, or in gold
    // for a money item): starts the edit. Refused with "ntenufmoney" when neither currency
    // covers one unit, with "taxwaysbusy" for the taxiway tool while an airplane taxis.
    CommandResult startEditing(const ShopItem& item);
    // The bar's back button: every edited tile gets its earlier type back, a building being
    // placed is dropped (event 3), state 1. Does nothing while the tutorial runs.
    bool backOutOfEditing();
    // The tiles the current tool changed (now of the tool's type, earlier not).
    int countChangedTiles() const;
    // The bar's build button, after the confirmation the screen shows for more than one tile:
    // charges the changed tiles (or the building, once it may stand where it is and an engineer
    // is free) and completes the purchase. No changed tile ends the edit without a charge.
    // Refused with "getmoreEngineer", "ntvlidpos" or "ntenufmoney", or answers OFFER_GOLD.
    CommandResult onBuildButtonClicked();
    // Accepting the gold offer of onBuildButtonClicked.
    CommandResult buildWithGold();

    // An edit is open.
    bool isEditing() const { return edited.has_value(); }
    // The item of the open edit, or null.
    const ShopItem* getEditedItem() const { return edited ? &*edited : nullptr; }
    // The money price of the open edit's changed tiles (or of its building).
    float getEditPrice() const;

private:
    // Event 53, the building placed with its engineer at work, state 1, the edit closed.
    void onBuildingBaught();
    // The checks the build needs before anything is charged.
    CommandResult checkBuild(int& count);
    // Whole gold standing for the money price, none without a conversion rate.
    std::optional<int> goldFor(float price) const;
    // Gives the edited tiles their earlier types back, drops the building being placed (event
    // 3), then closes the edit.
    void undoEdit();
    // Ends the edit: no edited tiles kept, state 1.
    void closeEdit();

    Airport& airport;
    Shop& shop;
    const Json& catalogue;
    std::optional<ShopItem> edited; // the item whose edit is open
};
