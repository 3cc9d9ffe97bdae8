// The save document, written section by section with the dialect's builders and read back in
// the loader's fixed order: every step may rely on the objects of the steps before it (gates
// and crash queues on the airplanes, engineers, fire trucks and approaches on the buildings,
// trucks on the collectables).
//
// Pooled objects (airplanes, trucks, collectables) are free in their pool while inactive. An
// object saved inactive would be handed out again for the next element of the same load, and
// two saved objects would become one; so every pooled object is held active while the document
// loads and gets its saved flag back at the end.
#include "sim/FileManager.h"

#include "content/CatalogueGroups.h"
#include "content/Factory.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "core/Time.h"
#include "map/CTile.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Collectable.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/Engineer.h"
#include "model/FireTruck.h"
#include "model/PlaneBuilding.h"
#include "model/ProducingBuildings.h"
#include "model/Runway.h"
#include "model/Truck.h"
#include "online/CloudSave.h"
#include "persistence/ElementReader.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/JsonArray.h"
#include "persistence/JsonObject.h"
#include "persistence/Log.h"
#include "persistence/TextNumbers.h"
#include "progression/Achievements.h"
#include "progression/Missions.h"
#include "sim/ATController.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// Inner gate tiles count as built although the group test does not cover them, so
// reconcileFootprints clears them too where no footprint lies.
bool isBuildingTile(int tileType) {
    return isBuildingGroup(tileType) || tileType == TILE_INNER_GATE;
}

// Seconds from `then` to `now` of the save clock, without overflow for any stored value.
float secondsSince(int then) {
    if (then == 0) {
        // Zero stands for no saved time. Without this test the whole span since the clock's zero
        // would count as time away.
        return 0;
    }
    // The difference is taken in 64 bits: with `then` at -2147483648 and a positive clock, an int
    // would overflow. A time in the future gives a negative result, which expidateTime ignores and
    // loadGame reports as 0.
    return static_cast<float>(static_cast<long long>(bb::Time::getCurrentTimeInSec()) - then);
}

// Pooled objects held active during a load, with the flags they were saved with.
struct Reservations {
    // Plain pointers without ownership: a held object must outlive release(), so no loader may
    // delete one after holding it.
    std::vector<std::pair<GameObject*, bool>> held;

    void hold(GameObject* object) {
        // The flag is read at this moment, so the loaders call hold() after setData; earlier it
        // would record the flag the object was created with. Holding one object twice would record
        // true the second time, and release() would end on that.
        held.emplace_back(object, object->active);
        object->active = true;
    }
    void release() {
        // No destructor does this: whoever creates a Reservations has to call release() after the
        // last pooled object is made, or the held objects stay active whatever the save says.
        for (auto& [object, active] : held) {
            object->active = active;
        }
        held.clear();
    }
};

