/*
 * Runs the display laid over an airport: meters, buttons, badges and a message ticker. The
 * constructor places the layout, wires the buttons and fills the meters, after which values arrive
 * by two paths. update() polls the airport for power, storage, engineers and item counts, while
 * onEvent() redraws and pulses money, gold, passengers, experience and reputation when an event
 * reports a change. onEvent() also queues the ticker's messages, which update() takes out one at a
 * time. Button presses are checked against the tutorial before they go out as events or use a
 * power-up, except for the way home.
 */
#include "ui/hud/HudView.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/Engineer.h"
#include "model/ResourceStorage.h"
#include "online/Friends.h"
#include "online/Gifts.h"
#include "persistence/Player.h"
#include "progression/Messages.h"
#include "progression/Missions.h"
#include "progression/Tutorial.h"
#include "scene/GameObjectView.h"
#include "scene/ViewLayout.h"
#include "sim/PowerUps.h"
#include "ui/hud/AlertDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

const char* LAYOUT = "res/ui_layout.csb";
constexpr int MESSAGE_SLIDE_TAG = 26; // the ticker's slide among the box's actions
const eng::Color3B DIMMED{128, 128, 128};
// A dimmed button's own shade (DIMMED, halved again as it is not bright), for the badges on it.
const eng::Color3B DIMMED_BADGE{64, 64, 64};

// The buttons that post an event and nothing else, with the event.
const struct {
    const char* name;
    int event;
} EVENT_BUTTONS[] = {
    {"shopButton", EVENT_OPEN_SHOP},
    {"airlinesButton", EVENT_OPEN_AIRLINES},
    {"achievementsButton", EVENT_ACHIEVEMENTS_BUTTON},
    {"inventoryButton", EVENT_INVENTORY_BUTTON},
    {"settingsButton", EVENT_SETTINGS_BUTTON},
    {"leadersButton", EVENT_LEADERBOARD_BUTTON},
};

// Every button of the layout.
const char* BUTTON_NAMES[] = {
    "gobackToHomeBtn", "shopButton",    "airlinesButton", "missionsButton",
    "engineerButton",  "shieldBtn",     "sunshineBtn",    "achievementsButton",
    "inventoryButton", "connectionBtn", "settingsButton", "leadersButton",
};

// Counts and seconds left, cut to whole units.
std::string whole(float value) {
    return bb::String::toString(static_cast<int>(value));
}

// Amounts on a meter, to the nearest whole unit: a power station's supply of 39.9996 reads 40.
std::string rounded(float value) {
    return bb::String::toString(static_cast<long>(std::lround(value)));
}

// Rounds to two places, so 3.456 reads 3.46. The size passed to snprintf keeps an overlong number
// inside the buffer by cutting it.
std::string twoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

} // namespace

HudView* HudView::create(Airport* airport, Missions* missions, bool viewOnly, Tutorial* tutorial,
                         const Player* player) {
    auto* hud = new HudView(airport, missions, viewOnly, tutorial);
    // The social check starts only once the HUD is built, as its replies light a badge the
    // constructor looks up. Without a player no request is made and that badge stays hidden.
    if (player != nullptr) {
        hud->checkSocial(*player);
    }
    return hud;
}

