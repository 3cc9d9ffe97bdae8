/*
 * Turns a press on one of the region buttons into a stored setting. The constructor gives each
 * button its number, and selectRegion writes that number, saves, posts the event and removes the
 * view. Having a parent serves as the sign that no choice was made yet, so the view must be in the
 * scene before a choice counts.
 */
#include "ui/frontend/WelcomeSelectRegionView.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "persistence/Settings.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/hud/AlertDialog.h"

WelcomeSelectRegionView* WelcomeSelectRegionView::create(Settings& settings) {
    return new WelcomeSelectRegionView(settings);
}

WelcomeSelectRegionView::WelcomeSelectRegionView(Settings& settings) : settings(settings) {
    setName("WelcomeSelectRegionView");
    setContentSize({static_cast<float>(AlertDialog::DESIGN_WIDTH),
                    static_cast<float>(AlertDialog::DESIGN_HEIGHT)});
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    ViewLayout::child<eng::Label>(layout, LAYOUT, "title")
        ->setString(localizedText("wlcomeSelectRegion"));
    int region = 1;
    // The number comes from the array order: "europe" gets 1 and "africa" 5. Reordering the names
    // would change what is saved.
    for (const char* name : REGION_BUTTONS) {
        // region is captured by value, so each button keeps its own number while the loop counts
        // on.
        ViewLayout::child<eng::Button>(layout, LAYOUT, name)
            ->setCallback([this, region](eng::Button*) { selectRegion(region); });
        ++region;
    }
}

void WelcomeSelectRegionView::selectRegion(int region) {
    if (getParent() == nullptr) {
        return; // a second tap in the same frame
    }
    // Set and saved before the event goes out, so listeners already see the chosen region.
    settings.player.region = region;
    settings.save();
    bb::EventDispatcher::getInstance()->notify(EVENT_REGION_SELECTED);
    removeFromParent();
}
