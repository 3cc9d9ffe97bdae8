// Autopilot: a competent player for the headless game. A few times a second of game time it
// looks at the airport and gives the orders a player would give, and only through what a player
// has: taps and drags of a finger on the map (the airport controller's touch handlers, at the
// map-layer points where the objects are drawn), the plane menu's orders, the approach list's
// buttons, the shop, the building menus, the airline menu and the crashed-plane menu.
//
// What it does, in the order of each look: it clears wrecks, collects every bundle, moves every
// airplane on the ground on through its visit (terminal, hangar, fuel station, plane park,
// terminal, runway) and starts each service, holds back an arrival that would land on an
// occupied runway, signs the offers it can serve, keeps fuel, oil and spare parts in stock,
// repairs worn buildings (runways before they wear below 90 %), and grows the airport with what
// it can afford. With the tutorial on it does what the current lesson waits for instead, and
// posts the events the screens would post where a lesson waits for a screen.
//
// Taxiing airplanes that come within a tile of each other collide, and the starting airport has
// a single two-way taxiway lane, so a taxi starts only when its route keeps two tiles from the
// route still ahead of every other taxiing airplane and from every wreck.
#pragma once

#include "content/Config.h"
#include "content/Shop.h"
#include "core/Point.h"
#include "sim/BuildingCommands.h"
#include "sim/ShopCommands.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class Airline;
class Airplane;
class Airport;
class AirportController;
class ATController;
class Building;
class Collectable;
class EmergencyBuilding;
class ResourceStorage;
class CTile;
class GameSession;
class PlaneBuilding;
class Runway;
struct Vector3;

class Autopilot {
public:
    // s of game time between two looks. Looks fall on whole multiples of it, whatever the
    // frames: a run at any frame time that divides it (1/60, 0.1, 0.25, 0.5, 1 s) looks at the
    // same moments and so plays the same game.
    static constexpr float LOOK_PERIOD = 1.0f;
    static constexpr float GROWTH_PERIOD = 5.0f; // s between two looks at the shop

    explicit Autopilot(GameSession& session, const Json& catalogue = Config::getInstance());
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Called once per frame, before the session plays the frame's `dt`; looks when a multiple
    // of LOOK_PERIOD has been reached.
    void update(float dt);

    // --- Where a finger touches the map layer (the inverse of the touch handlers' maths) ----

    // On an airplane standing at `pos`.
    static bb::CPoint2D fingerOnAirplane(const Vector3& pos);
    // On a bundle drawn at `pos`.
    static bb::CPoint2D fingerOnBundle(const Vector3& pos);
    // In the middle of a tile.
    static bb::CPoint2D fingerOnTile(int col, int row);

private:
    // A plane building's part in a visit.
    enum class Need {
        OFFLOAD, // at a terminal
        REPAIR,  // at a hangar
        REFUEL,  // at a fuel station
        BOARD,   // at a terminal, once boarding time has come
        DEPART,  // at a runway, once departure time has come
    };

    // `at`: the game time of this look, a multiple of LOOK_PERIOD.
    void look(double at);
    // The objects a look works with, found once a look.
    void indexAirport();

    // --- Airplanes ---------------------------------------------------------------------------

    void serveAirplanes();
    void serve(Airplane& plane);
    // What the airplane needs next: offload, repair, refuel, board, depart.
    static Need nextNeed(const Airplane& plane);
    // The building serves that need.
    static bool isKindFor(Need need, const PlaneBuilding* building);
    // Starts the service the airplane's building offers through the plane menu's task button.
    bool startTask(Airplane& plane);
    // The service `need` may start now for the airplane where it stands.
    bool readyFor(Need need, const Airplane& plane) const;
    // A building of the kind `need` asks for with a free gate, valid for the airplane, in good
    // condition, powered and not busy with work; null when none.
    PlaneBuilding* buildingFor(Need need, const Airplane& plane) const;
    PlaneBuilding* freePlanePark(const Airplane& plane) const;
    // A finger picks the airplane up and lets it go over the tile; false, lifting the finger where
    // it went down, when the touch did not pick the airplane.
    bool dragOnto(Airplane& plane, int col, int row);
    // Drags the airplane with a finger onto the building; true when it taxis there.
    bool drag(Airplane& plane, PlaneBuilding& to);
    // Taps the airplane: its menu opens, or a taxiing one is held or let go; true when the tap
    // selected it.
    bool tapAirplane(Airplane& plane);
    // The route from `from` to `to` keeps clear of every other taxiing airplane and wreck.
    bool laneIsFree(const Airplane& plane, PlaneBuilding& from, PlaneBuilding& to) const;
    // Seconds the taxi from `from` to `to` takes, about; a large value without a route.
    float taxiSeconds(const Airplane& plane, PlaneBuilding& from, PlaneBuilding& to) const;
    void releaseHeldAirplanes();

