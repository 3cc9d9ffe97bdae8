// ApproachPlanesItemView: one airplane of the approach list, with its fuel gauge, its estimated
// arrival and three controls: the runway it is to land on (a press takes the next usable one),
// divert, and delay by 10 seconds. Each control is one approach operation.
//
// The approach list changes under the open item (entries come and go as airplanes arrive, land
// and divert), so the item holds its airplane and that airplane's id, never an entry: each
// frame it looks its entry up and removes itself when the airplane has none any more. The
// airplane objects are pooled and keep their id when reused, so the entry must also carry the
// serial it had: a reused airplane back in the approach is another arrival, without an item.
#pragma once

#include "content/Config.h"
#include "engine/Scene.h"

class ATController;
class Airplane;
struct ApproachDetails;
class Tutorial;

namespace eng {
class Button;
class Label;
class ProgressBar;
} // namespace eng

class ApproachPlanesItemView : public eng::Layer {
public:
    static constexpr float PLANE_SIZE = 90; // points the airplane's picture is fitted to

    // The item of the entry's airplane. Its delay button goes into `tutorial`'s slot 7 (may be
    // null).
    static ApproachPlanesItemView* create(const ApproachDetails& entry, ATController& atc,
                                          Tutorial* tutorial = nullptr,
                                          const Json& catalogue = Config::getInstance());
    ~ApproachPlanesItemView() override;

    void update(float dt) override;

    // The sprite frame of an airplane type in an airline's livery.
    static std::string planePicture(int airlineId, int planeType, const Json& catalogue);

    // The item's entry in the approach list this frame, or null when its airplane left it.
    ApproachDetails* findEntry() const;
    const Airplane& getAirplane() const { return plane; }
    eng::Node* getLayout() const { return layout; }

private:
    ApproachPlanesItemView(const ApproachDetails& entry, ATController& atc, Tutorial* tutorial,
                           const Json& catalogue);
    void pressRunway();
    void pressDivert();
    void pressDelay();
    // The runway button's title and state for the entry.
    void showRunway(const ApproachDetails& entry);

    ATController& atc;
    Airplane& plane;    // pooled: the object outlives the item, its id tells whether it is ours
    int planeId;        // the airplane's id when the item was made
    int serial;         // its entry's serial: a pooled airplane back in the approach is another
    Tutorial* tutorial; // not owned; may be null

    eng::Node* layout = nullptr; // child
    eng::Label* timeText = nullptr;
    eng::Label* divertExp = nullptr;
    eng::Label* fuelText = nullptr;      // "descript" of "fuelMeter"
    eng::ProgressBar* fuelBar = nullptr; // "progressBar" of "fuelMeter"
    eng::Button* runwayToggleButton = nullptr;
    eng::Button* divertPlane = nullptr;
    eng::Button* delayButton = nullptr;
};