// The airport must not be null, as it is read here and in each frame; missions and tutorial may be
// null and are checked before use.
HudView::HudView(Airport* airport, Missions* missions, bool viewOnly, Tutorial* tutorial)
    : airport(airport), missions(missions), tutorial(tutorial), viewOnly(viewOnly) {
    setName("HudView");
    // The layout is laid out for 1136 x 640 from the top of the screen; on a wider window the
    // meters stay at the left edge, the buttons move to the right edge and the ticker keeps to
    // the middle.
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    layout = ViewLayout::load(LAYOUT);
    // Lifts the layout so that its top meets the top of the window: a layout 640 high in a window
    // 768 high is placed at 128.
    layout->setPositionY(visible.height - layout->getContentSize().height);
    addChild(layout);
    // With a design width of 1136, a window 1386 wide has 250 to spare: the buttons move right by
    // 250 and the ticker by 125. A narrower window gives 0, so nothing is pulled to the left.
    const float extraWidth = std::max(0.0f, visible.width - AlertDialog::DESIGN_WIDTH);
    // The shade behind the meters spans the whole width.
    ViewLayout::child<eng::Sprite>(layout, LAYOUT, "topShade")
        ->setScaleX(visible.width / AlertDialog::DESIGN_WIDTH);
    eng::Node* buttons = ViewLayout::child<eng::Node>(layout, LAYOUT, "buttons");
    buttons->setPositionX(buttons->getPosition().x + extraWidth);

    // The callbacks use members that are looked up further down, such as taskAlert. That works
    // because they read them when pressed, not when wired.
    wireButtons();

    moneyMeter = setupMeter(layout, "moneyMeter",
                            bb::String::getNumToStringtrimIfOver1000(airport->getMoney()), 0);
    goldMeter = setupMeter(layout, "goldMeter", bb::String::toString(airport->getGold()), 0);
    // These first values do not last: the show calls at the end of the constructor replace those
    // of level, reputation and passengers, and the first update() replaces energy, fuel, oil,
    // uranium and coal.
    levelMeter = setupMeter(layout, "levelMeter", "50/100xp", 50);
    energyMeter = setupMeter(layout, "energyMeter", "20/40", 20);
    repMeter = setupMeter(layout, "repMeter", "2%", 2);
    fuelMeter = setupMeter(layout, "fuelMeter", "500s", 100);
    oilMeter = setupMeter(layout, "oilMeter", "50/100", 50);
    uraniumMeter = setupMeter(layout, "uraniumMeter", "500m", 0);
    coalMeter = setupMeter(layout, "coalMeter", "490", 0);
    passengerMeter = setupMeter(layout, "passengerMeter", "", 0);

    levelText = ViewLayout::child<eng::Label>(layout, LAYOUT, "levelText");
    levelText->setString(bb::String::toString(airport->level));
    levelName = ViewLayout::child<eng::Label>(layout, LAYOUT, "levelName");
    levelName->setString(localizedText("level"));
    starBar = ViewLayout::child<eng::ProgressBar>(layout, LAYOUT, "starProgessBar");
    engineersText = ViewLayout::child<eng::Label>(layout, LAYOUT, "numEngineers");
    sunshineCount = ViewLayout::child<eng::Label>(layout, LAYOUT, "numSunshine");
    shieldCount = ViewLayout::child<eng::Label>(layout, LAYOUT, "numShield");
    socialAlert = ViewLayout::child<eng::Node>(layout, LAYOUT, "chartAlert");
    socialAlert->setVisible(false);
    missionsNumber = ViewLayout::child<eng::Label>(layout, LAYOUT, "missionsNumber");
    missionsNumber->setString("1");
    taskAlert = ViewLayout::child<eng::Node>(layout, LAYOUT, "taskAlert");
    // The badge shows only for a current mission still marked as new; no missions object and no
    // current mission both count as nothing new.
    const Mission* mission = missions != nullptr ? missions->getCurrentMission() : nullptr;
    const bool newMission = mission != nullptr && mission->newMission;
    missionsNumber->setVisible(newMission);
    taskAlert->setVisible(newMission);
    if (viewOnly) {
        // The badges on the greyed buttons grey with them.
        for (eng::Node* badge :
             std::initializer_list<eng::Node*>{taskAlert, missionsNumber, socialAlert}) {
            badge->setColor(DIMMED_BADGE);
        }
    }

    messageBox = ViewLayout::child<eng::Node>(layout, LAYOUT, "warningMsg");
    messageBox->setVisible(false);
    messageBox->setPositionX(messageBox->getPosition().x + extraWidth / 2);
    messageText = ViewLayout::child<eng::Label>(messageBox, LAYOUT, "descript");

    showMoney();
    showGold();
    showPassengers();
    showExperience();
    showReputation();
}

HudView::~HudView() {
    // Withdraws every button of the layout, not just the two registered in wireButtons(), so no
    // target is left pointing into a HUD that is gone.
    if (tutorial != nullptr) {
        for (const char* name : BUTTON_NAMES) {
            tutorial->forgetTarget(getButton(name));
        }
    }
}

eng::Button* HudView::getButton(const std::string& name) const {
    return layout->findByName<eng::Button>(name);
}

std::string HudView::getMessageText() const {
    return messageText->getString();
}

// --- Construction ------------------------------------------------------------------------------

