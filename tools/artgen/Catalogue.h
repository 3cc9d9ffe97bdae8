// The range of catalogue entries the pictures are made for: airlines, airplane and truck
// types, building types per group and level, resources and decorations. The catalogue
// ("res_core/brevanta_config.json") names its pictures after these entries; this is the one
// table to change when the catalogue gains or loses a kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Picture directions in frame-table order.
constexpr const char* kDirections[4] = {"dl", "dr", "tl", "tr"};
// Heading (x, z) of each direction: dl -x, dr -z, tl +z, tr +x.
constexpr double kHeadings[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

struct Airline {
    int id;           // catalogue "airlines" id
    const char* code; // letters on the logo
    uint32_t body;    // fuselage top
    uint32_t belly;   // fuselage underside
    uint32_t stripe;  // cheat line along the windows
    uint32_t tail;    // fin and engines
    uint32_t accent;  // mark on the fin, logo ring
};
extern const std::vector<Airline> kAirlines;
std::string aircraftFolder(const Airline& a); // "aircraftFolder": "airline<id>/"
std::string logoFrame(const Airline& a);      // "logo": "logos/airline<id>.png"

enum class Wing { Low, High };
enum class Tail { Conventional, TTail };
struct PlaneType {
    int type;         // catalogue "airplane" id; above 3 is a jet
    bool jet;         // jet engines, otherwise propellers
    double length;    // world units nose to tail
    double span;      // world units wing tip to wing tip
    int engines;      // 1 (nose propeller), 2 or 4
    Wing wing;        // wing mounting
    Tail tail;        // tail shape
    bool rearEngines; // jets with engines on the rear fuselage
    bool animated;    // "animation" = 1: four steps of spinning propellers
};
extern const std::vector<PlaneType> kPlaneTypes;
std::string planeFolder(int type);     // "basefileFolder" and "shadowFolder": "plane<t>/"
std::string planeAnimFolder(int type); // "animFolder": "plane<t>/anim/"

enum class Kind {
    Runway,
    Terminal,
    Hangar,
    FuelStation,
    PowerDiesel,
    PowerWind,
    PowerCoal,
    PowerNuclear,
    PowerSolar,
    Tower,
    Kiosk,
    Cafe,
    GiftShop,
    Restaurant,
    Hotel,
    Mall,
    BusStop,
    BusStation,
    TrainStation,
    TransitHub,
    PlanePark,
    FuelDepot,
    OilDepot,
    NameBoard,
    FireStation,
    FlowerBed,
    Bench,
    Fountain,
    Flags,
    Statue,
    Palms,
    Windsock,
    Radar,
};

struct BuildingType {
    const char* group; // catalogue group key
    int type;          // catalogue id within the group (its level)
    int cols;          // "numCols": footprint along x
    int rows;          // "numRows": footprint along z
    Kind kind;         // what the picture shows
    int level;         // 1.. within the kind: higher levels are bigger and richer
    const char* anim;  // decorations: "animFolder" name, or nullptr when not animated
};
extern const std::vector<BuildingType> kBuildings;
std::string buildingFrame(const BuildingType& b, const std::string& suffix = "");
// "buildings/<group>/<type><suffix>.png"

struct TruckType {
    int type;         // catalogue "truck" id
    const char* look; // what the picture shows
};
extern const std::vector<TruckType> kTrucks;
std::string truckFolder(int type); // "basefileFolder": "trucks/truck<t>/"

struct Resource {
    int id;           // catalogue "resources" id
    const char* name; // "basefile": "resources/<name>.png"
};
extern const std::vector<Resource> kResources;
std::string resourceFrame(const Resource& r);

} // namespace artgen
