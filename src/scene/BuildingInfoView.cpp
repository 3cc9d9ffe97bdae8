/*
 * Draws one building on the map and keeps its picture, status sign and tint in step with the model
 * by polling it every frame. A reset builds the child nodes and picks the picture; each update
 * then compares the building with what was last shown and changes the picture or tint only on a
 * difference. Pictures and offsets are looked up by group key and shown type. Reset has to run
 * before the first update, because the status step uses the meter and icon without a null check.
 */
#include "scene/BuildingInfoView.h"

#include "core/String.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/PlaneBuilding.h"
#include "persistence/TextNumbers.h"
#include "scene/GameSprite.h"
#include "scene/ViewLayout.h"
#include "sim/AirportController.h"

#include <algorithm>
#include <cmath>

namespace {

// The meter and the action icon share this height; updateStatus shows at most one of them at a
// time.
constexpr float STATUS_Y = 32;

} // namespace

// Taking the type here means the first update sees no type change, so it does not call reset by
// itself.
BuildingInfoView::BuildingInfoView(Airport* airport, AirportController* controller,
                                   Building* building, std::string groupKey)
    : GameObjectView(airport, controller, building), groupKey(std::move(groupKey)),
      shownType(building ? building->type : 0) {}

Building* BuildingInfoView::getBuilding() const {
    return objectCast<Building>(getObject());
}

// Can be run again: existing nodes are reused. shownType is set before the picture loads because
// config looks up by it.
void BuildingInfoView::reset() {
    resetStatus();
    if (Building* building = getBuilding()) {
        shownType = building->type;
        loadMainPicture(*building);
    }
}

void BuildingInfoView::resetStatus() {
    if (!meter) {
        meter = ViewLayout::load(METER_LAYOUT);
        addChild(meter, STATUS_ORDER);
        meter->setPosition(0, STATUS_Y);
        progressBar = ViewLayout::child<eng::ProgressBar>(meter, METER_LAYOUT, "progressBar");
        meterText = ViewLayout::child<eng::Label>(meter, METER_LAYOUT, "descript");
    }
    meter->setVisible(false);
    if (!actionIcon) {
        actionIcon = GameSprite::createWithSpriteFrameName("action_icons/action_repair.png");
        addChild(actionIcon, STATUS_ORDER);
        actionIcon->setPosition(0, STATUS_Y);
        actionIcon->setVisible(false);
    }
}

void BuildingInfoView::loadMainPicture(Building& building) {
    upgradeShown = building.upgrading;
    std::string picture = config(upgradeShown ? "upgradefile" : "basefile");
    if (!mainPicture) {
        mainPicture = GameSprite::createWithSpriteFrameName(picture);
        addChild(mainPicture);
    } else {
        mainPicture->setFrame(picture);
    }
    size = mainPicture->getContentSize();
    setOffset(configFloat(upgradeShown ? "upgradeOffsetX" : "offsetX"),
              configFloat(upgradeShown ? "upgradeOffsetY" : "offsetY"));
}

// Acts only when an upgrade has started or ended since the picture was chosen, so the frame and
// offsets are not set again every frame.
void BuildingInfoView::applyUpgradePicture(Building& building) {
    if (building.upgrading == upgradeShown || !mainPicture) {
        return;
    }
    upgradeShown = building.upgrading;
    mainPicture->setFrame(config(upgradeShown ? "upgradefile" : "basefile"));
    setOffset(configFloat(upgradeShown ? "upgradeOffsetX" : "offsetX"),
              configFloat(upgradeShown ? "upgradeOffsetY" : "offsetY"));
}

void BuildingInfoView::update(float dt) {
    GameObjectView::update(dt);
    Building* building = getBuilding();
    if (!building) {
        return;
    }
    // A finished upgrade or other change of type needs the new type's picture before the status is
    // drawn.
    if (building->type != shownType) {
        shownType = building->type;
        reset();
    }
    indicateCurrentPlaneIntention();
    updateFading();
    updateStatus(*building);
    applyUpgradePicture(*building);
}