void HudView::wireButtons() {
    for (const auto& entry : EVENT_BUTTONS) {
        // Copied out so that the callback holds the event number itself.
        const int event = entry.event;
        ViewLayout::child<eng::Button>(layout, LAYOUT, entry.name)
            ->setCallback([this, event](eng::Button*) { sendButtonEvent(event); });
    }
    eng::Button* home = ViewLayout::child<eng::Button>(layout, LAYOUT, "gobackToHomeBtn");
    // The way back from a visit is never gated.
    home->setCallback(
        [](eng::Button*) { bb::EventDispatcher::getInstance()->notify(EVENT_HOME_BUTTON); });
    ViewLayout::child<eng::Button>(layout, LAYOUT, "missionsButton")
        ->setCallback([this](eng::Button*) {
            // The same test is made again in sendButtonEvent(), but it has to come first here: a
            // press the tutorial turns away must leave the badge and the mission's mark as they
            // were.
            if (tutorial != nullptr && tutorial->isOn() &&
                !tutorial->isTriggerEvent(EVENT_MISSIONS_BUTTON)) {
                return;
            }
            missionsNumber->setVisible(false);
            taskAlert->setVisible(false);
            if (Mission* mission = missions != nullptr ? missions->getCurrentMission() : nullptr) {
                // update() copies this mark to the badge in each frame, so without clearing it the
                // badge hidden above would be back a frame later.
                mission->newMission = false;
            }
            sendButtonEvent(EVENT_MISSIONS_BUTTON);
        });
    ViewLayout::child<eng::Button>(layout, LAYOUT, "engineerButton")->setCallback([](eng::Button*) {
        eng::log("engineer button pressed");
    });
    ViewLayout::child<eng::Button>(layout, LAYOUT, "shieldBtn")->setCallback([this](eng::Button*) {
        useShield();
    });
    ViewLayout::child<eng::Button>(layout, LAYOUT, "sunshineBtn")
        ->setCallback([this](eng::Button*) { useSunshine(); });
    ViewLayout::child<eng::Button>(layout, LAYOUT, "connectionBtn")
        ->setCallback([this](eng::Button*) {
            // Tested ahead of sendButtonEvent() so that a press the tutorial turns away does not
            // clear the social badge.
            if (tutorial != nullptr && tutorial->isOn() &&
                !tutorial->isTriggerEvent(EVENT_SOCIAL_BUTTON)) {
                return;
            }
            socialAlert->setVisible(false);
            sendButtonEvent(EVENT_SOCIAL_BUTTON);
        });

    if (tutorial != nullptr) {
        tutorial->setTarget(Tutorial::SLOT_SHOP_BUTTON, getButton("shopButton"));
        tutorial->setTarget(Tutorial::SLOT_AIRLINES_BUTTON, getButton("airlinesButton"));
    }

    home->setVisible(viewOnly);
    // On a visit only the way home can be pressed. That button is in BUTTON_NAMES too, so the loop
    // has to step over it.
    if (viewOnly) {
        for (const char* name : BUTTON_NAMES) {
            eng::Button* button = getButton(name);
            if (button == home) {
                continue;
            }
            button->setEnabled(false);
            button->setBright(false);
            button->setColor(DIMMED);
        }
    }
}

// Asks for gifts first and for friend requests only when there are no gifts, since either one is
// enough to light the badge.
void HudView::checkSocial(const Player& player) {
    ScreenLife::Watch alive = life.watch();
    // The replies may come after the HUD has closed, so the watch is tested before any member is
    // touched. The player is captured by value because the second request needs it after the
    // caller's reference may have ended.
    Gifts::getGifts(player, [this, alive, player](std::vector<Gift> gifts) {
        if (!ScreenLife::isOpen(alive)) {
            return;
        }
        if (!gifts.empty()) {
            socialAlert->setVisible(true);
            return;
        }
        Friends::getFriendsRequest(player, [this, alive](std::vector<FriendRequest> requests) {
            if (ScreenLife::isOpen(alive) && !requests.empty()) {
                socialAlert->setVisible(true);
            }
        });
    });
}

// The meters use the same child names, "progressBar" and "descript", so these are looked up under
// the meter's own node and not under the whole layout. In the returned pair, first is the bar and
// second is the text; the rest of the class relies on that order.
HudView::Meter HudView::setupMeter(eng::Node* parent, const std::string& name,
                                   const std::string& text, float percent) {
    eng::Node* meter = ViewLayout::child<eng::Node>(parent, LAYOUT, name);
    const std::string where = std::string(LAYOUT) + " " + name;
    auto* bar = ViewLayout::child<eng::ProgressBar>(meter, where, "progressBar");
    auto* label = ViewLayout::child<eng::Label>(meter, where, "descript");
    bar->setPercent(percent);
    label->setString(text);
    return {bar, label};
}

