/*
 * Swaps an emergency building's picture according to whether it is busy. Both picture names are
 * loaded on reset, and showPicture chooses between them there and again after each base update.
 * The base view keeps control of the picture during an upgrade.
 */
#include "scene/EmergencyBuildingView.h"

#include "model/EmergencyBuilding.h"
#include "scene/GameSprite.h"

EmergencyBuildingView* EmergencyBuildingView::create(Airport* airport,
                                                     AirportController* controller,
                                                     EmergencyBuilding* building) {
    return new EmergencyBuildingView(airport, controller, building);
}

EmergencyBuildingView::EmergencyBuildingView(Airport* airport, AirportController* controller,
                                             EmergencyBuilding* building)
    : BuildingInfoView(airport, controller, building, "other") {}

void EmergencyBuildingView::reset() {
    BuildingInfoView::reset();
    busyPicture = config("basefile");
    idlePicture = config("basefileWitVehicle");
    if (auto* building = objectCast<EmergencyBuilding>(getObject())) {
        showPicture(*building);
    }
}

void EmergencyBuildingView::update(float dt) {
    // The base update runs first because it may switch the upgrade picture on or off, and
    // showPicture depends on that flag.
    BuildingInfoView::update(dt);
    auto* building = objectCast<EmergencyBuilding>(getObject());
    if (!building || !mainPicture) {
        return;
    }
    showPicture(*building);
}

void EmergencyBuildingView::showPicture(EmergencyBuilding& building) {
    // Setting a frame now would cover the building site with the finished building.
    if (upgradeShown || !mainPicture) {
        return;
    }
    // The vehicle stands at home while no wreck is queued.
    mainPicture->setFrame(building.isBusy() ? busyPicture : idlePicture);
}
