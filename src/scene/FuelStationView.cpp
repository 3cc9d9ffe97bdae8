/*
 * Ties fuel stations to the "fuelstations" catalogue group for the base view's configuration
 * lookups and adds no reset or update steps of its own.
 */
#include "scene/FuelStationView.h"

#include "model/FuelStation.h"

FuelStationView* FuelStationView::create(Airport* airport, AirportController* controller,
                                         FuelStation* building) {
    return new FuelStationView(airport, controller, building);
}

FuelStationView::FuelStationView(Airport* airport, AirportController* controller,
                                 FuelStation* building)
    : BuildingInfoView(airport, controller, building, "fuelstations") {}
