// A hangar in three layers: the floor, the plane being serviced inside, and the roof with its
// door open. While the hangar is upgraded the floor shows the building site and the roof goes.
#pragma once

#include "scene/BuildingInfoView.h"

class Hangar;

class HangarView : public BuildingInfoView {
public:
    static HangarView* create(Airport* airport, AirportController* controller, Hangar* hangar);

    void reset() override;
    void update(float dt) override;

    GameSprite* getFloor() const { return mainPicture; }
    GameSprite* getPlaneSprite() const { return planeSprite; }
    GameSprite* getRoof() const { return roof; }

protected:
    // The floor shows the building site while upgrading, and the roof goes.
    void applyUpgradePicture(Building& building) override;

private:
    HangarView(Airport* airport, AirportController* controller, Hangar* hangar);

    GameSprite* planeSprite = nullptr; // child, between floor and roof
    GameSprite* roof = nullptr;        // child
};
