// Reads the catalogue's picture keys and footprints, and holds the look tables: which kind
// and level each building name is drawn as, each airline's livery, each airplane type's shape
// and each truck type's body. Values in the catalogue are all text (numbers as decimal text).
#include "Catalogue.h"

#include "Frames.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <rapidjson/document.h>
#include <sstream>

namespace artgen {

namespace {

// Rows are found by id through findRow and copied field by field into an Airline. The code is
// copied as a bare pointer, so it has to stay a string literal or other storage that lasts for the
// whole run.
struct Livery {
    int id;
    const char* code;
    uint32_t body, belly, stripe, tail, accent;
};
// Row order matters only for an airline id that has no row: parseCatalogue then picks a row by
// position, so adding or moving rows changes the colours such airlines get.
const Livery kLiveries[] = {
    // id code  body      belly     stripe    tail      accent
    {1, "OA", 0xf7f9fc, 0xc9d3df, 0x1f5fbf, 0x1f5fbf, 0xffc629},
    {2, "RX", 0xf7f9fc, 0xd0d4da, 0xd7263d, 0xd7263d, 0xffffff},
    {3, "SJ", 0xffd23f, 0xf2b705, 0x233d8c, 0x233d8c, 0xffd23f},
    {4, "GL", 0xf7f9fc, 0xcfd8cf, 0x2e9e4f, 0x2e9e4f, 0xd9f99d},
    {5, "VP", 0x6a3fb5, 0xe8e4f0, 0xf2f2f2, 0x4b2785, 0xffb703},
    {6, "FX", 0xf7f9fc, 0xd8d8d8, 0xff7a1a, 0xff7a1a, 0x5a2a00},
    {7, "BS", 0x7cc6fe, 0xf0f6fc, 0xffffff, 0x0b4f8a, 0xffffff},
    {8, "NM", 0xf7f9fc, 0xc8c8c8, 0x1b1b1f, 0x1b1b1f, 0xd4af37},
    {9, "TK", 0x1aa6a0, 0xe6f4f3, 0xff5d8f, 0xff5d8f, 0xffffff},
};

// The shape half of a PlaneType; the names, folders and offsets come from the catalogue entry
// itself. Length and span are in world units.
struct PlaneLook {
    int type;
    bool jet;
    double length, span;
    int engines;
    Wing wing;
    Tail tail;
    bool rearEngines;
};
// The row in the middle of the table also serves airplane types that have no row, so inserting
// rows can change which shape they fall back to.
const PlaneLook kPlaneLooks[] = {
    // type jet  length span engines wing        tail               rear
    {1, false, 44, 56, 1, Wing::High, Tail::Conventional, false},
    {2, false, 60, 68, 2, Wing::Low, Tail::Conventional, false},
    {3, false, 76, 80, 2, Wing::High, Tail::TTail, false},
    {4, true, 84, 70, 2, Wing::Low, Tail::TTail, true},
    {5, true, 106, 96, 2, Wing::Low, Tail::Conventional, false},
    {6, true, 126, 106, 2, Wing::Low, Tail::Conventional, false},
    {7, true, 150, 144, 2, Wing::Low, Tail::Conventional, false},
    {8, true, 170, 164, 4, Wing::Low, Tail::Conventional, false},
};

struct TruckLook {
    int type;
    const char* look;
};
// The ids have gaps (3 and 7 to 10 have no row). A truck with such an id keeps the default look of
// TruckType, "van", and is listed in missingLooks.
const TruckLook kTruckLooks[] = {
    {1, "fire"},   {2, "delivery"}, {4, "bus"},       {5, "train"},    {6, "freight"},
    {11, "car"},   {12, "van"},     {13, "taxi"},     {14, "pickup"},  {15, "tanker"},
    {16, "hatch"}, {17, "suv"},     {18, "catering"}, {19, "baggage"},
};

// findRow compares this name with the std::string of the entry, so the match is on the characters,
// not the pointer, and is exact and case-sensitive.
struct BuildingLook {
    const char* name; // catalogue "name"
    Kind kind;
    int level;
};
// Upgrade chains share a kind and climb in level; a new building name needs a row here (and a
// new kind a case in buildingScene, Buildings.cpp).
const BuildingLook kBuildingLooks[] = {
    {"runway_short", Kind::Runway, 1},
    {"runway_medium", Kind::Runway, 2},
    {"runway_long", Kind::Runway, 3},
    {"runway_heavy", Kind::Runway, 4},
    {"tower_hut", Kind::Tower, 1},
    {"tower_control", Kind::Tower, 2},
    {"tower_radar", Kind::Tower, 3},
    {"tower_atc", Kind::Tower, 4},
    {"terminal_small", Kind::Terminal, 1},
    {"terminal_regional", Kind::Terminal, 2},
    {"terminal_city", Kind::Terminal, 3},
    {"terminal_international", Kind::Terminal, 4},
    {"terminal_hub", Kind::Terminal, 5},
    {"hangar_shed", Kind::Hangar, 1},
    {"hangar_workshop", Kind::Hangar, 2},
    {"hangar_maintenance", Kind::Hangar, 3},
    {"hangar_heavy", Kind::Hangar, 4},
    {"fuelstation_pump", Kind::FuelStation, 1},
    {"fuelstation_small", Kind::FuelStation, 2},
    {"fuelstation_large", Kind::FuelStation, 3},
    {"fuelstation_hydrant", Kind::FuelStation, 4},
    {"park_apron", Kind::PlanePark, 1},
    {"park_stands", Kind::PlanePark, 2},
    {"park_remote", Kind::PlanePark, 3},
    {"store_fuel_small", Kind::FuelDepot, 1},
    {"store_fuel_medium", Kind::FuelDepot, 2},
    {"store_fuel_large", Kind::FuelDepot, 3},
    {"store_oil_small", Kind::OilDepot, 1},
    {"store_oil_medium", Kind::OilDepot, 2},
    {"store_oil_large", Kind::OilDepot, 3},
    {"board_small", Kind::NameBoard, 1},
    {"board_large", Kind::NameBoard, 2},
    {"board_giant", Kind::NameBoard, 3},
    {"fire_station_small", Kind::FireStation, 1},
    {"fire_station", Kind::FireStation, 2},
    {"fire_station_large", Kind::FireStation, 3},
    {"power_generator", Kind::PowerDiesel, 1},
    {"power_wind", Kind::PowerWind, 1},
    {"power_coal", Kind::PowerCoal, 1},
    {"power_nuclear", Kind::PowerNuclear, 1},
    {"power_solar", Kind::PowerSolar, 1},
    {"com_newsstand", Kind::Kiosk, 1},
    {"com_coffee", Kind::Kiosk, 2},
    {"com_snackbar", Kind::Kiosk, 3},
    {"com_cafe", Kind::Cafe, 1},
    {"com_giftshop", Kind::GiftShop, 2},
    {"com_restaurant", Kind::Restaurant, 3},
    {"com_dutyfree", Kind::DutyFree, 4},
    {"com_carrental", Kind::CarRental, 1},
    {"com_bank", Kind::Bank, 2},
    {"com_lounge", Kind::Lounge, 3},
    {"com_hotel", Kind::Hotel, 1},
    {"com_grandhotel", Kind::Hotel, 2},
    {"com_conference", Kind::Conference, 3},
    {"com_mall", Kind::Mall, 1},
    {"com_megamall", Kind::Mall, 2},
    {"pax_busstop", Kind::BusStop, 1},
    {"pax_busshelter", Kind::BusStop, 2},
    {"pax_busplatform", Kind::BusStop, 3},
    {"pax_busstation", Kind::BusStation, 1},
    {"pax_busdepot", Kind::BusStation, 2},
    {"pax_businterchange", Kind::BusStation, 3},
    {"pax_coachterminal", Kind::CoachTerminal, 1},
    {"pax_coachhub", Kind::CoachTerminal, 2},
    {"pax_coachgrand", Kind::CoachTerminal, 3},
    {"pax_railhalt", Kind::TrainStation, 1},
    {"pax_railstop", Kind::TrainStation, 2},
    {"pax_railstation", Kind::TrainStation, 3},
    {"pax_expressstation", Kind::ExpressStation, 1},
    {"pax_airportexpress", Kind::ExpressStation, 2},
    {"pax_railhub", Kind::ExpressStation, 3},
    {"pax_centralstation", Kind::TransitHub, 1},
    {"pax_grandcentral", Kind::TransitHub, 2},
    {"pax_railterminal", Kind::TransitHub, 3},
    {"deco_flowerbed", Kind::FlowerBed, 1},
    {"deco_bench", Kind::Bench, 1},
    {"deco_fountain", Kind::Fountain, 1},
    {"deco_flags", Kind::Flags, 1},
    {"deco_statue", Kind::Statue, 1},
    {"deco_palms", Kind::Palms, 1},
    {"deco_windsock", Kind::Windsock, 1},
    {"deco_radar", Kind::Radar, 1},
    {"deco_topiary", Kind::Topiary, 1},
    {"deco_oak", Kind::Oak, 1},
};

// Resource and shop pictures are drawn by their picture's stem (Icons.cpp, Ui.cpp), so the
// catalogue's picture name is the only key.
std::string stem(const std::string& frame, const std::string& folder) {
    // The length test comes before the suffix compare, so the subtraction of 4 cannot wrap below
    // zero and the folder and ".png" cannot overlap in a short name.
    if (frame.rfind(folder, 0) != 0 || frame.size() < folder.size() + 4 ||
        frame.compare(frame.size() - 4, 4, ".png") != 0) {
        return "";
    }
    // For "resources/fuel.png" with folder "resources/", 18 characters less 10 and 4 leave the 4
    // characters "fuel".
    return frame.substr(folder.size(), frame.size() - folder.size() - 4);
}

using Entry = rapidjson::Value;

// A missing key and a value that is not a JSON string both give "", so callers cannot tell them
// apart. The entry must be an object, which each() makes sure of.
std::string text(const Entry& e, const char* key) {
    auto m = e.FindMember(key);
    if (m == e.MemberEnd() || !m->value.IsString()) {
        return "";
    }
    return m->value.GetString();
}

// Missing or non-numeric text gives 0, and so does a bare JSON number, because text() accepts
// strings only: "3" reads as 3, but an unquoted 3 reads as 0. The same call doubles as a flag
// test, where 0 means off.
int number(const Entry& e, const char* key) {
    return std::atoi(text(e, key).c_str());
}

// Calls f for every object of the root's array `group`.
template <typename F>
void each(const rapidjson::Document& doc, const char* group, F f) {
    // A group that is absent or not an array counts as empty and is no error here; parseCatalogue
    // decides at its end which lists must have entries. The document root must already be known to
    // be an object.
    auto m = doc.FindMember(group);
    if (m == doc.MemberEnd() || !m->value.IsArray()) {
        return;
    }
    for (const Entry& e : m->value.GetArray()) {
        // Elements that are not objects are skipped, since text() looks up members and needs an
        // object.
        if (e.IsObject()) {
            f(e);
        }
    }
}

// Splits "x,z" pairs at each '|': "10,20|30,40" gives (10, 20) and (30, 40). Empty text gives no
// gates.
std::vector<std::pair<double, double>> gatesOf(const std::string& s) {
    std::vector<std::pair<double, double>> out;
    std::stringstream in(s);
    for (std::string pair; std::getline(in, pair, '|');) {
        size_t comma = pair.find(',');
        // A piece without a comma is dropped, while an empty or unreadable number beside a comma
        // becomes 0, so "5," gives (5, 0).
        if (comma != std::string::npos) {
            out.push_back({std::atof(pair.substr(0, comma).c_str()),
                           std::atof(pair.substr(comma + 1).c_str())});
        }
    }
    return out;
}

// The plain look of a group, for a building name the look table does not know.
Kind plainKind(const std::string& group, int type) {
    // The strings compared here must match the group names in kBuildingGroups. Groups with no
    // branch, such as terminals or commercial, end as Generic.
    if (group == "runways") {
        return Kind::Runway;
    }
    if (group == "hangars") {
        return Kind::Hangar;
    }
    if (group == "towers") {
        return Kind::Tower;
    }
    if (group == "other") {
        // The catalogue's id ranges of "other": parks, storages, boards, emergency.
        const Kind byTen[] = {Kind::PlanePark, Kind::FuelDepot, Kind::OilDepot, Kind::NameBoard,
                              Kind::FireStation};
        // Each block of ten ids maps to one kind: 23 / 10 is 2, an OilDepot. The range test keeps
        // the index within the five entries; ids below 0 or from 50 up become Generic.
        return type >= 0 && type < 50 ? byTen[type / 10] : Kind::Generic;
    }
    return Kind::Generic;
}

// These are the catalogue's array keys, and their order is the order of the entries in
// Catalogue::buildings. A building group not listed here is never read.
const char* const kBuildingGroups[] = {"runways",      "towers",     "terminals",     "hangars",
                                       "fuelstations", "other",      "powerStations", "commercial",
                                       "passengers",   "decorations"};

} // namespace

std::string defaultCataloguePath() {
    return ARTGEN_DEFAULT_CATALOGUE;
}

// Loads the whole file as unchanged bytes and leaves the rest to parseCatalogue, putting the path
// in front of its error. If the file cannot be opened, out is left as it was.
bool readCatalogue(const std::string& path, Catalogue& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read the catalogue " + path;
        return false;
    }
    std::ostringstream s;
    s << f.rdbuf();
    if (!parseCatalogue(s.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Fills out group by group, joining the catalogue's own values with a row from the look tables. An
// entry without a row is noted and still added, so a gap in the tables does not fail the read.
bool parseCatalogue(const std::string& json, Catalogue& out, std::string& error) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    // The root must be an object before each() may look up groups in it.
    if (doc.HasParseError() || !doc.IsObject()) {
        error = "not a catalogue (no JSON object)";
        return false;
    }
    // Clears what an earlier read left, since everything below appends. It comes after the root
    // check, so text that is not a catalogue leaves the caller's data alone.
    out = Catalogue{};
    // Only records the gap; each caller then picks its own fallback. An entry with no "name" is
    // listed as its group followed by a space.
    auto missing = [&](const std::string& group, const std::string& name) {
        out.missingLooks.push_back(group + " " + name);
    };

    each(doc, "airlines", [&](const Entry& e) {
        Airline a;
        a.id = number(e, "id");
        a.aircraftFolder = text(e, "aircraftFolder");
        a.logo = text(e, "logo");
        const Livery* l = findRow(kLiveries, &Livery::id, a.id);
        if (!l) {
            missing("airlines", text(e, "name"));
            // Spreads unknown airlines over the nine liveries, and the same id gets the same one
            // on each run: id 12 gives 12 % 9 = 3, the fourth row, "GL".
            l = &kLiveries[static_cast<size_t>(std::abs(a.id)) % std::size(kLiveries)];
        }
        a.code = l->code;
        a.body = l->body;
        a.belly = l->belly;
        a.stripe = l->stripe;
        a.tail = l->tail;
        a.accent = l->accent;
        out.airlines.push_back(a);
    });

    each(doc, "airplane", [&](const Entry& e) {
        PlaneType p;
        p.type = number(e, "id");
        p.basefile = text(e, "basefile");
        p.basefileFolder = text(e, "basefileFolder");
        p.shadowFolder = text(e, "shadowFolder");
        p.offsetX = std::atof(text(e, "offsetX").c_str());
        p.offsetY = std::atof(text(e, "offsetY").c_str());
        // The folder is taken only when the flag is set, because an empty animFolder is what marks
        // a plane as not animated.
        if (number(e, "animation")) {
            p.animFolder = text(e, "animFolder");
        }
        const PlaneLook* l = findRow(kPlaneLooks, &PlaneLook::type, p.type);
        if (!l) {
            missing("airplane", text(e, "name"));
            // With eight rows this is index 4, the type 5 row: a low-wing twin jet 106 long and 96
            // wide.
            l = &kPlaneLooks[std::size(kPlaneLooks) / 2];
        }
        p.jet = l->jet;
        p.length = l->length;
        p.span = l->span;
        p.engines = l->engines;
        p.wing = l->wing;
        p.tail = l->tail;
        p.rearEngines = l->rearEngines;
        out.planes.push_back(p);
    });

    each(doc, "truck", [&](const Entry& e) {
        TruckType t;
        t.type = number(e, "id");
        t.basefile = text(e, "basefile");
        t.basefileFolder = text(e, "basefileFolder");
        if (number(e, "animation")) {
            t.animFolder = text(e, "animFolder");
        }
        if (const TruckLook* l = findRow(kTruckLooks, &TruckLook::type, t.type)) {
            t.look = l->look;
        } else {
            missing("truck", text(e, "name"));
        }
        out.trucks.push_back(t);
    });

    each(doc, "resources", [&](const Entry& e) {
        Resource r;
        r.id = number(e, "id");
        r.basefile = text(e, "basefile");
        // A basefile outside "resources/" or without ".png" gives an empty look, but the resource
        // is added either way.
        r.look = stem(r.basefile, "resources/");
        if (!hasResourceLook(r.look)) {
            missing("resources", text(e, "name"));
        }
        out.resources.push_back(r);
    });
    // Both groups go into the one shopPictures list, headers first, then tools.
    for (const char* group : {"shopHeaders", "tools"}) {
        each(doc, group, [&](const Entry& e) {
            ShopPicture p;
            p.frame = text(e, "basefile");
            p.look = stem(p.frame, "shop/");
            if (!hasShopLook(p.look)) {
                missing(group, text(e, "name"));
            }
            out.shopPictures.push_back(p);
        });
    }

    for (const char* group : kBuildingGroups) {
        // The lambda holds group by reference, which is fine because each() calls it before the
        // loop moves on and does not keep it.
        each(doc, group, [&](const Entry& e) {
            BuildingType b;
            b.group = group;
            b.type = number(e, "id");
            b.name = text(e, "name");
            // A footprint below one tile cannot be drawn; the catalogue check refuses it too.
            b.cols = std::max(1, number(e, "numCols"));
            b.rows = std::max(1, number(e, "numRows"));
            b.basefile = text(e, "basefile");
            b.upgradefile = text(e, "upgradefile");
            b.bottomfile = text(e, "bottomfile");
            b.topfile = text(e, "topfile");
            b.vehicle = text(e, "basefileWitVehicle");
            b.thumbnail = text(e, "thumbnail");
            // Three frames are pushed even when keys are missing, so a position always means the
            // same key: index 0 is "basefile2", and an absent one is an empty string.
            for (const char* key : {"basefile2", "basefile3", "basefile4"}) {
                b.frames.push_back(text(e, key));
            }
            // Buildings use the key "anim", while airplanes and trucks use "animation".
            if (number(e, "anim")) {
                b.animFolder = text(e, "animFolder");
            }
            b.gates = gatesOf(text(e, "gates"));
            b.offsetX = std::atof(text(e, "offsetX").c_str());
            b.offsetY = std::atof(text(e, "offsetY").c_str());
            if (const BuildingLook* l = findRow(kBuildingLooks, &BuildingLook::name, b.name)) {
                b.kind = l->kind;
                b.level = l->level;
            } else {
                missing(group, b.name);
                b.kind = plainKind(b.group, b.type);
                // The last digit of the id stands in for the level: 23 gives 3, and 20 gives 0,
                // which is raised to 1. It can reach 9, above the highest level in kBuildingLooks,
                // so drawing code must cope with that.
                b.level = std::max(1, b.type % 10);
            }
            out.buildings.push_back(b);
        });
    }
    // Trucks, resources and shop pictures may be empty, but these three lists may not. On this
    // failure out keeps what was read, so callers must go by the return value.
    if (out.buildings.empty() || out.airlines.empty() || out.planes.empty()) {
        error = "no buildings, airlines or airplanes";
        return false;
    }
    return true;
}

const Airline& houseAirline(const Catalogue& c) {
    // Repeats the first row of kLiveries, so change both together. The values are matched to the
    // fields of Airline by position, so reordering that struct breaks this list.
    static const Airline fallback{1,        "airline1/", "logos/airline1.png",
                                  "OA",     0xf7f9fc,    0xc9d3df,
                                  0x1f5fbf, 0x1f5fbf,    0xffc629};
    // No copy is made: the result points into c and is valid only while c lives and its airlines
    // list is not changed. The fallback lasts for the whole run.
    return c.airlines.empty() ? fallback : c.airlines.front();
}

} // namespace artgen
