// The HUD over a real airport: the ticker's order and times, the two power-ups with and without
// stock (and the sunshine confirmation that checks again), the tutorial's gate on the buttons,
// the meters with their zero wholes, the viewing mode, and the fit to a wide window.
#include "ui/hud/HudView.h"

#include "UiFixture.h"
#include "content/Factory.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "engine/ProgressBar.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Terminal.h"
#include "progression/Missions.h"
#include "progression/Tutorial.h"
#include "sim/GameSession.h"
#include "ui/hud/AlertDialog.h"

#include <filesystem>
#include <memory>

namespace {

// The session owns the airport and the missions that the HUD shows, and the recorder both delivers
// queued events and reports their types. A test that needs a tutorial must create it before
// makeHud, which hands the pointer on.
class HudViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        recorder = std::make_unique<EventRecorder>();
    }
    // Taken down in the reverse order of use. The HUD was given pointers to the airport, the
    // missions and the tutorial, so it leaves first; the tutorial points to the airport, so it
    // goes before the session that owns it.
    void TearDown() override {
        if (hud != nullptr) {
            hud->removeFromParent();
        }
        tutorial.reset();
        recorder.reset();
        session.reset();
        UiTest::TearDown();
    }
    Airport& airport() { return session->getAirport(); }
    // A HUD in the running scene, heard by the session as its HUD sink.
    HudView* makeHud(bool viewOnly = false) {
        // The tutorial is null unless the test has made one, and the HUD then runs without a gate
        // on its buttons.
        hud = HudView::create(&airport(), &session->getMissions(), viewOnly, tutorial.get());
        scene->addChild(hud);
        // Being in the scene is not enough: the session passes events on to the HUD through this
        // pointer, and without it the HUD would miss them.
        session->hud = hud;
        return hud;
    }
    // Posts the event and lets the queue deliver it through the session's fan-out.
    void post(int type, int value = 0) {
        // For an inventory event the value is the id of the item that changed, which tells the HUD
        // which meter to refresh.
        bb::EventDispatcher::getInstance()->notify(type, nullptr, "", 0, value);
        recorder->drain();
    }
    // Frames of dt: the HUD's update and the actions, until `seconds` have passed.
    void frames(float seconds, float dt = 0.1f) {
        // Calls the HUD and the actions directly, so the game's simulation stands still and a
        // test's values stay as set. Frames are whole: the last may run past the time asked for.
        // The small slack keeps float error in the sum from adding a frame; frames(0.1f) runs
        // exactly one.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            hud->update(dt);
            director().actionManager().update(dt);
        }
    }
    // The event types the button's press posts.
    std::vector<int> press(const std::string& button) {
        // Returns everything in the queue, including events posted before the click. A test that
        // has changed the model drains first, or those events would be taken for the button's.
        hud->getButton(button)->click();
        return recorder->drainTypes();
    }
    Airplane* activePlane() {
        auto* plane = dynamic_cast<Airplane*>(
            Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 1, realCatalogue()));
        plane->active = true;
        airport().addAirplane(plane);
        // Adding the plane may post events; they are delivered here so that they do not turn up in
        // the next press.
        recorder->drain();
        return plane;
    }
    std::vector<AlertDialog*> dialogs() const { return sceneChildren<AlertDialog>(); }
    std::string meterText(const std::string& meter) {
        // Every meter has a child called "descript", so the search starts at the meter. From the
        // layout it would find the first meter's text whatever name was asked for.
        return labelText(hud->getLayout()->findByName(meter), "descript");
    }
    // The same search as for the text, for the meter's bar; the result runs from 0 to 100.
    float meterBar(const std::string& meter) {
        return hud->getLayout()
            ->findByName(meter)
            ->findByName<eng::ProgressBar>("progressBar")
            ->getPercent();
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<EventRecorder> recorder;
    std::unique_ptr<Tutorial> tutorial;
    // A test that restarts the director must set it back to null, because TearDown takes any other
    // value for a live node.
    HudView* hud = nullptr; // held by the scene
};

} // namespace

