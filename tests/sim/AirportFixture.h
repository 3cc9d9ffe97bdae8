// Test helper: a small working airport built in code. Construct it after the EventRecorder (the
// recorder empties the queue). Layout on the 32 x 32 map (columns x, rows y):
//
//   row  2      tower (2,2), power station (4,2) 2x2 supplying 100
//   rows 7-9    runway (4,9) 8x1, terminal (14,7) 3x3, hangar (19,8), fuel station (22,8),
//               plane park (25,8), each 2x2
//   row 10      taxiway from column 2 to 29; every plane building's entrance and exit lie on it,
//               and so do its two gates (the runway's airplanes stop at its far end, (11,10))
//   column 13   road from row 11 down to row 27, joining the taxiway's row to the road below
//   row 27      road from column 2 to 29, with the road entries (10,28) and (24,28) below it
//   column 5    road from row 24 to row 27: the fire station's truck starts at (5,24)
//   rows 24-25  fire station (6,24) 2x2, its door (7,27) on the row-27 road
//
// Buildings do not wear (damage time -1), each draws 1 power, and all are active. Airplanes and
// trucks come from the factory's pools with the fixture catalogue (airplane type 3: every
// minimum 1 or below, so every building here is valid for it).
#pragma once

#include "content/Factory.h"
#include "model/Airplane.h"
#include "model/EmergencyBuilding.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/PlanePark.h"
#include "model/PowerStation.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"
#include "persistence/Json.h"
#include "sim/Airport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <type_traits>

// The fixture catalogue of the object tests.
inline const Json& fixtureCatalogue() {
    static const Json catalogue([] {
        std::ifstream file(std::string(ORVALIS_FIXTURES_DIR) + "/objects_catalogue.json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }());
    return catalogue;
}

// Sets a rectangle of tiles (inclusive corners) to one type.
inline void paint(Airport& airport, int col0, int row0, int col1, int row1, int type) {
    for (int c = col0; c <= col1; ++c) {
        for (int r = row0; r <= row1; ++r) {
            airport.map.setTileOfColAndRowWitType(c, r, type);
        }
    }
}

// A new active building of kind T (constructor shape of every building kind), not placed.
template <typename T>
T* makeBuilding(int type, int colSpan, int rowSpan, ColRow entrance = {}, ColRow exit = {}) {
    auto* building = new T(type, 0, 0, colSpan, rowSpan, 100, 1, -1, 0);
    building->active = true;
    building->entrance = entrance;
    if constexpr (std::is_base_of_v<PlaneBuilding, T>) {
        building->exit = exit;
        // A catalogue building gets its gates from there; here two gates stand on the row in
        // front of the building, above the entrance and the exit tiles, where airplanes wait
        // outside the footprint.
        if (building->gates.empty()) {
            const int front = rowSpan * 64;
            building->addGates(std::to_string(entrance.col * 64) + "," + std::to_string(front) +
                                   "|" + std::to_string(exit.col * 64) + "," +
                                   std::to_string(front),
                               2);
        }
    }
    return building;
}

// An active airplane of the fixture's type 3 from the pool, standing idle with nothing to do.
inline Airplane* makePlane(float x = 0, float z = 0) {
    auto* plane = static_cast<Airplane*>(
        Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 3, fixtureCatalogue()));
    plane->active = true;
    plane->status = PLANE_STATUS_IDLE;
    plane->crashed = false;
    plane->shieldTimeleft = 0;
    plane->health = 100;
    plane->passengerCapacity = 10;
    plane->passengers = 10;
    plane->fuel = plane->fuelCapacity;
    plane->departTime = 10000;
    plane->boardingTime = 10000;
    plane->arrivalTime = 0;
    plane->setPos(x, 0, z);
    return plane;
}

struct AirportFixture {
    static constexpr int TAXIWAY_ROW = 10;
    static constexpr int ROAD_ROW = 27;
    static constexpr int ROAD_COLUMN = 13;

    Airport airport;
    Runway* runway = nullptr;
    Terminal* terminal = nullptr;
    Hangar* hangar = nullptr;
    FuelStation* fuelStation = nullptr;
    PlanePark* planePark = nullptr;
    Tower* tower = nullptr;
    PowerStation* powerStation = nullptr;
    EmergencyBuilding* fireStation = nullptr;

    AirportFixture() {
        paint(airport, 2, TAXIWAY_ROW, 29, TAXIWAY_ROW, TILE_TAXIWAY);
        paint(airport, ROAD_COLUMN, TAXIWAY_ROW + 1, ROAD_COLUMN, ROAD_ROW, TILE_ROAD);
        paint(airport, 2, ROAD_ROW, 29, ROAD_ROW, TILE_ROAD);
        paint(airport, 5, 24, 5, ROAD_ROW, TILE_ROAD);
        for (int col : Airport::ROAD_ENTRY_COLS) {
            airport.map.setTileOfColAndRowWitType(col, Airport::ROAD_ENTRY_ROW, TILE_ROAD);
        }

        tower = place(makeBuilding<Tower>(1, 1, 1), 2, 2);
        powerStation = place(makeBuilding<PowerStation>(1, 2, 2), 4, 2);
        powerStation->powerSupply = 100;
        powerStation->powerUse = 0;
        runway = place(makeBuilding<Runway>(1, 8, 1, {0, 1}, {7, 1}), 4, 9);
        runway->towerType = 1;
        terminal = place(makeBuilding<Terminal>(1, 3, 3, {1, 3}, {2, 3}), 14, 7);
        terminal->passengerCapacity = 100;
        terminal->offloadRate = 5;
        hangar = place(makeBuilding<Hangar>(1, 2, 2, {0, 2}, {1, 2}), 19, 8);
        hangar->planeRepairRate = 10;
        fuelStation = place(makeBuilding<FuelStation>(1, 2, 2, {0, 2}, {1, 2}), 22, 8);
        fuelStation->fuelRate = 50;
        planePark = place(makeBuilding<PlanePark>(0, 2, 2, {0, 2}, {1, 2}), 25, 8);
        fireStation = place(makeBuilding<EmergencyBuilding>(41, 2, 2, {1, 3}), 6, 24);
        airport.updateRoadConnectionBetweenBuildings();
    }

    // Places the building at (col, row) and fails the test if the airport refuses.
    template <typename T>
    T* place(T* building, int col, int row) {
        if (!airport.addBuildingAt(col, row, building)) {
            ADD_FAILURE() << "building refused at " << col << "," << row;
        }
        return building;
    }
};
