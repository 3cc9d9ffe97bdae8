/*
 * Looks up what removing one wreck takes, shows both figures on the layout and turns the button
 * presses into PlaneOrders calls. Time and cost are read once, in the constructor: the normal
 * order is handed the stored time, while the instant order gets just the catalogue and no price
 * from here. The buttons and the frame check all leave through close(), whose `closed` flag they
 * test first, so a menu already closed gives no further order.
 */
#include "ui/hud/RemoveCrashedPlaneMenu.h"

#include "core/String.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/EmergencyBuilding.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "sim/PlaneOrders.h"

RemoveCrashedPlaneMenu* RemoveCrashedPlaneMenu::create(Airport& airport, Airplane* plane,
                                                       EmergencyBuilding* building,
                                                       const Json& catalogue) {
    return new RemoveCrashedPlaneMenu(airport, plane, building, catalogue);
}

RemoveCrashedPlaneMenu::RemoveCrashedPlaneMenu(Airport& airport, Airplane* plane,
                                               EmergencyBuilding* building, const Json& catalogue)
    : airport(airport), plane(plane), building(building), catalogue(catalogue) {
    setName("RemoveCrashedPlaneMenu");
    // Both figures come before the layout work because the labels below print them.
    removalTime = PlaneOrders::getRemovalTime(plane, catalogue);
    instantCost = PlaneOrders::getInstantRemovalCost(plane, catalogue);

    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    auto label = [this](const char* name) {
        return ViewLayout::child<eng::Label>(layout, LAYOUT, name);
    };
    label("name")->setString(localizedText("crashPlanetitle"));
    label("repairLabel")->setString(localizedText("crashPlanePrompt"));
    label("repairTime")->setString(bb::String::timeToString(static_cast<float>(removalTime)));
    label("cost")->setString("0");
    label("costInstant")->setString(bb::String::toString(instantCost));

    repairButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "repairButton");
    instantButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "instantButton");
    closeButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton");
    repairButton->setTitleText(localizedText("removeBtn"));
    instantButton->setTitleText(localizedText("instantBtn"));
    // Without the building there is no crew to send: only the instant removal is offered.
    repairButton->setBright(building != nullptr);
    repairButton->setEnabled(building != nullptr);
    repairButton->setCallback([this](eng::Button*) { pressRepair(); });
    instantButton->setCallback([this](eng::Button*) { pressInstant(); });
    closeButton->setCallback([this](eng::Button*) { close(); });
    scheduleUpdate();
}

bool RemoveCrashedPlaneMenu::cleanUpPlaneNormal(Airport& onAirport, Airplane* wreck,
                                                EmergencyBuilding* at, int time) {
    // Acts on the arguments rather than the menu's own airport and wreck; the catalogue is all the
    // menu adds.
    return PlaneOrders::cleanUpPlaneNormal(onAirport, wreck, at, time, catalogue);
}

void RemoveCrashedPlaneMenu::update(float) {
    // The null test must stay first, as the other two read the plane. A wreck removed by either
    // order, or by anything else, closes the menu here on a later frame.
    if (!closed && (plane == nullptr || !plane->active || !plane->crashed)) {
        close();
    }
}

void RemoveCrashedPlaneMenu::close() {
    if (closed) {
        return;
    }
    // Set before detaching, so a second call, say from the frame check after a button press,
    // returns at once.
    closed = true;
    removeFromParent();
}

void RemoveCrashedPlaneMenu::pressRepair() {
    if (closed || building == nullptr) {
        return;
    }
    // The order's result is not looked at: the menu closes even when the order is refused, unlike
    // after an instant removal.
    cleanUpPlaneNormal(airport, plane, building, removalTime);
    close();
}

void RemoveCrashedPlaneMenu::pressInstant() {
    if (closed) {
        return;
    }
    if (PlaneOrders::removeCrashedPlaneInstantly(airport, plane, catalogue)) {
        close();
    }
}
