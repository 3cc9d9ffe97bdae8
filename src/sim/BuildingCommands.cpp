/*
 * Carries out the player's orders on buildings that already stand: upgrading, repairing, finishing
 * work at once, moving and removing, and clearing a road or taxiway tile. An order first runs its
 * checks, then changes the building and the balance, and answers with a refusal, a message, an
 * offer to pay in gold, or done. An upgrade or repair ties an engineer to the building through the
 * engineer's building pointer, which marks that engineer as taken and lets finishNow find it
 * again. A move spans several calls: startMove lifts the building off the map, and commitMove or
 * cancelMove must close it before another can start.
 */
#include "sim/BuildingCommands.h"

#include "content/Factory.h"
#include "content/Shop.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "map/CTile.h"
#include "model/Airport.h"
#include "model/Decoration.h"
#include "model/EmergencyBuilding.h"
#include "model/Engineer.h"
#include "model/PlaneBuilding.h"
#include "model/ProducingBuildings.h"
#include "persistence/Log.h"
#include "persistence/TextNumbers.h"

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// Health from which an instant repair costs the lower gold price.
constexpr float CHEAP_REPAIR_HEALTH = 50;

// The statue decoration and the train stations stay where the level put them.
bool isUnmovable(const Building& building) {
    // Type numbers count only within their group, so each test pairs the type with the group id.
    return (building.typeId == Decoration::GROUP_ID && building.type == 40) ||
           (building.typeId == PassengerBuilding::GROUP_ID && building.type >= 21 &&
            building.type <= 29);
}

bool holdsAirplane(const Building& building) {
    // The cast gives null for a building that is no PlaneBuilding, which therefore counts as
    // empty.
    const auto* planeBuilding = objectCast<PlaneBuilding>(&building);
    return planeBuilding != nullptr && planeBuilding->hasPlane();
}

int catalogueInt(const Json& catalogue, const std::string& key, const std::string& group,
                 int typeId) {
    return textToInt(Config::getBuildingAttributeWithId(catalogue, key, group, typeId));
}

// Tells an entry that is absent from one whose attributes are merely zero; upgradeMoneyPrice
// relies on this to find out whether a next level exists.
bool hasEntry(const Json& catalogue, const std::string& group, int typeId) {
    return !Config::getBuildingAttributeWithId(catalogue, "id", group, typeId).empty();
}

// Passes a missing price on as nullopt, so callers can tell "no price" from a price of zero.
std::optional<int> wholeGold(std::optional<float> price) {
    if (!price) {
        return std::nullopt;
    }
    return toWholeNumber(*price);
}

// Null when no engineer is assigned to the building.
Engineer* engineerOf(const Airport& airport, const Building& building) {
    for (Engineer* engineer : airport.engineers) {
        if (engineer->building == &building) {
            return engineer;
        }
    }
    return nullptr;
}

} // namespace

// An engineer is free exactly while its building pointer is null. The first free one in the
// airport's list is returned, but not reserved: it stays free until startUpgrade or startRepair
// sets the pointer.
Engineer* getFreeEngineer(const Airport& airport) {
    for (Engineer* engineer : airport.engineers) {
        if (engineer->building == nullptr) {
            return engineer;
        }
    }
    return nullptr;
}

BuildingCommands::BuildingCommands(Airport& airport, const Json& catalogue)
    : airport(airport), catalogue(catalogue) {}

// Closes a move still open, so the lifted building goes back to its old place. This uses the
// airport, which must therefore outlive this object.
BuildingCommands::~BuildingCommands() {
    cancelMove();
}

// --- Upgrading -----------------------------------------------------------------------------

std::optional<UpgradeQuote> BuildingCommands::getUpgradeQuote(const Building& building) const {
    // A negative price means there is no next level; zero is a valid, free upgrade.
    const int money = upgradeMoneyPrice(building);
    if (money < 0) {
        return std::nullopt;
    }
    UpgradeQuote quote;
    quote.money = money;
    quote.gold = wholeGold(
        Shop::getBuildingInstanstUpgradeCost(building.info, building.upgradable, catalogue));
    quote.buildTime = textToFloat(Config::getBuildingAttributeWithId(
        catalogue, "buildTime", building.info, building.upgradable));
    return quote;
}

