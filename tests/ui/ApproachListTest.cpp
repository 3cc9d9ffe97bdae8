// The approach list and its items against the real controller: the delay's fuel rule and what
// follows a delay (events 30, 75, 70 and the list closing), the divert button's fuel limit and
// its time, the time and fuel texts, the tutorial's dimming, the wreck notice, items leaving as
// their airplanes land or divert while the others close up, and the menu manager's row 45.
#include "UiFixture.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "engine/Button.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Runway.h"
#include "progression/Tutorial.h"
#include "sim/ATController.h"
#include "sim/GameSession.h"
#include "ui/hud/ATCView.h"
#include "ui/hud/ApproachPlanesItemView.h"
#include "ui/hud/MenuManager.h"

#include <algorithm>
#include <memory>

namespace {

// Runs the approach list against a session with its scenario set up, and checks the airplanes, the
// item views and the events that come out. approach() puts airplanes into the controller, open()
// builds a list from those present, and items() finds the item views again inside the scroll view.
// After a click or a notify, the recorder's drain delivers the waiting events and returns what was
// heard. Changes made directly to the model show in the items only after a step.
class ApproachListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        // Puts an empty function in the place of saving, before the scenario is set up, so that a
        // save asked for from here on does nothing.
        session->saveGameOverride = [] {};
        session->initScenary();
        atc = &session->getAirTraffic();
        for (GameObject* object : session->getAirport().objects) {
            // objectCast gives null for objects that are not runways. The first runway found is
            // kept and later ones are passed over; with none, the pointer stays null.
            if (auto* r = objectCast<Runway>(object); r != nullptr && runway == nullptr) {
                runway = r;
            }
        }
        // Made last, so it is not yet listening while the scenario is set up.
        recorder = std::make_unique<EventRecorder>();
    }
    void TearDown() override {
        atc->approaches.clear();
        for (Airplane* p : made) {
            p->active = false;
        }
        recorder.reset();
        // The screens refer to the session's model: they go first, as in the scene.
        scene->removeAllChildren();
        session.reset();
        UiTest::TearDown();
    }
    // An approaching airplane appended to the approach.
    Airplane* approach(float arrivalTime, float fuel, Runway* to = nullptr) {
        Airplane* p = atc->createPlane(2, 1);
        p->setStatus(PLANE_STATUS_APPROACHING);
        // An inactive airplane counts as free in the pool, so without this the next createPlane
        // could hand out the same object again.
        p->active = true;
        p->arrivalTime = arrivalTime;
        p->fuel = fuel;
        atc->addApproach(p, to);
        made.push_back(p);
        return p;
    }
    // The list of the present approach, in the running scene.
    ATCView* open() {
        ATCView* view = ATCView::create(*atc, &session->getTutorial(), realCatalogue());
        scene->addChild(view);
        // A frame of zero length lets the items fill in their texts while the arrival times stay
        // exactly as the test set them.
        step(0);
        return view;
    }
    // Returns the items in child order, which the tests read as the order of the approach; other
    // nodes in the container are skipped.
    std::vector<ApproachPlanesItemView*> items(ATCView* view) const {
        std::vector<ApproachPlanesItemView*> found;
        for (eng::Node* child : view->getScrollView()->getInnerContainer()->getChildren()) {
            if (auto* item = dynamic_cast<ApproachPlanesItemView*>(child)) {
                found.push_back(item);
            }
        }
        return found;
    }
    static eng::Button* button(eng::Node* item, const std::string& name) {
        return item->findByName<eng::Button>(name);
    }
    // Compares pointers among the scene's direct children without touching the node itself, so it
    // suits a view that has just been removed.
    bool inScene(eng::Node* node) const {
        const auto& children = scene->getChildren();
        return std::find(children.begin(), children.end(), node) != children.end();
    }
    static std::vector<int> typesOf(const std::vector<Heard>& heard) {
        std::vector<int> types;
        for (const auto& h : heard) {
            types.push_back(h.type);
        }
        return types;
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<EventRecorder> recorder;
    ATController* atc = nullptr;
    Runway* runway = nullptr;
    std::vector<Airplane*> made;
};

} // namespace

