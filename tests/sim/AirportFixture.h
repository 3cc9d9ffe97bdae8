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
#include "model/Airport.h"
#include "model/EmergencyBuilding.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/PlanePark.h"
#include "model/PowerStation.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"
#include "persistence/Json.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>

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

// Places the building at (col, row) and fails the test if the airport refuses.
template <typename T>
T* placeBuilding(Airport& airport, T* building, int col, int row) {
    if (!airport.addBuildingAt(col, row, building)) {
        ADD_FAILURE() << "building refused at " << col << "," << row;
    }
    return building;
}

// The fixture's buildings; owned by the airport they were laid out on.
struct FixtureBuildings {
    static constexpr int TAXIWAY_ROW = 10;
    static constexpr int ROAD_ROW = 27;
    static constexpr int ROAD_COLUMN = 13;

    Runway* runway = nullptr;
    Terminal* terminal = nullptr;
    Hangar* hangar = nullptr;
    FuelStation* fuelStation = nullptr;
    PlanePark* planePark = nullptr;
    Tower* tower = nullptr;
    PowerStation* powerStation = nullptr;
    EmergencyBuilding* fireStation = nullptr;
};

// Lays the layout described at the top of this file out on an empty airport.
inline FixtureBuildings layOutFixtureAirport(Airport& airport) {
    using F = FixtureBuildings;
    paint(airport, 2, F::TAXIWAY_ROW, 29, F::TAXIWAY_ROW, TILE_TAXIWAY);
    paint(airport, F::ROAD_COLUMN, F::TAXIWAY_ROW + 1, F::ROAD_COLUMN, F::ROAD_ROW, TILE_ROAD);
    paint(airport, 2, F::ROAD_ROW, 29, F::ROAD_ROW, TILE_ROAD);
    paint(airport, 5, 24, 5, F::ROAD_ROW, TILE_ROAD);
    for (int col : Airport::ROAD_ENTRY_COLS) {
        airport.map.setTileOfColAndRowWitType(col, Airport::ROAD_ENTRY_ROW, TILE_ROAD);
    }

    F b;
    b.tower = placeBuilding(airport, makeBuilding<Tower>(1, 1, 1), 2, 2);
    b.powerStation = placeBuilding(airport, makeBuilding<PowerStation>(1, 2, 2), 4, 2);
    b.powerStation->powerSupply = 100;
    b.powerStation->powerUse = 0;
    b.runway = placeBuilding(airport, makeBuilding<Runway>(1, 8, 1, {0, 1}, {7, 1}), 4, 9);
    b.runway->towerType = 1;
    b.terminal = placeBuilding(airport, makeBuilding<Terminal>(1, 3, 3, {1, 3}, {2, 3}), 14, 7);
    b.terminal->passengerCapacity = 100;
    b.terminal->offloadRate = 5;
    b.hangar = placeBuilding(airport, makeBuilding<Hangar>(1, 2, 2, {0, 2}, {1, 2}), 19, 8);
    b.hangar->planeRepairRate = 10;
    b.fuelStation =
        placeBuilding(airport, makeBuilding<FuelStation>(1, 2, 2, {0, 2}, {1, 2}), 22, 8);
    b.fuelStation->fuelRate = 50;
    b.planePark = placeBuilding(airport, makeBuilding<PlanePark>(0, 2, 2, {0, 2}, {1, 2}), 25, 8);
    b.fireStation =
        placeBuilding(airport, makeBuilding<EmergencyBuilding>(41, 2, 2, {1, 3}), 6, 24);
    airport.updateRoadConnectionBetweenBuildings();
    return b;
}

// The layout on an airport of its own.
struct AirportFixture : FixtureBuildings {
    Airport airport;

    AirportFixture() { static_cast<FixtureBuildings&>(*this) = layOutFixtureAirport(airport); }

    template <typename T>
    T* place(T* building, int col, int row) {
        return placeBuilding(airport, building, col, row);
    }
};
