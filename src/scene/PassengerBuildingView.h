// A passenger building's picture with the building status display; nothing particular to the kind.
#pragma once

#include "scene/BuildingInfoView.h"

class PassengerBuilding;

class PassengerBuildingView : public BuildingInfoView {
public:
    static PassengerBuildingView* create(Airport* airport, AirportController* controller,
                                         PassengerBuilding* building);

private:
    PassengerBuildingView(Airport* airport, AirportController* controller,
                          PassengerBuilding* building);
};
