// The airlines list and its menus against the real airport and airline operations: the labels,
// logo and fleet, the title and time of every contract state, the paid confirmations (their
// currency icon, acting at the moment of confirming, the "getgold" notice, a price that moved
// on), accepting a supported and an unsupported fleet, the tutorial's slots and closed close
// button, and the menu manager's row 61.
#include "ui/hud/AirlinesView.h"

#include "UiFixture.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "engine/Button.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "model/Airline.h"
#include "model/Airport.h"
#include "progression/Tutorial.h"
#include "sim/GameSession.h"
#include "ui/hud/AirlineMenuView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/MenuManager.h"

#include <algorithm>
#include <memory>

namespace {

// Opens the airlines list on a real game session, presses its buttons and checks the labels,
// dialogs, balances and contract states that follow. SetUp starts a new game from the shipped
// catalogue, and open() adds a list to the scene and steps it once. The tests write states, times
// and balances straight into the model; a menu already open picks up a new state at its next
// update. Some effects, such as the list closing after an offer is accepted, travel through the
// event queue and show only once the recorder has drained it.
class AirlinesViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        // Set before initScenary, so that the empty function is already in place should that call
        // or a later one save.
        session->saveGameOverride = [] {};
        session->initScenary();
        // Created after the session is ready: its constructor cleans up the queue, so events
        // posted while the game started are not heard by the tests.
        recorder = std::make_unique<EventRecorder>();
    }
    void TearDown() override {
        // Destroying the recorder removes it as a listener and cleans up the queue while the
        // objects that queued events may point to still exist.
        recorder.reset();
        // The screens refer to the session's model: they go first, as in the scene.
        scene->removeAllChildren();
        session.reset();
        UiTest::TearDown();
    }
    Airport& airport() { return session->getAirport(); }
    Airline* airline(int id) { return airport().getAirlineWithId(id); }
    AirlinesView* open() {
        AirlinesView* view =
            AirlinesView::create(airport(), &session->getTutorial(), realCatalogue());
        scene->addChild(view);
        step(0);
        return view;
    }
    // Picks the menus out of the scroll view by their class and keeps the children's order, which
    // menuOf depends on.
    std::vector<AirlineMenuView*> menus(AirlinesView* view) const {
        std::vector<AirlineMenuView*> found;
        for (eng::Node* child : view->getScrollView()->getInnerContainer()->getChildren()) {
            if (auto* menu = dynamic_cast<AirlineMenuView*>(child)) {
                found.push_back(menu);
            }
        }
        return found;
    }
    // The menu of the airline with that id (the list follows the airport's order).
    AirlineMenuView* menuOf(AirlinesView* view, int id) {
        const auto& list = airport().airlines;
        // The airline's place in the airport's list serves as the index of its menu. When the
        // airline is not in the list, the index is the list's size, and at() throws instead of
        // reading past the end.
        const auto at = std::find(list.begin(), list.end(), airline(id));
        return menus(view).at(static_cast<size_t>(at - list.begin()));
    }
    std::vector<AlertDialog*> dialogs() const { return sceneChildren<AlertDialog>(); }
    // Looks at the scene's direct children only and compares pointers without following node. A
    // list opened by the menu manager is not found this way.
    bool inScene(eng::Node* node) const {
        const auto& children = scene->getChildren();
        return std::find(children.begin(), children.end(), node) != children.end();
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<EventRecorder> recorder;
};

} // namespace

