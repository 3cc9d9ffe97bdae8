/*
 * Shows one airplane's state in a panel with a task button, an instant-service button and a close
 * button. The menu is built hidden; openMenu() gives it an airplane and shows it, update() rereads
 * that airplane every frame, and closeMenu() hides the menu and drops the pointer. The orders
 * themselves are carried out by PlaneOrders, and the tutorial can hold back both opening and the
 * close button. Code that reads the airplane after closing has to keep its own copy of the
 * pointer.
 */
#include "ui/hud/PlaneInfoMenuView.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "progression/Messages.h"
#include "progression/Tutorial.h"
#include "scene/GameObjectView.h"
#include "scene/GameSprite.h"
#include "scene/ViewLayout.h"
#include "sim/PlaneOrders.h"
#include "ui/hud/AlertDialog.h"

#include <cmath>
#include <memory>

namespace {

constexpr float TASK_SOON = 10; // s: "Boarding!" while the departure is this close

// The cast cuts the fraction off instead of rounding, so a health of 99.9 reads 99.
std::string whole(float value) {
    return bb::String::toString(static_cast<int>(value));
}

// Status keys by plane status; other statuses read "confused".
std::string statusKey(int status) {
    switch (status) {
    case PLANE_STATUS_LANDING:
        return "landed";
    case PLANE_STATUS_TAXIING:
        return "taxing";
    case PLANE_STATUS_OFFLOADING:
        return "Offloading";
    case PLANE_STATUS_TAKING_OFF:
        return "takeoff";
    case PLANE_STATUS_REPAIRING:
        return "repairing";
    case PLANE_STATUS_RESTING:
        return "PilotResting";
    case PLANE_STATUS_LOADING:
        return "boarding";
    case PLANE_STATUS_REFUELING:
        return "fueling";
    // The empty key tells statusText() to write its fixed word instead of asking for a
    // translation.
    default:
        return "";
    }
}

void setButton(eng::Button* button, bool active) {
    button->setBright(active);
    button->setEnabled(active);
}

} // namespace

// The airplane may be null, and the menu stays hidden either way until openMenu(). It is set
// before refreshSparePart(), which reads it.
PlaneInfoMenuView* PlaneInfoMenuView::create(Airport& airport, Tutorial& tutorial, Airplane* plane,
                                             const Json& catalogue) {
    auto* menu = new PlaneInfoMenuView(airport, tutorial, catalogue);
    menu->plane = plane;
    menu->refreshSparePart();
    return menu;
}

PlaneInfoMenuView::PlaneInfoMenuView(Airport& airport, Tutorial& tutorial, const Json& catalogue)
    : airport(airport), tutorial(tutorial), catalogue(catalogue) {
    setName("PlaneInfoMenuView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    panel = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "panel");
    departTime = ViewLayout::child<eng::Label>(layout, LAYOUT, "departTime");
    instantQuantity = ViewLayout::child<eng::Label>(layout, LAYOUT, "instantQuantity");
    status = ViewLayout::child<eng::Label>(layout, LAYOUT, "status");
    name = ViewLayout::child<eng::Label>(layout, LAYOUT, "name");
    departLabel = ViewLayout::child<eng::Label>(layout, LAYOUT, "departLabel");
    requiredPartLabel = ViewLayout::child<eng::Label>(layout, LAYOUT, "requiredPartLabel");
    dummyPart = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "dummyPart");
    taskButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "taskButton");
    instantButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "instantButton");
    closeButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton");
    // The meters' parts are looked up now, so a layout lacking one is reported at once.
    for (const char* meter : {"passengersMeter", "fuelMeter", "healthMeter"}) {
        setupMeter(layout, meter, "", 0);
    }

    // The layout's dummy part is just a placeholder: the picture takes over its frame, position
    // and draw order, and is the one whose frame changes later.
    dummyPart->setVisible(false);
    partPicture = GameSprite::createWithSpriteFrameName(dummyPart->getSpriteFrameName());
    partPicture->setName("partPicture");
    partPicture->setPosition(dummyPart->getPosition());
    partPicture->setScale(PART_SCALE);
    layout->addChild(partPicture, dummyPart->getLocalZOrder());

    instantButton->setTitleText(localizedText("instantBtn"));
    taskButton->setCallback([this](eng::Button*) { pressTask(); });
    instantButton->setCallback([this](eng::Button*) { pressInstant(); });
    closeButton->setCallback([this](eng::Button*) {
        if (mayClose()) {
            closeMenu();
        }
    });
    tutorial.setTarget(Tutorial::SLOT_TASK_BUTTON, taskButton);
    tutorial.setTarget(Tutorial::SLOT_INSTANT_BUTTON, instantButton);

    AlertDialog::centerMenuView(this);
    holdPanelTouches();
    setVisible(false);
    scheduleUpdate();
}

