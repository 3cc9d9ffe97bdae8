// A commercial building's picture with the building status display; nothing particular to the kind.
#pragma once

#include "scene/BuildingInfoView.h"

class CommercialBuilding;

class CommercialBuildingView : public BuildingInfoView {
public:
    static CommercialBuildingView* create(Airport* airport, AirportController* controller,
                                          CommercialBuilding* building);

private:
    CommercialBuildingView(Airport* airport, AirportController* controller,
                           CommercialBuilding* building);
};