TEST_F(ApproachListTest, ADelayNeedsTenSecondsOfFuelAtArrivalAndClosesTheList) {
    // The delay adds 10 s, and the fuel must cover it: 20 + 10 = 30 just passes with 30, while 21
    // + 10 = 31 does not. The overdue airplane is refused with 9 s although -5 + 10 is only 5, so
    // the plain sum is not the whole rule.
    const struct {
        float arrival, fuel;
        bool accepted;
    } cases[] = {{20, 30, true}, {21, 30, false}, {-5, 9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.arrival << " s with " << c.fuel << " s of fuel");
        atc->approaches.clear();
        Airplane* plane = approach(c.arrival, c.fuel, runway);
        ATCView* view = open();
        // An accepted delay takes the list out of the scene; this reference keeps it alive for the
        // rest of the round.
        eng::RefPtr<ATCView> hold(view);
        button(items(view).front(), "delayButton")->click();
        // The list closes in answer to an event, so the events must be delivered before inScene is
        // asked.
        const std::vector<int> first = typesOf(recorder->drain());
        if (c.accepted) {
            EXPECT_FLOAT_EQ(plane->arrivalTime, c.arrival + 10);
            EXPECT_TRUE(plane->delayed);
            EXPECT_NE(std::find(first.begin(), first.end(), EVENT_PLANE_DELAYED), first.end());
            EXPECT_NE(std::find(first.begin(), first.end(), EVENT_ARRIVAL_POSTPONED), first.end());
            // Event 75 closed the list, which posted event 70.
            EXPECT_FALSE(inScene(view));
            EXPECT_NE(std::find(first.begin(), first.end(), EVENT_ATC_PANEL_CLOSED), first.end());
        } else {
            EXPECT_FLOAT_EQ(plane->arrivalTime, c.arrival);
            EXPECT_FALSE(plane->delayed);
            // The comparison is with the whole list of messages, so a refusal gives exactly one
            // and the accepted delay before it gave none.
            EXPECT_EQ(recorder->messages(), std::vector<std::string>{text("delayNtpssible")});
            EXPECT_TRUE(inScene(view));
            // A refused delay leaves the list open, so it is removed by hand before the next round
            // opens its own.
            view->removeFromParent();
        }
    }
}

TEST_F(ApproachListTest, TheItemShowsTimeFuelAndTheDivertLimit) {
    // Just under the 30 s of fuel that diverting needs, so this item's divert button is off.
    Airplane* low = approach(20, 29.9f, runway);
    Airplane* high = approach(30, 45.7f, runway);
    // Twice the present fuel of 45.7, which makes the progress bar read 50 percent.
    high->fuelCapacity = 91.4f;
    high->delayed = true;
    ATCView* view = open();
    const auto list = items(view);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(button(list[0], "divertPlane")->isEnabled());
    EXPECT_FALSE(button(list[0], "divertPlane")->isBright());
    EXPECT_EQ(labelText(list[0], "timeText"), "EST 00:00:20");
    EXPECT_EQ(labelText(list[0], "descript"), "00:00:29s");
    EXPECT_TRUE(button(list[1], "divertPlane")->isEnabled());
    // The time left to divert is the fuel above the limit: 45.7 - 30 = 15.7, cut to 15.
    EXPECT_EQ(labelText(list[1], "divertExp"), "00:00:15s");
    EXPECT_EQ(labelText(list[1], "timeText"), text("delayed") + " EST 00:00:30");
    EXPECT_FLOAT_EQ(list[1]->findByName<eng::ProgressBar>("progressBar")->getPercent(), 50);
    EXPECT_EQ(button(list[1], "runwayToggleButton")->getTitleText(), runway->runwayName);

    // Diverting: the item says so and its delay goes dim.
    button(list[1], "divertPlane")->click();
    // The click changes the airplane; the item picks up its new title and dimmed buttons on the
    // next frame.
    step(0.1f);
    EXPECT_TRUE(high->diverted);
    EXPECT_EQ(button(list[1], "divertPlane")->getTitleText(), text("divertedBtn"));
    EXPECT_FALSE(button(list[1], "delayButton")->isEnabled());
    EXPECT_FALSE(button(list[1], "divertPlane")->isEnabled());
    (void)low;
}

TEST_F(ApproachListTest, WithoutARunwayOrDuringTheTutorialOnlyTheDelayStaysUsable) {
    // Fuel of 200 is far above the divert limit, so the buttons cannot be off for lack of it. The
    // second airplane has a runway, which leaves the tutorial as the reason there.
    approach(40, 200, nullptr);
    approach(50, 200, runway);
    session->getTutorial().start();
    ATCView* view = open();
    const auto list = items(view);
    ASSERT_EQ(list.size(), 2u);
    // With no runway to name, the toggle uses the same text as the divert button of a diverted
    // airplane.
    EXPECT_EQ(button(list[0], "runwayToggleButton")->getTitleText(), text("divertedBtn"));
    for (ApproachPlanesItemView* item : list) {
        EXPECT_FALSE(button(item, "runwayToggleButton")->isEnabled());
        EXPECT_FALSE(button(item, "divertPlane")->isEnabled());
        EXPECT_TRUE(button(item, "delayButton")->isEnabled());
    }
    // The item made last holds the tutorial's delay slot.
    EXPECT_EQ(session->getTutorial().getTarget(Tutorial::SLOT_DELAY_BUTTON),
              button(list[1], "delayButton"));
    view->removeFromParent();
    // Leaving the scene empties the slot, so the tutorial does not keep a pointer to a button that
    // is gone.
    EXPECT_EQ(session->getTutorial().getTarget(Tutorial::SLOT_DELAY_BUTTON), nullptr);
}