// Pays in money when the balance covers the price. Otherwise nothing changes, and the caller gets
// either a gold offer, to be taken up through upgradeBuildingWithGold, or the message that gold is
// needed.
CommandResult BuildingCommands::upgradeBuilding(Building& building) {
    Engineer* engineer = nullptr;
    const CommandResult checked = checkUpgrade(building, engineer);
    if (!checked.isDone()) {
        return checked;
    }
    // Must be read before startUpgrade, which hands the building its next level's values;
    // afterwards the same call would no longer price this step.
    const int price = upgradeMoneyPrice(building);
    if (airport.getMoney() >= price) {
        const float money = airport.getMoney();
        if (!startUpgrade(building, *engineer)) {
            return CommandResult::refused();
        }
        // Charged only after the start succeeded, so a refused start costs nothing.
        airport.setMoney(money - price);
        return CommandResult::done();
    }
    if (const std::optional<int> gold = goldInstead(price)) {
        return CommandResult::offerGold(*gold);
    }
    return refuseWithMessage("getgold", &building);
}

// Repeats the checks and works out the gold price afresh instead of taking it from the earlier
// offer, because balance and engineers may have changed in between.
CommandResult BuildingCommands::upgradeBuildingWithGold(Building& building) {
    Engineer* engineer = nullptr;
    const CommandResult checked = checkUpgrade(building, engineer);
    if (!checked.isDone()) {
        return checked;
    }
    const std::optional<int> gold = goldInstead(upgradeMoneyPrice(building));
    if (!gold || *gold > airport.getGold()) {
        return refuseWithMessage("getgold", &building);
    }
    const int balance = airport.getGold();
    if (!startUpgrade(building, *engineer)) {
        return CommandResult::refused();
    }
    airport.setGold(balance - *gold);
    return CommandResult::done();
}

// Runs the ordinary start and then lets the engineer finish at once, so both kinds of upgrade take
// the same path.
CommandResult BuildingCommands::instantUpgrade(Building& building) {
    Engineer* engineer = nullptr;
    const CommandResult checked = checkUpgrade(building, engineer);
    if (!checked.isDone()) {
        return checked;
    }
    const std::optional<int> price = wholeGold(
        Shop::getBuildingInstanstUpgradeCost(building.info, building.upgradable, catalogue));
    if (!price) {
        return CommandResult::refused();
    }
    const int gold = airport.getGold();
    if (gold < *price) {
        return refuseWithMessage("getgold", &building);
    }
    if (!startUpgrade(building, *engineer)) {
        return CommandResult::refused();
    }
    // Needs the assignment made by startUpgrade, so it cannot come earlier.
    engineer->finish();
    airport.setGold(gold - *price);
    return CommandResult::done();
}

// Sets the engineer in either case: null along with the refusal, so callers must test the result
// before using the pointer.
CommandResult BuildingCommands::takeFreeEngineer(Building& building, Engineer*& engineer) {
    engineer = getFreeEngineer(airport);
    if (engineer == nullptr) {
        Log::write("your engineer is too busy , wait or get another from shop");
        return refuseWithMessage("getmoreEngineer", &building);
    }
    return CommandResult::done();
}

// The engineer is looked up last, so the message about busy engineers appears only for a building
// that could otherwise be upgraded.
CommandResult BuildingCommands::checkUpgrade(Building& building, Engineer*& engineer) {
    if (!mayWorkOn(building) || !mayUpgrade(building) || upgradeMoneyPrice(building) < 0) {
        return CommandResult::refused();
    }
    return takeFreeEngineer(building, engineer);
}