// The messages arrive together and wait in the HUD's own queue. Each gets ten seconds, so three
// fill about thirty, and then the box hides.
TEST_F(HudViewTest, TrafficMessagesTakeTenSecondsEachInOrderThenTheBoxHides) {
    makeHud();
    // Three messages in one frame.
    bb::EventDispatcher::getInstance()->notify(EVENT_PLANE_APPROACHING);
    bb::EventDispatcher::getInstance()->notify(EVENT_PLANE_LANDING);
    bb::EventDispatcher::getInstance()->notify(EVENT_PLANE_DIVERTED);
    recorder->drain();
    // Delivery only queues the messages. The box opens in the HUD's next update, which takes the
    // first of them.
    EXPECT_FALSE(hud->getMessageBox()->isVisible());
    frames(0.1f);
    // The first slides in from above.
    ASSERT_TRUE(hud->getMessageBox()->isVisible());
    EXPECT_EQ(hud->getMessageText(), text("planeAproachMsg"));
    EXPECT_GT(hud->getMessageBox()->getPosition().y, 700);
    // After a second the slide is over and the box rests at MESSAGE_Y.
    frames(1.0f);
    EXPECT_FLOAT_EQ(hud->getMessageBox()->getPosition().y, HudView::MESSAGE_Y);

    // The checks stand a little before and after each change, as the HUD moves in frames of 0.1 s.
    // The first message is still there at 9.8 and the second is there by 10.3; the third ends
    // between 30.0 and 30.5.
    const struct {
        float at; // s since the first was shown
        bool shown;
        std::string key;
    } timeline[] = {
        {9.8f, true, "planeAproachMsg"},   {10.3f, true, "planeLandinMsg"},
        {20.0f, true, "planeLandinMsg"},   {20.5f, true, "planeDivertedMsg"},
        {30.0f, true, "planeDivertedMsg"}, {30.5f, false, ""},
    };
    // The time already run above: one frame of 0.1 s and then 1.0 s. Each row runs just the
    // difference, so the first adds 8.7 s to reach 9.8.
    float now = 1.1f;
    for (const auto& c : timeline) {
        frames(c.at - now);
        now = c.at;
        EXPECT_EQ(hud->getMessageBox()->isVisible(), c.shown) << c.at;
        if (c.shown) {
            EXPECT_EQ(hud->getMessageText(), text(c.key)) << c.at;
        }
    }
    // A later message slides in again.
    post(EVENT_PLANE_DEPARTURE_DUE);
    frames(0.1f);
    EXPECT_EQ(hud->getMessageText(), text("readyTOMsg"));
    EXPECT_GT(hud->getMessageBox()->getPosition().y, 700);
}

// The shield acts at once, without a question, when there is stock. Without stock the same button
// offers the shop and leaves the planes alone.
TEST_F(HudViewTest, ShieldWithoutStockOffersTheShopAndWithOneShieldsEveryActivePlane) {
    makeHud();
    Airplane* first = activePlane();
    Airplane* second = activePlane();
    airport().inventory.setItemWithQuantity(HudView::SHIELD_ITEM, 0);
    // Setting the stock posts an inventory event. Drained here, it cannot appear in the result of
    // the press, which is expected to be empty.
    recorder->drain();

    EXPECT_EQ(press("shieldBtn"), std::vector<int>{});
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(labelText(dialogs()[0], "descriptText"), text("getmoreShield"));
    EXPECT_EQ(first->shieldTimeleft, 0);
    // The press itself opened only the question; the shop event comes from its OK button.
    dialogs()[0]->getOkButton()->click();
    EXPECT_EQ(recorder->drainTypes(), std::vector<int>{EVENT_OPEN_SHOP});

    airport().inventory.setItemWithQuantity(HudView::SHIELD_ITEM, 1);
    recorder->drain();
    press("shieldBtn");
    EXPECT_TRUE(dialogs().empty());
    // One shield serves the whole airport: the stock falls from 1 to 0 and both planes get the 30
    // seconds.
    EXPECT_EQ(airport().inventory.getQuantityOfType(HudView::SHIELD_ITEM), 0);
    EXPECT_EQ(first->shieldTimeleft, 30);
    EXPECT_EQ(second->shieldTimeleft, 30);
    // The count shows the shield's seconds while one runs.
    airport().planeCountdownMax = 29.5f;
    // The simulation does not run here, so the countdown is set by hand. 29.5 shows as "29", cut
    // off and not rounded. With the countdown at 0 the label goes back to the stock, which is 0 by
    // now.
    frames(0.1f);
    EXPECT_EQ(labelText(hud->getLayout(), "numShield"), "29");
    airport().planeCountdownMax = 0;
    frames(0.1f);
    EXPECT_EQ(labelText(hud->getLayout(), "numShield"), "0");
}