TEST_F(AirlinesViewTest, AMenuShowsTheAirlineItsLogoAndItsFleet) {
    Airline* first = airline(1);
    // The decimals tell cutting from rounding: 40.7 is shown as 40%, and 73.456 as 73.45% in one
    // label and 73% in the other, while the progress bar gets the uncut value.
    first->threshold = 40.7f;
    first->rep = 73.456f;
    AirlinesView* view = open();
    EXPECT_EQ(labelText(view, "title"), text("airlines"));
    const auto list = menus(view);
    ASSERT_EQ(list.size(), airport().airlines.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // Menus follow each other downwards 205 points apart, so the second one is at 1870 - 205 =
        // 1665.
        EXPECT_FLOAT_EQ(list[i]->getPosition().y, 1870 - 205 * static_cast<float>(i));
    }
    AirlineMenuView* menu = menuOf(view, 1);
    EXPECT_EQ(labelText(menu, "airlineName"), first->name);
    EXPECT_EQ(labelText(menu, "threshold"), text("minRepRqrd") + "40%");
    EXPECT_EQ(labelText(menu, "airlineRep"), text("airlineRep") + "73.45%");
    EXPECT_EQ(labelText(menu, "descript"), "73%");
    EXPECT_FLOAT_EQ(menu->findByName<eng::ProgressBar>("progressBar")->getPercent(), 73.456f);
    auto* logo = menu->findByName<eng::Sprite>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getSpriteFrameName(), "logos/airline1.png");
    // With the airline's own logo sprite there, the airlineLogo node must not show as well.
    EXPECT_FALSE(menu->findByName("airlineLogo")->isVisible());
    std::vector<float> fleet; // x of each fleet picture, 100 points apart
    for (eng::Node* child : menu->getLayout()->getChildren()) {
        if (child->getName() == "fleetPicture") {
            fleet.push_back(child->getPosition().x);
        }
    }
    // One picture for each entry in planes. An airline with a single airplane has no gap to
    // measure, and the loop below then checks nothing.
    ASSERT_EQ(fleet.size(), first->planes.size());
    for (size_t i = 1; i < fleet.size(); ++i) {
        EXPECT_FLOAT_EQ(fleet[i] - fleet[i - 1], 100);
    }
    // The first menu holds the tutorial's accept slot, the list slot 10; both clear with it.
    EXPECT_EQ(session->getTutorial().getTarget(Tutorial::SLOT_ACCEPT_BUTTON),
              menuOf(view, airport().airlines.front()->getAirlineId())->getActionButton());
    EXPECT_EQ(session->getTutorial().getTarget(Tutorial::SLOT_AIRLINES_LIST), view);
    // Taking the view out has to empty both slots, or the tutorial would go on pointing at nodes
    // that have left the scene.
    view->removeFromParent();
    EXPECT_EQ(session->getTutorial().getTarget(Tutorial::SLOT_ACCEPT_BUTTON), nullptr);
    EXPECT_EQ(session->getTutorial().getTarget(Tutorial::SLOT_AIRLINES_LIST), nullptr);
}

TEST_F(AirlinesViewTest, TheButtonAndTimeFollowTheContractState) {
    Airline* a = airline(2);
    a->state = Airline::OFFERING;
    AirlinesView* view = open();
    AirlineMenuView* menu = menuOf(view, 2);
    // An offer runs for 432000 seconds, which is 5 x 86400 and shows as 5D00:00:00. With all but
    // 61 of them gone, one minute and one second are left. The waiting states show timeToOffer
    // itself, so 3600 gives 01:00:00, and the day part appears only for the long times.
    const struct {
        int state;
        float timeToOffer, timeSinceOffer;
        std::string title, time; // time: empty when hidden
    } cases[] = {
        {Airline::OFFERING, 0, 0, "AcceptOffer", text("expiry") + " 5D00:00:00"},
        {Airline::OFFERING, 0, 432000 - 61, "AcceptOffer", text("expiry") + " 00:01:01"},
        {Airline::WAIT_AFTER_TERMINATE, 9, 0, "unBlacklist", text("expiry") + " 00:00:09"},
        {Airline::WAIT_AFTER_EXPIRED, 3600, 0, "Withdrawn", text("expiry") + " 01:00:00"},
        {Airline::WAIT_AFTER_PLAYER_END, 432000, 0, "rejected", text("expiry") + " 5D00:00:00"},
        {Airline::CONTRACTED, 0, 0, "Revoke", ""},
        // Once seen without an offer the button stays disabled.
        {Airline::NOT_AVAILABLE, 0, 0, "NoOffer", text("increaseRep")},
        {Airline::OFFERING, 0, 0, "AcceptOffer", text("expiry") + " 5D00:00:00"},
    };
    bool disabledSeen = false;
    // One menu goes through the cases in order, so what one case leaves behind is seen by the
    // next. That is how the last offer finds its button still disabled, although its title and
    // time are right again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        a->state = c.state;
        a->timeToOffer = c.timeToOffer;
        a->timeSinceOffer = c.timeSinceOffer;
        // No time passes in this update; it makes the menu read the state and times just set, so
        // the labels match the table to the second.
        menu->update(0);
        EXPECT_EQ(menu->getActionButton()->getTitleText(), text(c.title));
        auto* time = menu->findByName<eng::Label>("timeText");
        EXPECT_EQ(time->isVisible(), !c.time.empty());
        if (!c.time.empty()) {
            EXPECT_EQ(time->getString(), c.time);
        }
        // Raised before the check below, so the case without an offer already expects a disabled
        // button itself.
        disabledSeen |= c.state == Airline::NOT_AVAILABLE;
        EXPECT_EQ(menu->getActionButton()->isEnabled(), !disabledSeen);
    }
}

