// Airport: the whole state of one player's airport. It holds the tile map, the list of every
// simulated object (in update order), the airlines, airplanes and engineers, the progression
// values, the inventory and the statistics, and answers the questions the controllers and menus
// ask about them. It has no per-frame logic of its own: the controllers change it through the
// operations below, and every change of a shown value is announced by an event.
//
// Ownership: the airport owns the buildings, airlines and engineers it holds, and the pending
// building while that one is off the list. Airplanes, trucks and collectables belong to the
// factory's pools; the airport only lists them, and when it lets one go it clears every link to
// it first, because the pool hands the same object out again later.
#pragma once

#include "map/Map.h"
#include "map/MapGeometry.h"
#include "model/Inventory.h"
#include "model/Stats.h"

#include <string>
#include <vector>

class Airline;
class Airplane;
class Building;
class Collectable;
class EmergencyBuilding;
class Engineer;
class GameObject;
class PlaneBuilding;
class Runway;
struct Vector3;

// Airport states: 1 while the simulation runs, 2 to 5 while the shop's edit bar edits the map.
enum AirportState : int {
    AIRPORT_STATE_PLAY = 1,    // normal play; the simulation step runs only here
    AIRPORT_STATE_ROAD = 2,    // road tool
    AIRPORT_STATE_TAXIWAY = 3, // taxiway tool
    AIRPORT_STATE_PLACING = 4, // placing a bought building or moving one
    AIRPORT_STATE_GRASS = 5,   // clearing grass
};

// Inventory and resource ids the airport itself reads.
enum AirportResource : int {
    RESOURCE_FUEL = 1,
    RESOURCE_OIL = 2,
    RESOURCE_MONEY = 5,
    RESOURCE_PASSENGERS = 10,
    RESOURCE_SHIELDS = 13,
    RESOURCE_GOLD = 16,
};

// A tile the player changed with an edit tool, and what it was before.
struct EditableTile {
    int value = 0;         // the tile's type before the edit (a grass type for the grass tool)
    CTile* tile = nullptr; // the tile; owned by the map
};

class Airport {
public:
    // Tiles where the road network enters the map.
    static constexpr int ROAD_ENTRY_ROW = 28;
    static constexpr int ROAD_ENTRY_COLS[2] = {10, 24};

    // A cols x rows map of bare ground, empty lists, state 1, level 0, no XP, 50 XP to the next
    // level, no reputation, 100 reputation to the next contract, rating 0.
    explicit Airport(int cols = 32, int rows = 32);
    // Deletes the objects it owns; pooled objects still listed are deactivated and unlinked,
    // which returns them to their pools.
    ~Airport();
    Airport(const Airport&) = delete;
    Airport& operator=(const Airport&) = delete;

    // --- Money, gold, XP, reputation, state --------------------------------------------------

    float getMoney() const; // inventory item 5
    int getGold() const;    // inventory item 16, whole units
    // Posts event 84; a positive balance is added to the total earnings (the whole balance, as
    // the statistics have always counted it); sets item 5.
    void setMoney(float m);
    // Posts event 85; sets item 16.
    void setGold(int g);
    // currentXp = max(0, currentXp + x truncated); posts event 86.
    void addXp(float x);
    // Posts event 86 when x differs from currentXp; currentXp = max(0, x).
    void setXp(int x);
    // Posts event 87, then rep = max(0, rep + r).
    void addRep(float r);
    // Stores a different state and posts event 57; the same state changes nothing.
    void setState(int s);
    // While the tutorial's lesson queue is not empty: the tutorial keeps `tutorialOn` equal to
    // it, so the model below the tutorial can ask the airport.
    bool isTutorialOn() const { return tutorialOn; }

    // --- Resources ---------------------------------------------------------------------------

    // Fills the active storages of that resource in list order; what they cannot take is lost.
    // Without such a storage the whole amount goes to the inventory. Passengers are then cut to
    // getMaxPassengerCapacity().
    void addResource(int type, float amount);
    float getCurrentFuel() const; // stored in the active fuel storages
    float getCurrentOil() const;  // stored in the active oil storages
    // Supply of the active power stations.
    float getTotalPowerSupply() const;
    // Passenger capacity of the active terminals in good condition, each truncated.
    int getMaxPassengerCapacity() const;