// The sunshine is used in two steps. The press checks the stock and asks, and the OK button checks
// it again before anything happens, because the game can change while the question is open.
TEST_F(HudViewTest, SunshineAsksFirstAndItsConfirmationChecksTheStockAgain) {
    makeHud();
    Airplane* plane = activePlane();
    airport().inventory.setItemWithQuantity(HudView::SUNSHINE_ITEM, 0);
    recorder->drain();
    press("sunshineBtn");
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(labelText(dialogs()[0], "descriptText"), text("getmoreSunhine"));
    dialogs()[0]->getOkButton()->click();
    EXPECT_EQ(recorder->drainTypes(), std::vector<int>{EVENT_OPEN_SHOP});

    // Confirmed with the sunshine still in stock: every plane leaves.
    airport().inventory.setItemWithQuantity(HudView::SUNSHINE_ITEM, 1);
    recorder->drain();
    press("sunshineBtn");
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(labelText(dialogs()[0], "descriptText"), text("SunShineRemoveAllplanes"));
    // The question alone must not touch the planes; the change comes with the confirmation below.
    EXPECT_TRUE(plane->active);
    dialogs()[0]->getOkButton()->click();
    EXPECT_FALSE(plane->active);
    EXPECT_EQ(airport().inventory.getQuantityOfType(HudView::SUNSHINE_ITEM), 0);

    // The sunshine is gone by the time the player confirms: nothing leaves, the refusal shows.
    Airplane* other = activePlane();
    airport().inventory.setItemWithQuantity(HudView::SUNSHINE_ITEM, 1);
    recorder->drain();
    press("sunshineBtn");
    // Takes the sunshine away while the question is open, which is the moment the second check is
    // for. The drain after it leaves only what the confirmation posts.
    airport().inventory.setItemWithQuantity(HudView::SUNSHINE_ITEM, 0);
    recorder->drain();
    dialogs()[0]->getOkButton()->click();
    EXPECT_TRUE(other->active);
    // The refusal is a single message event: the plane stays and the stock does not fall below
    // zero.
    EXPECT_EQ(recorder->drainTypes(), std::vector<int>{EVENT_SHOW_MESSAGE});
    EXPECT_EQ(airport().inventory.getQuantityOfType(HudView::SUNSHINE_ITEM), 0);
}

