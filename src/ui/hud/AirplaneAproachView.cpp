/*
 * Polls the controller every frame and redraws the panel from what it finds. update() turns the
 * radar, notices a change of airplane by its id, then hands over to showPlane() or
 * showEmptyApproach(). Those two share the same labels and signs, so each must also hide what the
 * other one shows, or a sign from the previous frame would stay. The airplane picture is handled
 * apart from them, in update() and updatePlaneSprite().
 */
#include "ui/hud/AirplaneAproachView.h"

#include "core/String.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "progression/Tutorial.h"
#include "scene/GameSprite.h"
#include "scene/ViewLayout.h"
#include "sim/ATController.h"

#include <algorithm>
#include <limits>

namespace {

const char* LAYOUT = "res/approach_item_layout.csb";
const char* PLACEHOLDER_FRAME = "collectables/health_pack.png"; // also the emergency marker
const eng::Color4B RED{255, 0, 0, 255};
const eng::Color4B GREEN{0, 255, 0, 255};
constexpr float DIP_DOWN_TIME = 0.5f; // s to the bottom of the dip
constexpr float DIP_UP_TIME = 1;      // s back up
constexpr float DIP_TOP = 100;        // the panel's y when it is back
constexpr int DIP_ACTION_TAG = 61;    // the dip among the panel's actions

// Scales the sprite so that its larger side is `size` points.
void fitSprite(eng::Sprite* sprite, float size) {
    const eng::Size s = sprite->getContentSize();
    const float larger = std::max(s.width, s.height);
    // A picture without size keeps its scale, which avoids a division by zero. Otherwise 120 by 60
    // fitted to 84 gets scale 0.7 and shows as 84 by 42.
    if (larger > 0) {
        sprite->setScale(size / larger);
    }
}

// A label re-renders on every colour change, so the colour is set only when it changes.
void setColour(eng::Label* label, eng::Color4B colour) {
    if (!(label->getTextColor() == colour)) {
        label->setTextColor(colour);
    }
}

// Cuts the fraction off before formatting, so 9.7 s reads as 9 s and the text changes once a
// second.
std::string truncatedTime(float seconds) {
    return bb::String::timeToString(static_cast<float>(static_cast<int>(seconds)));
}

} // namespace

AirplaneAproachView* AirplaneAproachView::create(ATController* atc, Tutorial* tutorial,
                                                 const Json& catalogue) {
    auto* view = new AirplaneAproachView(atc, catalogue);
    if (tutorial != nullptr) {
        tutorial->setTarget(Tutorial::SLOT_APPROACH_PANEL, view);
    }
    return view;
}

AirplaneAproachView::AirplaneAproachView(ATController* atc, const Json& catalogue)
    : atc(atc), catalogue(catalogue) {
    setName("AirplaneAproachView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    topText = ViewLayout::child<eng::Label>(layout, LAYOUT, "topText");
    bottomText = ViewLayout::child<eng::Label>(layout, LAYOUT, "bottomText");
    fuelIcon = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "fuelIcon");
    radarSprite = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "radarSprite");
    fwdSprite = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "fwdSprite");
    nocontractSprite = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "nocontractSprite");
    divertionSprite = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "divertionSprite");

    // The placeholder gives the sprite a frame to start with. updatePlaneSprite() replaces it when
    // the first airplane is seen, and update() hides the sprite while there is none.
    planeSprite = GameSprite::createWithSpriteFrameName(PLACEHOLDER_FRAME);
    planeSprite->setName("planeSprite");
    planeSprite->setPosition(radarSprite->getPosition());
    fitSprite(planeSprite, PLANE_SIZE);
    layout->addChild(planeSprite, radarSprite->getLocalZOrder() + 1);

    emergencyMarker = eng::Sprite::create(PLACEHOLDER_FRAME);
    emergencyMarker->setName("emergencyMarker");
    fitSprite(emergencyMarker, MARKER_SIZE);
    emergencyMarker->setPositionY(MARKER_Y);
    addChild(emergencyMarker, 1);

    fwdSprite->setVisible(false);
    nocontractSprite->setVisible(false);
    divertionSprite->setVisible(false);
    scheduleUpdate();
}

