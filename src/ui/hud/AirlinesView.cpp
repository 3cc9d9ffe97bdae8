/*
 * Builds the list once, in the constructor, as a column of menus inside a scroll view, and then
 * waits to be closed. The close button (through pressClose) and the changed-airlines event
 * (through onEvent) both end in close(). The destructor undoes the constructor's registrations
 * with the tutorial and the dispatcher.
 */
#include "ui/hud/AirlinesView.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "model/Airport.h"
#include "progression/Messages.h"
#include "progression/Tutorial.h"
#include "scene/ViewLayout.h"
#include "ui/hud/AirlineMenuView.h"

namespace {

const char* LAYOUT = "res/airlines_layout.csb";

} // namespace

AirlinesView* AirlinesView::create(Airport& airport, Tutorial* tutorial, const Json& catalogue) {
    return new AirlinesView(airport, tutorial, catalogue);
}

AirlinesView::AirlinesView(Airport& airport, Tutorial* tutorial, const Json& catalogue)
    : airport(airport), tutorial(tutorial) {
    setName("AirlinesView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    ViewLayout::child<eng::Label>(layout, LAYOUT, "title")->setString(localizedText("airlines"));
    if (tutorial != nullptr) {
        tutorial->setTarget(Tutorial::SLOT_AIRLINES_LIST, this);
    }
    scrollView = ViewLayout::child<eng::ScrollView>(layout, LAYOUT, "scrollView");
    // The menus run downwards from 1870 in steps of 205: 1870, 1665, 1460 and so on. A tenth one
    // stands at 1870 - 9 * 205 = 25.
    float y = FIRST_Y;
    for (Airline* airline : airport.airlines) {
        AirlineMenuView* menu = AirlineMenuView::create(*airline, airport, tutorial, catalogue);
        menu->setPosition(ITEM_X, y);
        scrollView->addChild(menu);
        y -= ITEM_PITCH;
    }
    ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton")
        ->setCallback([this](eng::Button*) { pressClose(); });
    bb::EventDispatcher::getInstance()->addListener(this, EVENT_AIRLINES_CHANGED);
}

AirlinesView::~AirlinesView() {
    if (tutorial != nullptr) {
        tutorial->forgetTarget(this);
    }
    bb::EventDispatcher::getInstance()->removeListener(this);
}

void AirlinesView::pressClose() {
    // During the tutorial only an answered offer closes the list.
    if (!airport.isTutorialOn()) {
        close();
    }
}

void AirlinesView::onEvent(bb::Event event) {
    if (event.type == EVENT_AIRLINES_CHANGED) {
        close();
    }
}

void AirlinesView::close() {
    // Unsubscribes now and not just in the destructor: another reference may keep the list alive
    // after it leaves the scene, and a further event would then close it again.
    bb::EventDispatcher::getInstance()->removeListener(this);
    // The caller (a button or the event queue) may be running inside the list: it lives until
    // this call returns.
    eng::RefPtr<AirlinesView> hold(this);
    removeFromParent();
}