// An event of 0 in the table means that the button posts nothing, with the tutorial on or off. The
// table is run twice, once before the tutorial starts and once during its first lesson.
TEST_F(HudViewTest, ButtonsPostTheirEventsAndTheTutorialLetsOnlyItsOwnThrough) {
    const struct {
        const char* button;
        int event;
    } buttons[] = {
        {"gobackToHomeBtn", EVENT_HOME_BUTTON},
        {"shopButton", EVENT_OPEN_SHOP},
        {"airlinesButton", EVENT_OPEN_AIRLINES},
        {"missionsButton", EVENT_MISSIONS_BUTTON},
        {"achievementsButton", EVENT_ACHIEVEMENTS_BUTTON},
        {"inventoryButton", EVENT_INVENTORY_BUTTON},
        {"connectionBtn", EVENT_SOCIAL_BUTTON},
        {"settingsButton", EVENT_SETTINGS_BUTTON},
        {"leadersButton", EVENT_LEADERBOARD_BUTTON},
        {"engineerButton", 0},
    };
    // Must exist before the HUD, which hands its buttons to the tutorial while it is being
    // created. The two checks on getTarget below rely on that.
    tutorial = std::make_unique<Tutorial>(&airport());
    makeHud();
    EXPECT_EQ(tutorial->getTarget(Tutorial::SLOT_SHOP_BUTTON), hud->getButton("shopButton"));
    EXPECT_EQ(tutorial->getTarget(Tutorial::SLOT_AIRLINES_BUTTON),
              hud->getButton("airlinesButton"));
    for (const auto& b : buttons) {
        std::vector<int> expected;
        if (b.event != 0) {
            expected.push_back(b.event);
        }
        EXPECT_EQ(press(b.button), expected) << b.button << " with the tutorial off";
    }

    // The first lesson waits for the shop: the home button and the shop go through, nothing else.
    tutorial->start();
    // With one of each in stock a press that got past the gate would show: the shield would be
    // used up and the sunshine would open its question.
    airport().inventory.setItemWithQuantity(HudView::SHIELD_ITEM, 1);
    airport().inventory.setItemWithQuantity(HudView::SUNSHINE_ITEM, 1);
    recorder->drain();
    for (const auto& b : buttons) {
        std::vector<int> expected;
        if (b.event == EVENT_HOME_BUTTON || b.event == EVENT_OPEN_SHOP) {
            expected.push_back(b.event);
        }
        EXPECT_EQ(press(b.button), expected) << b.button << " during the tutorial";
        // The shop completed the lesson: the lessons start again.
        tutorial->skip();
        // Restarting after every button, not just after the shop, means each press meets the first
        // lesson. It also leaves the tutorial running for the two power-ups after the loop.
        tutorial->start();
    }
    EXPECT_EQ(press("shieldBtn"), std::vector<int>{});
    EXPECT_EQ(press("sunshineBtn"), std::vector<int>{});
    // The gate refuses silently: no question, no offer of the shop, and the stock is as before.
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(airport().inventory.getQuantityOfType(HudView::SHIELD_ITEM), 1);
    EXPECT_EQ(airport().inventory.getQuantityOfType(HudView::SUNSHINE_ITEM), 1);
}

// The marker follows the newMission flag in the model. The button clears the flag at once, but the
// marker and its number go in the next frame's update.
TEST_F(HudViewTest, TheMissionsMarkerShowsANewMissionUntilTheButtonIsPressed) {
    Mission* mission = session->getMissions().getCurrentMission();
    ASSERT_NE(mission, nullptr);
    // Set before the HUD is created, so the marker has to be right from the start, with no frame
    // run and no event posted.
    mission->newMission = true;
    makeHud();
    eng::Node* marker = hud->getLayout()->findByName("taskAlert");
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(labelText(hud->getLayout(), "missionsNumber"), "1");
    EXPECT_EQ(press("missionsButton"), std::vector<int>{EVENT_MISSIONS_BUTTON});
    EXPECT_FALSE(mission->newMission);
    frames(0.1f);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_FALSE(hud->getLayout()->findByName("missionsNumber")->isVisible());
}

