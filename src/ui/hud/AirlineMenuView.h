// AirlineMenuView: one airline in the airlines list: its name, the reputation it requires and
// its satisfaction, its logo and fleet, and one action button whose title and time text follow
// the airline's contract state. The button accepts an open offer, or (states 1 to 4) opens a
// confirmation priced in the currency the airline operation charges; the confirmation acts
// through that operation when it is pressed, which checks the price again.
#pragma once

#include "content/Config.h"
#include "engine/Scene.h"

class Airline;
class Airport;
class Tutorial;

namespace eng {
class Button;
class Label;
} // namespace eng

class AirlineMenuView : public eng::Layer {
public:
    static constexpr float LOGO_SCALE = 0.8f;
    static constexpr float FLEET_PITCH = 100; // points between two fleet pictures
    static constexpr float FLEET_SIZE = 92;   // points each fleet picture is fitted to

    // The menu of the airline; its button goes into `tutorial`'s slot 5 when that is empty.
    static AirlineMenuView* create(Airline& airline, Airport& airport, Tutorial* tutorial = nullptr,
                                   const Json& catalogue = Config::getInstance());
    ~AirlineMenuView() override;

    void update(float dt) override;
    // The action button.
    void pressAction();

    eng::Button* getActionButton() const { return acceptButton; }
    eng::Node* getLayout() const { return layout; }

private:
    AirlineMenuView(Airline& airline, Airport& airport, Tutorial* tutorial, const Json& catalogue);
    // States 1 to 4: the priced confirmation.
    void confirmPaidAction();

    Airline& airline;
    Airport& airport;
    Tutorial* tutorial; // not owned; may be null
    const Json& catalogue;
    bool noOffer = false; // the airline was seen without an offer: the button stays disabled

    eng::Node* layout = nullptr;         // child
    eng::Label* timeText = nullptr;      // in the layout
    eng::Button* acceptButton = nullptr; // in the layout
};
