// The catalogue entries the pictures are made for, read from the game's catalogue
// ("res_core/brevanta_config.json") at build time, and the looks artgen gives them.
// The catalogue decides which airlines, airplanes, trucks, resources, buildings and shop
// pages exist, their footprints and every picture name; the look tables in Catalogue.cpp only
// decide how an entry is drawn (kind and level of a building, livery of an airline, shape of
// an airplane, ...), keyed by the entry's catalogue "name" or "id". An entry without a look
// is still drawn, with its group's plain look, and listed in Catalogue::missingLooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

// Picture directions in frame-table order.
constexpr const char* kDirections[4] = {"dl", "dr", "tl", "tr"};
// Heading (x, z) of each direction: dl -x, dr -z, tl +z, tr +x.
constexpr double kHeadings[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

struct Airline {
    int id = 0;                 // catalogue "airlines" id
    std::string aircraftFolder; // "aircraftFolder": prefix of every picture of its planes
    std::string logo;           // "logo" frame
    const char* code = "";      // letters on the logo
    uint32_t body = 0;          // fuselage top
    uint32_t belly = 0;         // fuselage underside
    uint32_t stripe = 0;        // cheat line along the windows
    uint32_t tail = 0;          // fin and engines
    uint32_t accent = 0;        // mark on the fin, logo ring
};

enum class Wing { Low, High };
enum class Tail { Conventional, TTail };
struct PlaneType {
    int type = 0;               // catalogue "airplane" id
    std::string basefile;       // "basefile" (under the airline folder): the dl picture
    std::string basefileFolder; // "basefileFolder": + "dl.png" ... "tr.png"
    std::string animFolder;     // "animFolder": + "<dir>/<step>.png"; empty when not animated
    std::string shadowFolder;   // "shadowFolder": "shadows/" + it + "<dir>.png"
    double offsetX = 0;         // "offsetX", "offsetY": the catalogue's placement
    double offsetY = 0;
    bool jet = false;      // jet engines, otherwise propellers
    double length = 0;     // world units nose to tail
    double span = 0;       // world units wing tip to wing tip
    int engines = 0;       // 1 (nose propeller), 2 or 4
    Wing wing = Wing::Low; // wing mounting
    Tail tail = Tail::Conventional;
    bool rearEngines = false; // jets with engines on the rear fuselage
};

enum class Kind {
    Generic, // an entry without a look of its own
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
    DutyFree,
    CarRental,
    Bank,
    Lounge,
    Hotel,
    Conference,
    Mall,
    BusStop,
    BusStation,
    CoachTerminal,
    TrainStation,
    ExpressStation,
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
    Topiary,
    Oak,
};

struct BuildingType {
    std::string group; // catalogue group key
    int type = 0;      // catalogue "id" within the group
    std::string name;  // catalogue "name" (the look table's key)
    int cols = 1;      // "numCols": footprint along x
    int rows = 1;      // "numRows": footprint along z
    Kind kind = Kind::Generic;
    int level = 1; // 1.. within the kind: higher levels are bigger and richer
    // Picture names from the catalogue; empty when the entry has no such key.
    std::string basefile;    // "basefile"
    std::string upgradefile; // "upgradefile": the building site shown while upgrading
    std::string bottomfile;  // "bottomfile": hangar floor
    std::string topfile;     // "topfile": hangar roof with the door open
    std::string vehicle;     // "basefileWitVehicle": emergency building with its vehicle home
    std::string thumbnail;   // "thumbnail": the tower badge a runway shows when it needs one
    std::vector<std::string> frames; // "basefile2".."basefile4": animation frames 2 to 4
    std::string animFolder;          // "animFolder" when "anim" is set: + "<k>.png", k 0..3
    std::vector<std::pair<double, double>> gates; // "gates": docking points (x, z), world units
    double offsetX = 0; // "offsetX", "offsetY": the catalogue's placement of the main picture
    double offsetY = 0;
};

struct TruckType {
    int type = 0;               // catalogue "truck" id
    std::string basefile;       // "basefile"
    std::string basefileFolder; // "basefileFolder": + "dl.png" ... "tr.png"
    std::string animFolder;     // "animFolder" when "animation" is set
    const char* look = "van";   // what the picture shows
};

struct Resource {
    int id = 0;           // catalogue "resources" id
    std::string basefile; // "basefile"
    std::string look;     // the picture's stem: "resources/<look>.png"
};

struct ShopPicture {
    std::string frame; // "basefile" of a "shopHeaders" or "tools" entry
    std::string look;  // the picture's stem: "shop/<look>.png"
};

struct Catalogue {
    std::vector<Airline> airlines;
    std::vector<PlaneType> planes;
    std::vector<BuildingType> buildings;
    std::vector<TruckType> trucks;
    std::vector<Resource> resources;
    std::vector<ShopPicture> shopPictures;
    std::vector<std::string> missingLooks; // "group name" of entries drawn with a plain look
};

// The catalogue in the source tree that the build reads.
std::string defaultCataloguePath();
// Reads the catalogue and gives each entry its look; false with a reason when the file is
// missing or not a catalogue.
bool readCatalogue(const std::string& path, Catalogue& out, std::string& error);
bool parseCatalogue(const std::string& json, Catalogue& out, std::string& error);

// The first airline's livery, for pictures that show "an airliner" (splash, hangar sample).
const Airline& houseAirline(const Catalogue& c);

// The row of a look table whose key field equals key, or nullptr.
template <typename Row, size_t N, typename Field, typename Key>
const Row* findRow(const Row (&table)[N], Field Row::*field, const Key& key) {
    for (const Row& r : table) {
        if (r.*field == key) {
            return &r;
        }
    }
    return nullptr;
}

} // namespace artgen