// A bar shows part / whole in percent: 30 of 120 is 25. A whole of 0 would divide by zero, so the
// bar is then full for a part above 0 and empty for 0. A part above the whole, 300 of 100, stops
// at 100.
TEST_F(HudViewTest, MetersFollowTheModelAndAZeroWholeFillsOnlyWhenThePartIsAboveZero) {
    makeHud();
    Airport& a = airport();
    const struct {
        const char* what;
        std::function<void()> set;
        // Some meters are refreshed by an event and others, such as fuel, power and coal, are read
        // anew in each frame. The table says which way a case takes.
        int event; // posted after the change (0: the frame shows it)
        const char* meter;
        float bar;
        std::string text;
    } cases[] = {
        {"experience 30 of 120", [&] { a.currentXp = 30, a.xpRequired = 120; }, EVENT_XP_CHANGED,
         "levelMeter", 25, "30/120"},
        {"experience 5, none required", [&] { a.currentXp = 5, a.xpRequired = 0; },
         EVENT_XP_CHANGED, "levelMeter", 100, "5/0"},
        {"no experience, none required", [&] { a.currentXp = 0, a.xpRequired = 0; },
         EVENT_XP_CHANGED, "levelMeter", 0, "0/0"},
        {"reputation 12.5 of 50", [&] { a.rep = 12.5f, a.minNextContractRep = 50; },
         EVENT_REP_CHANGED, "repMeter", 25, "12.50/50"},
        {"reputation 3, no next contract", [&] { a.rep = 3, a.minNextContractRep = 0; },
         EVENT_REP_CHANGED, "repMeter", 100, "3.00/0"},
        {"reputation above the next contract", [&] { a.rep = 300, a.minNextContractRep = 100; },
         EVENT_REP_CHANGED, "repMeter", 100, "300.00/100"},
        {"passengers without a terminal",
         [&] { a.inventory.setItemWithQuantity(HudView::PASSENGER_ITEM, 5); },
         EVENT_INVENTORY_CHANGED, "passengerMeter", 100, "5/0"},
        {"no passengers, no terminal",
         [&] { a.inventory.setItemWithQuantity(HudView::PASSENGER_ITEM, 0); },
         EVENT_INVENTORY_CHANGED, "passengerMeter", 0, "0/0"},
        {"gold", [&] { a.inventory.setItemWithQuantity(HudView::GOLD_ITEM, 42); },
         EVENT_INVENTORY_CHANGED, "goldMeter", 0, "42"},
        {"money over 10000", [&] { a.inventory.setItemWithQuantity(HudView::MONEY_ITEM, 25300); },
         EVENT_INVENTORY_CHANGED, "moneyMeter", 0, "25.3K"},
        {"fuel without a storage", [] {}, 0, "fuelMeter", 0, "0/0"},
        {"oil without a storage", [] {}, 0, "oilMeter", 0, "0/0"},
        {"no power used, none supplied", [] {}, 0, "energyMeter", 0, "0/0"},
        {"uranium in stock", [&] { a.inventory.setItemWithQuantity(HudView::URANIUM_ITEM, 4); }, 0,
         "uraniumMeter", 0, "4s"},
        {"coal in stock", [&] { a.inventory.setItemWithQuantity(HudView::COAL_ITEM, 2); }, 0,
         "coalMeter", 0, "200s"},
    };
    // All cases share one airport, so a case sets each value that its own result depends on. Gold,
    // money, uranium and coal have no whole, and their bars stay at 0. Money shortens 25300 to
    // 25.3K, and uranium and coal show seconds: 4 uranium give 4 s, 2 coal give 200 s.
    for (const auto& c : cases) {
        c.set();
        recorder->drain();
        if (c.event != 0) {
            int value = 0;
            const std::string meter = c.meter;
            // An inventory event has to name the item that changed, or the HUD would not refresh
            // the meter under test. The experience and reputation events need no value.
            value = meter == "passengerMeter" ? HudView::PASSENGER_ITEM
                    : meter == "goldMeter"    ? HudView::GOLD_ITEM
                    : meter == "moneyMeter"   ? HudView::MONEY_ITEM
                                              : 0;
            post(c.event, value);
        } else {
            frames(0.1f);
        }
        EXPECT_FLOAT_EQ(meterBar(c.meter), c.bar) << c.what;
        EXPECT_EQ(meterText(c.meter), c.text) << c.what;
    }

    // A terminal draws power that nobody supplies: the energy bar is full.
    auto* terminal = dynamic_cast<Terminal*>(
        Factory::createGameObjectOfGroupIDandType(Terminal::GROUP_ID, 1, realCatalogue()));
    ASSERT_NE(terminal, nullptr);
    // A terminal that used no power would leave the meter at 0 of 0, and the full bar expected
    // below could not come about.
    ASSERT_GT(terminal->powerUse, 0);
    terminal->active = true;
    ASSERT_TRUE(a.addBuildingAt(5, 5, terminal));
    recorder->drain();
    frames(0.1f);
    EXPECT_FLOAT_EQ(meterBar("energyMeter"), 100);
    // The star bar: a rating of 5 fills it.
    a.rating = 2.5f;
    // 2.5 of 5 is half, so the bar stands at 50.
    frames(0.1f);
    EXPECT_FLOAT_EQ(hud->getLayout()->findByName<eng::ProgressBar>("starProgessBar")->getPercent(),
                    50);
}