    // --- Objects -----------------------------------------------------------------------------

    // The add-object step: appends the object and posts event 4 with it as packet. An object
    // already listed (a pooled object handed out again before the simulation step took its old
    // life out) is not listed twice; event 4 is posted all the same.
    void addGameObject(GameObject* object);
    // Adds an airplane to `objects` (event 4) and to `planes`.
    void addAirplane(Airplane* plane);
    // Appends to `engineers`, then the add-object step.
    void addEngineer(Engineer* engineer);
    // Appends to `airlines`, then the add-object step.
    void addAirline(Airline* airline);

    // Places the building with its origin at (col, row): false when an object with its id is
    // listed or a footprint tile is not constructable. Otherwise adds it (event 4), marks its
    // footprint with its group id, resets the gate tiles, rebuilds the graphs and, for a runway,
    // renames the runways.
    bool addBuildingAt(int col, int row, Building* building);
    // 1 <= col < columns and 1 <= row < rows; kind 345 (clearing) needs grass, any other kind
    // (a group id, road 400, taxiway 500) bare ground.
    bool isConstructable(int col, int row, int kind) const;
    // Every tile of the building's footprint with its origin at (col, row) is constructable for
    // its group id.
    bool isFootprintConstructable(const Building& building, int col, int row) const;
    // The footprint at the building's present tile is constructable.
    bool isItPossibleToContructBuilding(const Building* building) const;
    // The edit tools reach columns 1 to 30 and rows 1 to 27: the map's rim and the road entries'
    // rows stay as the level made them.
    static bool isEditable(int col, int row) {
        return col >= 1 && col <= 30 && row >= 1 && row <= 27;
    }
    // Records (value, tile) unless that tile is recorded already.
    void addEditableTile(int col, int row, int value);

    // Takes the building with that id off the list and the map (footprint back to 345, graphs
    // rebuilt) without deleting it or posting anything; false when no object has that id. Links
    // to it stay: it is being moved, or event 3 follows and removeBuilding clears them.
    bool removeBuildingWithID(int id);
    // Removes every occurrence of the object from `objects` and posts event 5. A pooled object
    // leaves for good, so every link to it is cleared too (trucks' cargo and neighbours, gates,
    // crash queues). The object is not deleted.
    void removeGameObject(GameObject* object);
    // Deactivates the airplane, frees its gate, takes it out of every crash queue, then out of
    // `objects` (event 5) and `planes`.
    void removePlane(Airplane* plane);
    // The end of a building (the listener of event 3 calls it): clears every link to it held by
    // the airport's objects (airplanes' buildings, engineers, fire trucks, towers and runways,
    // the pending building), takes it off the list and the map if it is still there, and deletes
    // it. Controllers clear their own links (selection, approach runways) before this.
    void removeBuilding(Building* building);

    // Whether an upgrade may start: not while the building is busy or, for a plane building,
    // holds an airplane (an upgrade replaces the gates).
    bool isUpgradeAllowed(const Building* building) const;

    // Visits every object of `objects` once, in list order. Changes made meanwhile are safe: an
    // object added is appended and visited in this walk; an object removed before it is reached
    // is not visited; removing one already visited (or the current one) skips nothing. Walks may
    // nest. A template, so that the step's per-object call is inlined.
    template <typename Visit>
    void forEachObject(Visit&& visit) {
        size_t next = 0;
        walks.push_back(&next);
        while (next < objects.size()) {
            GameObject* object = objects[next];
            ++next;
            visit(object);
        }
        walks.pop_back();
    }

    // Changes whenever an object joins or leaves `objects`, so that lists derived from it can
    // be kept until it changes.
    unsigned objectListRevision() const { return listRevision; }

    // Gives the listed buildings the numbers 1, 2, 3, ... in list order (the save's numbering).
    void numberBuildings();

    // --- Lookups -----------------------------------------------------------------------------