// The footprint tiles of the loaded buildings carry their group ids, and no other tile carries
// a building's: a damaged save must not leave ground no building stands on marked as built, nor
// a road under a building.
void reconcileFootprints(Airport& airport) {
    const int cols = airport.map.getCols();
    const int rows = airport.map.getRows();
    // One entry per tile, row after row: with 40 columns, tile (3, 2) is entry 3 + 2 * 40 = 83.
    // The value 0 means that no building covers the tile.
    std::vector<int> footprint(static_cast<size_t>(cols * rows), 0);
    for (GameObject* object : airport.objects) {
        auto* building = objectCast<Building>(object);
        if (building == nullptr) {
            continue;
        }
        // The loops cut the footprint at the far edges of the map only. Column and row must not be
        // negative, which rests on addBuildingAt refusing buildings off the map.
        for (int c = building->col; c < building->col + building->colSpan && c < cols; ++c) {
            for (int r = building->row; r < building->row + building->rowSpan && r < rows; ++r) {
                footprint[static_cast<size_t>(c + r * cols)] = building->typeId;
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            CTile* tile = airport.map.getTile(c, r);
            if (tile == nullptr) {
                continue;
            }
            const int wanted = footprint[static_cast<size_t>(c + r * cols)];
            const int type = tile->getTileType();
            // Inside a footprint an inner gate tile is legitimate and stays; other types are
            // replaced by the building's. Outside all footprints only tiles that look built are
            // cleared, so the roads and taxiways of the document survive.
            if (wanted != 0 && type != wanted && type != TILE_INNER_GATE) {
                airport.map.setTileOfColAndRowWitType(c, r, wanted);
            } else if (wanted == 0 && isBuildingTile(type)) {
                airport.map.setTileOfColAndRowWitType(c, r, TILE_BARE_GROUND);
            }
        }
    }
}

// --- Saving during an edit ------------------------------------------------------------------

// A save made while the map is edited writes the airport as it was before the edit, and the
// edit goes on: the back button or a quit must never find a different airport on disk than the
// one the edit started from.
bool isEditing(const Airport& airport) {
    // The range test takes in each state numbered from road to grass. A state added between the
    // two would count as editing, one added outside would not.
    return airport.state >= AIRPORT_STATE_ROAD && airport.state <= AIRPORT_STATE_GRASS;
}

// The building being moved, off the list while it moves; null outside a move.
Building* movedBuilding(const Airport& airport) {
    // pendingBuilding holds a bought building as well as a moved one, and pendingMoved tells them
    // apart: saveBuildings leaves the bought one out but writes the moved one at its old tile.
    if (!isEditing(airport) || !airport.pendingMoved) {
        return nullptr;
    }
    return airport.pendingBuilding;
}

// The tile types as they were before the edit: the tool's tiles their recorded types, the moved
// building's old footprint its group id; -1 where the tile is as it stands.
std::vector<int> typesBeforeEdit(const Airport& airport) {
    const int cols = airport.map.getCols();
    const int rows = airport.map.getRows();
    std::vector<int> types(static_cast<size_t>(cols * rows), -1);
    const int state = airport.state;
    // The recorded tiles are used in the three painting states alone. In other edit states the
    // list is not consulted, as it need not describe the edit that is running.
    if (state == AIRPORT_STATE_ROAD || state == AIRPORT_STATE_TAXIWAY ||
        state == AIRPORT_STATE_GRASS) {
        for (const EditableTile& edit : airport.editableTiles) {
            // A column past the edge would not fail by itself: its index would land in the next
            // row and change the type of an unrelated tile, or lie beyond the vector in the last
            // row.
            if (edit.tile != nullptr && edit.tile->getCol() < cols && edit.tile->getRow() < rows) {
                types[static_cast<size_t>(edit.tile->getCol() + edit.tile->getRow() * cols)] =
                    edit.value;
            }
        }
    }
    if (const Building* moved = movedBuilding(airport)) {
        const ColRow from = airport.movedFrom;
        // The footprint is clamped on both sides: with movedFrom at column -1 and a span of 3, the
        // loop covers columns 0 and 1.
        for (int c = std::max(0, from.col); c < from.col + moved->colSpan && c < cols; ++c) {
            for (int r = std::max(0, from.row); r < from.row + moved->rowSpan && r < rows; ++r) {
                types[static_cast<size_t>(c + r * cols)] = moved->typeId;
            }
        }
    }
    return types;
}

// --- Building references ---------------------------------------------------------------------

// Puts the airplanes named by "planesdata" at the building's gates. Returns the references
// skipped: plane numbers no airplane carries, gates the building does not have, an airplane
// already standing at a gate.
int placeGateAirplanes(const ElementReader& e, PlaneBuilding& building, Airport& airport) {
    // A count of 0 or below ends the work here, so the conversion to size_t further down cannot
    // turn a negative number into a huge one.
    const int announced = e.integer("gatesNum");
    if (announced <= 0) {
        return 0;
    }
    std::vector<std::string> pieces;
    bb::String::splitString(e.text("planesdata"), ",", pieces);
    const size_t count = std::min(static_cast<size_t>(announced), pieces.size());
    int skipped = 0;
    // The position in the list is the gate's index, and 0 marks an empty gate, which is no damage.
    // With "0,7,0" and a gatesNum of 3, airplane 7 goes to gate 1 and nothing is counted as
    // skipped. When number and list disagree, the shorter one decides.
    for (size_t j = 0; j < count; ++j) {
        const int number = textToInt(pieces[j]);
        if (number == 0) {
            continue;
        }
        Airplane* plane = airport.getAirplaneByPlaneNum(number);
        // The order of the tests matters: setPlaneAtGate is the one that changes something, so it
        // runs last and is asked only for an airplane that exists and stands in no building.
        if (plane == nullptr || plane->currentBuilding != nullptr ||
            !building.setPlaneAtGate(static_cast<int>(j), plane)) {
            ++skipped;
        }
    }
    return skipped;
}

// Queues the crashed airplanes of the records, last record first, each at the front, so the
// queue ends in the saved order. Times are whole seconds.
int queueCrashedAirplanes(const ElementReader& e, EmergencyBuilding& building, Airport& airport) {
    // Every queued airplane is one of the airport's airplanes, so a larger count is damage; it
    // must not make the loader look up billions of records.
    const int count = std::min(e.integer("numPlanes"), static_cast<int>(airport.planes.size()));
    int skipped = 0;
    // With records 0, 1 and 2, airplane 2 is queued first, then 1 in front of it, then 0 in front
    // of both, which gives 0, 1, 2 again. A count of 0 or below runs no round.
    for (int i = count - 1; i >= 0; --i) {
        const std::string n = std::to_string(i);
        Airplane* plane = airport.getAirplaneByPlaneNum(e.integer("planenum" + n));
        // An airplane already linked to an emergency building stays where it is, so a number
        // repeated in the records cannot put it into a second queue.
        if (plane == nullptr || plane->emergencyBuilding != nullptr) {
            ++skipped;
            continue;
        }
        const auto timeLeft = static_cast<float>(e.wholeNumber("timeLeft" + n));
        const auto fullTime = static_cast<float>(e.wholeNumber("maxTimeToCleanCrash" + n));
        building.cleanUpPlane(plane, timeLeft, fullTime);
    }
    return skipped;
}

// Step 7: the buildings, with their gates and crash queues.
int loadBuildings(Json& document, Airport& airport, const Json& catalogue) {
    const char* group = "buildings";
    int skipped = 0;
    const int count = document.getCount(group);
    for (int i = 0; i < count; ++i) {
        const ElementReader e{document, group, i};
        const int groupId = e.integer("typeId");
        Building* building = nullptr;
        // The group is tested before anything is created. An airplane or truck made from such a
        // record would fail the cast below, and no pointer would be left to dispose of it.
        if (isBuildingGroup(groupId)) {
            building = objectCast<Building>(
                Factory::createGameObjectOfGroupIDandType(groupId, e.integer("type"), catalogue));
        }
        if (building == nullptr) {
            ++skipped;
            continue;
        }
        // The position comes from the document, so setData has to run before col and row are
        // handed to addBuildingAt.
        building->setData(document, group, i);
        // Inactive objects leave the airport at the next step, and a building that leaves
        // would leave its tiles and its airplanes' links behind; overlapping buildings and
        // buildings off the map cannot be placed. None of them become the airport's.
        if (!building->active || !airport.addBuildingAt(building->col, building->row, building)) {
            // Until addBuildingAt accepts it, the building belongs to this loop, which therefore
            // deletes it. An inactive one does not even reach addBuildingAt, so it leaves no mark
            // on the map.
            delete building;
            ++skipped;
            continue;
        }
        // Gates and queues are filled after the building has been accepted. Done earlier,
        // airplanes would be linked to a building that may be deleted a moment later.
        if (auto* planeBuilding = objectCast<PlaneBuilding>(building)) {
            skipped += placeGateAirplanes(e, *planeBuilding, airport);
        }
        if (auto* emergency = objectCast<EmergencyBuilding>(building)) {
            skipped += queueCrashedAirplanes(e, *emergency, airport);
        }
    }
    return skipped;
}

// --- Other steps -----------------------------------------------------------------------------

int loadAirlines(Json& document, Airport& airport) {
    int skipped = 0;
    const int count = document.getCount("airlines");
    for (int i = 0; i < count; ++i) {
        // No airline is created here: a record updates the session's airline with the same id.
        // Records with an unknown id are counted and dropped, and airlines the document does not
        // mention keep their values.
        Airline* airline =
            airport.getAirlineWithId(textToInt(document.get("airlines", "airlineID", i)));
        if (airline == nullptr) {
            ++skipped;
            continue;
        }
        airline->setData(document, "airlines", i);
        airline->active = true; // the session's airlines stay, whatever the document says
    }
    return skipped;
}

// Shared by the airport's airplanes and the controller's approaches, whose records have the same
// form. The group is fixed and the document chooses just the type; both callers count a null
// result as a skipped record.
Airplane* makeAirplane(Json& document, const char* group, int index, const Json& catalogue) {
    return objectCast<Airplane>(Factory::createGameObjectOfGroupIDandType(
        Airplane::GROUP_ID, textToInt(document.get(group, "type", index)), catalogue));
}

int loadAirplanes(Json& document, Airport& airport, const Json& catalogue,
                  Reservations& reservations) {
    int skipped = 0;
    const int count = document.getCount("airplanes");
    for (int i = 0; i < count; ++i) {
        Airplane* plane = makeAirplane(document, "airplanes", i, catalogue);
        if (plane == nullptr) {
            ++skipped;
            continue;
        }
        plane->setData(document, "airplanes", i);
        // Held before the next round asks the factory for another airplane. The hold lasts beyond
        // this step, since loadATC draws further airplanes from the same factory group.
        reservations.hold(plane);
        airport.addAirplane(plane);
    }
    return skipped;
}

int loadEngineers(Json& document, Airport& airport) {
    int skipped = 0;
    const int count = document.getCount("engineer");
    for (int i = 0; i < count; ++i) {
        auto* engineer = new Engineer(1, 1);
        airport.addEngineer(engineer);
        engineer->active = true;
        engineer->setData(document, "engineer", i);
        const int number = textToInt(document.get("engineer", "buildinNum", i));
        // Zero is an engineer without work and no damage. A positive number that finds no building
        // is counted, but the engineer is kept, assigned to none.
        if (number > 0) {
            engineer->building = airport.getBuildingWithByNum(number);
            skipped += engineer->building == nullptr ? 1 : 0;
        }
    }
    return skipped;
}

Collectable* findCollectable(Airport& airport, int uniqueID) {
    // saveCollectables numbers from 1, so 0 and below mean "no cargo" and end the search before an
    // unnumbered collectable could match. Should two carry the same number, the first on the list
    // is taken.
    if (uniqueID <= 0) {
        return nullptr;
    }
    for (GameObject* object : airport.objects) {
        auto* collectable = objectCast<Collectable>(object);
        if (collectable != nullptr && collectable->uniqueID == uniqueID) {
            return collectable;
        }
    }
    return nullptr;
}

// Must be asked before the new truck's cargo is set: loadTrucksHeld has already given that truck
// to the airport, and with its cargo in place it would be found as the carrier itself.
bool isCarried(Airport& airport, const Collectable* collectable) {
    for (GameObject* object : airport.objects) {
        auto* truck = objectCast<DeliveryTruck>(object);
        if (truck != nullptr && truck->cargo == collectable) {
            return true;
        }
    }
    return false;
}

// --- Pooled steps ----------------------------------------------------------------------------

void loadCollectablesHeld(Json& document, Airport& airport, Reservations& reservations) {
    // The collectables have to be on the airport's list before the trucks are read, because
    // findCollectable searches that list. The caller decides when to release: loadGame waits until
    // the trucks are loaded, loadCollectables releases at once.
    const int count = document.getCount("collectable");
    for (int i = 0; i < count; ++i) {
        Collectable* collectable =
            Factory::createCollectable(textToInt(document.get("collectable", "type", i)), 0);
        collectable->setData(document, "collectable", i);
        reservations.hold(collectable);
        airport.addGameObject(collectable);
    }
}

int loadTrucksHeld(Json& document, Airport& airport, const Json& catalogue,
                   Reservations& reservations) {
    int skipped = 0;
    const int count = document.getCount("trucks");
    for (int i = 0; i < count; ++i) {
        const ElementReader e{document, "trucks", i};
        Truck* truck = nullptr;
        // A record of another group leaves the truck null without asking the factory, and is then
        // counted like a type that cannot be made.
        if (e.integer("typeId") == Truck::GROUP_ID) {
            truck = objectCast<Truck>(Factory::createGameObjectOfGroupIDandType(
                Truck::GROUP_ID, e.integer("type"), catalogue));
        }
        if (truck == nullptr) {
            ++skipped;
            continue;
        }
        truck->setData(document, "trucks", i);
        reservations.hold(truck);
        airport.addGameObject(truck);
        if (auto* delivery = objectCast<DeliveryTruck>(truck)) {
            const int number = e.integer("collectableID");
            Collectable* cargo = findCollectable(airport, number);
            if (cargo != nullptr && isCarried(airport, cargo)) {
                cargo = nullptr; // one collectable rides on one truck
            }
            // Assigned even when null, so a truck taken from the pool does not keep the cargo of
            // its earlier use.
            delivery->cargo = cargo;
            // Damage is a positive number that ends without cargo, whether no collectable has it
            // or another truck already carries it. The truck itself is kept and drives empty; the
            // number 0 counts as nothing.
            skipped += number > 0 && cargo == nullptr ? 1 : 0;
        } else if (auto* fire = objectCast<FireTruck>(truck)) {
            const int number = e.integer("buildinNum");
            // The cast also rejects a building of another kind under that number, so the fire
            // truck ends up with an emergency building or with none.
            fire->emergencyBuilding =
                number > 0 ? objectCast<EmergencyBuilding>(airport.getBuildingWithByNum(number))
                           : nullptr;
            skipped += number > 0 && fire->emergencyBuilding == nullptr ? 1 : 0;
        }
    }
    return skipped;
}

// --- Section writers -------------------------------------------------------------------------

void appendMember(std::string& out, const JsonArray& array) {
    // The array's text has to bring its own name along, since the callers add nothing but braces
    // and commas around it.
    out += array.getString();
}

} // namespace

