// An emergency building: its vehicle stands at home while idle and is gone while it is out at a
// crash.
#pragma once

#include "scene/BuildingInfoView.h"

#include <string>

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

    std::string busyPicture; // "basefile": the vehicle is out
    std::string idlePicture; // "basefileWitVehicle": the vehicle is home
};
