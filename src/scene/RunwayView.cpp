/*
 * Draws a runway at FLAT_ORDER with its name and, by health, its potholes. reset() creates the
 * potholes sprite and name layout once and refreshes the texts; update() needs both and returns
 * early until they exist. shownName holds what the label says, so the text is rewritten only when
 * the name changes.
 */
#include "scene/RunwayView.h"

#include "engine/Label.h"
#include "model/Airport.h"
#include "model/Runway.h"
#include "scene/GameSprite.h"
#include "scene/ViewLayout.h"

RunwayView* RunwayView::create(Airport* airport, AirportController* controller, Runway* runway) {
    return new RunwayView(airport, controller, runway);
}

RunwayView::RunwayView(Airport* airport, AirportController* controller, Runway* runway)
    : BuildingInfoView(airport, controller, runway, "runways") {}

// Both limits belong to the worse side: 90.5 shows no holes, 90 the first frame, 70.5 still the
// first, and exactly 70 the second.
std::string RunwayView::potholesFor(float health) {
    if (health > 90) {
        return "";
    }
    return health > 70 ? "potholes.png" : "potholes_2.png";
}

void RunwayView::reset() {
    resetStatus();
    auto* runway = objectCast<Runway>(getObject());
    if (!runway) {
        return;
    }
    shownType = runway->type;
    loadMainPicture(*runway);
    if (!potholes) {
        potholes = GameSprite::createWithSpriteFrameName("potholes.png");
        addChild(potholes);
        potholes->setPosition(-32, 0);
    }
    // A repeated reset() may find the potholes showing; they stay hidden until update() has judged
    // the health.
    potholes->setVisible(false);
    if (!nameLayout) {
        nameLayout = ViewLayout::load(NAME_LAYOUT);
        addChild(nameLayout);
        nameText = ViewLayout::child<eng::Label>(nameLayout, NAME_LAYOUT, "descript");
    }
    nameLayout->setPosition(configFloat("runwayNumoffsetX"), configFloat("runwayNumoffsetY"));
    shownName = runway->runwayName;
    nameText->setString(shownName);
    // The badge is looked up here, not in update(), so a different towerType shows only after
    // another reset().
    towerThumbnail = attribute("towers", "thumbnail", runway->towerType);
    setLocalZOrder(FLAT_ORDER);
}

void RunwayView::update(float dt) {
    BuildingInfoView::update(dt);
    setLocalZOrder(FLAT_ORDER);
    auto* runway = objectCast<Runway>(getObject());
    if (!runway || !potholes) {
        return;
    }
    if (!Airport::isTowerUsable(runway)) {
        showActionIcon(towerThumbnail);
    }
    std::string holes = potholesFor(runway->health);
    potholes->setVisible(!holes.empty());
    if (!holes.empty()) {
        potholes->setFrame(holes);
    }
    if (runway->runwayName != shownName) {
        shownName = runway->runwayName;
        nameText->setString(shownName);
    }
    // The name is painted on the normal surface only, so it goes during both upgrade and repair.
    nameLayout->setVisible(!runway->upgrading && !runway->repairing);
}