// --- Buttons -----------------------------------------------------------------------------------

void HudView::sendButtonEvent(int type) {
    if (tutorial != nullptr && tutorial->isOn() && !tutorial->isTriggerEvent(type)) {
        return;
    }
    bb::EventDispatcher::getInstance()->notify(type);
}

void HudView::useShield() {
    // Either sign of a running tutorial is enough to stop here, the airport's own flag or the
    // tutorial object, which may be null.
    if (airport->isTutorialOn() || (tutorial != nullptr && tutorial->isOn())) {
        return;
    }
    // Less than one whole shield counts as none, and the dialog then leads to the shop instead.
    if (airport->inventory.getQuantityOfType(SHIELD_ITEM) < 1) {
        AlertDialog::show(localizedText("engineer"), localizedText("getmoreShield"), nullptr,
                          [] { bb::EventDispatcher::getInstance()->notify(EVENT_OPEN_SHOP); });
        return;
    }
    PowerUps::useShield(*airport);
}

// Has the same gates as useShield(), but asks for confirmation before the item is used.
void HudView::useSunshine() {
    if (airport->isTutorialOn() || (tutorial != nullptr && tutorial->isOn())) {
        return;
    }
    if (airport->inventory.getQuantityOfType(SUNSHINE_ITEM) < 1) {
        AlertDialog::show(localizedText("engineer"), localizedText("getmoreSunhine"), nullptr,
                          [] { bb::EventDispatcher::getInstance()->notify(EVENT_OPEN_SHOP); });
        return;
    }
    // The operation checks the stock again when the player confirms: a sunshine spent meanwhile
    // gives its refusal message, and nothing leaves.
    Airport* shown = airport;
    // The dialog may still be open when the HUD closes, so its callback holds the airport and the
    // watch instead of this, and does nothing once the HUD is closed.
    ScreenLife::Watch alive = life.watch();
    AlertDialog::show(localizedText("engineer"), localizedText("SunShineRemoveAllplanes"), nullptr,
                      [shown, alive] {
                          if (ScreenLife::isOpen(alive)) {
                              PowerUps::useSunshine(*shown);
                          }
                      });
}

// --- The frame ---------------------------------------------------------------------------------

void HudView::update(float dt) {
    updateMessages(dt);
    updateEnergy();
    levelText->setString(bb::String::toString(airport->level));
    updateStorage(fuelMeter, FUEL_RESOURCE, airport->getCurrentFuel());
    updateStorage(oilMeter, OIL_RESOURCE, airport->getCurrentOil());
    const Inventory& inventory = airport->inventory;
    // Uranium and coal have no capacity to be measured against, so their bars stay empty and only
    // the text counts.
    uraniumMeter.first->setPercent(0);
    uraniumMeter.second->setString(bb::String::toString(inventory.getQuantityOfType(URANIUM_ITEM)) +
                                   "s");
    coalMeter.first->setPercent(0);
    // Each coal item counts as 100 on this meter: three of them read 300s.
    coalMeter.second->setString(bb::String::toString(inventory.getQuantityOfType(COAL_ITEM) * 100) +
                                "s");

    int freeEngineers = 0;
    for (const Engineer* engineer : airport->engineers) {
        // An engineer without a building is free. With five engineers, two of them at a building,
        // the text reads 3/5.
        if (engineer->building == nullptr) {
            ++freeEngineers;
        }
    }
    engineersText->setString(bb::String::toString(freeEngineers) + "/" +
                             bb::String::toString(static_cast<int>(airport->engineers.size())));

    sunshineCount->setString(whole(inventory.getQuantityOfType(SUNSHINE_ITEM)));
    // While a shield runs the count shows its seconds left, else the shields in stock.
    shieldCount->setString(airport->planeCountdownMax > 1
                               ? whole(airport->planeCountdownMax)
                               : whole(inventory.getQuantityOfType(SHIELD_ITEM)));
    // Turns the rating into a percentage in which 5 fills the bar: 3.5 gives 70.
    starBar->setPercent(airport->rating * 20);

    // With no current mission the badge keeps the state it had.
    if (const Mission* mission = missions != nullptr ? missions->getCurrentMission() : nullptr) {
        missionsNumber->setVisible(mission->newMission);
        taskAlert->setVisible(mission->newMission);
    }
}

