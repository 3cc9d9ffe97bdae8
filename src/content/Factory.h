// Factory: the one place where simulated objects are made from the configuration catalogue.
// Buildings and airlines are made new each time and belong to the caller (the airport deletes
// them). Airplanes, trucks and collectables are recycled through three process-wide pools: a
// pooled object whose `active` flag is false is free and is handed out again, keeping its id.
// The pools own these objects for the whole process; their users never delete them.
//
// Every operation reads the catalogue it is given, by default the game's (Config).
#pragma once

#include "content/Config.h"

#include <memory>
#include <string>
#include <vector>

class Airline;
class Airplane;
class Building;
class Collectable;
class GameObject;
class PlaneBuilding;
class Truck;

class Factory {
public:
    // The new or recycled object of that group and type, or null when the group has no case
    // here (airlines and collectables have their own operations) or no entry has that id.
    static GameObject* createGameObjectOfGroupIDandType(int groupId, int typeId,
                                                        const Json& catalogue = defaultCatalogue());
    // A new, active airline for the "airlines" entry with that id, or null.
    static Airline* createAirline(int id, const Json& catalogue = defaultCatalogue());
    // A recycled or new collectable of that resource type; the quantity is cut to a whole number.
    static Collectable* createCollectable(int type, float quantity);

    static std::vector<std::unique_ptr<Airplane>>& getPlanePool();
    static std::vector<std::unique_ptr<Truck>>& getTruckPool();
    static std::vector<std::unique_ptr<Collectable>>& getCollectablePool();

    // Fills the road connection (and for plane buildings the gates and the exit) from entry
    // `index` (its position, not its id) of `group`.
    static void setBuildingRoadConnections(Building* building, const std::string& group, int index,
                                           const Json& catalogue = defaultCatalogue());
    // Appends the entry's configured gates.
    static void addGatesAndRoadLinksToTheBuilding(PlaneBuilding* building, const std::string& group,
                                                  int index,
                                                  const Json& catalogue = defaultCatalogue());

private:
    static const Json& defaultCatalogue() { return Config::getInstance(); }
};
