// AirportController: runs the airport's simulation step and turns the player's touches on the
// map into game actions. The step (onUpdate) levels the airport up, assigns towers to runways,
// updates every object in list order with the frame's running power supply, takes out the
// objects that left, and tests collisions. Touches select objects, edit roads, taxiways and
// grass in the edit states, collect collectables and drop dragged airplanes on buildings. It
// also reacts to four events (upgrade finished, income, passengers, airport state).
#pragma once

#include "content/Config.h"
#include "core/Event.h"

#include <vector>

class Airplane;
class Airport;
class Building;
class Collectable;
class CTile;
class GameObject;
class OrdinaryTruck;
class PlaneBuilding;
class Runway;
class Tower;
class Truck;
struct ColRow;
struct Vector3;

class AirportController {
public:
    // Buses, trains and collectables are made from `catalogue`.
    explicit AirportController(Airport* airport, const Json& catalogue = Config::getInstance());

    // --- Simulation step ---------------------------------------------------------------------

    // The step of dt seconds; does nothing unless the airport is in state 1.
    void onUpdate(float dt);
    // Every active runway gets the first free active tower of its kind, else the last free one
    // of a greater kind, else none.
    void updateRunwayWithTowers();
    // Airplane pairs within 43 units and 22 units of height crash (or, both wrecks, are pushed
    // apart); then testTrucks for every pair.
    void collisionTest();
    // One star each for a runway of type 3, a terminal of type 4, a fuel station and a hangar of
    // type 3 (not upgrading), and reputation 90.
    float calculateRating() const;

    // --- Events (step 6 of the fan-out) ------------------------------------------------------

    // 9: rating; 12: money collectable; 13: bus or train and passenger collectable; 57: road links.
    void onEvent(bb::Event event);

    // --- Touches -----------------------------------------------------------------------------

    // Touch began at map-layer point (x, y): edits the touched tile in states 2, 3 and 5, moves
    // the pending building in state 4, and otherwise selects (or collects, or holds) the first
    // object hit.
    void onTouchBegin(float x, float y);
    // Touch ended: drops the selected airplane on the topmost building hit, then clears the
    // selection.
    void onTouchEnd(float x, float y);
    // Whether the map-layer point (x, y) hits the object.
    bool isObjectHit(GameObject* object, float x, float y) const;
    // The tile a map-layer point falls on.
    static ColRow touchToTile(float x, float y);

    // --- Airplane moves and drops ------------------------------------------------------------

    // Sends the airplane from one plane building to another, or refuses with a message (event
    // 1). True when it taxis.
    bool planeDraggedToBuiilding(Airplane* plane, PlaneBuilding* from, PlaneBuilding* to);
    // Replaces the airplane's path with the taxiway route from `from`'s exit to `to`'s entrance
    // and on to `to`'s parking route; false, changing nothing, when there is no route.
    bool startTaxing(Airplane* plane, PlaneBuilding* from, PlaneBuilding* to);
    // addCollectable on this controller's airport.
    void addCollectableToAirport(int type, const Vector3& pos, float amount);
    // Adds `amount` to the active collectable of that type standing exactly at pos (x and z), or
    // lists a new one from the factory's pool 50 units above pos; returns that collectable.
    static Collectable* addCollectable(Airport& airport, int type, const Vector3& pos,
                                       float amount);

    // Forgets the object if it is the selection (before the object is deleted).
    void forgetObject(const GameObject* object);

    Airport* airport;                     // the airport it runs; not owned
    GameObject* selectedObject = nullptr; // picked at touch began; read by the scene; may be null
    CTile* selectedTile = nullptr;        // road or taxiway tile picked at touch began; may be null

private:
    // An airplane or truck of the collision test, cast once.
    struct Mover {
        GameObject* object;     // the listed object
        Airplane* plane;        // the object as an airplane, or null
        Truck* truck;           // the object as a truck, or null
        OrdinaryTruck* traffic; // the object as a traffic truck, or null
    };
    static Mover moverOf(GameObject* object);
    // Brings the listed towers, runways and movers up to the object list.
    void listKinds();
    void testPair(const Mover& first, const Mover& second);
    void testPlanes(Airplane* a, Airplane* b);
    // Traffic trucks near a taxiing airplane leave; trucks within 31 units note each other.
    void testTrucks(const Mover& a, const Mover& b);

    void editRoad(CTile* tile);
    void editTaxiway(CTile* tile);
    void editGrass(CTile* tile);
    void select(float x, float y, CTile* tile);
    void dropOn(Airplane* plane, Building* building);
    void onPassengersReady(GameObject* packet);
    void setTile(CTile* tile, int type);

    const Json* catalogue; // not owned
    // The airport's towers, runways and movers (active or not) in list order, as of the
    // object list's revision `listedRevision`; the step's walks use them instead of casting
    // every object every frame.
    unsigned listedRevision = ~0u;
    std::vector<Tower*> listedTowers;
    std::vector<Runway*> listedRunways;
    std::vector<Mover> listedMovers;
    // Scratch lists of the step, kept so that a frame allocates nothing.
    std::vector<Tower*> towers; // active towers, in list order
    std::vector<Mover> movers;  // active airplanes and trucks, in list order
};
