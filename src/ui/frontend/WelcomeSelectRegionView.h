// WelcomeSelectRegionView: the player's region at the first start. The five buttons choose
// regions 1 to 5; the choice is stored in the settings, event 81 starts the tutorial and the
// screen closes.
#pragma once

#include "engine/Scene.h"

class Settings;

namespace eng {
class Node;
}

class WelcomeSelectRegionView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/WelcomeSelectRegion.csb";
    // The buttons of regions 1 to 5, in that order.
    static constexpr const char* REGION_BUTTONS[] = {"europe", "america", "australia", "asia",
                                                     "africa"};

    static WelcomeSelectRegionView* create(Settings& settings);

    void selectRegion(int region);

private:
    explicit WelcomeSelectRegionView(Settings& settings);

    Settings& settings;
    eng::Node* layout = nullptr; // child
};
