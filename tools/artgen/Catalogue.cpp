#include "Catalogue.h"

namespace artgen {

const std::vector<Airline> kAirlines = {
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

std::string aircraftFolder(const Airline& a) {
    return "airline" + std::to_string(a.id) + "/";
}
std::string logoFrame(const Airline& a) {
    return "logos/airline" + std::to_string(a.id) + ".png";
}

const std::vector<PlaneType> kPlaneTypes = {
    // type jet   length span engines wing        tail               rear   animated
    {1, false, 44, 56, 1, Wing::High, Tail::Conventional, false, true},
    {2, false, 60, 68, 2, Wing::Low, Tail::Conventional, false, true},
    {3, false, 76, 80, 2, Wing::High, Tail::TTail, false, true},
    {4, true, 84, 70, 2, Wing::Low, Tail::TTail, true, false},
    {5, true, 106, 96, 2, Wing::Low, Tail::Conventional, false, false},
    {6, true, 126, 106, 2, Wing::Low, Tail::Conventional, false, false},
    {7, true, 150, 144, 2, Wing::Low, Tail::Conventional, false, false},
    {8, true, 170, 164, 4, Wing::Low, Tail::Conventional, false, false},
};

std::string planeFolder(int type) {
    return "plane" + std::to_string(type) + "/";
}
std::string planeAnimFolder(int type) {
    return planeFolder(type) + "anim/";
}

const std::vector<BuildingType> kBuildings = {
    // group           type cols rows kind              level anim
    {"runways", 1, 10, 2, Kind::Runway, 1, nullptr},
    {"runways", 2, 12, 2, Kind::Runway, 2, nullptr},
    {"runways", 3, 14, 2, Kind::Runway, 3, nullptr},
    {"runways", 4, 16, 2, Kind::Runway, 4, nullptr},
    {"terminals", 1, 3, 3, Kind::Terminal, 1, nullptr},
    {"terminals", 2, 4, 3, Kind::Terminal, 2, nullptr},
    {"terminals", 3, 4, 4, Kind::Terminal, 3, nullptr},
    {"terminals", 4, 5, 4, Kind::Terminal, 4, nullptr},
    {"hangars", 1, 3, 3, Kind::Hangar, 1, nullptr},
    {"hangars", 2, 4, 3, Kind::Hangar, 2, nullptr},
    {"hangars", 3, 4, 4, Kind::Hangar, 3, nullptr},
    {"fuelstations", 1, 2, 2, Kind::FuelStation, 1, nullptr},
    {"fuelstations", 2, 3, 2, Kind::FuelStation, 2, nullptr},
    {"fuelstations", 3, 3, 3, Kind::FuelStation, 3, nullptr},
    {"powerStations", 1, 2, 2, Kind::PowerDiesel, 1, nullptr},
    {"powerStations", 2, 2, 2, Kind::PowerWind, 2, nullptr},
    {"powerStations", 3, 3, 3, Kind::PowerCoal, 3, nullptr},
    {"powerStations", 4, 3, 3, Kind::PowerNuclear, 4, nullptr},
    {"powerStations", 5, 3, 2, Kind::PowerSolar, 5, nullptr},
    {"towers", 1, 1, 1, Kind::Tower, 1, nullptr},
    {"towers", 2, 2, 2, Kind::Tower, 2, nullptr},
    {"towers", 3, 2, 2, Kind::Tower, 3, nullptr},
    {"towers", 4, 2, 2, Kind::Tower, 4, nullptr},
    {"commercial", 1, 1, 1, Kind::Kiosk, 1, nullptr},
    {"commercial", 2, 2, 2, Kind::Cafe, 2, nullptr},
    {"commercial", 3, 2, 2, Kind::GiftShop, 3, nullptr},
    {"commercial", 4, 2, 2, Kind::Restaurant, 4, nullptr},
    {"commercial", 5, 3, 2, Kind::Hotel, 5, nullptr},
    {"commercial", 6, 3, 3, Kind::Mall, 6, nullptr},
    {"passengers", 1, 1, 1, Kind::BusStop, 1, nullptr},
    {"passengers", 2, 2, 2, Kind::BusStation, 2, nullptr},
    {"passengers", 3, 3, 2, Kind::TrainStation, 3, nullptr},
    {"passengers", 4, 3, 3, Kind::TransitHub, 4, nullptr},
    {"other", 1, 2, 2, Kind::PlanePark, 1, nullptr},
    {"other", 2, 3, 2, Kind::PlanePark, 2, nullptr},
    {"other", 3, 3, 3, Kind::PlanePark, 3, nullptr},
    {"other", 4, 4, 3, Kind::PlanePark, 4, nullptr},
    {"other", 11, 2, 2, Kind::FuelDepot, 1, nullptr},
    {"other", 12, 2, 2, Kind::FuelDepot, 2, nullptr},
    {"other", 13, 3, 2, Kind::FuelDepot, 3, nullptr},
    {"other", 21, 2, 2, Kind::OilDepot, 1, nullptr},
    {"other", 22, 2, 2, Kind::OilDepot, 2, nullptr},
    {"other", 23, 3, 2, Kind::OilDepot, 3, nullptr},
    {"other", 31, 2, 1, Kind::NameBoard, 1, nullptr},
    {"other", 32, 2, 1, Kind::NameBoard, 2, nullptr},
    {"other", 33, 3, 1, Kind::NameBoard, 3, nullptr},
    {"other", 41, 2, 2, Kind::FireStation, 1, nullptr},
    {"other", 42, 3, 2, Kind::FireStation, 2, nullptr},
    {"other", 43, 3, 3, Kind::FireStation, 3, nullptr},
    {"decorations", 1, 1, 1, Kind::FlowerBed, 1, nullptr},
    {"decorations", 2, 1, 1, Kind::Bench, 1, nullptr},
    {"decorations", 3, 1, 1, Kind::Fountain, 1, "fountain"},
    {"decorations", 4, 1, 1, Kind::Flags, 1, "flags"},
    {"decorations", 5, 1, 1, Kind::Statue, 1, nullptr},
    {"decorations", 6, 1, 1, Kind::Palms, 1, nullptr},
    {"decorations", 7, 1, 1, Kind::Windsock, 1, "windsock"},
    {"decorations", 8, 2, 2, Kind::Radar, 1, "radar"},
};

std::string buildingFrame(const BuildingType& b, const std::string& suffix) {
    return std::string("buildings/") + b.group + "/" + std::to_string(b.type) + suffix + ".png";
}

const std::vector<TruckType> kTrucks = {
    {1, "fire"},    {2, "delivery"}, {3, "service"}, {4, "bus"},       {5, "train"},
    {6, "freight"}, {11, "car"},     {12, "van"},    {13, "taxi"},     {14, "pickup"},
    {15, "tanker"}, {16, "hatch"},   {17, "suv"},    {18, "catering"}, {19, "baggage"},
};

std::string truckFolder(int type) {
    return "trucks/truck" + std::to_string(type) + "/";
}

const std::vector<Resource> kResources = {
    {1, "fuel"},        {2, "oil"},        {3, "coal"},
    {4, "xp"},          {5, "money"},      {6, "engine_part"},
    {7, "uranium"},     {8, "tyre"},       {9, "avionics"},
    {10, "passengers"}, {11, "engineer"},  {12, "reputation"},
    {13, "shield"},     {14, "instant"},   {15, "propeller_part"},
    {16, "gold"},       {17, "sunshine"},  {18, "health_pack"},
    {19, "money_bag"},  {20, "gold_pile"},
};

std::string resourceFrame(const Resource& r) {
    return std::string("resources/") + r.name + ".png";
}

} // namespace artgen
