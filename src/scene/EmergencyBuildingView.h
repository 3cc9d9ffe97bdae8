// An emergency building: its vehicle stands at home while idle and is gone while it is out at a
// crash.
#pragma once

#include "scene/BuildingInfoView.h"

class EmergencyBuilding;

class EmergencyBuildingView : public BuildingInfoView {
public:
    static EmergencyBuildingView* create(Airport* airport, AirportController* controller,
                                         EmergencyBuilding* building);

    void reset() override;
    void update(float dt) override;

private:
    EmergencyBuildingView(Airport* airport, AirportController* controller,
                          EmergencyBuilding* building);
    void showPicture(EmergencyBuilding& building);
};
