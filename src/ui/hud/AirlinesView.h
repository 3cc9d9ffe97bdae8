// AirlinesView: the airlines list, a full screen with one AirlineMenuView for each airline of
// the airport. It closes by its close button (not while the tutorial runs, whose lesson waits
// for an answered offer) or when an offer is answered (event 74).
#pragma once

#include "content/Config.h"
#include "core/Event.h"
#include "engine/Scene.h"

class Airport;
class Tutorial;

namespace eng {
class ScrollView;
}

class AirlinesView : public eng::Layer, public bb::IEventListener {
public:
    static constexpr float ITEM_X = 557.7f;  // menus' x in the scroll view's inner container
    static constexpr float FIRST_Y = 1870;   // the first menu's y there
    static constexpr float ITEM_PITCH = 205; // points between two menus

    // The list of the airport's airlines, registered in `tutorial`'s slot 10 (may be null).
    static AirlinesView* create(Airport& airport, Tutorial* tutorial = nullptr,
                                const Json& catalogue = Config::getInstance());
    ~AirlinesView() override;

    // Event 74: an offer was answered, the list closes.
    void onEvent(bb::Event event) override;
    // The close button: removes the list unless the tutorial runs.
    void pressClose();

    eng::ScrollView* getScrollView() const { return scrollView; }

private:
    AirlinesView(Airport& airport, Tutorial* tutorial, const Json& catalogue);
    void close();

    Airport& airport;
    Tutorial* tutorial;                    // not owned; may be null
    eng::Node* layout = nullptr;           // child
    eng::ScrollView* scrollView = nullptr; // in the layout; holds the menus
};
