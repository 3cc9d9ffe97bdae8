// A runway's picture, drawn under everything, with its name painted on ("res/
// runway_dynamic_text.csb"), potholes by its health, and, as its action icon, the badge of the
// tower kind it needs while no usable tower serves it.
#pragma once

#include "scene/BuildingInfoView.h"

#include <string>

class Runway;

class RunwayView : public BuildingInfoView {
public:
    static constexpr const char* NAME_LAYOUT = "res/runway_dynamic_text.csb";

    static RunwayView* create(Airport* airport, AirportController* controller, Runway* runway);

    void reset() override;
    void update(float dt) override;

    // The potholes frame for a health, or "" when none show.
    static std::string potholesFor(float health);

    GameSprite* getPotholes() const { return potholes; }
    eng::Node* getNameLayout() const { return nameLayout; }
    eng::Label* getNameText() const { return nameText; }
    const std::string& getTowerThumbnail() const { return towerThumbnail; }

private:
    RunwayView(Airport* airport, AirportController* controller, Runway* runway);

    GameSprite* potholes = nullptr;  // child
    eng::Node* nameLayout = nullptr; // child: the runway name layout
    eng::Label* nameText = nullptr;  // in the name layout
    std::string shownName;           // the name the text shows
    std::string towerThumbnail;      // the badge of the tower kind the runway needs
};