// Builds a prototype of the next level, lets the existing building take over its values and
// assigns the engineer. The building object itself stays, so pointers to it remain valid; the
// prototype is destroyed on return.
bool BuildingCommands::startUpgrade(Building& building, Engineer& engineer) {
    std::unique_ptr<GameObject> made(
        Factory::createGameObjectOfGroupIDandType(building.typeId, building.upgradable, catalogue));
    auto* next = objectCast<Building>(made.get());
    // Taking over a prototype of another class (the "other" group's kinds share a group id)
    // would mix two kinds' fields.
    if (next == nullptr || typeid(*next) != typeid(building)) {
        // Nothing has been changed up to here, so callers can return without charging.
        return false;
    }
    building.set(next);
    // Written after set(), so that nothing taken over from the prototype can replace the work
    // fields.
    building.upgradeTime = next->buildTime;
    building.buildTime = next->buildTime;
    building.upgrading = true;
    engineer.building = &building;
    return true;
}

// The price is the difference between the two levels' catalogue costs, or -1 without a next level.
// With 1000 for the own level and 2500 for the next it is 1500; with 800 for the next it is 0.
int BuildingCommands::upgradeMoneyPrice(const Building& building) const {
    if (building.upgradable < 1 || !hasEntry(catalogue, building.info, building.upgradable)) {
        return -1;
    }
    const int next = catalogueInt(catalogue, "cost", building.info, building.upgradable);
    const int own = catalogueInt(catalogue, "cost", building.info, building.type);
    // A next level listed cheaper than this one costs nothing rather than paying the player.
    return std::max(0, next - own);
}

// --- Repairing -----------------------------------------------------------------------------

RepairQuote BuildingCommands::getRepairQuote(const Building& building) const {
    RepairQuote quote;
    quote.money = std::max(0, catalogueInt(catalogue, "repaircost", building.info, building.type));
    // Health of exactly 50 still costs 1 gold; anything below costs 2.
    quote.gold = building.health >= CHEAP_REPAIR_HEALTH ? 1 : 2;
    return quote;
}

CommandResult BuildingCommands::repairBuilding(Building& building, bool instant) {
    Engineer* engineer = nullptr;
    const CommandResult checked = checkRepair(building, engineer);
    if (!checked.isDone()) {
        return checked;
    }
    const RepairQuote quote = getRepairQuote(building);
    if (instant) {
        const int gold = airport.getGold();
        if (gold < quote.gold) {
            return refuseWithMessage("getgold", &building);
        }
        // Payment may come before the start here, because startRepair has no way to fail, unlike
        // startUpgrade.
        airport.setGold(gold - quote.gold);
        startRepair(building, *engineer);
        engineer->finish();
        return CommandResult::done();
    }
    const float money = airport.getMoney();
    if (money >= quote.money) {
        airport.setMoney(money - quote.money);
        startRepair(building, *engineer);
        return CommandResult::done();
    }
    if (const std::optional<int> gold = goldInstead(quote.money)) {
        return CommandResult::offerGold(*gold);
    }
    return refuseWithMessage("getgold", &building);
}

CommandResult BuildingCommands::repairBuildingWithGold(Building& building) {
    Engineer* engineer = nullptr;
    const CommandResult checked = checkRepair(building, engineer);
    if (!checked.isDone()) {
        return checked;
    }
    // The gold price replaces the money price of an ordinary repair; it is not the 1 or 2 gold of
    // an instant one.
    const std::optional<int> gold = goldInstead(getRepairQuote(building).money);
    if (!gold || *gold > airport.getGold()) {
        return refuseWithMessage("getgold", &building);
    }
    airport.setGold(airport.getGold() - *gold);
    startRepair(building, *engineer);
    return CommandResult::done();
}

CommandResult BuildingCommands::checkRepair(Building& building, Engineer*& engineer) {
    // The repair button is enabled below full health (the menu compares the whole health with
    // 99, so 99.5 qualifies) while no work runs and no airplane is served (isBusy).
    if (!mayWorkOn(building) || building.health >= 100 || building.upgrading || building.isBusy()) {
        return CommandResult::refused();
    }
    return takeFreeEngineer(building, engineer);
}

// Expects checkRepair to have passed and the engineer to be free, since it tests neither.
void BuildingCommands::startRepair(Building& building, Engineer& engineer) {
    if (building.repairTime == 0) {
        // Gives a repair listed with no duration a time above zero.
        building.repairTime = 1;
    }
    engineer.building = &building;
    building.setRepair(true);
}