// --- Whole documents -------------------------------------------------------------------------

std::string FileManager::saveToString(Airport& airport, Missions* missions,
                                      ATController& controller, Achievements* achievements) {
    // The order matters beyond the layout. saveBuildings numbers the buildings before saveATC
    // writes a runway's number and saveEngineers the engineers' references, and saveCollectables
    // numbers the collectables before saveTrucks. Each writer appends its member even when it has
    // no elements, which is what keeps the fixed commas between them valid.
    std::string out = "{";
    saveMap(out, airport);
    out += ',';
    saveBuildings(out, airport);
    out += ',';
    saveAirlines(out, airport);
    out += ',';
    saveAirplanes(out, airport);
    out += ',';
    saveMission(out, missions);
    out += ',';
    saveInventory(out, airport);
    out += ',';
    saveAirportSettings(out, airport);
    out += ',';
    saveATC(out, controller);
    out += ',';
    saveCollectables(out, airport);
    out += ',';
    saveTrucks(out, airport);
    out += ',';
    saveAchievements(out, achievements);
    out += ',';
    saveEngineers(out, airport);
    out += '}';
    return out;
}

bool FileManager::saveGame(const std::string& fileName, Airport& airport, Missions* missions,
                           ATController& controller, Achievements* achievements) {
    // The document is built once, so file and upload hold the same text. The upload is made even
    // when writing the file failed; the return value tells of the file alone.
    const std::string document = saveToString(airport, missions, controller, achievements);
    const bool written = FileIO::writeToFile(fileName, document);
    upload(document, airport.name);
    return written;
}

