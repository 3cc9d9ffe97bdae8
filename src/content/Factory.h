// Factory: the one place where simulated objects are made from the configuration catalogue.
// Buildings and airlines are made new each time and belong to the caller (the airport deletes
// them). Airplanes, trucks and collectables are recycled through three process-wide pools: a
// pooled object that has left the airport (isFree) is handed out again, keeping its id. The
// pools own these objects for the whole process; their users never delete them.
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

    // A pooled object may be handed out again: it is inactive and has left every airport's
    // object list, which also takes it off gates, crash queues and trucks; an airplane must
    // besides stand at no gate and wait in no crash queue. An object deactivated during a step
    // stays listed until the next step takes it out, and handing it out meanwhile would put one
    // object in two places.
    static bool isFree(const GameObject& pooled);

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