// --- Finishing running work ----------------------------------------------------------------

std::optional<int> BuildingCommands::getFinishNowPrice(const Building& building) const {
    // Repairing is tested first, so its price wins should both flags be set.
    if (building.repairing) {
        return wholeGold(
            Shop::getBuildingInstanstRepairCost(building.info, building.type, catalogue));
    }
    if (building.upgrading) {
        // Looks up the building's own type, not upgradable as the quote does, because startUpgrade
        // has already applied the next level's prototype.
        return wholeGold(
            Shop::getBuildingInstanstUpgradeCost(building.info, building.type, catalogue));
    }
    return std::nullopt;
}

CommandResult BuildingCommands::finishNow(Building& building) {
    if (!mayWorkOn(building)) {
        return CommandResult::refused();
    }
    // Read before finish(), while the flag of the running work still selects the price.
    const std::optional<int> price = getFinishNowPrice(building);
    Engineer* engineer = engineerOf(airport, building);
    // Refuses when no work runs, when the work has no price, or when no engineer is assigned to do
    // the finishing.
    if (!price || engineer == nullptr) {
        return CommandResult::refused();
    }
    const int gold = airport.getGold();
    if (gold < *price) {
        return refuseWithMessage("ntenufgold", &building, bb::String::toString(*price));
    }
    engineer->finish();
    airport.setGold(gold - *price);
    return CommandResult::done();
}

// --- Moving and removing -------------------------------------------------------------------

CommandResult BuildingCommands::startMove(Building& building) {
    // Only one building can be pending at a time, whether from a move begun here or from another
    // placement.
    if (!mayWorkOn(building) || moved != nullptr || airport.pendingBuilding != nullptr) {
        return CommandResult::refused();
    }
    if (isUnmovable(building)) {
        return refuseWithMessage("unmoveablebuildin", &building);
    }
    if (holdsAirplane(building)) {
        return refuseWithMessage("buidinOccupied", &building);
    }
    moved = &building;
    airport.setState(AIRPORT_STATE_PLACING);
    airport.pendingBuilding = &building;
    airport.pendingMoved = true;
    // Noted before the building leaves the map, since its col and row change to the new place
    // during the move and cancelMove needs the old one.
    airport.movedFrom = {building.col, building.row};
    airport.removeBuildingWithID(building.getID());
    return CommandResult::done();
}

// Puts the building down at its present col and row. Any refusal leaves the move open, so the
// player can try another spot or cancel.
CommandResult BuildingCommands::commitMove() {
    if (moved == nullptr || airport.pendingBuilding != moved ||
        airport.state != AIRPORT_STATE_PLACING) {
        return CommandResult::refused();
    }
    if (!airport.isItPossibleToContructBuilding(moved)) {
        return refuseWithMessage("ntvlidpos", moved);
    }
    const int cost = getMovingCost();
    const int gold = airport.getGold();
    if (gold < cost) {
        return refuseWithMessage("moveGolderror", moved, bb::String::toString(cost));
    }
    if (!airport.addBuildingAt(moved->col, moved->row, moved)) {
        return refuseWithMessage("ntvlidpos", moved);
    }
    // The move is paid only once the building stands on the map again.
    airport.setGold(gold - cost);
    airport.pendingBuilding = nullptr;
    airport.pendingMoved = false;
    moved = nullptr;
    airport.setState(AIRPORT_STATE_PLAY);
    return CommandResult::done();
}

// True when an open move was closed; false when there was none or the old place could not be taken
// again. No gold is charged.
bool BuildingCommands::cancelMove() {
    if (moved == nullptr) {
        return false;
    }
    // If the airport's pending building is no longer the moved one, putting it back is skipped and
    // only the move's state is cleared.
    if (airport.pendingBuilding == moved) {
        // The old footprint was freed by the move and nothing else edits the map meanwhile;
        // should it be taken all the same, the move stays open rather than lose the building.
        if (!airport.addBuildingAt(airport.movedFrom.col, airport.movedFrom.row, moved)) {
            return false;
        }
        airport.pendingBuilding = nullptr;
    }
    airport.pendingMoved = false;
    moved = nullptr;
    airport.setState(AIRPORT_STATE_PLAY);
    return true;
}