void FileManager::upload(const std::string& document, const std::string& airportName) {
    CloudSave::upload(document, airportName);
}

bool FileManager::setAside(const std::string& fileName) {
    // The name is checked before it is joined to the writable path, as a rename must not reach
    // outside that directory. A refused name ends here without a log line.
    if (!FileIO::isSafeName(fileName)) {
        return false;
    }
    const std::string path = FileIO::getWritablePath() + "/" + fileName;
    const std::string kept = fileName + UNREADABLE_SUFFIX;
    std::error_code error;
    // With an error_code, rename reports a failure instead of throwing, so a file that does not
    // exist ends as false with a log line. A file kept earlier under the same name is replaced by
    // this one.
    std::filesystem::rename(path, FileIO::getWritablePath() + "/" + kept, error);
    if (error) {
        Log::write(fileName + " could not be read, nor set aside: " + error.message());
        return false;
    }
    Log::write(fileName + " could not be read; it is kept as " + kept);
    return true;
}

// saveAirportSettings writes exactly one element, so a document without any did not come whole
// from a save.
bool FileManager::isReadable(const Json& document) {
    return document.getCount("settings") > 0;
}

LoadReport FileManager::loadGame(Json& document, Airport& airport, Missions* missions,
                                 ATController& controller, Achievements* achievements,
                                 const Json& catalogue) {
    LoadReport report;
    // Recorded, not acted on: the steps below run for an unreadable document too, so the caller
    // has to look at report.readable.
    report.readable = isReadable(document);
    Reservations reservations;

    // The time away is taken from the settings first but applied in step 13, when the engineers,
    // buildings and crash queues it works on exist.
    const float elapsed = loadAirportSettings(document, airport);                 // 1
    loadAchievements(document, achievements);                                     // 2
    loadInventory(document, airport);                                             // 3
    loadMission(document, missions);                                              // 4
    report.skipped += loadAirlines(document, airport);                            // 5
    report.skipped += loadAirplanes(document, airport, catalogue, reservations);  // 6
    report.skipped += loadBuildings(document, airport, catalogue);                // 7
    // After the buildings, because loadMap ends by comparing the tiles with the footprints of the
    // buildings on the airport's list. Run before step 7 it would find no footprints and clear
    // their tiles to bare ground.
    loadMap(document, airport);                                                   // 8
    report.skipped += loadEngineers(document, airport);                           // 9
    report.skipped += loadATC(document, airport, controller, catalogue);          // 10
    loadCollectablesHeld(document, airport, reservations);                        // 11
    report.skipped += loadTrucksHeld(document, airport, catalogue, reservations); // 12
    expidateTime(airport, elapsed);                                               // 13
    // Both calls work on the tiles, so they follow loadMap and its reconciliation; run earlier,
    // they would build on types that are about to be overwritten.
    airport.resetBuildinInnerGatesTiles();                                        // 14
    airport.updateRoadConnectionBetweenBuildings();
    // The last step that may create pooled objects is behind us. Released before step 10, an
    // airplane saved as inactive could come back from the factory as one of the approaches.
    reservations.release();
    report.elapsed = std::max(0.0f, elapsed);

    if (report.skipped > 0) {
        Log::write("save loaded without " + std::to_string(report.skipped) +
                   " damaged entries or references");
    }
    return report;
}

