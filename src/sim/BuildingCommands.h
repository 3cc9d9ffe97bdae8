// BuildingCommands: the orders of the building and tile menus, as operations on the airport.
// Work on a building (upgrade, repair) needs a free engineer, one assigned to no building; the
// engineer is assigned when the work starts and runs it. Money prices come from the catalogue
// ("cost", "repaircost"), gold prices of instant work from the shop's pricing. When the money is
// short but gold x R exceeds the price, the command offers k = price / R cut to whole gold (at
// least 1) instead (OFFER_GOLD) and changes nothing until the ...WithGold command is given.
//
// Moving takes the building off the map into the airport's state 4 as the building being
// placed; commitMove puts it down at its new tile for "movingCost" gold, cancelMove back at its
// old tile for nothing. A move still open when the commands are destroyed is cancelled.
//
// The menus open only in normal play and not while the tutorial runs; the commands refuse
// silently outside those, and for buildings not on the airport's list.
#pragma once

#include "content/Config.h"
#include "model/Building.h"
#include "sim/CommandResult.h"

#include <optional>

class Airport;
class Engineer;

// The first engineer assigned to no building, or null.
Engineer* getFreeEngineer(const Airport& airport);

// What the upgrade of a building costs, as the information menu shows it.
struct UpgradeQuote {
    int money = 0;           // next level's "cost" minus the building's own, never below 0
    std::optional<int> gold; // instant upgrade price of the next level; none without a rate
    float buildTime = 0;     // s the upgrade takes
};

// What the repair of a building costs, as the repair menu shows it.
struct RepairQuote {
    int money = 0; // the kind's "repaircost"
    int gold = 0;  // instant: 1 at health 50 or more, else 2
};

class BuildingCommands {
public:
    explicit BuildingCommands(Airport& airport, const Json& catalogue = Config::getInstance());
    ~BuildingCommands();
    BuildingCommands(const BuildingCommands&) = delete;
    BuildingCommands& operator=(const BuildingCommands&) = delete;

    // --- Upgrading -------------------------------------------------------------------------

    // The prices of the next level; none when the building has no next level in the catalogue.
    std::optional<UpgradeQuote> getUpgradeQuote(const Building& building) const;
    // "upgradeButton": charges the money price and starts the upgrade (the building takes over
    // the next level's prototype, its engineer counts down the build time). "getmoreEngineer"
    // without a free engineer, OFFER_GOLD, or "getgold".
    CommandResult upgradeBuilding(Building& building);
    CommandResult upgradeBuildingWithGold(Building& building);
    // "instantUpgradeButtom": the instant upgrade price in gold, the upgrade started and
    // finished at once. "getmoreEngineer" or "getgold".
    CommandResult instantUpgrade(Building& building);

    // --- Repairing -------------------------------------------------------------------------

    RepairQuote getRepairQuote(const Building& building) const;
    // The repair menu's buttons: with money (OFFER_GOLD when short) or, when instant, with gold
    // and finished at once. "getmoreEngineer" or "getgold".
    CommandResult repairBuilding(Building& building, bool instant);
    CommandResult repairBuildingWithGold(Building& building);

    // --- Finishing running work ------------------------------------------------------------

    // The gold price of finishing the running repair or upgrade at once, cut to whole gold.
    std::optional<int> getFinishNowPrice(const Building& building) const;
    // "instantButton": the building's engineer finishes its work at once for that price.
    // "ntenufgold" when the gold is short; refused silently without an assigned engineer.
    CommandResult finishNow(Building& building);

    // --- Moving and removing ---------------------------------------------------------------

    // "moveButton": "unmoveablebuildin", "buidinOccupied", or the building is taken off the map
    // and the airport enters state 4 with it as the building being placed.
    CommandResult startMove(Building& building);
    // The move bar's build button (after its "movecost" confirmation): "ntvlidpos", then
    // "moveGolderror" when the gold is short of "movingCost" (the move stays open); otherwise
    // the gold is taken, the building placed at its new tile, state 1.
    CommandResult commitMove();
    // The move bar's back button and the confirmation's cancel: back at the old tile, no
    // charge, state 1.
    bool cancelMove();
    // The building being moved, or null.
    Building* getMovedBuilding() const { return moved; }
    // The "movingCost" of the catalogue's settings, never below 0.
    int getMovingCost() const;

    // "removeButton", after its confirmation: "unmoveablebuildin", "emergRepairin" for a busy
    // emergency building, "buidinOccupied" for a plane building holding an airplane; otherwise
    // the engineer is released, the building taken off the map and event 3 posted (its listener
    // deletes it). Nothing is refunded.
    CommandResult removeBuilding(Building& building);
    // The refusals of removeBuilding, posted the same way, with nothing removed: the menu asks
    // for its confirmation only when this is done.
    CommandResult checkRemove(Building& building);
    // The tile menu's remove button: a road or taxiway tile inside the editable area becomes
    // bare ground (event 56), for nothing. False for any other tile.
    bool removeTile(int col, int row);

private:
    // Normal play, no tutorial, and the building on the airport's list.
    bool mayWorkOn(const Building& building) const;
    // An upgrade may start now: a next level, no work running, no airplane at its gates.
    bool mayUpgrade(const Building& building) const;
    // Sets the free engineer; "getmoreEngineer" when every engineer is busy.
    CommandResult takeFreeEngineer(Building& building, Engineer*& engineer);
    // Upgrade checks shared by the three upgrade commands; sets the free engineer.
    CommandResult checkUpgrade(Building& building, Engineer*& engineer);
    // Repair checks shared by the repair commands; sets the free engineer.
    CommandResult checkRepair(Building& building, Engineer*& engineer);
    // The building takes over its next level and its engineer starts on it; false (nothing
    // changed) when the next level cannot be made.
    bool startUpgrade(Building& building, Engineer& engineer);
    void startRepair(Building& building, Engineer& engineer);
    // The money price of an upgrade, or -1 without a next level.
    int upgradeMoneyPrice(const Building& building) const;
    // Gold offered for a money price: k when gold x R exceeds the price, else none.
    std::optional<int> goldInstead(int price) const;

    Airport& airport;
    const Json& catalogue;
    Building* moved = nullptr; // the building being moved (its old tile: Airport::movedFrom)
};
