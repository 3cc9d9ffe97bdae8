/*
 * Resources are charged and delivered in one call. A building or map tool instead opens an edit,
 * held in `edited` together with the airport's state, editable tiles and pending building, and the
 * edit lasts until it is built or undone. Both ways of paying for an edit pass checkBuild before
 * anything is taken and onBuildingBaught afterwards. A gold command receives nothing from the
 * earlier offer, so it works out the price and checks the balance again. Built, empty and undone
 * edits all end in closeEdit, which returns the airport to play.
 */
#include "sim/ShopCommands.h"

#include "content/Factory.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "map/CTile.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/Engineer.h"
#include "persistence/Log.h"
#include "persistence/TextNumbers.h"
#include "sim/BuildingCommands.h"

#include <string>

namespace {

void post(int type, IEventPacket* packet = nullptr, const std::string& text = "", int value = 0) {
    bb::EventDispatcher::getInstance()->notify(type, packet, text, 0, value);
}

// "%" of "ntenufmoney": the whole price, then the count and the unit price, as 40 (1x40).
std::string priceText(int count, float unitPrice) {
    // Three tiles at 40 give "120 (3x40)".
    return bb::String::toString(count * unitPrice) + " (" + bb::String::toString(count) + "x" +
           bb::String::toString(unitPrice) + ")";
}

// The tile type a map tool lays; 0 for an item that is no map tool.
int toolTileType(int toolItem) {
    switch (toolItem) {
    case ShopCommands::CLEAR_GRASS:
        return TILE_BARE_GROUND;
    case ShopCommands::TAXIWAYS:
        return TILE_TAXIWAY;
    case ShopCommands::ROADS:
        return TILE_ROAD;
    default:
        return 0;
    }
}

// The 0 for an unknown item doubles as a validity test: startEditing refuses such an item of the
// tools page before it looks at the price.
int toolState(int toolItem) {
    switch (toolItem) {
    case ShopCommands::CLEAR_GRASS:
        return AIRPORT_STATE_GRASS;
    case ShopCommands::TAXIWAYS:
        return AIRPORT_STATE_TAXIWAY;
    case ShopCommands::ROADS:
        return AIRPORT_STATE_ROAD;
    default:
        return 0;
    }
}

// The status alone does not count: an inactive airplane is passed over even if it still reads as
// taxiing.
bool anAirplaneTaxis(const Airport& airport) {
    for (const Airplane* plane : airport.planes) {
        if (plane->active && plane->status == PLANE_STATUS_TAXIING) {
            return true;
        }
    }
    return false;
}

} // namespace

ShopCommands::ShopCommands(Airport& airport, Shop& shop, const Json& catalogue)
    : airport(airport), shop(shop), catalogue(catalogue) {}

ShopCommands::~ShopCommands() {
    // The undo changes the map and posts events, so the airport must outlive this object. Unlike
    // backOutOfEditing, this path does not ask whether the tutorial is running.
    if (isEditing()) {
        undoEdit();
    }
}

// --- Resources page ------------------------------------------------------------------------

CommandResult ShopCommands::buyResource(const ShopItem& item) {
    if (item.groupId != RESOURCES_PAGE || airport.level < item.level) {
        return CommandResult::refused();
    }
    if (shop.buy(item, 1)) {
        onResourceBaught(item);
        return CommandResult::done();
    }
    if (Shop::offersGoldInstead(item)) {
        const std::optional<int> gold = goldFor(item.price);
        // Gold is offered only when the player holds the full amount; with too little gold, or no
        // conversion rate, the refusal below names the money price.
        if (gold && *gold <= airport.getGold()) {
            return CommandResult::offerGold(*gold);
        }
    }
    Log::write("Not enought moneys ");
    return refuseWithMessage("ntenufmoney", nullptr, priceText(1, item.price));
}

CommandResult ShopCommands::buyResourceWithGold(const ShopItem& item) {
    if (item.groupId != RESOURCES_PAGE || !Shop::offersGoldInstead(item) ||
        airport.level < item.level) {
        return CommandResult::refused();
    }
    const std::optional<int> gold = goldFor(item.price);
    if (!gold || *gold > airport.getGold()) {
        return refuseWithMessage("ntenufmoney", nullptr, priceText(1, item.price));
    }
    // The gold is taken straight from the airport, since shop.buy plays no part in this path. The
    // balance was compared just above, so it cannot fall below zero here.
    airport.setGold(airport.getGold() - *gold);
    onResourceBaught(item);
    return CommandResult::done();
}