// --- Offline catch-up ------------------------------------------------------------------------

void FileManager::expidateTime(Airport& airport, float elapsed) {
    // Written as a negated comparison so that a NaN leaves here as well; `elapsed <= 0` would be
    // false for it and let it into the timers.
    if (!(elapsed > 0)) {
        return;
    }
    airport.forEachObject([elapsed](GameObject* object) {
        if (auto* engineer = objectCast<Engineer>(object)) {
            // The engineer gets the whole absence as a single step of its ordinary update, so
            // running work advances by the same rules as in play.
            engineer->update(elapsed);
        } else if (auto* emergency = objectCast<EmergencyBuilding>(object)) {
            float remaining = elapsed;
            // Crashes are worked one after another from the back of the queue, not side by side.
            // After 50 s away, with 30 s left on the last entry and 40 s on the one before it, the
            // last reaches 0 and the other gets the remaining 20 s, leaving 20. Entries at 0 stay
            // queued here.
            for (auto it = emergency->queue.rbegin();
                 it != emergency->queue.rend() && remaining > 0; ++it) {
                if (it->timeLeft <= remaining) {
                    remaining -= it->timeLeft;
                    it->timeLeft = 0;
                } else {
                    it->timeLeft -= remaining;
                    remaining = 0;
                }
            }
        } else if (auto* passengers = objectCast<PassengerBuilding>(object)) {
            // Nothing is earned at this point: the timer is merely lowered and may pass below 0.
            // With 100 s left and 250 s away it stands at -150, for commercial buildings likewise.
            passengers->periodLeft -= elapsed;
        } else if (auto* commercial = objectCast<CommercialBuilding>(object)) {
            commercial->periodLeft -= elapsed;
        }
    });
}

// --- Section writers -------------------------------------------------------------------------

void FileManager::saveMap(std::string& out, Airport& airport) {
    const std::vector<int> before = typesBeforeEdit(airport);
    const int cols = airport.map.getCols();
    JsonArray array("map");
    for (int row = 0; row < airport.map.getRows(); ++row) {
        for (int col = 0; col < cols; ++col) {
            const CTile* tile = airport.map.getTile(col, row);
            if (tile == nullptr) {
                continue;
            }
            const int earlier = before[static_cast<size_t>(col + row * cols)];
            JsonObject element;
            // Each element carries its own position, so loadMap does not depend on the order of
            // the elements or on the size of the map.
            element.addNameValue("col", tile->getCol());
            element.addNameValue("row", tile->getRow());
            // The test is for 0 and above because -1 marks an untouched tile; a recorded type of 0
            // is still written as the earlier type.
            element.addNameValue("type", earlier >= 0 ? earlier : tile->getTileType());
            array.add(element);
        }
    }
    appendMember(out, array);
}

