// ATCView: the approach list, a full screen over the airport with one ApproachPlanesItemView
// for each airplane that was in the approach when it opened. Items leave as their airplanes
// land or divert away and the rest close up; a notice names the runway whose gate holds a
// wreck while an item is assigned to it. The list closes by its close button or after any
// successful delay (event 75), posting event 70 either way.
#pragma once

#include "content/Config.h"
#include "core/Event.h"
#include "engine/Scene.h"

class ATController;
class Tutorial;

namespace eng {
class Label;
class ScrollView;
} // namespace eng

class ATCView : public eng::Layer, public bb::IEventListener {
public:
    static constexpr float ITEM_X = 557.7f;  // items' x in the scroll view's inner container
    static constexpr float FIRST_Y = 1870;   // the first item's y there
    static constexpr float ITEM_PITCH = 105; // points between two items

    // The list of the controller's present approach. `tutorial` (may be null) gets each item's
    // delay button in its slot 7.
    static ATCView* create(ATController& atc, Tutorial* tutorial = nullptr,
                           const Json& catalogue = Config::getInstance());
    ~ATCView() override;

    void update(float dt) override;
    // Event 75: a delay succeeded, the list closes.
    void onEvent(bb::Event event) override;
    // Posts event 70 and removes the list from the scene.
    void close();

    // Parts, for tests.
    eng::ScrollView* getScrollView() const { return scrollView; }
    eng::Label* getNotice() const { return discriptLabel; }

private:
    ATCView(ATController& atc, Tutorial* tutorial, const Json& catalogue);

    ATController& atc;
    eng::Node* layout = nullptr;           // child
    eng::Label* discriptLabel = nullptr;   // in the layout
    eng::ScrollView* scrollView = nullptr; // in the layout; holds the items
    bool closed = false;                   // close ran: event 70 is posted once
};