// The clock runs down in each frame, even while the box is hidden. A hidden box takes the next
// message at once, whatever the clock says; a visible one waits until the clock is below zero, so
// each message gets its full MESSAGE_TIME.
void HudView::updateMessages(float dt) {
    messageClock -= dt;
    if (!messageQueue.empty()) {
        if (!messageBox->isVisible()) {
            messageBox->setVisible(true);
            showNextMessage();
            // It slides in from above the screen.
            messageBox->stopActionByTag(MESSAGE_SLIDE_TAG);
            // Only the height is animated; x keeps the place the constructor worked out for the
            // width of the window.
            const float x = messageBox->getPosition().x;
            messageBox->setPosition(x, MESSAGE_START_Y);
            eng::Action* slide = eng::MoveTo::create(MESSAGE_SLIDE_TIME, {x, MESSAGE_Y});
            slide->setTag(MESSAGE_SLIDE_TAG);
            messageBox->runAction(slide);
        } else if (messageClock < 0) {
            // A message that follows another replaces the text in place, with no new slide.
            showNextMessage();
        }
        return;
    }
    // The queue is empty, but the message taken from it last may still be on show, so the box is
    // hidden only when its time is over.
    if (messageClock < 0) {
        messageBox->setVisible(false);
    }
}

// The queue must not be empty, as front() and pop_front() need an element; updateMessages() tests
// that before it calls. Setting the clock here gives the new message its full time.
void HudView::showNextMessage() {
    messageClock = MESSAGE_TIME;
    messageText->setString(messageQueue.front());
    messageQueue.pop_front();
}

// Compares the power the active buildings use with the airport's supply, so a fuller bar means
// less to spare. A demand of 12 + 8.3 against a supply of 40 reads 20/40.
void HudView::updateEnergy() {
    float demand = 0;
    for (const GameObject* object : airport->objects) {
        const Building* building = objectCast<Building>(object);
        // The cast gives null for objects that are not buildings, which are passed over.
        if (building != nullptr && building->active) {
            demand += building->powerUse;
        }
    }
    const float supply = airport->getTotalPowerSupply();
    energyMeter.first->setPercent(GameObjectView::barPercent(demand, supply));
    energyMeter.second->setString(rounded(demand) + "/" + rounded(supply));
}

// Adds up the active storages of one resource. Two sound ones of 500 and a damaged one give 1001,
// and a stock of 250.6 then reads 251/1001. The meter can be passed by value because it is only a
// pair of pointers.
void HudView::updateStorage(Meter meter, int resource, float stock) {
    // A damaged storage still counts one unit, so a damaged store never reads as none at all.
    float sum = 0;
    for (const GameObject* object : airport->objects) {
        const ResourceStorage* storage = objectCast<ResourceStorage>(object);
        if (storage != nullptr && storage->active && storage->resourceId == resource) {
            sum += storage->isInGoodCondition() ? storage->capacity : 1;
        }
    }
    // Cut once, before both uses, so that the bar and the text work from the same capacity.
    const float capacity = std::trunc(sum);
    meter.first->setPercent(GameObjectView::barPercent(stock, capacity));
    meter.second->setString(rounded(stock) + "/" + whole(capacity));
}

// --- Events ------------------------------------------------------------------------------------

void HudView::onEvent(const bb::Event& event) {
    switch (event.type) {
    case EVENT_PLANE_APPROACHING:
        // The text is looked up when it is queued, so a change of language does not alter messages
        // already waiting. Equal messages are not merged: two airplanes approaching give two
        // entries.
        messageQueue.push_back(localizedText("planeAproachMsg"));
        break;
    case EVENT_PLANE_LANDING:
        messageQueue.push_back(localizedText("planeLandinMsg"));
        break;
    case EVENT_PLANE_DIVERTED:
        messageQueue.push_back(localizedText("planeDivertedMsg"));
        break;
    case EVENT_PLANE_DEPARTURE_DUE:
        messageQueue.push_back(localizedText("readyTOMsg"));
        break;
    case EVENT_XP_CHANGED:
        showExperience();
        pulse(levelMeter.second);
        break;
    case EVENT_REP_CHANGED:
        showReputation();
        pulse(repMeter.second);
        break;
    case EVENT_INVENTORY_CHANGED:
        // The event's value tells which item changed. Items without a branch here need none for
        // their display: update() reads uranium, coal, shields and sunshine in each frame.
        if (event.value == PASSENGER_ITEM) {
            showPassengers();
            pulse(passengerMeter.second);
        } else if (event.value == GOLD_ITEM) {
            showGold();
            pulse(goldMeter.second);
        } else if (event.value == MONEY_ITEM) {
            showMoney();
            pulse(moneyMeter.second);
        }
        break;
    case EVENT_LANGUAGE_CHANGED:
        // This caption is otherwise set only in the constructor, so it would stay in the old
        // language without this.
        levelName->setString(localizedText("level"));
        break;
    default:
        break;
    }
}

