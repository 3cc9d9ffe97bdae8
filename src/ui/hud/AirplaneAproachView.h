// AirplaneAproachView: the approach panel the scene keeps on screen. It shows the next airplane
// of the approach with its fuel and arrival countdown (red under 10 s), a diversion sign and an
// emergency marker; with an empty approach the time until the next airplane may come, and with
// no airline under contract a sign and one hour. When another airplane becomes the next one the
// panel dips and comes back. The scene handles taps on it.
//
// The panel reads the controller each frame and keeps no airplane between frames, only the id
// of the last one shown: an airplane that left the approach may already be back in the pool.
#pragma once

#include "content/Config.h"
#include "engine/Node.h"

class ATController;
class Airplane;
class GameSprite;
class Tutorial;

namespace eng {
class Label;
class Sprite;
} // namespace eng

class AirplaneAproachView : public eng::Node {
public:
    static constexpr float RADAR_SPEED = 180; // degrees per second
    static constexpr float LATE_ARRIVAL = 10; // s: countdowns below it are red
    static constexpr float APPROACH_GAP = 45; // s added to the wave delay for the empty approach
    static constexpr float NO_CONTRACT_TIME = 3600; // s shown with no airline under contract
    static constexpr float PLANE_SIZE = 84;         // points the plane picture is fitted to
    static constexpr float MARKER_SIZE = 40;        // points of the emergency marker
    static constexpr float MARKER_Y = -26;          // its place below the panel's centre

    // The panel for the controller, registered in tutorial slot 6 when a tutorial is given.
    static AirplaneAproachView* create(ATController* atc, Tutorial* tutorial = nullptr,
                                       const Json& catalogue = Config::getInstance());

    void update(float dt) override;
    // Shows the picture of the airplane now shown and dips the panel.
    void updatePlaneSprite();

    // The order key of the scene's panel sort: the next airplane's arrival time, or the largest
    // float when the approach is empty.
    float getApproachTime() const;

    // Parts, for tests.
    eng::Node* getLayout() const { return layout; }
    GameSprite* getPlaneSprite() const { return planeSprite; }
    eng::Sprite* getEmergencyMarker() const { return emergencyMarker; }

private:
    AirplaneAproachView(ATController* atc, const Json& catalogue);
    // The airplane on display this frame: it sets the texts and signs of the approach.
    void showPlane(const Airplane& plane);
    // No airplane on display: the time to the next one, or the no-contract sign.
    void showEmptyApproach();

    ATController* atc; // not owned
    const Json& catalogue;
    int shownPlaneId = -1; // object id of the airplane shown last; -1 before the first

    eng::Node* layout = nullptr;            // child
    GameSprite* planeSprite = nullptr;      // in the layout
    eng::Sprite* emergencyMarker = nullptr; // child
    eng::Label* topText = nullptr;
    eng::Label* bottomText = nullptr;
    eng::Sprite* fuelIcon = nullptr;
    eng::Sprite* radarSprite = nullptr;
    eng::Sprite* fwdSprite = nullptr;
    eng::Sprite* nocontractSprite = nullptr;
    eng::Sprite* divertionSprite = nullptr;
};