// The listener claims touches inside the panel, so they go no further down; a touch outside
// returns false and passes on. The touch is first converted to the layout's space, because the
// panel's bounding box is not in screen coordinates.
void PlaneInfoMenuView::holdPanelTouches() {
    auto listener = std::make_shared<eng::TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](eng::Touch* touch) {
        const eng::Vec2 local = layout->convertToNodeSpace(touch->getLocation());
        return panel->getBoundingBox().contains(local);
    };
    eng::Director::getInstance().touchDispatcher().add(listener, this);
}

// A null airplane is ignored, and during the tutorial the menu opens just for the lesson that
// waits for this event. Calling it while the menu is open switches to the new airplane.
void PlaneInfoMenuView::openMenu(Airplane* shown) {
    if (shown == nullptr) {
        return;
    }
    if (tutorial.isOn() && !tutorial.isTriggerEvent(EVENT_PLANE_MENU_OPENED)) {
        return;
    }
    bb::EventDispatcher::getInstance()->notify(EVENT_PLANE_MENU_OPENED, shown);
    AlertDialog::centerMenuView(this);
    setVisible(true);
    plane = shown;
    // Looked up once per opening; update() uses it to decide whether a crashed airplane gets the
    // instant button.
    held = airport.getEmergencyBuildingWithAirplane(plane) != nullptr;
    name->setString(plane->name);
    refreshSparePart();
    // Fills the texts and meters at once instead of a frame later. It comes last because update()
    // returns early while the menu is hidden or has no airplane.
    update(0);
}

// Closes without asking mayClose(), which guards the close button alone, so orders and a vanished
// airplane can close the menu during any lesson.
void PlaneInfoMenuView::closeMenu() {
    removeChildByTag(POINTER_TAG);
    setVisible(false);
    plane = nullptr;
    held = false;
}

bool PlaneInfoMenuView::mayClose() const {
    return !tutorial.isOn() || tutorial.isTriggerEvent(EVENT_TUTORIAL_POINTER_DONE);
}

// Runs at creation and on opening, not every frame. When the catalogue has no frame for the part,
// the picture keeps its previous one.
void PlaneInfoMenuView::refreshSparePart() {
    const bool needed = plane != nullptr && plane->emergencyDeclared;
    if (needed) {
        const std::string frame = Config::getBuildingAttributeWithId(
            catalogue, "basefile", "resources", plane->requiredSparePart);
        if (!frame.empty()) {
            partPicture->setFrame(frame);
        }
    }
    partPicture->setVisible(needed);
    requiredPartLabel->setVisible(needed);
}

void PlaneInfoMenuView::update(float) {
    if (plane == nullptr || !isVisible()) {
        return;
    }
    if (!plane->active) {
        // Gone from the airport (and maybe back in the pool): nothing of it is kept.
        closeMenu();
        // closeMenu() has just cleared the pointer, so nothing below may run.
        return;
    }
    updateIntention();
    status->setString(statusText(*plane));
    instantQuantity->setString(
        whole(airport.inventory.getQuantityOfType(PlaneOrders::ITEM_INSTANT_PACK)));

    if (showsDepartureTime(*plane)) {
        departLabel->setString(localizedText("departTime"));
        departTime->setString(bb::String::timeToString(plane->departTime));
    } else {
        departLabel->setString(localizedText("boardTime"));
        departTime->setString(bb::String::timeToString(plane->boardingTime));
    }

    setupMeter(layout, "passengersMeter",
               whole(plane->passengers) + "/" + whole(plane->passengerCapacity),
               GameObjectView::barPercent(plane->passengers, plane->passengerCapacity));
    setupMeter(layout, "fuelMeter", whole(plane->fuel) + "/" + whole(plane->fuelCapacity),
               GameObjectView::barPercent(plane->fuel, plane->fuelCapacity));
    setupMeter(layout, "healthMeter", whole(plane->health) + "%",
               GameObjectView::barPercent(plane->health, 100));

    // A crashed airplane has the button when an emergency building held it at opening. Otherwise
    // the button works while the airplane is not ready, and also while the pilot rests, even if
    // isReady() is true.
    if (plane->crashed) {
        setButton(instantButton, held);
    } else {
        setButton(instantButton, !plane->isReady() || plane->status == PLANE_STATUS_RESTING);
    }
}