void FileManager::saveBuildings(std::string& out, Airport& airport) {
    // References to buildings are saved as numbers, not pointers, so the numbers are given out
    // afresh before anything is written. Outside an edit `pending` is null and no building is left
    // out.
    airport.numberBuildings();
    // A bought building waiting to be placed is not the airport's yet: it is left out.
    const Building* pending = isEditing(airport) ? airport.pendingBuilding : nullptr;
    JsonArray array("buildings");
    int count = 0;
    for (GameObject* object : airport.objects) {
        auto* building = objectCast<Building>(object);
        if (building != nullptr && building != pending) {
            JsonObject element;
            building->getData(element);
            array.add(element);
            // Keeps the number of the last building written, so that count + 1 is free for the
            // moved one, given that numberBuildings counts upwards along the list. After twelve
            // buildings the moved one gets 13; with none on the list it gets 1.
            count = building->buildingnum;
        }
    }
    // A moved building is written at its old tile, numbered after the others so that its
    // engineer's reference finds it; it goes on being moved from where it hovers.
    if (Building* moved = movedBuilding(airport)) {
        // Saving briefly changes the building: setColAndRow puts it on its old tile so that
        // getData writes that position. The way to setPos below must stay free of early returns,
        // or the player's building would jump back in the middle of the move.
        const Vector3 hovering = moved->pos;
        moved->buildingnum = count + 1;
        moved->setColAndRow(airport.movedFrom.col, airport.movedFrom.row);
        JsonObject element;
        moved->getData(element);
        array.add(element);
        moved->setPos(hovering.x, hovering.y, hovering.z);
    }
    appendMember(out, array);
}

void FileManager::saveAirlines(std::string& out, Airport& airport) {
    JsonArray array("airlines");
    for (Airline* airline : airport.airlines) {
        JsonObject element;
        airline->getData(element);
        array.add(element);
    }
    appendMember(out, array);
}

void FileManager::saveAirplanes(std::string& out, Airport& airport) {
    JsonArray array("airplanes");
    // Writes the airport's own list. Airplanes on approach are the controller's and go into
    // "atcairplanes" through saveATC.
    for (Airplane* plane : airport.planes) {
        JsonObject element;
        plane->getData(element);
        array.add(element);
    }
    appendMember(out, array);
}

void FileManager::saveMission(std::string& out, Missions* missions) {
    JsonArray array("missions");
    // The section gets exactly one element on either path, so loadMission finds a mission in each
    // document saved here.
    JsonObject element;
    const Mission* mission = missions != nullptr ? missions->getCurrentMission() : nullptr;
    if (mission != nullptr) {
        // The fields are copied one by one, under the names loadMission reads; a field added to
        // Mission is lost on saving until both places know it.
        element.addNameValue("id", mission->id);
        element.addNameValue("newMission", static_cast<int>(mission->newMission));
        element.addNameValue("complete", static_cast<int>(mission->complete));
        element.addNameValue("quantity", mission->quantity);
        element.addNameValue("init_quantity", mission->init_quantity);
        element.addNameValue("progressPercentage", mission->progressPercentage);
        element.addNameValue("rewardType", mission->rewardType);
        element.addNameValue("rewardQuantity", mission->rewardQuantity);
    } else {
        // No mission set (a bare airport): the starting level's first one, buy an item.
        element.addNameValue("id", static_cast<int>(MISSION_BUY));
        element.addNameValue("newMission", 1);
        element.addNameValue("complete", 0);
        element.addNameValue("quantity", 1);
        element.addNameValue("init_quantity", 1);
        element.addNameValue("progressPercentage", 0);
        element.addNameValue("rewardType", 1);
        element.addNameValue("rewardQuantity", 10);
    }
    array.add(element);
    appendMember(out, array);
}

void FileManager::saveInventory(std::string& out, Airport& airport) {
    JsonArray array("inventory");
    for (const InventoryItem& item : airport.inventory.getItems()) {
        JsonObject element;
        element.addNameValue("quantity", item.quantity);
        element.addNameValue("type", item.type);
        array.add(element);
    }
    appendMember(out, array);
}

void FileManager::saveAirportSettings(std::string& out, Airport& airport) {
    // The clock is read once, so the session's length and "lastsavetime" end at the same second
    // and no time is counted twice or lost between them.
    const int now = bb::Time::getCurrentTimeInSec();
    Stats& stats = airport.stats;
    stats.sessionTime = now - airport.sessionStart;
    JsonObject element;
    element.addNameValue("total_earnings", stats.totalEarnings);
    // The session is added to the written value while stats.gameTime stays as it was. With
    // gameTime 1000, saves after 60 s and 100 s write 1060 and 1100; adding it to the field itself
    // would count the first 60 s twice.
    writeStats(element, stats, static_cast<long>(stats.gameTime) + stats.sessionTime);
    element.addNameValue("level", airport.level);
    element.addNameValue("currentXp", airport.currentXp);
    element.addNameValue("xpRequired", airport.xpRequired);
    element.addNameValue("rep", airport.rep);
    element.addNameValue("minNextContractRep", airport.minNextContractRep);
    element.addNameValue("rating", airport.rating);
    element.addNameValue("current_rank", static_cast<long>(airport.currentRank));
    element.addNameValue("name", airport.name);
    element.addNameValue("dateCreated", airport.dateCreated);
    element.addNameValue("consecutiveNumDays", airport.consecutiveNumDays);
    element.addNameValue("lastsavetime", static_cast<long>(now));
    element.addNameValue("gameover", static_cast<int>(airport.gameover));
    element.addNameValue("info_potholes_msg", static_cast<int>(airport.potholesInfoShown));
    JsonArray array("settings");
    array.add(element);
    appendMember(out, array);
}

