// Test catalogue of the air traffic, rewards, plane orders and the game session: airplane type 3
// (12 seats, 1000 fuel, 15 XP and 40 money per rewarded event, 90 s to clear a wreck, 4 health
// packs) usable at every building kind of level 1, one airline flying it, named resources, and
// the trucks the dispatches take.
#pragma once

#include "persistence/Json.h"

inline const Json& simCatalogue() {
    static const Json catalogue(R"({
"airplane": [
  {"id": "3", "name": "Hopper", "fuelCapacity": "1000", "passengerCapacity": "12",
   "taxSpeed": "40", "accel": "0.5", "oil": "2", "minRunway": "1", "minHangar": "1",
   "minFuelStation": "1", "minParking": "0", "minTerminal": "1", "xp": "15", "earnings": "40",
   "removaltime": "90", "healthpacks": "4"}],
"airlines": [
  {"id": "1", "name": "Northwind", "threshold": "0", "planes": "3", "numPlanes": "1",
   "rateMin": "60", "rateMax": "200"},
  {"id": "2", "name": "Southwind", "threshold": "0", "planes": "3", "numPlanes": "1",
   "rateMin": "60", "rateMax": "200"}],
"resources": [
  {"id": "2", "name": "Oil"}, {"id": "5", "name": "Money", "quantity": "100"},
  {"id": "9", "name": "Wheel"}, {"id": "15", "name": "Engine"}],
"truck": [
  {"id": "1", "name": "Fire truck", "taxSpeed": "80"}, {"id": "2", "name": "Delivery",
   "taxSpeed": "50"}, {"id": "11", "name": "Van", "taxSpeed": "60"},
  {"id": "12", "name": "Car", "taxSpeed": "70"}]
})");
    return catalogue;
}
