/*
 * Stacks a hangar's floor, serviced plane and roof as child sprites and keeps them in step with
 * the model. reset() creates the sprites once and on later calls swaps the floor and roof frames,
 * so it can be repeated; update() then decides which layers show. upgradeShown records which
 * picture set is up, and while it is true update() hides both roof and plane. Until reset() has
 * found a hangar the sprites are null, which is why the other methods return early without
 * mainPicture.
 */
#include "scene/HangarView.h"

#include "content/Config.h"
#include "model/Airplane.h"
#include "model/Hangar.h"
#include "scene/GameSprite.h"

namespace {

// The plane picture of an airline and type, as the plane's own view builds it.
std::string planePicture(int airlineId, int planeType) {
    return Config::getBuildingAttributeWithId("aircraftFolder", "airlines", airlineId) +
           Config::getBuildingAttributeWithId("basefile", "airplane", planeType);
}

} // namespace

HangarView* HangarView::create(Airport* airport, AirportController* controller, Hangar* hangar) {
    return new HangarView(airport, controller, hangar);
}

HangarView::HangarView(Airport* airport, AirportController* controller, Hangar* hangar)
    : BuildingInfoView(airport, controller, hangar, "hangars") {}

void HangarView::reset() {
    resetStatus();
    auto* hangar = objectCast<Hangar>(getObject());
    if (!hangar) {
        return;
    }
    shownType = hangar->type;
    upgradeShown = hangar->upgrading;
    std::string floor = config(upgradeShown ? "upgradefile" : "bottomfile");
    // mainPicture answers for all three sprites, since they are created together. The adding order
    // floor, plane, roof is what puts the plane between the other two.
    if (!mainPicture) {
        mainPicture = GameSprite::createWithSpriteFrameName(floor);
        addChild(mainPicture);
        // Airline 1 and type 1 give the sprite a first frame only; it stays hidden until update()
        // sets the occupant's picture.
        planeSprite = GameSprite::createWithSpriteFrameName(planePicture(1, 1));
        planeSprite->setPosition(-32, -32);
        planeSprite->setVisible(false);
        addChild(planeSprite);
        roof = GameSprite::createWithSpriteFrameName(config("topfile"));
        addChild(roof);
    } else {
        mainPicture->setFrame(floor);
        roof->setFrame(config("topfile"));
    }
    roof->setVisible(!upgradeShown);
    size = mainPicture->getContentSize();
    setOffset(configFloat(upgradeShown ? "upgradeOffsetX" : "offsetX"),
              configFloat(upgradeShown ? "upgradeOffsetY" : "offsetY"));
}

void HangarView::applyUpgradePicture(Building& building) {
    // An unchanged flag ends the call here, so the frame and offset are set once per change.
    if (building.upgrading == upgradeShown || !mainPicture) {
        return;
    }
    upgradeShown = building.upgrading;
    mainPicture->setFrame(config(upgradeShown ? "upgradefile" : "bottomfile"));
    setOffset(configFloat(upgradeShown ? "upgradeOffsetX" : "offsetX"),
              configFloat(upgradeShown ? "upgradeOffsetY" : "offsetY"));
}

void HangarView::update(float dt) {
    BuildingInfoView::update(dt);
    auto* hangar = objectCast<Hangar>(getObject());
    if (!hangar || !mainPicture) {
        return;
    }
    if (upgradeShown) {
        roof->setVisible(false);
        planeSprite->setVisible(false);
        return;
    }
    roof->setVisible(true);
    // Only the first gate's occupant is drawn, and a hangar with no gates counts as empty.
    Airplane* plane = hangar->gates.empty() ? nullptr : hangar->gates.front().occupant;
    if (!plane) {
        planeSprite->setVisible(false);
        return;
    }
    // The picture is looked up only while the sprite is hidden. A plane neither ready nor under
    // repair leaves it hidden, so the next update tries again.
    if (!planeSprite->isVisible()) {
        planeSprite->setFrame(planePicture(plane->airlineID, plane->type));
        planeSprite->setVisible(plane->isReady() || plane->status == PLANE_STATUS_REPAIRING);
        // Type 5 is still drawn at full size, type 6 and above at 0.8.
        planeSprite->setScale(plane->type < 6 ? 1.0f : 0.8f);
    }
}