void FileManager::saveATC(std::string& out, ATController& controller) {
    JsonObject settings;
    settings.addNameValue("timeSinceLastPlane", controller.timeSinceLastPlane);
    settings.addNameValue("waveDelay", controller.waveDelay);
    settings.addNameValue("waveCount", controller.waveCount);
    settings.addNameValue("startOfWaveRating", controller.startOfWaveRating);
    settings.addNameValue("lastaction", controller.lastaction);
    settings.addNameValue("action_count", controller.action_count);
    settings.addNameValue("maxRep", controller.maxRep);
    JsonArray settingsArray("atcsettings");
    settingsArray.add(settings);
    appendMember(out, settingsArray);
    // This writer appends two members, so it sets the comma between them itself; saveToString adds
    // the one after the second.
    out += ',';

    JsonArray planes("atcairplanes");
    for (ApproachDetails& entry : controller.approaches) {
        if (entry.plane == nullptr) {
            continue;
        }
        JsonObject element;
        entry.plane->getData(element);
        // The runway's number joins the airplane's own fields in one element. Zero says that no
        // runway is assigned, which loadATC does not count as damage. The number is right only
        // after saveBuildings has run.
        element.addNameValue("landingRunwayBuildinNum",
                             entry.runway != nullptr ? entry.runway->buildingnum : 0);
        planes.add(element);
    }
    appendMember(out, planes);
}

void FileManager::saveCollectables(std::string& out, Airport& airport) {
    JsonArray array("collectable");
    int number = 0;
    for (GameObject* object : airport.objects) {
        if (auto* collectable = objectCast<Collectable>(object)) {
            // Numbered afresh from 1 at each save, which keeps the numbers unique within the
            // document and leaves 0 free for "no cargo".
            collectable->uniqueID = ++number;
            JsonObject element;
            collectable->getData(element);
            array.add(element);
        }
    }
    appendMember(out, array);
}

void FileManager::saveTrucks(std::string& out, Airport& airport) {
    JsonArray array("trucks");
    for (GameObject* object : airport.objects) {
        // Catches delivery and fire trucks as well, both being kinds of Truck; loadTrucksHeld
        // tells them apart again by casting the object the factory makes.
        if (auto* truck = objectCast<Truck>(object)) {
            JsonObject element;
            truck->getData(element);
            array.add(element);
        }
    }
    appendMember(out, array);
}

void FileManager::saveAchievements(std::string& out, Achievements* achievements) {
    JsonArray array("achievements");
    if (achievements != nullptr) {
        // Neither name nor id is written: the position in the list identifies an achievement.
        // Inserting or reordering entries would hand saved progress to the wrong ones, whereas
        // appending at the end keeps old saves valid.
        for (const std::unique_ptr<Achievement>& achievement : achievements->getList()) {
            JsonObject element;
            element.addNameValue("unlocked", static_cast<int>(achievement->unlocked));
            element.addNameValue("progressPercentage", achievement->progressPercentage);
            array.add(element);
        }
    }
    appendMember(out, array);
}

void FileManager::saveEngineers(std::string& out, Airport& airport) {
    JsonArray array("engineer");
    for (GameObject* object : airport.objects) {
        // The building numbers these records refer to are set in saveBuildings, including the one
        // given to a building that is being moved.
        if (auto* engineer = objectCast<Engineer>(object)) {
            JsonObject element;
            engineer->getData(element);
            array.add(element);
        }
    }
    appendMember(out, array);
}

// --- Section readers -------------------------------------------------------------------------

float FileManager::loadAirportSettings(Json& document, Airport& airport) {
    const ElementReader e{document, "settings", 0};
    airport.gameover = e.boolean("gameover");
    Stats& stats = airport.stats;
    stats.totalEarnings = static_cast<float>(e.wholeNumber("total_earnings"));
    readStats(e, stats);
    // A level below 0 has no XP rule (the next level's XP would be a power of a negative base).
    airport.level = std::max(0, e.integer("level"));
    airport.setXp(e.integer("currentXp"));
    // Assigned after setXp, so the document's value is the one that stands, whatever setXp does to
    // it.
    airport.xpRequired = e.integer("xpRequired");
    // With its fraction (the game writes one): whole-number reading lost up to 0.99 each load.
    const float rep = e.decimal("rep");
    // Compared before clamping: a negative saved value is announced as a change and stored as 0.
    // With 0 as its first argument, std::max turns a NaN into 0 too.
    if (rep != airport.rep) {
        bb::EventDispatcher::getInstance()->notify(EVENT_REP_CHANGED);
        airport.rep = std::max(0.0f, rep);
    }
    airport.minNextContractRep = e.integer("minNextContractRep");
    airport.rating = e.decimal("rating");
    airport.currentRank = e.integer("current_rank");
    airport.name = e.text("name");
    airport.potholesInfoShown = e.boolean("info_potholes_msg");
    // Returned rather than applied, because nothing that could use the time has been loaded yet.
    const float elapsed = secondsSince(e.integer("lastsavetime"));
    return elapsed;
}

