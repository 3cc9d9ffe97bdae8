// Test fixture of the player's commands: a small catalogue with prices, an empty airport with
// money, gold and one engineer, and helpers to place buildings and read the messages posted.
#pragma once

#include "content/Factory.h"
#include "core/EventTypes.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/Engineer.h"
#include "support/EventRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// R = 100; moving costs 10 gold; terminals 2 -> 3 cost 1 000 and 2 500; an airline whose fleet
// needs terminal 2 (type 3) and one whose fleet needs terminal 3 (type 7).
inline const Json& commandCatalogue() {
    static const Json catalogue(R"({
"resources": [{"id": "5", "quantity": "100"}, {"id": "7", "quantity": "4"}],
"settings": [{"movingCost": "10"}],
"terminals": [
  {"id": "2", "name": "Terminal", "numRows": "2", "numCols": "2", "buildTime": "40",
   "repairTime": "20", "damageTime": "600", "upgradable": "3", "cost": "1000",
   "repaircost": "30", "numGates": "1", "gates": "0,0"},
  {"id": "3", "name": "Big terminal", "numRows": "2", "numCols": "3", "buildTime": "90",
   "repairTime": "20", "damageTime": "600", "upgradable": "0", "cost": "2500",
   "repaircost": "60", "numGates": "2", "gates": "0,0|32,0"}],
"runways": [{"id": "1", "numRows": "1", "numCols": "4", "cost": "1250", "buildTime": "30"}],
"hangars": [{"id": "1", "numRows": "2", "numCols": "2", "numGates": "1", "gates": "0,0"}],
"fuelstations": [{"id": "1", "numRows": "1", "numCols": "1", "numGates": "1", "gates": "0,0"}],
"other": [{"id": "0", "numRows": "1", "numCols": "1", "numGates": "1", "gates": "0,0"},
          {"id": "41", "name": "Fire station", "numRows": "1", "numCols": "2"}],
"decorations": [{"id": "1", "numRows": "1", "numCols": "1", "cost": "20", "buildTime": "5"},
                {"id": "40", "name": "Statue", "numRows": "1", "numCols": "1"}],
"passengers": [{"id": "21", "name": "Station", "numRows": "1", "numCols": "2"}],
"airplane": [
  {"id": "3", "fuelCapacity": "300", "minRunway": "1", "minHangar": "1", "minFuelStation": "1",
   "minParking": "0", "minTerminal": "2"},
  {"id": "7", "fuelCapacity": "500", "minRunway": "1", "minHangar": "1", "minFuelStation": "1",
   "minParking": "0", "minTerminal": "3"}],
"airlines": [
  {"id": "1", "name": "Northwind", "planes": "3", "numPlanes": "1", "unblacklistCost": "5",
   "unWithdrewCost": "6", "unRejectCost": "7", "revokeCost": "800"},
  {"id": "2", "name": "Heavy", "planes": "3,7", "numPlanes": "2"}]
})");
    return catalogue;
}

class CommandTest : public ::testing::Test {
protected:
    CommandTest() {
        airport.setMoney(5000);
        airport.setGold(50);
        engineer = new Engineer();
        engineer->active = true;
        airport.addEngineer(engineer);
        events.drain();
    }

    // A building of the catalogue placed at (col, row); null when it cannot stand there.
    Building* place(int group, int type, int col, int row) {
        auto* building = dynamic_cast<Building*>(
            Factory::createGameObjectOfGroupIDandType(group, type, commandCatalogue()));
        if (building == nullptr) {
            return nullptr;
        }
        building->active = true;
        if (!airport.addBuildingAt(col, row, building)) {
            delete building;
            return nullptr;
        }
        return building;
    }

    // An active airplane of the catalogue; it goes back to the pool with the test.
    Airplane* airplane(int type) {
        auto* plane = dynamic_cast<Airplane*>(Factory::createGameObjectOfGroupIDandType(
            Airplane::GROUP_ID, type, commandCatalogue()));
        plane->active = true;
        borrowed.push_back(plane);
        return plane;
    }

    // The texts of the messages (event 1) delivered by the next queue update.
    std::vector<std::string> messages() {
        events.drain();
        return events.messages();
    }

    // Whether the next queue update delivers an event of that type.
    bool delivers(int type) {
        const std::vector<int> types = events.drainTypes();
        return std::find(types.begin(), types.end(), type) != types.end();
    }

    ~CommandTest() override {
        for (Airplane* plane : borrowed) {
            plane->active = false;
        }
    }

    EventRecorder events;
    Airport airport;
    Engineer* engineer = nullptr;
    std::vector<Airplane*> borrowed;
};
