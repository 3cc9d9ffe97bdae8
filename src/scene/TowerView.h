// A control tower's picture with the building status display; nothing particular to the kind.
#pragma once

#include "scene/BuildingInfoView.h"

class Tower;

class TowerView : public BuildingInfoView {
public:
    static TowerView* create(Airport* airport, AirportController* controller, Tower* building);

private:
    TowerView(Airport* airport, AirportController* controller, Tower* building);
};