void HudView::showExperience() {
    levelMeter.first->setPercent(GameObjectView::barPercent(
        static_cast<float>(airport->currentXp), static_cast<float>(airport->xpRequired)));
    levelMeter.second->setString(bb::String::toString(airport->currentXp) + "/" +
                                 bb::String::toString(airport->xpRequired));
}

// The bar fills towards the reputation needed for the next contract. A reputation of 3.456 with 5
// needed reads 3.46/5.
void HudView::showReputation() {
    repMeter.first->setPercent(
        GameObjectView::barPercent(airport->rep, static_cast<float>(airport->minNextContractRep)));
    repMeter.second->setString(twoDecimals(airport->rep) + "/" +
                               bb::String::toString(airport->minNextContractRep));
}

void HudView::showPassengers() {
    const float passengers = airport->inventory.getQuantityOfType(PASSENGER_ITEM);
    const int capacity = airport->getMaxPassengerCapacity();
    passengerMeter.first->setPercent(
        GameObjectView::barPercent(passengers, static_cast<float>(capacity)));
    // Part of a passenger is cut off in the text, so 120.7 of 300 reads 120/300, while the bar
    // uses the exact amount.
    passengerMeter.second->setString(whole(passengers) + "/" + bb::String::toString(capacity));
}

void HudView::showGold() {
    goldMeter.first->setPercent(0);
    goldMeter.second->setString(bb::String::toString(airport->getGold()));
}

// Only the text is written: money has no maximum, and its bar stays at the 0 set in the
// constructor.
void HudView::showMoney() {
    moneyMeter.second->setString(bb::String::getNumToStringtrimIfOver1000(airport->getMoney()));
}

// Stops a pulse still running before starting another, so two scalings do not work on one label
// when events come quickly. Whatever scale the old one had reached, the second half of the new one
// ends at 1.
void HudView::pulse(eng::Label* label) {
    label->stopActionByTag(PULSE_ACTION_TAG);
    eng::Action* pulse =
        eng::Sequence::create({eng::ScaleTo::create(PULSE_HALF_TIME, pulseScale(*label)),
                               eng::ScaleTo::create(PULSE_HALF_TIME, 1)});
    pulse->setTag(PULSE_ACTION_TAG);
    label->runAction(pulse);
}

// Finds how far the text can grow without leaving its meter, up to PULSE_SCALE. Text 80 wide,
// anchored in its middle at x 50 of a meter 100 wide, has 50 of room for 40 of text on each side,
// so it may grow to 1.25 at most.
float HudView::pulseScale(const eng::Label& label) {
    const eng::Node* meter = label.getParent();
    const eng::Size text = label.getContentSize();
    // With no meter around it or no text to measure there is nothing to limit, so the full scale
    // is used.
    if (meter == nullptr || text.width <= 0 || text.height <= 0) {
        return PULSE_SCALE;
    }
    // The text grows about its anchor: each side may reach the meter's edge on that side.
    const eng::Size room = meter->getContentSize();
    const eng::Vec2 at = label.getPosition();
    const eng::Vec2 anchor = label.getAnchorPoint();
    float scale = PULSE_SCALE;
    auto limit = [&scale](float space, float extent) {
        // An extent of 0 means the anchor lies on that edge, so the text does not grow that way;
        // skipping it also avoids a division by zero.
        if (extent > 0) {
            scale = std::min(scale, space / extent);
        }
    };
    limit(at.x, anchor.x * text.width);
    limit(room.width - at.x, (1 - anchor.x) * text.width);
    limit(at.y, anchor.y * text.height);
    limit(room.height - at.y, (1 - anchor.y) * text.height);
    // Text that already overflows its meter gives a limit below 1, such as 40 / 50 = 0.8. It is
    // raised to 1, so the label stays still instead of shrinking.
    return std::max(1.0f, scale);
}
