// A plane park, drawn under everything like the runways.
#pragma once

#include "scene/BuildingInfoView.h"

class PlanePark;

class PlaneParkingView : public BuildingInfoView {
public:
    static PlaneParkingView* create(Airport* airport, AirportController* controller,
                                    PlanePark* park);

    void reset() override;
    void update(float dt) override;

private:
    PlaneParkingView(Airport* airport, AirportController* controller, PlanePark* park);
};