// The text grows for half a second and shrinks for another half. The first check falls near the
// top of the pulse, which may not go above PULSE_SCALE, and the second when the text is back at
// its own size.
TEST_F(HudViewTest, AChangedValuePulsesItsText) {
    makeHud();
    eng::Node* label = hud->getLayout()->findByName("levelMeter")->findByName("descript");
    airport().addXp(10);
    // The HUD starts the pulse when it hears the event, so the event must be delivered before time
    // is stepped.
    recorder->drain();
    step(0.5f);
    EXPECT_GT(label->getScale(), 1.2f);
    EXPECT_LE(label->getScale(), HudView::PULSE_SCALE);
    step(0.5f);
    EXPECT_NEAR(label->getScale(), 1, 0.01);
    EXPECT_EQ(meterText("levelMeter"), "10/50");
}

// Each text is measured at its largest, at the top of the pulse, and its box must lie inside the
// box of its own meter on all four sides. The long values make the tightest fit.
TEST_F(HudViewTest, APulsingTextStaysInsideItsOwnMeter) {
    const struct {
        const char* meter;
        int event;
        int item; // of the inventory event
    } pulsed[] = {
        {"levelMeter", EVENT_XP_CHANGED, 0},
        {"repMeter", EVENT_REP_CHANGED, 0},
        {"moneyMeter", EVENT_INVENTORY_CHANGED, HudView::MONEY_ITEM},
        {"goldMeter", EVENT_INVENTORY_CHANGED, HudView::GOLD_ITEM},
        {"passengerMeter", EVENT_INVENTORY_CHANGED, HudView::PASSENGER_ITEM},
    };
    for (const auto& [width, height] : {std::pair{1136, 640}, {1600, 720}, {2048, 768}}) {
        // Starting at a new size drops the old scene, so each window needs a HUD of its own. The
        // session and its airport live on through the rounds.
        start(width, height);
        makeHud();
        // Long texts: the widest each meter shows in play.
        airport().currentXp = 999;
        airport().xpRequired = 1000;
        airport().rep = 99.99f;
        airport().setMoney(987654336.0f); // nine digits, exact in a float
        airport().setGold(99999);
        for (const auto& p : pulsed) {
            SCOPED_TRACE(std::to_string(width) + " " + p.meter);
            post(p.event, p.item);
            step(HudView::PULSE_HALF_TIME); // the top of the pulse
            eng::Node* meter = hud->getLayout()->findByName(p.meter);
            auto* text = meter->findByName<eng::Label>("descript");
            // An empty text would fit in any meter, and so would one that did not pulse. This
            // check and the next make sure that the fit is really put to the test.
            ASSERT_FALSE(text->getString().empty());
            EXPECT_GT(text->getScale(), 1.1f);
            const eng::Size own = meter->getContentSize();
            const eng::Size size = text->getContentSize();
            const eng::Vec2 low = meter->convertToWorldSpace({0, 0});
            const eng::Vec2 high = meter->convertToWorldSpace({own.width, own.height});
            // The conversion takes the label's scale into account, so these are the corners of the
            // enlarged text and not of its resting size.
            const eng::Vec2 textLow = text->convertToWorldSpace({0, 0});
            const eng::Vec2 textHigh = text->convertToWorldSpace({size.width, size.height});
            EXPECT_GE(textLow.x, low.x - 0.01f);
            EXPECT_GE(textLow.y, low.y - 0.01f);
            EXPECT_LE(textHigh.x, high.x + 0.01f);
            EXPECT_LE(textHigh.y, high.y + 0.01f);
            // Runs the second half of the pulse, so the text is back to its own size before the
            // next meter is tried.
            step(HudView::PULSE_HALF_TIME);
            EXPECT_NEAR(text->getScale(), 1, 0.01);
        }
        // Both pointers would otherwise refer to a node that the next start has dropped: the
        // session would send it events, and TearDown would try to remove it.
        session->hud = nullptr;
        hud = nullptr; // the director's restart drops the scene
    }
}