    // --- Runways and the approach -------------------------------------------------------------

    // An airplane stands at the touch-down point or is landing there.
    bool touchDownBusy(const Runway& runway) const;
    // An airplane waits at the far end to take off, or taxis there.
    bool takeOffPointBusy(const Runway& runway, const Airplane* except) const;
    bool mayTakeOff(const Runway& runway) const;
    // Free gates of the terminals, hangars, fuel stations and plane parks that can serve.
    int freeGroundGates() const;
    void guardArrivals();
    void shieldLandings();

    // --- Wrecks, bundles, airlines ------------------------------------------------------------

    void clearWrecks();
    void collectBundles();
    void signOffers();

    // --- Stock, repairs, growth ---------------------------------------------------------------

    void keepStock();
    // Buys one unit of the resources page's item; false when it cannot be paid in money.
    bool buyResource(int resourceId, float reserve);
    void repairBuildings();
    // One purchase, upgrade or construction; false when there was none to make.
    bool grow();
    bool buyPowerIfShort();
    // The airport has buildings for every airplane type of the airline's fleet.
    bool canServeFleet(const Airline& airline) const;
    // Upgrades one building of the ranks given: 0 landside buildings, 1 parks, 2 terminals,
    // 3 fuel stations, 4 hangars (more gates, faster service).
    bool upgradeOne(int firstRank, int lastRank);
    int planesOnGround() const;
    // Lays taxiway tiles from the taxiway network to a spot where one more plane park fits.
    bool extendTaxiwayForPark();
    // The screens a player closes at once: the level-up bonus, the daily reward.
    void closeScreens();
    // Buys the building kind and places it on the first free spot the placer finds.
    bool buyBuilding(const std::string& group, int type);
    // The first spot where the building fits (and reaches a road when it needs one).
    bool findSpot(const Building& building, int& col, int& row) const;
    // A taxiway route leads from the tile to a runway's exit.
    bool reachesRunway(const CTile* tile) const;
    // The shop's item for a catalogue entry, as the shop screen makes it.
    ShopItem shopItem(const std::string& group, int type) const;
    float catalogueValue(const std::string& group, int type, const char* key) const;
    int countOf(int groupId, int minType, int maxType) const;
    float powerDemand() const;
    float reserve() const;

    // --- The tutorial --------------------------------------------------------------------------

    // Does what the current lesson waits for; false when the tutorial is off.
    bool followLesson();
    // The airplane the lessons are about: the one on the ground, else the next arrival.
    Airplane* tutorialAirplane() const;
    // Where the lessons send the airplane next from where it stands.
    PlaneBuilding* nextTutorialStop(const Airplane& plane) const;
    // A tap on the HUD's approach widget.
    void tapApproachWidget();
    void postScreenEvent(int type, IEventPacket* packet = nullptr);

    GameSession& session;
    Airport& airport;
    AirportController& controller;
    ATController& airTraffic;
    const Json& catalogue;
    Shop shop;
    ShopCommands shopCommands;
    BuildingCommands buildingCommands;
    double playedTime = 0;            // s of game time the frames so far have played
    double nextLook = 0;              // game time of the next look, a multiple of LOOK_PERIOD
    double nextGrowth = 0;            // game time of the next look at the shop
    std::map<int, int> refusedOffers; // airline id -> plane buildings when its offer was refused
    std::string lessonText;           // the current lesson's key, when it became current
    float lessonClock = 0;            // s the current lesson has been current
    struct Index {
        std::vector<PlaneBuilding*> planeBuildings; // active runways, terminals, hangars, ...
        std::vector<EmergencyBuilding*> fireStations;
        std::vector<ResourceStorage*> storages;
        std::vector<Collectable*> bundles;
    } index;                                                           // rebuilt at every look
    mutable std::map<std::pair<std::string, int>, ShopItem> shopItems; // by group and type
    mutable std::map<std::tuple<std::string, int, std::string>, float> catalogueValues;
};
