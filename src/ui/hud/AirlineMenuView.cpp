/*
 * Shows one airline's contract, reputation and fleet, with a single button whose meaning follows
 * the contract state. The constructor fills in what stays fixed while the menu is open; update
 * then rereads airline.state and refreshes the button title and the time text. A press goes
 * through pressAction, which accepts an open offer at once and sends the other states through
 * confirmPaidAction, where a dialog asks before anything is paid. The tutorial, if there is one,
 * may hold a pointer to the button, which the destructor withdraws.
 */
#include "ui/hud/AirlineMenuView.h"

#include "core/String.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "model/Airline.h"
#include "model/Airport.h"
#include "progression/Messages.h"
#include "progression/Tutorial.h"
#include "scene/GameSprite.h"
#include "scene/ViewLayout.h"
#include "sim/AirlineCommands.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/ApproachPlanesItemView.h"

#include <algorithm>

namespace {

const char* LAYOUT = "res/airline_layout.csb";

// The button title of each contract state (Airline::State order).
const char* const STATE_TITLES[] = {"NoOffer",  "unBlacklist", "Withdrawn",
                                    "rejected", "Revoke",      "AcceptOffer"};

// The cast cuts the fraction off instead of rounding, so 79.9 reads 79 and a value just short of a
// threshold is not shown as having reached it.
std::string truncated(float value) {
    return bb::String::toString(static_cast<int>(value));
}

} // namespace

AirlineMenuView* AirlineMenuView::create(Airline& airline, Airport& airport, Tutorial* tutorial,
                                         const Json& catalogue) {
    return new AirlineMenuView(airline, airport, tutorial, catalogue);
}

AirlineMenuView::AirlineMenuView(Airline& airline, Airport& airport, Tutorial* tutorial,
                                 const Json& catalogue)
    : airline(airline), airport(airport), tutorial(tutorial), catalogue(catalogue) {
    setName("AirlineMenuView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    auto label = [](eng::Node* parent, const char* name) {
        return ViewLayout::child<eng::Label>(parent, LAYOUT, name);
    };
    label(layout, "airlineName")->setString(airline.name);
    label(layout, "threshold")
        ->setString(localizedText("minRepRqrd") + truncated(airline.threshold) + "%");
    label(layout, "airlineRep")
        ->setString(localizedText("airlineRep") +
                    bb::String::toString(bb::String::numToNumDecimalPlaces(airline.rep, 2)) + "%");
    eng::Node* meter = ViewLayout::child<eng::Node>(layout, LAYOUT, "AirlineRepMeter");
    label(meter, "descript")->setString(truncated(airline.rep) + "%");
    ViewLayout::child<eng::ProgressBar>(meter, LAYOUT, "progressBar")->setPercent(airline.rep);
    timeText = label(layout, "timeText");

    // The layout's sprite only marks the spot: the logo takes over its position and drawing order,
    // then the marker is hidden. The fleet pictures below use dummyPlane in the same way.
    auto* logoPlace = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "airlineLogo");
    GameSprite* logo = GameSprite::createWithSpriteFrameName(
        Config::getBuildingAttributeWithId(catalogue, "logo", "airlines", airline.getAirlineId()));
    logo->setName("logo");
    logo->setPosition(logoPlace->getPosition());
    logo->setScale(LOGO_SCALE);
    layout->addChild(logo, logoPlace->getLocalZOrder());
    logoPlace->setVisible(false);

    auto* dummyPlane = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "dummyPlane");
    const eng::Vec2 first = dummyPlane->getPosition();
    for (size_t i = 0; i < airline.planes.size(); ++i) {
        GameSprite* picture =
            GameSprite::createWithSpriteFrameName(ApproachPlanesItemView::planePicture(
                airline.getAirlineId(), airline.planes[i], catalogue));
        picture->setName("fleetPicture");
        picture->setPosition(first.x + FLEET_PITCH * static_cast<float>(i), first.y);
        const eng::Size size = picture->getContentSize();
        const float larger = std::max(size.width, size.height);
        // Pictures are only ever shrunk: one whose larger side is twice FLEET_SIZE gets scale 0.5,
        // while a smaller one keeps its size. Testing the larger side keeps the proportions and
        // fits both directions.
        if (larger > FLEET_SIZE) {
            picture->setScale(FLEET_SIZE / larger);
        }
        layout->addChild(picture, dummyPlane->getLocalZOrder());
    }
    dummyPlane->setVisible(false);

    acceptButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "acceptButton");
    acceptButton->setCallback([this](eng::Button*) { pressAction(); });
    // The slot is taken only while empty, so when several menus are built with the same tutorial,
    // the first to register keeps the arrow's target.
    if (tutorial != nullptr && tutorial->getTarget(Tutorial::SLOT_ACCEPT_BUTTON) == nullptr) {
        tutorial->setTarget(Tutorial::SLOT_ACCEPT_BUTTON, acceptButton);
    }
    // Fills the title and time text before the first frame. It needs timeText and acceptButton, so
    // it must stay after both are looked up.
    update(0);
    scheduleUpdate();
}

