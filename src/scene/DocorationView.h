// A decoration; animated kinds cycle four pictures, four per second.
#pragma once

#include "scene/BuildingInfoView.h"

#include <string>

class Decoration;

class DocorationView : public BuildingInfoView {
public:
    static DocorationView* create(Airport* airport, AirportController* controller,
                                  Decoration* decoration);

    void reset() override;
    void update(float dt) override;

private:
    DocorationView(Airport* airport, AirportController* controller, Decoration* decoration);

    bool animated = false;  // the configuration's "anim"
    std::string animFolder; // the configuration's "animFolder"
};
