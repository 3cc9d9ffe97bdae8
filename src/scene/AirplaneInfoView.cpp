/*
 * Keeps a small status bubble in step with its plane. Creation leaves the bubble empty; reset
 * builds the meter, glow and icon once and hides them, and update then decides from the plane's
 * state which of the three to show. The meter is settled first, so a wreck can still show its
 * clean-up after the glow and icon are switched off. Blinking and animation frames are computed
 * from the plane's age, so no timers are kept here.
 */
#include "scene/AirplaneInfoView.h"

#include "core/String.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/EmergencyBuilding.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/PlanePark.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "scene/GameSprite.h"
#include "scene/ViewLayout.h"

#include <cmath>

namespace {

constexpr float METER_Y = 32;
constexpr float ICON_Y = 24;
constexpr float HANGAR_SHIFT = -32; // the bubble moves aside while the plane is in a hangar
constexpr float WIGGLE[4] = {-10, 0, 10, -20};

// Cuts the fraction toward zero instead of rounding, so a plane at 99.9 health reads 99/100 and
// does not look fully repaired too early.
std::string whole(float value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

// Whether the plane stands at a building of the kind that offers the service of that icon.
bool atProvider(const Airplane& plane, const std::string& icon) {
    const PlaneBuilding* at = plane.currentBuilding;
    if (icon == "offloading_1.png") {
        return objectCast<Terminal>(at) != nullptr;
    }
    if (icon == "airplane_repair.png") {
        return objectCast<Hangar>(at) != nullptr;
    }
    if (icon == "refueling_1.png") {
        return objectCast<FuelStation>(at) != nullptr;
    }
    if (icon == "takeoff.png") {
        return objectCast<Runway>(at) != nullptr;
    }
    return false;
}

} // namespace

AirplaneInfoView* AirplaneInfoView::create(Airport* airport, AirportController* controller,
                                           Airplane* plane) {
    return new AirplaneInfoView(airport, controller, plane);
}

AirplaneInfoView::AirplaneInfoView(Airport* airport, AirportController* controller, Airplane* plane)
    : GameObjectView(airport, controller, plane) {}

Airplane* AirplaneInfoView::plane() const {
    return objectCast<Airplane>(getObject());
}

void AirplaneInfoView::reset() {
    // The children are made on the first reset and reused later, so the view can be reset again
    // without doubling them.
    if (!meter) {
        meter = ViewLayout::load(METER_LAYOUT);
        addChild(meter);
        meter->setPosition(0, METER_Y);
        progressBar = ViewLayout::child<eng::ProgressBar>(meter, METER_LAYOUT, "progressBar");
        meterText = ViewLayout::child<eng::Label>(meter, METER_LAYOUT, "descript");
    }
    meter->setVisible(false);
    if (!effectSprite) {
        effectSprite = GameSprite::createWithSpriteFrameName("planeEffects/ready/0.png");
        effectSprite->setOpacity(100);
        addChild(effectSprite);
        intentionIcon = GameSprite::createWithSpriteFrameName("offloading.png");
        intentionIcon->setPosition(0, ICON_Y);
        intentionIcon->setAnchorPoint({0.5f, 0});
        addChild(intentionIcon);
    }
    hideAll();
    if (Airplane* p = plane()) {
        eng::Vec2 at = screenPointOf(p->pos);
        GameObjectView::setPosition(at.x, at.y);
    }
}

// Testing the meter alone is enough, since reset creates the glow and the icon in the same call;
// before that there is nothing to hide.
void AirplaneInfoView::hideAll() {
    if (meter) {
        meter->setVisible(false);
        effectSprite->setVisible(false);
        intentionIcon->setVisible(false);
    }
}

// On false, percent and text keep the values the caller passed in. A wreck that no emergency
// building holds falls through to the switch and is judged by its status like a sound plane.
bool AirplaneInfoView::meterFor(const Airplane& p, float& percent, std::string& text) const {
    if (p.crashed) {
        // A wreck held by an emergency building shows its clean-up.
        if (EmergencyBuilding* holder = airport->getEmergencyBuildingWithAirplane(&p)) {
            const CrashedPlaneDetails* entry = holder->getDetailsOfPlane(&p);
            if (!entry) {
                percent = 100;
                text = bb::String::timeToString(0);
                return true;
            }
            // The bar fills as the time runs down: with 60 to clean and 15 left it gets 45 out of
            // 60, while the text shows the 15 left.
            percent = barPercent(entry->maxTimeToCleanCrash - entry->timeLeft,
                                 entry->maxTimeToCleanCrash);
            text = bb::String::timeToString(entry->timeLeft);
            return true;
        }
    }
    switch (p.status) {
    case PLANE_STATUS_APPROACHING:
    case PLANE_STATUS_LANDING:
    case PLANE_STATUS_TAXIING:
    case PLANE_STATUS_TAKING_OFF:
    case PLANE_STATUS_IDLE:
    case PLANE_STATUS_RESTING:
        return false;
    case PLANE_STATUS_OFFLOADING:
    case PLANE_STATUS_LOADING:
        text = whole(p.passengers) + "/" + whole(p.passengerCapacity);
        percent = barPercent(p.passengers, p.passengerCapacity);
        return true;
    case PLANE_STATUS_REPAIRING:
        text = whole(p.health) + "/100";
        percent = barPercent(p.health, 100);
        return true;
    case PLANE_STATUS_REFUELING:
        text = whole(p.fuel) + "/" + whole(p.fuelCapacity);
        percent = barPercent(p.fuel, p.fuelCapacity);
        return true;
    default:
        text = "75%";
        percent = 75;
        return true;
    }
}

// The first unmet need wins: offloading, then repair or fuel, then boarding, then take-off. A
// plane at 80 health with a half-empty tank gets the repair icon, unless it stands at a fuel
// station.
std::string AirplaneInfoView::intentionIconFor(const Airplane& p) {
    if (!p.isOffloaded) {
        return "offloading_1.png";
    }
    bool needsRepair = p.health < 100;
    bool needsFuel = p.fuel < p.fuelCapacity;
    // Needing both, the plane at a fuel station is asked for fuel first.
    if (needsRepair && needsFuel && objectCast<FuelStation>(p.currentBuilding)) {
        return "refueling_1.png";
    }
    if (needsRepair) {
        return "airplane_repair.png";
    }
    if (needsFuel) {
        return "refueling_1.png";
    }
    if (!(p.boardingTime > 0) && p.passengers < 1) {
        return "bording_1.png";
    }
    if (!(p.departTime > 0)) {
        return "takeoff.png";
    }
    return "parking_1.png";
}

void AirplaneInfoView::update(float dt) {
    GameObjectView::update(dt);
    Airplane* p = plane();
    if (!p || !meter) {
        hideAll();
        return;
    }
    // The status is tested as well as the building, so a plane that taxis with a hangar still set
    // as its current building keeps its bubble centred.
    bool atHangar = objectCast<Hangar>(p->currentBuilding) && p->status != PLANE_STATUS_TAXIING;
    float x = atHangar ? HANGAR_SHIFT : 0;

    float percent = 0;
    std::string text;
    bool showMeter = meterFor(*p, percent, text);
    meter->setVisible(showMeter);
    meter->setPositionX(x);
    if (showMeter) {
        progressBar->setPercent(percent);
        meterText->setString(text);
    }

    // Leaves after the meter has been set, which keeps a held wreck's clean-up bar visible.
    if (p->crashed || p->status == PLANE_STATUS_APPROACHING) {
        effectSprite->setVisible(false);
        intentionIcon->setVisible(false);
        return;
    }
    updateIntention(*p, x);
    effectSprite->setPositionX(x);
    updateEffect(*p);
}

void AirplaneInfoView::updateIntention(const Airplane& p, float x) {
    intentionIcon->setPositionX(x);
    if (!p.isReady()) {
        intentionIcon->setVisible(false);
        return;
    }
    std::string icon = intentionIconFor(p);
    bool shown = true;
    if (icon == "parking_1.png") {
        shown = !objectCast<PlanePark>(p.currentBuilding) && p.departTime < 0;
    }
    intentionIcon->setFrame(icon);
    if (atProvider(p, icon)) {
        // Five steps per unit of age through the four angles: age 1.3 gives 6, 6 % 4 is 2, so the
        // icon turns to 10.
        int step = static_cast<int>(std::trunc(p.age * 5)) % 4;
        intentionIcon->setRotation(WIGGLE[step]);
    } else {
        // Visible during odd whole ages: shown at 3.7, hidden at 4.2.
        shown = shown && static_cast<int>(std::trunc(p.age)) % 2 == 1;
        intentionIcon->setRotation(0);
    }
    intentionIcon->setVisible(shown);
}

// The cases are tried in order of rank: the shield on a moving plane, nothing during an unshielded
// take-off, the delayed glow, then the ready glow once departTime has run out.
void AirplaneInfoView::updateEffect(const Airplane& p) {
    bool moving = p.status == PLANE_STATUS_LANDING || p.status == PLANE_STATUS_TAXIING ||
                  p.status == PLANE_STATUS_TAKING_OFF;
    if (p.shieldTimeleft > 0 && moving) {
        effectSprite->setFrame("planeEffects/shield/" +
                               std::to_string(static_cast<int>(std::trunc(p.age * 15)) % 4) +
                               ".png");
        effectSprite->setVisible(true);
        return;
    }
    if (p.status == PLANE_STATUS_TAKING_OFF) {
        effectSprite->setVisible(false);
        return;
    }
    // Two frames that change every half unit of age: age 0.7 gives frame 1, age 1.2 gives frame 0.
    int blink = static_cast<int>(std::trunc(p.age * 2)) % 2;
    if (p.delayed) {
        effectSprite->setFrame("planeEffects/delayed/" + std::to_string(blink) + ".png");
        effectSprite->setVisible(true);
    } else if (!(p.departTime > 0)) {
        effectSprite->setFrame("planeEffects/ready/" + std::to_string(blink) + ".png");
        effectSprite->setVisible(true);
    } else {
        effectSprite->setVisible(false);
    }
}