TEST_F(AirlinesViewTest, EndingAContractChargesMoneyWhenConfirmedAndLeavesStateThree) {
    Airline* a = airline(1);
    a->state = Airline::CONTRACTED;
    const float cost = 200; // the catalogue's "revokeCost" of airline 1
    airport().setMoney(500);
    AirlinesView* view = open();
    // Holds a reference, so that view and the menus in it stay valid for the checks even if a
    // press takes the list out of the scene.
    eng::RefPtr<AirlinesView> hold(view);
    AirlineMenuView* menu = menuOf(view, 1);
    menu->getActionButton()->click();
    ASSERT_EQ(dialogs().size(), 1u);
    AlertDialog* confirm = dialogs().front();
    // The icon of the currency the operation charges: money.
    EXPECT_TRUE(confirm->findByName("moneyIcon")->isVisible());
    EXPECT_FALSE(confirm->findByName("goldIcon")->isVisible());
    // The message text has a % where the price belongs, filled in here with the cost of 200.
    EXPECT_EQ(labelText(confirm, "descriptText"),
              bb::String::replaceFromStringOccurenceOf(text("rovokeCMsg"), "%", "200"));
    EXPECT_EQ(a->state, Airline::CONTRACTED); // nothing yet
    confirm->getOkButton()->click();
    // Money is taken only by the OK button, together with the change of state: 500 - 200 = 300.
    EXPECT_FLOAT_EQ(airport().getMoney(), 500 - cost);
    EXPECT_EQ(a->state, Airline::WAIT_AFTER_PLAYER_END);
    menu->update(0);
    EXPECT_EQ(menu->getActionButton()->getTitleText(), text("rejected"));
    const std::string time = labelText(menu, "timeText");
    // The last ten characters are the time itself; what stands before them is the translated
    // label. Ending a contract starts a wait of five days.
    EXPECT_EQ(time.substr(time.size() - 10), "5D00:00:00");
    EXPECT_TRUE(inScene(view)); // the confirmations leave the list open
}

TEST_F(AirlinesViewTest, AConfirmationChecksThePriceAgainWhenItIsPressed) {
    Airline* a = airline(1);
    // In this state the button asks for gold to end the wait, unlike ending a contract, which
    // costs money.
    a->state = Airline::WAIT_AFTER_PLAYER_END;
    a->timeToOffer = 1000;
    airport().setGold(10);
    AirlinesView* view = open();
    eng::RefPtr<AirlinesView> hold(view);
    menuOf(view, 1)->getActionButton()->click();
    ASSERT_EQ(dialogs().size(), 1u);
    AlertDialog* confirm = dialogs().front();
    EXPECT_TRUE(confirm->findByName("goldIcon")->isVisible());
    // The gold went elsewhere before the press: the notice, no change, no negative balance.
    airport().setGold(1);
    confirm->getOkButton()->click();
    EXPECT_EQ(airport().getGold(), 1);
    EXPECT_EQ(a->state, Airline::WAIT_AFTER_PLAYER_END);
    // Still a single dialog: the confirmation has gone and the notice has taken its place.
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(labelText(dialogs().front(), "descriptText"), text("getgold"));
    // The notice charges nothing, so it shows no currency icon.
    EXPECT_FALSE(dialogs().front()->findByName("goldIcon")->isVisible());
    // Closed so that the front dialog below is the new confirmation and not this notice.
    dialogs().front()->getCloseButton()->click();

    // A contract state that moved on meanwhile is not charged at the price shown.
    airport().setGold(10);
    menuOf(view, 1)->getActionButton()->click();
    a->state = Airline::WAIT_AFTER_TERMINATE;
    dialogs().front()->getOkButton()->click();
    EXPECT_EQ(airport().getGold(), 10);
    // Neither the gold nor the state has moved: the confirmation belonged to the earlier state and
    // is dropped, not applied to the new one.
    EXPECT_EQ(a->state, Airline::WAIT_AFTER_TERMINATE);
}