void AirplaneAproachView::update(float dt) {
    // A full turn takes two seconds at any frame rate: with dt = 1/60 each step is 3 degrees.
    radarSprite->setRotation(radarSprite->getRotation() + RADAR_SPEED * dt);
    const Airplane* next = atc->getNextPlane();
    if (next != nullptr) {
        // The id is kept through an empty approach, so an airplane that drops out and comes back
        // as the next one does not dip the panel again.
        const bool changed = shownPlaneId != next->getID();
        shownPlaneId = next->getID();
        if (changed) {
            updatePlaneSprite();
        }
    }
    // The picture needs just a next airplane, while the texts also need it active and approaching.
    // A next airplane in another status therefore shows its picture together with the empty
    // approach's countdown.
    planeSprite->setVisible(next != nullptr);
    if (next != nullptr && next->active && next->status == PLANE_STATUS_APPROACHING) {
        showPlane(*next);
        return;
    }
    showEmptyApproach();
}

void AirplaneAproachView::showPlane(const Airplane& plane) {
    fwdSprite->setVisible(false);
    nocontractSprite->setVisible(false);
    topText->setVisible(true);
    fuelIcon->setVisible(true);
    divertionSprite->setVisible(plane.diverted);
    emergencyMarker->setVisible(plane.emergencyDeclared);
    topText->setString(bb::String::toString(static_cast<int>(plane.fuel)));
    bottomText->setString(truncatedTime(plane.arrivalTime));
    // The colour is chosen from the exact time, which agrees with the truncated text: 9.99 s reads
    // as 9 and is red, 10.0 s reads as 10 and is green.
    setColour(bottomText, plane.arrivalTime < LATE_ARRIVAL ? RED : GREEN);
}

void AirplaneAproachView::showEmptyApproach() {
    divertionSprite->setVisible(false);
    topText->setVisible(false);
    fuelIcon->setVisible(false);
    emergencyMarker->setVisible(false);
    // With a wave delay of 30 s and 20 s gone since the last airplane this shows 30 + 45 - 20 = 55
    // s.
    bottomText->setString(truncatedTime(atc->waveDelay + APPROACH_GAP - atc->timeSinceLastPlane));
    setColour(bottomText, GREEN);
    fwdSprite->setVisible(true);
    const std::vector<Airline*>& airlines = atc->airport->airlines;
    // any_of is false over an empty list, so an airport without airlines counts as having no
    // contract. The fixed hour then overwrites the countdown set above.
    const bool contracted = std::any_of(airlines.begin(), airlines.end(), [](const Airline* a) {
        return a->state == Airline::CONTRACTED;
    });
    if (!contracted) {
        nocontractSprite->setVisible(true);
        fwdSprite->setVisible(false);
        bottomText->setString(bb::String::timeToString(NO_CONTRACT_TIME));
    } else {
        nocontractSprite->setVisible(false);
    }
}

void AirplaneAproachView::updatePlaneSprite() {
    const Airplane* plane = atc->getNextPlane();
    if (plane != nullptr) {
        // The frame name joins a folder taken from the airline and a file name taken from the
        // airplane type, so one type can have a different picture for each airline.
        const std::string frame =
            Config::getBuildingAttributeWithId(catalogue, "aircraftFolder", "airlines",
                                               plane->airlineID) +
            Config::getBuildingAttributeWithId(catalogue, "basefile", "airplane", plane->type);
        planeSprite->setFrame(frame);
        fitSprite(planeSprite, PLANE_SIZE);
    }
    // A dip that is still running gives way to the new one.
    stopActionByTag(DIP_ACTION_TAG);
    // Both moves go to absolute places, so a dip cut short halfway still ends at y = 100 after 0.5
    // + 1 s. The x is read once here, and the moves hold the panel to it until they end.
    const float x = getPosition().x;
    eng::Action* dip = eng::Sequence::create(eng::MoveTo::create(DIP_DOWN_TIME, {x, 0}),
                                             eng::MoveTo::create(DIP_UP_TIME, {x, DIP_TOP}));
    dip->setTag(DIP_ACTION_TAG);
    runAction(dip);
}

float AirplaneAproachView::getApproachTime() const {
    // Takes the next airplane whatever its status, unlike update(), which also asks for an active
    // and approaching one before showing its time.
    const Airplane* next = atc->getNextPlane();
    return next != nullptr ? next->arrivalTime : std::numeric_limits<float>::max();
}
