// MissionsView: the current mission's card: its description with the count still needed, a
// bar with done "/" target, and the reward's picture and quantity. Without a current mission
// the card is shown empty.
#pragma once

#include "content/Config.h"
#include "engine/Scene.h"

class Missions;

namespace eng {
class Button;
class ProgressBar;
} // namespace eng

class MissionsView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/missions_layout.csb";
    static constexpr float PICTURE_SCALE = 0.4f;

    static MissionsView* create(const Missions& missions,
                                const Json& catalogue = Config::getInstance());

    void close();
    bool isClosed() const { return closed; }

    // Parts, for tests.
    eng::Node* getLayout() const { return layout; }
    eng::ProgressBar* getBar() const { return bar; }
    eng::Button* getCloseButton() const { return closeButton; }

private:
    MissionsView(const Missions& missions, const Json& catalogue);

    bool closed = false;
    eng::Node* layout = nullptr; // child
    eng::ProgressBar* bar = nullptr;
    eng::Button* closeButton = nullptr;
};