TEST_F(AirlinesViewTest, AcceptingSignsASupportedFleetAndShowsTheNeedsOfAnUnsupportedOne) {
    Airline* small = airline(1); // flies types 1 and 2, which the starting airport serves
    Airline* large = airline(9); // flies type 8, which needs a long runway
    small->state = Airline::OFFERING;
    large->state = Airline::OFFERING;

    AirlinesView* view = open();
    eng::RefPtr<AirlinesView> hold(view);
    menuOf(view, 9)->getActionButton()->click();
    // An unsupported fleet leaves the offer standing, so the player can put up the buildings
    // listed in the dialog and accept later.
    EXPECT_EQ(large->state, Airline::OFFERING);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(labelText(dialogs().front(), "descriptText"), text("ntAllPlanesSupported"));
    EXPECT_NE(dialogs().front()->findByName("requiredBuildings"), nullptr);
    // The list closes through a queued event, so it leaves the scene during this drain and not at
    // the click.
    recorder->drain();
    EXPECT_FALSE(inScene(view)); // event 74 closed the list

    // The first list has closed, so a second one is opened, with a hold of its own because
    // accepting closes it as well.
    AirlinesView* again = open();
    eng::RefPtr<AirlinesView> holdAgain(again);
    menuOf(again, 1)->getActionButton()->click();
    EXPECT_EQ(small->state, Airline::CONTRACTED);
    // Signing sets the airline's reputation to 100.
    EXPECT_FLOAT_EQ(small->rep, 100);
    std::vector<int> types;
    // This one drain delivers the signing's events and also closes the list. The types are
    // gathered first and then searched, as their order is left open.
    for (const Heard& h : recorder->drain()) {
        types.push_back(h.type);
    }
    EXPECT_NE(std::find(types.begin(), types.end(), EVENT_CONTRACT_SIGNED), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), EVENT_AIRLINES_CHANGED), types.end());
    EXPECT_FALSE(inScene(again));
}

TEST_F(AirlinesViewTest, DuringTheTutorialTheCloseButtonDoesNothing) {
    AirlinesView* view = open();
    session->getTutorial().start();
    view->findByName<eng::Button>("closeButton")->click();
    EXPECT_TRUE(inScene(view));
    // Once the lesson is over, the same button on the same list works again.
    session->getTutorial().skip();
    view->findByName<eng::Button>("closeButton")->click();
    // Nothing holds the view in this test, so it may be gone after the click; inScene only
    // compares the pointer and does not follow it.
    EXPECT_FALSE(inScene(view));
}

TEST_F(AirlinesViewTest, TheManagerOpensTheListOnlyWhenTheTutorialAllowsIt) {
    MenuManager* manager = MenuManager::create(*session, realCatalogue());
    scene->addChild(manager, MenuManager::DRAW_ORDER);
    session->menuManager = manager;
    // The event only waits in the queue here; the manager opens the list when the drain on the
    // next line delivers it.
    bb::EventDispatcher::getInstance()->notify(EVENT_OPEN_AIRLINES);
    recorder->drain();
    // The list is found through the manager, which it belongs to, and not among the scene's own
    // children.
    AirlinesView* view = manager->findByName<AirlinesView>("AirlinesView");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(manager->isModalOpen());
    // Closing the list must also end the manager's modal state, or the manager would go on
    // reporting an open screen.
    view->pressClose();
    EXPECT_FALSE(manager->isModalOpen());
    // A lesson waiting for another event: nothing opens.
    session->getTutorial().start();
    // Checked only when the lesson waits for something else. If this were the event it waits for,
    // the list would be allowed to open and the expectation would not hold.
    if (!session->getTutorial().isTriggerEvent(EVENT_OPEN_AIRLINES)) {
        bb::EventDispatcher::getInstance()->notify(EVENT_OPEN_AIRLINES);
        recorder->drain();
        EXPECT_EQ(manager->findByName<AirlinesView>("AirlinesView"), nullptr);
    }
    // The manager goes with the scene's children in TearDown, before the session does, so the
    // session must not keep a pointer to it.
    session->menuManager = nullptr;
}