AirlineMenuView::~AirlineMenuView() {
    if (tutorial != nullptr) {
        tutorial->forgetTarget(acceptButton);
    }
}

void AirlineMenuView::update(float) {
    // Shown again on each pass, because the contracted state hides it and a later state needs it
    // back.
    timeText->setVisible(true);
    // The clamp keeps the index inside STATE_TITLES: a state of -1 is treated as 0.
    const int state = std::clamp(airline.state, 0, static_cast<int>(Airline::OFFERING));
    acceptButton->setTitleText(localizedText(STATE_TITLES[state]));
    switch (state) {
    case Airline::NOT_AVAILABLE:
        // Kept in a member because pressAction tests it too; nothing in update clears it, so the
        // button then stays disabled while this menu lives.
        noOffer = true;
        timeText->setString(localizedText("increaseRep"));
        break;
    case Airline::CONTRACTED:
        timeText->setVisible(false);
        break;
    case Airline::OFFERING:
        // The offer counts up in timeSinceOffer, so the time left is the difference: with a
        // quarter of OFFER_LIFETIME gone, three quarters are shown. The default case shows
        // timeToOffer as it is.
        timeText->setString(
            localizedText("expiry") + " " +
            bb::String::timeToString(Airline::OFFER_LIFETIME - airline.timeSinceOffer));
        break;
    default:
        timeText->setString(localizedText("expiry") + " " +
                            bb::String::timeToString(airline.timeToOffer));
        break;
    }
    if (noOffer) {
        acceptButton->setEnabled(false);
        acceptButton->setBright(false);
    }
}

void AirlineMenuView::pressAction() {
    if (noOffer) {
        return;
    }
    if (airline.state == Airline::OFFERING) {
        // Event 74 follows either way and closes the list.
        const CommandResult result = AirlineCommands::acceptOffer(airport, airline, catalogue);
        // Only the unsupported airplanes get a dialog here, as the player needs to see what the
        // airline requires; other refusals show nothing from this method.
        if (!result.isDone() && result.messageKey == "ntAllPlanesSupported") {
            AlertDialog::showAirlineRequirements(
                airline.name, localizedText("ntAllPlanesSupported"), &airline, catalogue);
        }
        return;
    }
    confirmPaidAction();
}

void AirlineMenuView::confirmPaidAction() {
    const std::optional<AirlineActionPrice> price =
        AirlineCommands::getActionPrice(airline, catalogue);
    // No price means that the present state offers no paid action, so no dialog opens.
    if (!price) {
        return;
    }
    const std::string text = bb::String::replaceFromStringOccurenceOf(
        localizedText(price->messageKey), "%", bb::String::toString(price->cost));
    const int kind =
        price->currency == Currency::GOLD ? AlertDialog::KIND_GOLD : AlertDialog::KIND_MONEY;
    // The confirmation may outlive this menu (the list can close beneath it): it holds the
    // model objects only, and acts only on the price it showed.
    Airline* shownAirline = &airline;
    Airport* shownAirport = &airport;
    const Json* prices = &catalogue;
    const int shownState = airline.state;
    // The lambda copies the local pointers and the state. Naming a member such as airline inside
    // it would make [=] capture this as well, and the dialog would then depend on the menu still
    // existing.
    AlertDialog::show(
        airline.name, text, nullptr,
        [=] {
            if (shownAirline->state != shownState) {
                // The contract moved on meanwhile: the price shown is not the one due now.
                return;
            }
            // payAction is not told the price that was shown, so the state comparison above is
            // what ties the payment to the question the player answered.
            const CommandResult result =
                AirlineCommands::payAction(*shownAirport, *shownAirline, *prices);
            // A lack of gold is the one failure reported here; other results end without a
            // message.
            if (!result.isDone() && result.messageKey == "getgold") {
                AlertDialog::show(shownAirline->name, localizedText("getgold"), nullptr, nullptr);
            }
        },
        kind);
}