    Airplane* getAirplaneByPlaneNum(int n) const; // in `planes`
    Building* getBuildingWithByNum(int n) const;  // first with that number; n >= 1
    PlaneBuilding* getBuildingWithPlane(const Airplane* plane) const; // by gate occupant's id
    EmergencyBuilding* getEmergencyBuildingWithAirplane(const Airplane* plane) const;
    // First active collectable of that type whose x and z equal the position's exactly.
    Collectable* getCollectableAtPosWithOfType(const Vector3& pos, int type) const;
    Airline* getAirlineWithId(int airlineId) const; // in `airlines`; null when none

    // --- Runways -----------------------------------------------------------------------------

    // A runway, terminal, hangar, fuel station and plane park (active or not) are valid for it.
    bool isAirplaneSupported(const Airplane* plane) const;
    // A random active runway valid for the airplane whose tower is usable; null when none.
    Runway* getRandCompatibleRunway(const Airplane* plane) const;
    // Names the active runways by row: 27, 27L/27R, 27L/27C/27R, then 28...
    void setupRunwayNames();
    // The runway has a tower that is powered and in good condition.
    static bool isTowerUsable(const Runway* runway);

    // --- Road network and gates --------------------------------------------------------------

    // roadConnected of every building: a road path reaches its entrance from a road entry.
    void updateRoadConnectionBetweenBuildings();
    // Clears every gate mark, then marks each plane building's entrance tile as a gate and gives
    // its orthogonal neighbours inside the footprint type 9012.
    void resetBuildinInnerGatesTiles();

    // --- State (public as the game's design names it) ----------------------------------------

    bb::Map map;                         // the tile map
    std::vector<GameObject*> objects;    // every simulated object, in update order; changed
                                         // only by the airport's calls (see objectListRevision)
    std::vector<Airline*> airlines;      // the airlines (also in `objects`)
    std::vector<Airplane*> planes;       // airplanes on the ground or landing (also in `objects`)
    std::vector<Engineer*> engineers;    // engineers (also in `objects`)
    int state = AIRPORT_STATE_PLAY;      // AirportState
    int level = 0;                       // "level"
    int currentXp = 0;                   // "currentXp", never below 0
    int xpRequired = 50;                 // "xpRequired": XP needed for the next level
    float rep = 0;                       // "rep", never below 0
    int minNextContractRep = 100;        // "minNextContractRep"
    float rating = 0;                    // "rating", 0 to 5 stars
    std::string name = "not set";        // "name"
    int dateCreated = 0;                 // "dateCreated": day of the month at creation
    int consecutiveNumDays = 0;          // "consecutiveNumDays" (daily rewards)
    int sessionStart = 0;                // s since the epoch at creation
    bool fiveStarReached = false;        // event 58 was posted
    bool tutorialOn = false;             // the tutorial's lesson queue is not empty
    Building* pendingBuilding = nullptr; // bought or moved building being placed; may be null
    bool pendingMoved = false;           // pendingBuilding is a building being moved
    ColRow movedFrom;                    // the moved building's tile before the move
    std::vector<EditableTile> editableTiles; // tiles changed by the edit tools
    std::vector<CTile*> roadEntries;         // (10, 28) and (24, 28), those that lie on the map
    Inventory inventory;                     // item 5 money, 16 gold, 10 waiting passengers
    Stats stats;                             // the airport's counters
    bool potholesInfoShown = false;          // "info_potholes_msg": event 67 was posted
    bool gameover = false;                   // "gameover": the game has ended
    float planeCountdownMax = 0;             // s: largest shield time of the airplanes this step
    int currentRank = 0;                     // "current_rank": the leaderboard rank

private:
    // Whether the pools own the object (airplanes, trucks, collectables).
    static bool isPooled(const GameObject* object);
    // Clears every link from the airport's objects to `object`.
    void unlink(GameObject* object);
    // Erases objects[index] and keeps the running walks in step.
    void eraseAt(size_t index);
    // Footprint tiles of the building at its present tile back to `type`.
    void setFootprint(const Building* building, int type);
    // The map after a building left the object list: its ground bare, the gates and the path
    // graph redone, the runways renamed when it was one of them.
    void clearAfterBuilding(const Building* building);

    unsigned listRevision = 0;      // counts the changes of `objects`
    std::vector<size_t*> walks;     // next index of every running forEachObject, innermost last
    std::vector<GameObject*> owned; // every non-pooled object ever added and not yet deleted
};
