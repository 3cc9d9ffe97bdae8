// A plane's status bubble, in the scene's bubble layer above the map: a meter with the progress
// of the running service (passengers, repair, fuel, or the wreck's clean-up), a glow while the
// plane is delayed or ready, the shield while it is protected, and an icon naming the next
// service it needs, wiggling at the building that offers it and blinking elsewhere.
#pragma once

#include "scene/GameObjectView.h"

#include <string>

class Airplane;
class GameSprite;
namespace eng {
class Label;
class ProgressBar;
} // namespace eng

class AirplaneInfoView : public GameObjectView {
public:
    static constexpr const char* METER_LAYOUT = "res/plane_status_meter.csb";

    static AirplaneInfoView* create(Airport* airport, AirportController* controller,
                                    Airplane* plane);

    void reset() override;
    void update(float dt) override;

    // The meter's percentage and text for a plane, or false when the meter is hidden.
    bool meterFor(const Airplane& plane, float& percent, std::string& text) const;
    // The intention icon's frame for a ready plane.
    static std::string intentionIconFor(const Airplane& plane);

    eng::Node* getMeter() const { return meter; }
    eng::ProgressBar* getProgressBar() const { return progressBar; }
    eng::Label* getMeterText() const { return meterText; }
    GameSprite* getEffectSprite() const { return effectSprite; }
    GameSprite* getIntentionIcon() const { return intentionIcon; }

private:
    AirplaneInfoView(Airport* airport, AirportController* controller, Airplane* plane);
    Airplane* plane() const;
    void hideAll();
    void updateIntention(const Airplane& plane, float x);
    void updateEffect(const Airplane& plane);

    eng::ProgressBar* progressBar = nullptr; // in the meter layout
    eng::Label* meterText = nullptr;         // in the meter layout
    eng::Node* meter = nullptr;              // child: the meter layout
    GameSprite* effectSprite = nullptr;      // child: delayed / ready / shield glow
    GameSprite* intentionIcon = nullptr;     // child: the next service
};