TEST_F(ApproachListTest, ItemsLeaveAsTheirPlanesLandAndTheRestCloseUp) {
    Airplane* first = approach(20, 200, runway);
    Airplane* second = approach(30, 200, runway);
    Airplane* third = approach(40, 200, runway);
    ATCView* view = open();
    ASSERT_EQ(items(view).size(), 3u);
    // The first lands (its entry goes), the third is diverted away and its object goes back to
    // the pool, reused at once for a new arrival that has no item.
    first->setStatus(PLANE_STATUS_LANDING);
    atc->approaches.remove_if([&](const ApproachDetails& e) { return e.plane == first; });
    third->active = false;
    atc->approaches.remove_if([&](const ApproachDetails& e) { return e.plane == third; });
    Airplane* fresh = approach(60, 200, runway);
    // The third item's airplane pointer is back in the approach, now for another arrival. An item
    // that only looked for its pointer there would stay, so this reuse is what the test depends
    // on.
    EXPECT_EQ(fresh, third);
    // Two frames give the list time both to drop the items and to move the remaining one up.
    step(0.1f);
    step(0.1f);
    const auto list = items(view);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(&list[0]->getAirplane(), second);
    // The second airplane's item has moved up into the place of the first.
    EXPECT_FLOAT_EQ(list[0]->getPosition().y, ATCView::FIRST_Y);
    (void)fresh;
    // All gone: the list stays open, empty.
    second->setStatus(PLANE_STATUS_LANDING);
    // This time the entry stays in the controller's list; the landing status alone makes the item
    // leave.
    step(0.1f);
    EXPECT_TRUE(items(view).empty());
    EXPECT_TRUE(inScene(view));
}

TEST_F(ApproachListTest, AWreckAtARunwayGateOfAnItemNamesThatRunway) {
    ASSERT_NE(runway, nullptr);
    ASSERT_FALSE(runway->gates.empty());
    approach(30, 200, runway);
    ATCView* view = open();
    EXPECT_FALSE(view->getNotice()->isVisible());
    // The wreck never joins the approach. It matters only as the occupant of a gate, and it is
    // added to the made list so that TearDown gives it back.
    Airplane* wreck = atc->createPlane(1, 1);
    made.push_back(wreck);
    wreck->crashed = true;
    runway->gates.front().occupant = wreck;
    step(0.1f);
    EXPECT_TRUE(view->getNotice()->isVisible());
    // The notice text holds a % where the runway's name goes.
    EXPECT_EQ(view->getNotice()->getString(),
              bb::String::replaceFromStringOccurenceOf(text("atc_msg"), "%", runway->runwayName));
    // The airplane is still marked as crashed, so the notice depends on the gate being occupied.
    // This also leaves no pointer in the gate to an airplane that TearDown releases.
    runway->gates.front().occupant = nullptr;
    step(0.1f);
    EXPECT_FALSE(view->getNotice()->isVisible());
}

TEST_F(ApproachListTest, TheManagerOpensTheListModalOnlyDuringTheTutorial) {
    MenuManager* manager = MenuManager::create(*session, realCatalogue());
    scene->addChild(manager, MenuManager::DRAW_ORDER);
    // The session keeps only a plain pointer to the manager, which the scene owns.
    session->menuManager = manager;
    approach(30, 200, runway);
    bb::EventDispatcher::getInstance()->notify(EVENT_ATC_NEXT_PLANE);
    // The manager opens the list when the event is delivered, so it can be looked up only after
    // the drain.
    recorder->drain();
    ASSERT_NE(manager->findByName<ATCView>("ATCView"), nullptr);
    EXPECT_FALSE(manager->isModalOpen());
    // Closed first, so that the list found after the second event is the one opened during the
    // tutorial.
    manager->findByName<ATCView>("ATCView")->close();
    session->getTutorial().start();
    bb::EventDispatcher::getInstance()->notify(EVENT_ATC_NEXT_PLANE);
    recorder->drain();
    ASSERT_NE(manager->findByName<ATCView>("ATCView"), nullptr);
    EXPECT_TRUE(manager->isModalOpen());
    // TearDown removes the manager from the scene before it ends the session, so the session must
    // drop its pointer now.
    session->menuManager = nullptr;
}
