/*
 * Builds a scrolling list from the controller's approaches and keeps it in order while it is open.
 * The items are created once, in the constructor; from then on update works from the items still
 * in the container, moving them up and looking for a wreck at their runways. The view listens for
 * the postponed event from construction until close, and both that event and the close button end
 * in close, which acts only once.
 */
#include "ui/hud/ATCView.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "model/Airplane.h"
#include "model/Runway.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "sim/ATController.h"
#include "ui/hud/ApproachPlanesItemView.h"

#include <vector>

namespace {

const char* LAYOUT = "res/approach_menu_layout.csb";

// A gate of the runway holds a wreck.
bool hasWreck(const Runway& runway) {
    for (const Gate& gate : runway.gates) {
        if (gate.occupant != nullptr && gate.occupant->crashed) {
            return true;
        }
    }
    return false;
}

} // namespace

ATCView* ATCView::create(ATController& atc, Tutorial* tutorial, const Json& catalogue) {
    return new ATCView(atc, tutorial, catalogue);
}

ATCView::ATCView(ATController& atc, Tutorial* tutorial, const Json& catalogue) : atc(atc) {
    setName("ATCView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    ViewLayout::child<eng::Label>(layout, LAYOUT, "title")->setString(localizedText("arrivials"));
    discriptLabel = ViewLayout::child<eng::Label>(layout, LAYOUT, "discriptLabel");
    discriptLabel->setString(localizedText("atc_msg"));
    discriptLabel->setVisible(false);
    scrollView = ViewLayout::child<eng::ScrollView>(layout, LAYOUT, "scrollView");
    int i = 0;
    for (const ApproachDetails& entry : atc.approaches) {
        // Entries without an airplane get no item and do not advance i, so they leave no gap in
        // the list.
        if (entry.plane == nullptr) {
            continue;
        }
        ApproachPlanesItemView* item =
            ApproachPlanesItemView::create(entry, atc, tutorial, catalogue);
        // Rows go downwards from FIRST_Y: 1870, 1765, 1660.
        item->setPosition(ITEM_X, FIRST_Y - ITEM_PITCH * static_cast<float>(i));
        scrollView->addChild(item);
        ++i;
    }
    ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton")
        ->setCallback([this](eng::Button*) { close(); });
    scheduleUpdate();
    bb::EventDispatcher::getInstance()->addListener(this, EVENT_ARRIVAL_POSTPONED);
}

ATCView::~ATCView() {
    // Covers a list destroyed without close having run, which would otherwise leave the dispatcher
    // with a dangling listener.
    bb::EventDispatcher::getInstance()->removeListener(this);
}

void ATCView::update(float) {
    const Runway* wrecked = nullptr;
    int c = 0;
    for (eng::Node* child : scrollView->getInnerContainer()->getChildren()) {
        auto* item = dynamic_cast<ApproachPlanesItemView*>(child);
        if (item == nullptr) {
            continue;
        }
        // Places follow the present order of the children, so a removed item's gap closes by
        // itself: if the second of three leaves, the third moves from 1660 to 1765.
        item->setPosition(ITEM_X, FIRST_Y - ITEM_PITCH * static_cast<float>(c));
        ++c;
        const ApproachDetails* entry = item->findEntry();
        // An item may have no entry any more, or no runway assigned yet; neither can raise the
        // notice. With several wrecked runways the last one in the list is named.
        if (entry != nullptr && entry->runway != nullptr && hasWreck(*entry->runway)) {
            wrecked = entry->runway;
        }
    }
    if (wrecked != nullptr) {
        // The text is built from the localized message each time, because the "%" is gone from the
        // label once a runway name has replaced it.
        discriptLabel->setString(bb::String::replaceFromStringOccurenceOf(
            localizedText("atc_msg"), "%", wrecked->runwayName));
    }
    discriptLabel->setVisible(wrecked != nullptr);
}

void ATCView::onEvent(bb::Event event) {
    if (event.type == EVENT_ARRIVAL_POSTPONED) {
        close();
    }
}

void ATCView::close() {
    if (closed) {
        return;
    }
    // Set before the event is posted, so a listener that leads back into close finds it already
    // done.
    closed = true;
    bb::EventDispatcher::getInstance()->notify(EVENT_ATC_PANEL_CLOSED);
    bb::EventDispatcher::getInstance()->removeListener(this);
    // The caller (a button or the event queue) may be running inside the list: it lives until
    // this call returns.
    eng::RefPtr<ATCView> hold(this);
    removeFromParent();
}