void ShopCommands::onResourceBaught(const ShopItem& item) {
    if (item.typeId == ENGINEER) {
        auto* engineer = new Engineer(1, 1);
        engineer->active = true;
        airport.addEngineer(engineer);
    } else {
        // The amount comes from the catalogue, not from the item: with a "quantity" of 50, one
        // purchase adds 50 units.
        const float quantity = textToFloat(
            Config::getBuildingAttributeWithId(catalogue, "quantity", "resources", item.typeId));
        airport.addResource(item.typeId, quantity);
    }
    post(EVENT_ITEM_BOUGHT, nullptr, "resource", item.typeId);
}

// --- Edit bar ------------------------------------------------------------------------------

CommandResult ShopCommands::startEditing(const ShopItem& item) {
    // One edit at a time, from normal play only (a building being moved is in state 4 too).
    if (isEditing() || airport.state != AIRPORT_STATE_PLAY || airport.pendingBuilding != nullptr ||
        item.groupId == RESOURCES_PAGE || airport.level < item.level) {
        return CommandResult::refused();
    }
    const bool tool = item.groupId == MAP_TOOLS_PAGE;
    if (tool && toolState(item.typeId) == 0) {
        return CommandResult::refused();
    }
    // An item priced in gold gets no conversion, which leaves canBuy alone to decide for it.
    const std::optional<int> gold = item.inGold ? std::nullopt : goldFor(item.price);
    // This tests the price of a single unit and takes nothing. With 40 in money a road tool at 40
    // a tile opens, although laying three tiles will ask for 120 when the build button is pressed.
    if (!Shop::canBuy(item, 1, airport.level, airport.getMoney(),
                      static_cast<float>(airport.getGold())) &&
        !(gold && *gold <= airport.getGold())) {
        return refuseWithMessage("ntenufmoney", nullptr, priceText(1, item.price));
    }

    if (tool) {
        if (item.typeId == TAXIWAYS && anAirplaneTaxis(airport)) {
            return refuseWithMessage("taxwaysbusy");
        }
        // The list must start empty, because undoEdit restores and countChangedTiles counts
        // whatever it holds; entries from before this edit would be reverted or charged with it.
        airport.editableTiles.clear();
        edited = item;
        airport.setState(toolState(item.typeId));
        return CommandResult::done();
    }

    GameObject* object =
        Factory::createGameObjectOfGroupIDandType(item.groupId, item.typeId, catalogue);
    auto* building = objectCast<Building>(object);
    if (building == nullptr) {
        // Only the pools' airplanes and trucks are not buildings; an inactive one stays free.
        if (object != nullptr) {
            object->active = false;
        }
        return CommandResult::refused();
    }
    building->setColAndRow(PLACING_COL, PLACING_ROW);
    building->active = true;
    airport.pendingBuilding = building;
    edited = item;
    airport.setState(AIRPORT_STATE_PLACING);
    Log::write("**********building added to map*********");
    // Posted last, when the building already has its position, is the pending one and the airport
    // is in the placing state. addBuildingAt waits until the building is paid for.
    post(EVENT_BUILDING_PLACED, building);
    return CommandResult::done();
}

bool ShopCommands::backOutOfEditing() {
    if (!isEditing() || airport.isTutorialOn()) {
        return false;
    }
    undoEdit();
    return true;
}

void ShopCommands::undoEdit() {
    bool changed = false;
    for (const EditableTile& edit : airport.editableTiles) {
        // `value` is the tile's type before the edit. A tile that already has it again needs no
        // work, and if that holds for the whole list no map event is sent.
        if (edit.tile != nullptr && edit.tile->getTileType() != edit.value) {
            airport.map.setTileOfColAndRowWitType(edit.tile->getCol(), edit.tile->getRow(),
                                                  edit.value);
            changed = true;
        }
    }
    if (changed) {
        post(EVENT_MAP_CHANGED);
    }
    // The listener of event 3 removes the building's view and deletes it.
    if (Building* building = airport.pendingBuilding) {
        // The pointer is cleared before the event because the listener deletes the building; the
        // airport would otherwise keep a pointer to freed memory. For the same reason the ID is
        // read before posting.
        airport.pendingBuilding = nullptr;
        airport.removeBuildingWithID(building->getID());
        post(EVENT_BUILDING_REMOVED, building);
    }
    closeEdit();
}

int ShopCommands::countChangedTiles() const {
    if (!isEditing() || edited->groupId != MAP_TOOLS_PAGE) {
        return 0;
    }
    const int laid = toolTileType(edited->typeId);
    int count = 0;
    for (const EditableTile& edit : airport.editableTiles) {
        // If the road tool touched five tiles and two of them were roads before, three are counted
        // and charged.
        if (edit.tile != nullptr && edit.tile->getTileType() == laid && edit.value != laid) {
            ++count;
        }
    }
    return count;
}