// An empty title means there is no task to order now, so the button is hidden instead of shown
// blank.
void PlaneInfoMenuView::updateIntention() {
    const std::string title =
        plane != nullptr ? PlaneOrders::taskTitle(airport, plane) : std::string();
    taskButton->setVisible(!title.empty());
    if (!title.empty() && taskButton->getTitleText() != title) {
        taskButton->setTitleText(title);
    }
}

std::pair<eng::ProgressBar*, eng::Label*>
PlaneInfoMenuView::setupMeter(eng::Node* parent, const std::string& meterName,
                              const std::string& text, float percent) {
    auto* meter = ViewLayout::child<eng::Node>(parent, LAYOUT, meterName);
    auto* bar = ViewLayout::child<eng::ProgressBar>(meter, LAYOUT, "progressBar");
    auto* label = ViewLayout::child<eng::Label>(meter, LAYOUT, "descript");
    bar->setPercent(percent);
    // This runs every frame, so the label is set just when its text differs.
    if (label->getString() != text) {
        label->setString(text);
    }
    return {bar, label};
}

bool PlaneInfoMenuView::startTask(Airplane* ordered) {
    return PlaneOrders::startTask(airport, ordered, catalogue);
}

// A crash overrides everything, even the delay. An offloaded, ready airplane leaving in 9 s reads
// "boarding! ready" in the player's language; at exactly 10 s it reads just "ready". A delayed one
// gets its note in brackets at the end.
std::string PlaneInfoMenuView::statusText(const Airplane& plane) {
    if (plane.crashed) {
        return localizedText("crashed");
    }
    std::string text;
    if (plane.isReady()) {
        if (!plane.isOffloaded) {
            text = localizedText("Offloading") + "! ";
        } else if (plane.departTime < TASK_SOON) {
            text = localizedText("boarding") + "! ";
        }
        text += localizedText("ready");
    } else {
        const std::string key = statusKey(plane.status);
        text = key.empty() ? std::string("confused") : localizedText(key);
    }
    if (plane.delayed) {
        text += " (" + localizedText("delayed") + ")";
    }
    return text;
}

// The one time field alternates by the airplane's age in whole seconds: departure for the first
// DEPARTURE_SHOWN seconds of every TIME_CYCLE, boarding for the rest. Once it is offloaded and has
// passengers aboard, the departure time stays on.
bool PlaneInfoMenuView::showsDepartureTime(const Airplane& plane) {
    const int second = static_cast<int>(plane.age);
    return second % TIME_CYCLE < DEPARTURE_SHOWN || (plane.isOffloaded && plane.passengers > 0);
}

void PlaneInfoMenuView::pressTask() {
    if (plane == nullptr) {
        return;
    }
    // Kept aside because closeMenu() clears the member, while the event below still needs the
    // airplane.
    Airplane* ordered = plane;
    const bool started = startTask(ordered);
    // During the tutorial a refused order leaves the menu open for the lesson's next try.
    if (!airport.isTutorialOn() || started) {
        closeMenu();
        bb::EventDispatcher::getInstance()->notify(EVENT_PLANE_MENU_CLOSED, ordered);
    }
}

void PlaneInfoMenuView::pressInstant() {
    if (plane == nullptr) {
        return;
    }
    // A refusal leaves the menu open. The offer of more packs appears just when the inventory has
    // none; with packs in stock, a refusal shows nothing here.
    if (!PlaneOrders::finishServiceInstantly(airport, plane)) {
        if (airport.inventory.getQuantityOfType(PlaneOrders::ITEM_INSTANT_PACK) < 1) {
            AlertDialog::show(localizedText("emergenceTeam"), localizedText("getmorePacks"),
                              nullptr, [] {});
        }
        return;
    }
    // Unlike pressTask(), this posts no EVENT_PLANE_MENU_CLOSED, so listeners of that event do not
    // hear of an instant service from here.
    closeMenu();
}