// Fades on entering road, taxiway or grass editing and restores only in the play state; any other
// state leaves the opacity as it was.
void BuildingInfoView::updateFading() {
    int state = airport->state;
    bool editing = state == AIRPORT_STATE_ROAD || state == AIRPORT_STATE_TAXIWAY ||
                   state == AIRPORT_STATE_GRASS;
    if (editing && !faded) {
        faded = true;
        for (eng::Node* child : getChildren()) {
            child->setOpacity(FADED_OPACITY);
        }
    } else if (faded && state == AIRPORT_STATE_PLAY) {
        faded = false;
        for (eng::Node* child : getChildren()) {
            child->setOpacity(255);
        }
    }
}

// The first matching case wins: upgrade, repair, no power, missing road, poor condition. An
// unpowered building in poor condition therefore shows only the energy icon.
void BuildingInfoView::updateStatus(Building& building) {
    actionIcon->setVisible(false);
    meter->setVisible(false);
    if (building.upgrading) {
        meter->setVisible(true);
        // upgradeTime counts what is left: with buildTime 200 and upgradeTime 50, the bar shows
        // 150 of 200.
        float done = building.buildTime - building.upgradeTime;
        progressBar->setPercent(std::trunc(barPercent(done, building.buildTime)));
        meterText->setString(bb::String::timeToString(building.upgradeTime));
    } else if (building.repairing) {
        meter->setVisible(true);
        progressBar->setPercent(std::trunc(barPercent(building.health, 100)));
        // Time left is the missing share of health times the full repair time: health 40 and
        // repairTime 60 give 60 * 60 / 100 = 36.
        float left = std::trunc((100 - building.health) * building.repairTime / 100);
        meterText->setString(bb::String::timeToString(left));
    } else if (!building.powered) {
        showActionIcon("action_icons/action_energy.png");
    } else if (building.isInGoodCondition()) {
        if (building.needsRoad && !building.roadConnected) {
            showActionIcon(objectCast<PlaneBuilding>(&building) ? "action_icons/action_taxway.png"
                                                                : "action_icons/action_road.png");
        }
    } else {
        showActionIcon("action_icons/action_repair.png");
    }
}

void BuildingInfoView::showActionIcon(const std::string& frame) {
    actionIcon->setFrame(frame);
    actionIcon->setVisible(true);
}

// The order of the tests is the order of a plane's needs. An unloaded plane with health 100 and
// fuel 80 of 100 is sent to the fuel station even if it has no passengers yet. One still boarding,
// with boardingTime at 0 or more and seats free, falls through to the plane park.
uint32_t BuildingInfoView::nextStopKindFor(const Airplane& plane) {
    if (!plane.isOffloaded) {
        return KIND_TERMINAL;
    }
    if (plane.health < 99) {
        return KIND_HANGAR;
    }
    if (plane.fuel < plane.fuelCapacity) {
        return KIND_FUEL_STATION;
    }
    if (plane.boardingTime < 0 && plane.passengers < plane.passengerCapacity) {
        return KIND_TERMINAL;
    }
    if (plane.departTime < 0 && plane.passengers == plane.passengerCapacity) {
        return KIND_RUNWAY;
    }
    return KIND_PLANE_PARK;
}

void BuildingInfoView::indicateCurrentPlaneIntention() {
    Building* building = getBuilding();
    // The selection is read only while the airport still lists it: a plane that left may be
    // back in its pool.
    Airplane* plane = controller ? objectCast<Airplane>(controller->selectedObject) : nullptr;
    if (plane && std::find(airport->objects.begin(), airport->objects.end(),
                           static_cast<GameObject*>(plane)) == airport->objects.end()) {
        plane = nullptr;
    }
    bool match = false;
    if (building && plane && plane->active && plane->isReady()) {
        // kinds is a bit mask, so a building serving several purposes matches if any of its bits
        // is the wanted one.
        match = (building->kinds & nextStopKindFor(*plane)) != 0;
    }
    // The tint is touched only when the match changes, so a tint set from elsewhere is not
    // overwritten each frame.
    if (match && !highlighted) {
        highlighted = true;
        setTint(HIGHLIGHT_TINT);
    } else if (!match && highlighted) {
        highlighted = false;
        setTint(eng::Color3B::white());
    }
}

std::string BuildingInfoView::config(const std::string& key) const {
    return attribute(groupKey, key, shownType);
}

float BuildingInfoView::configFloat(const std::string& key) const {
    return textToFloat(config(key));
}
