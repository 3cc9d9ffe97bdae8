/*
 * Builds one row of the approach list and keeps it in step with the simulation. The constructor
 * loads the layout, puts the airplane's picture in it and wires the buttons to ApproachCommands;
 * from then on update() rewrites the times, the fuel and the button states. What it may show
 * depends on findEntry(), which decides whether the pooled airplane is still the arrival this row
 * was made for. Once it is not, update() takes the row out of its parent.
 */
#include "ui/hud/ApproachPlanesItemView.h"

#include "core/String.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Runway.h"
#include "progression/Messages.h"
#include "progression/Tutorial.h"
#include "scene/GameObjectView.h"
#include "scene/GameSprite.h"
#include "scene/ViewLayout.h"
#include "sim/ATController.h"
#include "sim/ApproachCommands.h"

#include <algorithm>

namespace {

const char* LAYOUT = "res/approach_menu_layout_item.csb";

// Enables a button and shows it bright, or disables and dims it.
void setUsable(eng::Button* button, bool usable) {
    button->setEnabled(usable);
    button->setBright(usable);
}

// The cast through int drops the fraction before formatting, so 59.9 is formatted as 59 and is not
// rounded up.
std::string truncatedTime(float seconds) {
    return bb::String::timeToString(static_cast<float>(static_cast<int>(seconds)));
}

} // namespace

ApproachPlanesItemView* ApproachPlanesItemView::create(const ApproachDetails& entry,
                                                       ATController& atc, Tutorial* tutorial,
                                                       const Json& catalogue) {
    return new ApproachPlanesItemView(entry, atc, tutorial, catalogue);
}

std::string ApproachPlanesItemView::planePicture(int airlineId, int planeType,
                                                 const Json& catalogue) {
    // The two catalogue values are joined with nothing between them, so the folder has to bring
    // its own separator.
    return Config::getBuildingAttributeWithId(catalogue, "aircraftFolder", "airlines", airlineId) +
           Config::getBuildingAttributeWithId(catalogue, "basefile", "airplane", planeType);
}

// The entry must have an airplane, as it is dereferenced here. Only its id and serial are copied;
// the entry itself is not kept, because it may leave the list while the item is open.
ApproachPlanesItemView::ApproachPlanesItemView(const ApproachDetails& entry, ATController& atc,
                                               Tutorial* tutorial, const Json& catalogue)
    : atc(atc), plane(*entry.plane), planeId(entry.plane->getID()), serial(entry.serial),
      tutorial(tutorial) {
    setName("ApproachPlanesItemView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    auto child = [this](const char* name) {
        return ViewLayout::child<eng::Label>(layout, LAYOUT, name);
    };
    child("airplaneName")->setString(plane.name);
    child("fuelLabel")->setString(localizedText("fuel"));
    child("switchRunwayText")->setString(localizedText("switchBtn"));
    timeText = child("timeText");
    divertExp = child("divertExp");
    eng::Node* fuelMeter = ViewLayout::child<eng::Node>(layout, LAYOUT, "fuelMeter");
    fuelText = ViewLayout::child<eng::Label>(fuelMeter, LAYOUT, "descript");
    fuelBar = ViewLayout::child<eng::ProgressBar>(fuelMeter, LAYOUT, "progressBar");

    auto* dummyPlane = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "dummyPlane");
    GameSprite* picture =
        GameSprite::createWithSpriteFrameName(planePicture(plane.airlineID, plane.type, catalogue));
    picture->setName("planePicture");
    picture->setPosition(dummyPlane->getPosition());
    const eng::Size size = picture->getContentSize();
    // The longer side decides the scale, so the proportions stay: a 180 by 120 picture gets 90 /
    // 180 = 0.5 and shows as 90 by 60. A picture of no size keeps its own scale, which avoids a
    // division by zero.
    const float larger = std::max(size.width, size.height);
    if (larger > 0) {
        picture->setScale(PLANE_SIZE / larger);
    }
    // The picture takes over the z order as well as the position of the layout's dummy, so
    // whatever the layout draws over the dummy is drawn over the picture too.
    layout->addChild(picture, dummyPlane->getLocalZOrder());
    dummyPlane->setVisible(false);

    runwayToggleButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "runwayToggleButton");
    runwayToggleButton->setCallback([this](eng::Button*) { pressRunway(); });
    showRunway(entry);

    divertPlane = ViewLayout::child<eng::Button>(layout, LAYOUT, "divertPlane");
    divertPlane->setTitleText(localizedText("divert"));
    divertPlane->setCallback([this](eng::Button*) { pressDivert(); });

    delayButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "delayButton");
    delayButton->setCallback([this](eng::Button*) { pressDelay(); });
    if (tutorial != nullptr) {
        tutorial->setTarget(Tutorial::SLOT_DELAY_BUTTON, delayButton);
    }
    // The time and fuel texts are not filled above; they keep what the layout holds until the
    // first update().
    scheduleUpdate();
}

