/*
 * Fills the card once, in the constructor, from the current mission; nothing here refreshes it, so
 * a mission that moves on needs a new card.
 */
#include "ui/frontend/MissionsView.h"

#include "core/String.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "progression/Messages.h"
#include "progression/Missions.h"
#include "scene/GameObjectView.h"
#include "scene/ViewLayout.h"
#include "ui/frontend/ResourcePicture.h"

MissionsView* MissionsView::create(const Missions& missions, const Json& catalogue) {
    return new MissionsView(missions, catalogue);
}

MissionsView::MissionsView(const Missions& missions, const Json& catalogue) {
    setName("MissionsView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    auto label = [this](eng::Node* in, const char* name) {
        return ViewLayout::child<eng::Label>(in, LAYOUT, name);
    };
    label(layout, "title")->setString(localizedText("missions"));
    label(layout, "rewardsLabel")->setString(localizedText("reward"));
    eng::Node* meter = ViewLayout::child<eng::Node>(layout, LAYOUT, "progressMeter");
    bar = ViewLayout::child<eng::ProgressBar>(meter, LAYOUT, "progressBar");
    // Searched from the meter, so this is the text inside it and not the card's description of the
    // same name.
    eng::Label* done = label(meter, "descript");
    // The card's own "descript" comes before the meter in the layout, so it is found first.
    eng::Label* descript = label(layout, "descript");
    eng::Label* quantity = label(layout, "rewardQuantity");
    eng::Node* dummy = ViewLayout::child<eng::Node>(layout, LAYOUT, "rewardsDummy");
    closeButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton");
    // Set before the test for a mission, so that the empty card can be closed too.
    closeButton->setCallback([this](eng::Button*) { close(); });

    const Mission* mission = missions.getCurrentMission();
    // Each part is cleared by hand, since the layout's own texts and bar would otherwise stay; the
    // return also keeps the null mission from being read below.
    if (mission == nullptr) {
        descript->setString("");
        done->setString("");
        bar->setPercent(0);
        quantity->setString("");
        dummy->setVisible(false);
        return;
    }
    descript->setString(mission->getDescription());
    bar->setPercent(
        GameObjectView::barPercent(static_cast<float>(mission->getShownProgress()), 100));
    done->setString(mission->getProgressLabel());
    quantity->setString(bb::String::toString(mission->rewardQuantity));
    // The dummy only marks where the picture goes; the catalogue is needed for this call alone and
    // is not kept.
    placeResourcePicture(dummy, mission->rewardType, PICTURE_SCALE, catalogue);
}

void MissionsView::close() {
    if (closed) {
        return;
    }
    // Set before the removal, so a repeated call does nothing.
    closed = true;
    removeFromParent();
}
