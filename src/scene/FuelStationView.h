// A fuel station's picture with the building status display; nothing particular to the kind.
#pragma once

#include "scene/BuildingInfoView.h"

class FuelStation;

class FuelStationView : public BuildingInfoView {
public:
    static FuelStationView* create(Airport* airport, AirportController* controller,
                                   FuelStation* building);

private:
    FuelStationView(Airport* airport, AirportController* controller, FuelStation* building);
};