void FileManager::loadAchievements(Json& document, Achievements* achievements) {
    if (achievements == nullptr) {
        return;
    }
    std::vector<std::unique_ptr<Achievement>>& list = achievements->getList();
    // The shorter list sets the limit: records beyond the game's achievements are ignored, and
    // achievements beyond the document's keep their present state.
    const int count = std::min(document.getCount("achievements"), static_cast<int>(list.size()));
    for (int i = 0; i < count; ++i) {
        const ElementReader e{document, "achievements", i};
        Achievement& achievement = *list[static_cast<size_t>(i)];
        achievement.unlocked = e.boolean("unlocked");
        achievement.progressPercentage = e.wholeNumber("progressPercentage");
    }
}

void FileManager::loadInventory(Json& document, Airport& airport) {
    const int count = document.getCount("inventory");
    for (int i = 0; i < count; ++i) {
        const ElementReader e{document, "inventory", i};
        // Quantities are read with their fraction. Items the document does not list are not
        // touched here.
        airport.inventory.setItemWithQuantity(e.integer("type"), e.decimal("quantity"));
    }
}

void FileManager::loadMission(Json& document, Missions* missions) {
    if (missions == nullptr || document.getCount("missions") == 0) {
        return; // the session's first mission stays
    }
    const ElementReader e{document, "missions", 0};
    const int id = e.integer("id");
    std::unique_ptr<Mission> mission = missions->createRandomMission(id);
    // A kind the game does not have keeps the kind drawn in its place, with that kind's values.
    if (id >= MISSION_BUY && id <= MISSION_SAFE_RUN) {
        mission->newMission = e.boolean("newMission");
        mission->complete = e.boolean("complete");
        mission->quantity = e.integer("quantity");
        mission->init_quantity = e.integer("init_quantity");
        mission->progressPercentage = e.wholeNumber("progressPercentage");
        mission->rewardType = e.integer("rewardType");
        mission->rewardQuantity = e.integer("rewardQuantity");
    }
    missions->setCurrentMission(std::move(mission));
}

void FileManager::loadMap(Json& document, Airport& airport) {
    const int count = document.getCount("map");
    for (int i = 0; i < count; ++i) {
        const ElementReader e{document, "map", i};
        // Tiles the document leaves out keep the type they had. If two elements name the same
        // tile, the later one counts.
        airport.map.setTileOfColAndRowWitType(e.integer("col"), e.integer("row"),
                                              e.integer("type"));
    }
    reconcileFootprints(airport);
    // Sent once for the whole map, after the reconciliation, so listeners are not told of tiles
    // that are still to be corrected.
    bb::EventDispatcher::getInstance()->notify(EVENT_MAP_CHANGED);
}

int FileManager::loadATC(Json& document, Airport& airport, ATController& controller,
                         const Json& catalogue) {
    // Without this section the controller keeps its current wave and timers; the approaches are
    // read all the same.
    if (document.getCount("atcsettings") > 0) {
        const ElementReader e{document, "atcsettings", 0};
        controller.timeSinceLastPlane = e.decimal("timeSinceLastPlane");
        controller.waveDelay = e.decimal("waveDelay");
        controller.waveCount = e.integer("waveCount");
        controller.startOfWaveRating = e.decimal("startOfWaveRating");
        controller.lastaction = e.integer("lastaction");
        controller.action_count = e.integer("action_count");
        controller.maxRep = e.decimal("maxRep");
    }
    int skipped = 0;
    const int count = document.getCount("atcairplanes");
    for (int i = 0; i < count; ++i) {
        Airplane* plane = makeAirplane(document, "atcairplanes", i, catalogue);
        if (plane == nullptr) {
            ++skipped;
            continue;
        }
        // These airplanes need no hold: being set active below, they are not free in the pool, and
        // there is no saved flag to give back later.
        plane->setData(document, "atcairplanes", i);
        // The controller's airplanes are in flight: active until they land or leave.
        plane->active = true;
        const int number = textToInt(document.get("atcairplanes", "landingRunwayBuildinNum", i));
        auto* runway = objectCast<Runway>(airport.getBuildingWithByNum(number));
        // An unknown runway does not cost the airplane its approach: the reference is counted and
        // the airplane handed over with a null runway. The lookup needs the buildings of step 7.
        if (number > 0 && runway == nullptr) {
            ++skipped;
        }
        controller.addApproach(plane, runway);
    }
    return skipped;
}

int FileManager::loadCollectables(Json& document, Airport& airport) {
    Reservations reservations;
    // Once this returns, a collectable saved as inactive is free in the pool again. That is why
    // loadGame calls the held form itself and keeps the hold through the trucks.
    loadCollectablesHeld(document, airport, reservations);
    reservations.release();
    // No record is dropped in this step, so there is nothing to count.
    return 0;
}

int FileManager::loadTrucks(Json& document, Airport& airport, const Json& catalogue) {
    Reservations reservations;
    // The buildings and collectables must be on the airport's list beforehand; otherwise the
    // trucks are loaded without cargo or building, and those references are counted as skipped.
    const int skipped = loadTrucksHeld(document, airport, catalogue, reservations);
    reservations.release();
    return skipped;
}
