/*
 * Connects a PassengerBuilding to BuildingInfoView under the key "passengers"; resetting and
 * updating are inherited unchanged, so the constructor's key is the one choice made here.
 */
#include "scene/PassengerBuildingView.h"

#include "model/ProducingBuildings.h"

PassengerBuildingView* PassengerBuildingView::create(Airport* airport,
                                                     AirportController* controller,
                                                     PassengerBuilding* building) {
    return new PassengerBuildingView(airport, controller, building);
}

PassengerBuildingView::PassengerBuildingView(Airport* airport, AirportController* controller,
                                             PassengerBuilding* building)
    : BuildingInfoView(airport, controller, building, "passengers") {}