float ShopCommands::getEditPrice() const {
    if (!isEditing()) {
        return 0;
    }
    const int count = edited->groupId == MAP_TOOLS_PAGE ? countChangedTiles() : 1;
    return count * edited->price;
}

CommandResult ShopCommands::checkBuild(int& count) {
    // Set first, so that a refusal leaves the caller with 0. For a map tool, done with a count of
    // 0 is a valid answer and means there is nothing to charge.
    count = 0;
    if (!isEditing()) {
        return CommandResult::refused();
    }
    if (edited->groupId == MAP_TOOLS_PAGE) {
        count = countChangedTiles();
        return CommandResult::done();
    }
    Building* building = airport.pendingBuilding;
    if (airport.state != AIRPORT_STATE_PLACING || building == nullptr) {
        return CommandResult::refused();
    }
    // The engineer is asked for before the position, so a player lacking both hears about the
    // engineer first.
    if (getFreeEngineer(airport) == nullptr) {
        return refuseWithMessage("getmoreEngineer", building);
    }
    if (!airport.isItPossibleToContructBuilding(building)) {
        return refuseWithMessage("ntvlidpos", building);
    }
    count = 1;
    return CommandResult::done();
}

CommandResult ShopCommands::onBuildButtonClicked() {
    int count = 0;
    const CommandResult checked = checkBuild(count);
    if (!checked.isDone()) {
        return checked;
    }
    // Nothing was laid: nothing is charged and nothing was bought.
    if (count == 0) {
        closeEdit();
        return CommandResult::done();
    }
    if (shop.buy(*edited, count)) {
        // This empties `edited`, so nothing after it may read the item. The offer and the refusal
        // below leave the edit open, and the player can still accept, change the work or back out.
        onBuildingBaught();
        return CommandResult::done();
    }
    if (!edited->inGold && airport.level >= edited->level) {
        // The total is converted, not each tile. With 50 money to one gold, three tiles at 40 make
        // 120, or 2.4, and cost 2 gold; converted singly, each would be raised to the minimum of 1
        // and cost 3.
        const std::optional<int> gold = goldFor(count * edited->price);
        if (gold && *gold <= airport.getGold()) {
            return CommandResult::offerGold(*gold);
        }
    }
    return refuseWithMessage("ntenufmoney", airport.pendingBuilding,
                             priceText(count, edited->price));
}

CommandResult ShopCommands::buildWithGold() {
    int count = 0;
    const CommandResult checked = checkBuild(count);
    if (!checked.isDone()) {
        return checked;
    }
    // With nothing laid this refuses and keeps the edit open, where the build button would close
    // it.
    if (count == 0 || edited->inGold || airport.level < edited->level) {
        return CommandResult::refused();
    }
    const std::optional<int> gold = goldFor(count * edited->price);
    if (!gold || *gold > airport.getGold()) {
        return refuseWithMessage("ntenufmoney", airport.pendingBuilding,
                                 priceText(count, edited->price));
    }
    airport.setGold(airport.getGold() - *gold);
    onBuildingBaught();
    return CommandResult::done();
}

void ShopCommands::onBuildingBaught() {
    Building* building = airport.pendingBuilding;
    // A map tool has no building to take a group name from, so its group id is sent as text, "36".
    const std::string group =
        building != nullptr ? building->info : bb::String::toString(edited->groupId);
    post(EVENT_ITEM_BOUGHT, nullptr, group, edited->typeId);
    if (building != nullptr) {
        // checkBuild has made sure the footprint is free and an engineer is.
        airport.pendingBuilding = nullptr;
        airport.addBuildingAt(building->col, building->row, building);
        // checkBuild only tested for a free engineer without reserving one, so the engineer is
        // looked up again here.
        if (Engineer* engineer = getFreeEngineer(airport)) {
            engineer->building = building;
        }
        // Construction runs on the same fields as an upgrade, with the build time as the time to
        // wait.
        building->upgradeTime = building->buildTime;
        building->upgrading = true;
    }
    // The map edits stay as made.
    closeEdit();
}

std::optional<int> ShopCommands::goldFor(float price) const {
    return Shop::getWholeGoldForMoney(price, catalogue);
}

void ShopCommands::closeEdit() {
    airport.editableTiles.clear();
    edited.reset();
    airport.setState(AIRPORT_STATE_PLAY);
}