// The viewing mode is the second HUD here. The first, in the normal mode, shows the other side of
// the rule: the home button is hidden there and the rest is in use.
TEST_F(HudViewTest, InTheViewingModeOnlyTheHomeButtonWorks) {
    const char* others[] = {"shopButton",         "airlinesButton",  "missionsButton",
                            "engineerButton",     "shieldBtn",       "sunshineBtn",
                            "achievementsButton", "inventoryButton", "connectionBtn",
                            "settingsButton",     "leadersButton"};
    makeHud(false);
    EXPECT_FALSE(hud->getButton("gobackToHomeBtn")->isVisible());
    hud->removeFromParent();

    // A new mission's badge greys with its button.
    Mission* mission = session->getMissions().getCurrentMission();
    ASSERT_NE(mission, nullptr);
    // Set before the second HUD is created, since the badges have to be visible to show that they
    // are greyed.
    mission->newMission = true;
    makeHud(true);
    for (const char* badge : {"taskAlert", "missionsNumber"}) {
        eng::Node* node = hud->getLayout()->findByName(badge);
        EXPECT_TRUE(node->isVisible()) << badge;
        // Below 128, less than half of full brightness, counts as greyed.
        EXPECT_LT(node->getDisplayedColor().r, 128) << badge;
    }
    eng::Button* home = hud->getButton("gobackToHomeBtn");
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(home->isEnabled());
    for (const char* name : others) {
        eng::Button* button = hud->getButton(name);
        // Visible, disabled and dimmed are separate states of a button, so each is checked: the
        // player has to see the button and also see that it is off.
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_FALSE(button->isBright()) << name;
        // A tap on it does nothing.
        tap(button->convertToWorldSpace(
            {button->getContentSize().width / 2, button->getContentSize().height / 2}));
        // The tap goes through the touch handling and not through click(), and the queue is
        // drained after each one, so an event is blamed on the button that posted it.
        EXPECT_EQ(recorder->drainTypes(), std::vector<int>{}) << name;
    }
    // The home button is tapped in the same way and does answer. This shows that such taps reach
    // the HUD, so the silence of the other buttons is not a matter of missed touches.
    tap(home->convertToWorldSpace(
        {home->getContentSize().width / 2, home->getContentSize().height / 2}));
    EXPECT_EQ(recorder->drainTypes(), std::vector<int>{EVENT_HOME_BUTTON});
    // A picture for a person to look at: output/hud_view_only.png.
    std::filesystem::create_directories(ORVALIS_TEST_OUTPUT_DIR);
    const std::string picture = std::string(ORVALIS_TEST_OUTPUT_DIR) + "/hud_view_only.png";
    director().requestScreenshot(picture);
    director().mainLoop(0);
    EXPECT_TRUE(director().lastScreenshotSaved()) << picture;
}

// The extra width goes between the two groups. At 1600 the money meter still begins within 100
// units of the left edge, and the buttons must end between 1350 and 1600.
TEST_F(HudViewTest, OnAWideWindowTheMetersKeepLeftAndTheButtonsRight) {
    for (int width : {1136, 1600}) {
        start(width, 640);
        makeHud();
        eng::Node* money = hud->getLayout()->findByName("moneyMeter");
        EXPECT_LT(money->convertToWorldSpace({0, 0}).x, 100) << width;
        for (const char* name : {"shopButton", "sunshineBtn", "gobackToHomeBtn"}) {
            eng::Button* button = hud->getButton(name);
            // The button's upper right corner, the one nearest to the window's edges, so one point
            // serves for both the right and the top check.
            const eng::Vec2 right = button->convertToWorldSpace(
                {button->getContentSize().width, button->getContentSize().height});
            EXPECT_LE(right.x, width) << width << " " << name;
            EXPECT_GT(right.x, width - 250) << width << " " << name;
            EXPECT_LE(right.y, 640) << width << " " << name;
            // A button has to stay at least 88 units each way, so that a wider window does not
            // leave it too small for a finger.
            EXPECT_GE(button->getContentSize().width, 88) << name;
            EXPECT_GE(button->getContentSize().height, 88) << name;
        }
        // The layout hangs from the top of the screen.
        EXPECT_FLOAT_EQ(hud->getLayout()->convertToWorldSpace({0, 640}).y, 640);
        session->hud = nullptr;
        hud = nullptr; // the director's restart drops the scene
    }
}
