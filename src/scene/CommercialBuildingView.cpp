/*
 * Ties commercial buildings to the "commercial" catalogue group, the key under which the base view
 * looks up their configuration; resetting and updating are inherited unchanged from that base
 * view.
 */
#include "scene/CommercialBuildingView.h"

#include "model/ProducingBuildings.h"

CommercialBuildingView* CommercialBuildingView::create(Airport* airport,
                                                       AirportController* controller,
                                                       CommercialBuilding* building) {
    return new CommercialBuildingView(airport, controller, building);
}

CommercialBuildingView::CommercialBuildingView(Airport* airport, AirportController* controller,
                                               CommercialBuilding* building)
    : BuildingInfoView(airport, controller, building, "commercial") {}
