/*
 * Creates a tower's view by passing the tower and the kind name "towers" to BuildingInfoView.
 */
#include "scene/TowerView.h"

#include "model/Tower.h"

TowerView* TowerView::create(Airport* airport, AirportController* controller, Tower* building) {
    return new TowerView(airport, controller, building);
}

TowerView::TowerView(Airport* airport, AirportController* controller, Tower* building)
    : BuildingInfoView(airport, controller, building, "towers") {}