int BuildingCommands::getMovingCost() const {
    // A negative setting counts as a free move.
    return std::max(0, textToInt(catalogue.get("settings", "movingCost", 0)));
}

CommandResult BuildingCommands::checkRemove(Building& building) {
    // A building in the middle of a move is off the map and must be committed or cancelled first.
    if (!mayWorkOn(building) || &building == moved) {
        return CommandResult::refused();
    }
    if (isUnmovable(building)) {
        return refuseWithMessage("unmoveablebuildin", &building);
    }
    if (objectCast<EmergencyBuilding>(&building) != nullptr && building.isBusy()) {
        return refuseWithMessage("emergRepairin", &building);
    }
    if (holdsAirplane(building)) {
        return refuseWithMessage("buidinOccupied", &building);
    }
    return CommandResult::done();
}

CommandResult BuildingCommands::removeBuilding(Building& building) {
    const CommandResult allowed = checkRemove(building);
    if (!allowed.isDone()) {
        return allowed;
    }
    // Engineers are released before the removal, so none keeps pointing at a building that has
    // left the airport, and each can take new work.
    for (Engineer* engineer : airport.engineers) {
        if (engineer->building == &building) {
            engineer->building = nullptr;
        }
    }
    if (airport.removeBuildingWithID(building.getID())) {
        // Listeners receive the building after it has left the airport; removal takes it off the
        // map but the object is still used, as in startMove.
        bb::EventDispatcher::getInstance()->notify(EVENT_BUILDING_REMOVED, &building);
    }
    return CommandResult::done();
}

// Turns a road or taxiway tile into bare ground; any other tile, and one outside the editable
// area, is left alone and gives false.
bool BuildingCommands::removeTile(int col, int row) {
    if (airport.state != AIRPORT_STATE_PLAY || airport.isTutorialOn() ||
        !Airport::isEditable(col, row)) {
        return false;
    }
    const CTile* tile = airport.map.getTile(col, row);
    if (tile == nullptr ||
        (tile->getTileType() != TILE_ROAD && tile->getTileType() != TILE_TAXIWAY)) {
        return false;
    }
    airport.map.setTileOfColAndRowWitType(col, row, TILE_BARE_GROUND);
    bb::EventDispatcher::getInstance()->notify(EVENT_MAP_CHANGED);
    // A removed road can cut buildings off; their road links are recomputed at once rather
    // than at the next change of edit state.
    airport.updateRoadConnectionBetweenBuildings();
    return true;
}

// --- Shared checks -------------------------------------------------------------------------

bool BuildingCommands::mayWorkOn(const Building& building) const {
    if (airport.state != AIRPORT_STATE_PLAY || airport.isTutorialOn()) {
        return false;
    }
    // Compares addresses without reading the building, so one no longer in the airport's list is
    // refused before its fields are looked at.
    return std::find(airport.objects.begin(), airport.objects.end(), &building) !=
           airport.objects.end();
}

bool BuildingCommands::mayUpgrade(const Building& building) const {
    return building.upgradable >= 1 && !building.upgrading && airport.isUpgradeAllowed(&building);
}

// Gives the gold price for a sum of money, or nullopt when the player's gold is not worth more
// than it. At a rate of 100, 12 gold is worth 1200: a price of 1150 gets an offer, a price of 1200
// does not, because the comparison is strict.
std::optional<int> BuildingCommands::goldInstead(int price) const {
    const float rate = Shop::getConversionRate(catalogue);
    // Written as a negated test so that a rate that is not a number is turned away along with zero
    // and negative ones.
    if (!(rate > 0) || !(airport.getGold() * rate > price)) {
        return std::nullopt;
    }
    return Shop::getWholeGoldForMoney(static_cast<float>(price), catalogue);
}