ApproachPlanesItemView::~ApproachPlanesItemView() {
    // Takes back the button registered in the constructor, so the tutorial does not go on pointing
    // at it after the item is gone.
    if (tutorial != nullptr) {
        tutorial->forgetTarget(delayButton);
    }
}

ApproachDetails* ApproachPlanesItemView::findEntry() const {
    if (plane.getID() != planeId || !plane.active || plane.status != PLANE_STATUS_APPROACHING) {
        return nullptr;
    }
    ApproachDetails* entry = atc.getApproachOf(&plane);
    // The serial settles what the id cannot: if the item was made for serial 12 and the same
    // airplane object now has an entry with serial 15, the id still matches but the result is
    // null.
    return entry != nullptr && entry->serial == serial ? entry : nullptr;
}

void ApproachPlanesItemView::update(float) {
    const ApproachDetails* entry = findEntry();
    if (entry == nullptr) {
        // Landed, or diverted away: the list closes the gap on its next frame.
        removeFromParent();
        // The rest must not run without an entry, as showRunway() below dereferences it.
        return;
    }
    timeText->setVisible(true);
    const std::string estimate = bb::String::timeToString(plane.arrivalTime);
    timeText->setString(plane.delayed ? localizedText("delayed") + " EST " + estimate
                                      : "EST " + estimate);

    // The divert button is decided in steps that must keep this order: the fuel sets it first,
    // then a finished diversion and the tutorial can only switch it off.
    const bool canDivert = plane.fuel >= ApproachCommands::DIVERT_FUEL;
    setUsable(divertPlane, canDivert);
    if (canDivert) {
        // Shows the whole seconds of fuel left above the limit. Were the limit 30, fuel of 75.8
        // would be cut to 75 and read as 45 seconds. Below the limit the label keeps its last
        // text.
        divertExp->setString(truncatedTime(static_cast<float>(static_cast<int>(plane.fuel)) -
                                           ApproachCommands::DIVERT_FUEL) +
                             "s");
    }
    if (plane.diverted) {
        setUsable(delayButton, false);
        setUsable(divertPlane, false);
        divertPlane->setTitleText(localizedText("divertedBtn"));
    }

    fuelText->setString(truncatedTime(plane.fuel) + "s");
    fuelBar->setPercent(GameObjectView::barPercent(plane.fuel, plane.fuelCapacity));

    // This switches the runway button on again whenever there is a runway, so the tutorial's block
    // has to come after it.
    showRunway(*entry);
    if (atc.airport != nullptr && atc.airport->isTutorialOn()) {
        setUsable(divertPlane, false);
        setUsable(runwayToggleButton, false);
    }
}

void ApproachPlanesItemView::showRunway(const ApproachDetails& entry) {
    if (entry.runway != nullptr) {
        runwayToggleButton->setTitleText(entry.runway->runwayName);
        setUsable(runwayToggleButton, true);
    } else {
        // An entry without a runway is shown as diverted, and there is nothing to switch.
        runwayToggleButton->setTitleText(localizedText("divertedBtn"));
        setUsable(runwayToggleButton, false);
    }
}

void ApproachPlanesItemView::pressRunway() {
    ApproachCommands::switchRunway(atc, plane);
    // The entry is looked up after the command, not before, so the title shows the runway as the
    // command left it, without waiting for the next update().
    if (const ApproachDetails* entry = findEntry()) {
        showRunway(*entry);
    }
}

void ApproachPlanesItemView::pressDivert() {
    // A refused diversion leaves the title alone. After a successful one, update() switches the
    // buttons off once the airplane is marked as diverted.
    if (ApproachCommands::divertAirplane(atc, plane).isDone()) {
        divertPlane->setTitleText(localizedText("divertedBtn"));
    }
}

void ApproachPlanesItemView::pressDelay() {
    if (findEntry() != nullptr) {
        // A refusal ("delayNtpssible") comes back as the message banner.
        ApproachCommands::delayArrival(atc, plane);
    }
}
