// The plane command menu over the starting level's real airport: the task button's title at
// each building, the status texts, the departure and boarding times in turn, the meters, the
// instant button's states, the task and instant presses with their events, the spare part, the
// tutorial's gate, and the tutorial pointer that goes when the menu closes.
#include "ui/hud/PlaneInfoMenuView.h"

#include "UiFixture.h"
#include "content/Factory.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "engine/Button.h"
#include "engine/ProgressBar.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/EmergencyBuilding.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/PlanePark.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "progression/Tutorial.h"
#include "scene/GameSprite.h"
#include "sim/GameSession.h"
#include "sim/PlaneOrders.h"
#include "ui/hud/AlertDialog.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Checks the plane command menu against a new game's real airport, using one pooled plane that
// each test reshapes. A test sets the plane's state, opens the menu on it, runs one frame and
// reads the widgets back; presses are then judged by the plane's status, the inventory, the
// dialogs and the recorded events. The menu refreshes in update(), so a change made while it is
// open needs another update(0) before anything is read. The session owns the airport and the
// tutorial that the menu is created with, so it is set up first.
class PlaneInfoMenuViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        // An empty function takes the place of saving, so orders given in these tests write no
        // game.
        session->saveGameOverride = [] {};
        session->initScenary();
        // Power is switched on by hand in every building, because a service is refused without it.
        // The tests of a refusal switch the terminal's power off again.
        for (GameObject* object : airport().objects) {
            if (auto* building = dynamic_cast<Building*>(object)) {
                building->powered = true;
            }
        }
        plane = dynamic_cast<Airplane*>(
            Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 1, realCatalogue()));
        // The cast gives null if the factory made something else. A failed assert here ends SetUp,
        // and GoogleTest then skips the test body.
        ASSERT_NE(plane, nullptr);
        resetPlane();
        // Needed before any menu is opened, because update() closes the menu of a plane that is
        // not active. resetPlane() leaves this flag alone.
        plane->active = true;
        airport().addAirplane(plane);
        menu =
            PlaneInfoMenuView::create(airport(), session->getTutorial(), nullptr, realCatalogue());
        scene->addChild(menu);
        recorder = std::make_unique<EventRecorder>();
    }
    void TearDown() override {
        // Taken down in the reverse of the order they were made. The plane and the menu are not
        // deleted here, since the fixture owns neither.
        recorder.reset();
        session.reset();
        UiTest::TearDown();
    }

    // A ready plane, full, whole and fuelled, its passengers aboard, departing in 5 minutes.
    void resetPlane() {
        // Only the fields below are restored. Others, such as arrivalTime, age, emergencyDeclared
        // and active, keep what an earlier case gave them.
        plane->setStatus(PLANE_STATUS_IDLE);
        plane->passengers = plane->passengerCapacity;
        plane->fuel = plane->fuelCapacity;
        plane->health = 100;
        // Both times lie far from the moment of service: the tables bring them down to 5 where
        // boarding or take-off should be due.
        plane->departTime = 300;
        plane->boardingTime = 200;
        plane->isOffloaded = false;
        plane->crashed = false;
        plane->delayed = false;
    }
    Airport& airport() { return session->getAirport(); }

public:
    // Public because the case tables call it through a reference to this fixture class. A TEST_F
    // body belongs to a derived class, and C++ does not let that reach a protected member through
    // a base reference. It returns the first match in the airport's object order, or null when
    // there is none.
    template <typename T>
    T* first() {
        for (GameObject* object : airport().objects) {
            if (auto* found = objectCast<T>(object)) {
                return found;
            }
        }
        return nullptr;
    }

protected:
    // The plane stands at the building (and at no other).
    void standAt(PlaneBuilding* building) {
        ASSERT_NE(building, nullptr);
        // A building that refuses the plane fails here, not later in a puzzling button check. A
        // test that goes on to another building must remove the plane from this one first.
        ASSERT_TRUE(building->addPlane(plane));
    }
    // Opens the menu for the plane and runs one frame of it.
    void open() {
        menu->openMenu(plane);
        // A step of zero fills in the widgets without letting any time pass.
        menu->update(0);
    }
    std::string shown(const std::string& name) { return labelText(menu->getLayout(), name); }
    // The meters share the child names "progressBar" and "descript", so the meter is found first
    // and its parts are searched for inside it. A search from the layout could return another
    // meter's part.
    float barOf(const std::string& meter) {
        return menu->getLayout()
            ->findByName(meter)
            ->findByName<eng::ProgressBar>("progressBar")
            ->getPercent();
    }
    std::string meterText(const std::string& meter) {
        return labelText(menu->getLayout()->findByName(meter), "descript");
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<EventRecorder> recorder;
    Airplane* plane = nullptr;         // pooled
    PlaneInfoMenuView* menu = nullptr; // held by the scene
};

} // namespace

TEST_F(PlaneInfoMenuViewTest, TheTaskButtonNamesTheServiceTheBuildingCanStart) {
    const struct {
        const char* what;
        // A function and not a pointer, so that each building is looked up in the airport of the
        // running test.
        std::function<PlaneBuilding*(PlaneInfoMenuViewTest&)> building;
        std::function<void(Airplane&)> setUp;
        std::string title; // empty: hidden
    } cases[] = {
        {"terminal, passengers aboard", [](auto& t) { return t.template first<Terminal>(); },
         [](Airplane&) {}, "OFFLOAD"},
        {"terminal, offloaded, boarding at 5", [](auto& t) { return t.template first<Terminal>(); },
         [](Airplane& p) {
             p.isOffloaded = true;
             p.passengers = 0;
             // The next case differs only in its boarding time: at 5 the button offers LOAD, at 20
             // it is hidden, so the limit lies between the two.
             p.boardingTime = 5;
         },
         "LOAD"},
        {"terminal, offloaded, boarding at 20",
         [](auto& t) { return t.template first<Terminal>(); },
         [](Airplane& p) {
             p.isOffloaded = true;
             p.passengers = 0;
             p.boardingTime = 20;
         },
         ""},
        {"terminal, offloading", [](auto& t) { return t.template first<Terminal>(); },
         [](Airplane& p) { p.setStatus(PLANE_STATUS_OFFLOADING); }, ""},
        {"fuel station, tank half full", [](auto& t) { return t.template first<FuelStation>(); },
         [](Airplane& p) { p.fuel = p.fuelCapacity / 2; }, "REFUEL"},
        {"fuel station, tank full", [](auto& t) { return t.template first<FuelStation>(); },
         [](Airplane&) {}, ""},
        {"hangar, damaged", [](auto& t) { return t.template first<Hangar>(); },
         [](Airplane& p) { p.health = 60; }, "REPAIR"},
        {"runway, offloaded, departure at 5", [](auto& t) { return t.template first<Runway>(); },
         [](Airplane& p) {
             p.isOffloaded = true;
             // The next runway case keeps this departure time but leaves the plane not offloaded,
             // and the button is hidden: a near departure is not enough for take-off.
             p.departTime = 5;
         },
         "TAKE OFF"},
        {"runway, not offloaded", [](auto& t) { return t.template first<Runway>(); },
         [](Airplane& p) { p.departTime = 5; }, ""},
        {"plane park", [](auto& t) { return t.template first<PlanePark>(); },
         [](Airplane& p) { p.isOffloaded = true; }, ""},
        {"terminal, crashed", [](auto& t) { return t.template first<Terminal>(); },
         [](Airplane& p) { p.crashed = true; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetPlane();
        PlaneBuilding* building = c.building(*this);
        standAt(building);
        // Applied after the plane has been placed, so the case has the last word on its state
        // before the menu opens.
        c.setUp(*plane);
        open();
        EXPECT_EQ(menu->getTaskButton()->isVisible(), !c.title.empty());
        if (!c.title.empty()) {
            EXPECT_EQ(menu->getTaskButton()->getTitleText(), c.title);
        }
        // Without this the plane would still stand at this building when the next case adds it to
        // another.
        building->removePlane(plane);
    }
}

TEST_F(PlaneInfoMenuViewTest, TheStatusLineFollowsThePlane) {
    const struct {
        const char* what;
        std::function<void(Airplane&)> setUp;
        std::string status;
    } cases[] = {
        {"landing", [](Airplane& p) { p.setStatus(PLANE_STATUS_LANDING); }, "Landed"},
        {"taxiing", [](Airplane& p) { p.setStatus(PLANE_STATUS_TAXIING); }, "Taxiing"},
        {"offloading", [](Airplane& p) { p.setStatus(PLANE_STATUS_OFFLOADING); }, "Offloading"},
        {"taking off", [](Airplane& p) { p.setStatus(PLANE_STATUS_TAKING_OFF); }, "Taking off"},
        {"repairing", [](Airplane& p) { p.setStatus(PLANE_STATUS_REPAIRING); }, "Repairing"},
        {"resting", [](Airplane& p) { p.setStatus(PLANE_STATUS_RESTING); }, "Crew resting"},
        {"loading", [](Airplane& p) { p.setStatus(PLANE_STATUS_LOADING); }, "Boarding"},
        {"refuelling", [](Airplane& p) { p.setStatus(PLANE_STATUS_REFUELING); }, "Refuelling"},
        {"still approaching",
         [](Airplane& p) {
             p.setStatus(PLANE_STATUS_APPROACHING);
             // The arrival is still 30 away. "confused" is the text the menu really gives for this
             // state, not a slip in the table.
             p.arrivalTime = 30;
         },
         "confused"},
        {"ready, passengers aboard", [](Airplane&) {}, "Offloading! Ready"},
        {"ready, offloaded, departure at 5",
         [](Airplane& p) {
             p.isOffloaded = true;
             // The next case leaves the departure at 300 and reads plain "Ready", so the boarding
             // prefix depends on the time left.
             p.departTime = 5;
         },
         "Boarding! Ready"},
        {"ready, offloaded, departure later", [](Airplane& p) { p.isOffloaded = true; }, "Ready"},
        {"delayed", [](Airplane& p) { p.delayed = true; }, "Offloading! Ready (Delayed)"},
        {"crashed and delayed",
         [](Airplane& p) {
             p.crashed = true;
             // The crash wins over the delay: the text is "Crashed" with no "(Delayed)" suffix,
             // unlike the case before.
             p.delayed = true;
         },
         "Crashed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetPlane();
        c.setUp(*plane);
        // The wording is checked on its own first and then through the label, so a failure tells
        // which of the two broke.
        EXPECT_EQ(PlaneInfoMenuView::statusText(*plane), c.status);
        open();
        EXPECT_EQ(shown("status"), c.status);
    }
}

TEST_F(PlaneInfoMenuViewTest, DepartureAndBoardingTimesTakeTurnsEveryThreeSeconds) {
    // The two times differ, so a label showing the wrong one is noticed.
    plane->departTime = 125;
    plane->boardingTime = 65;
    open();
    const struct {
        // Whole threes in the age decide the turn, even for departure and odd for boarding: 2.9
        // holds none, 3 and 5.9 hold one, 6 holds two and 9.5 holds three.
        float age;
        // resetPlane() left the passengers aboard, so an offloaded plane here has already boarded.
        // Age 4 would be boarding's turn, yet the departure stays on show.
        bool offloadedWithPassengers;
        bool departure;
    } cases[] = {
        {0, false, true}, {2.9f, false, true},  {3, false, false}, {5.9f, false, false},
        {6, false, true}, {9.5f, false, false}, {4, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        // The age is set directly and the frame adds no time, so the change at exactly 3 can be
        // tested.
        plane->age = c.age;
        plane->isOffloaded = c.offloadedWithPassengers;
        menu->update(0);
        EXPECT_EQ(shown("departLabel"), c.departure ? "Departure" : "Boarding");
        EXPECT_EQ(shown("departTime"),
                  bb::String::timeToString(c.departure ? plane->departTime : plane->boardingTime));
    }
    EXPECT_EQ(bb::String::timeToString(125), "00:02:05");
}

TEST_F(PlaneInfoMenuViewTest, MetersShowTheirPartsAndNeverDivideByZero) {
    plane->passengers = 30;
    plane->passengerCapacity = 60;
    // Texts drop the fraction while bars keep it: 412.7 of 1000 reads "412/1000" but fills 41.27
    // percent, and a health of 64.9 reads "64%" with the bar at 64.9.
    plane->fuel = 412.7f;
    plane->fuelCapacity = 1000;
    plane->health = 64.9f;
    open();
    EXPECT_EQ(meterText("passengersMeter"), "30/60");
    EXPECT_FLOAT_EQ(barOf("passengersMeter"), 50);
    EXPECT_EQ(meterText("fuelMeter"), "412/1000");
    EXPECT_NEAR(barOf("fuelMeter"), 41.27f, 0.01f);
    EXPECT_EQ(meterText("healthMeter"), "64%");
    EXPECT_FLOAT_EQ(barOf("healthMeter"), 64.9f);

    // A zero whole: full when the part is above 0, else empty; beyond the whole: full.
    plane->passengers = 0;
    plane->passengerCapacity = 0;
    plane->fuel = 5;
    plane->fuelCapacity = 0;
    plane->health = 130;
    // The same open menu is refreshed, so the odd values arrive as they would during play.
    menu->update(0);
    EXPECT_FLOAT_EQ(barOf("passengersMeter"), 0);
    EXPECT_FLOAT_EQ(barOf("fuelMeter"), 100);
    EXPECT_FLOAT_EQ(barOf("healthMeter"), 100);
}

TEST_F(PlaneInfoMenuViewTest, TheInstantButtonWorksWhileAServiceRunsOrAHeldWreckWaits) {
    // The airport must already have an emergency building, because the last case hands it the
    // wreck.
    EmergencyBuilding* station = first<EmergencyBuilding>();
    ASSERT_NE(station, nullptr);
    const struct {
        const char* what;
        std::function<void(Airplane&)> setUp;
        bool active;
    } cases[] = {
        {"ready", [](Airplane&) {}, false},
        {"offloading", [](Airplane& p) { p.setStatus(PLANE_STATUS_OFFLOADING); }, true},
        {"resting", [](Airplane& p) { p.setStatus(PLANE_STATUS_RESTING); }, true},
        {"taxiing", [](Airplane& p) { p.setStatus(PLANE_STATUS_TAXIING); }, true},
        {"crashed, not held", [](Airplane& p) { p.crashed = true; }, false},
        {"crashed, held",
         [station](Airplane& p) {
             p.crashed = true;
             // This call is the whole difference from the case before: a crash alone leaves the
             // button off, and a wreck held by the station turns it on.
             station->cleanUpPlane(&p, 90, 90);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the status and the crash flag are put back. Nothing here releases the wreck from
        // the station, so the held case has to stay last.
        plane->setStatus(PLANE_STATUS_IDLE);
        plane->crashed = false;
        c.setUp(*plane);
        open();
        EXPECT_EQ(menu->getInstantButton()->isEnabled(), c.active);
        // The button must look as it behaves, so brightness is checked along with the enabled
        // state.
        EXPECT_EQ(menu->getInstantButton()->isBright(), c.active);
    }
    // Relies on the loop having ended with the held wreck still shown in the menu.
    EXPECT_TRUE(menu->isHeld());
}

TEST_F(PlaneInfoMenuViewTest, TheTaskPressGivesTheOrderClosesTheMenuAndSaysSo) {
    Terminal* terminal = first<Terminal>();
    standAt(terminal);
    open();
    // Throws away what opening the menu raised, so the events read below come from the press.
    recorder->drain();
    ASSERT_TRUE(menu->isVisible());
    menu->getTaskButton()->click();
    EXPECT_EQ(plane->status, PLANE_STATUS_OFFLOADING);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->getPlane(), nullptr);
    std::vector<int> types = recorder->drainTypes();
    // Searched for and not compared as a whole list, so other events and their order do not matter
    // here.
    EXPECT_NE(std::find(types.begin(), types.end(), EVENT_OFFLOAD_STARTED), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), EVENT_PLANE_MENU_CLOSED), types.end());

    // A refusal comes back as the message, the plane unchanged; outside the tutorial the menu
    // closes all the same.
    plane->setStatus(PLANE_STATUS_IDLE);
    // The plane still stands at the terminal from the first order, so the missing power is what
    // makes this one fail.
    terminal->powered = false;
    open();
    recorder->drain();
    menu->getTaskButton()->click();
    EXPECT_EQ(plane->status, PLANE_STATUS_IDLE);
    EXPECT_FALSE(menu->isVisible());
    recorder->drain();
    // Exactly one message is expected, the one about power.
    EXPECT_EQ(recorder->messages(), std::vector<std::string>{text("ntEnufPower")});
}

TEST_F(PlaneInfoMenuViewTest, TheInstantPressSpendsAPackOrOffersMore) {
    standAt(first<Terminal>());
    plane->setStatus(PLANE_STATUS_OFFLOADING);
    // With no pack to spend, the press must leave the service running and put up the offer, with
    // the menu still open.
    airport().inventory.setItemWithQuantity(PlaneOrders::ITEM_INSTANT_PACK, 0);
    open();
    EXPECT_EQ(shown("instantQuantity"), "0");
    menu->getInstantButton()->click();
    EXPECT_EQ(plane->status, PLANE_STATUS_OFFLOADING);
    std::vector<AlertDialog*> dialogs = sceneChildren<AlertDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(labelText(dialogs[0], "descriptText"), text("getmorePacks"));
    EXPECT_EQ(labelText(dialogs[0], "titleText"), text("emergenceTeam"));
    EXPECT_TRUE(menu->isVisible());

    airport().inventory.setItemWithQuantity(PlaneOrders::ITEM_INSTANT_PACK, 2);
    // The quantity label follows the inventory only once a frame has run.
    menu->update(0);
    EXPECT_EQ(shown("instantQuantity"), "2");
    menu->getInstantButton()->click();
    // The pack finishes the offloading at once, with no time having passed. One of the two packs
    // is gone and the menu closes.
    EXPECT_TRUE(plane->isOffloaded);
    EXPECT_EQ(airport().inventory.getQuantityOfType(PlaneOrders::ITEM_INSTANT_PACK), 1);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(PlaneInfoMenuViewTest, TheSparePartShowsOnlyForAnEmergency) {
    open();
    EXPECT_FALSE(menu->getPartPicture()->isVisible());
    EXPECT_FALSE(menu->getLayout()->findByName("requiredPartLabel")->isVisible());

    plane->emergencyDeclared = true;
    // The number is the part's id in the "resources" table, and the picture's expected name is
    // read from that table below, so the test does not repeat it.
    plane->requiredSparePart = 6;
    open();
    EXPECT_TRUE(menu->getPartPicture()->isVisible());
    EXPECT_TRUE(menu->getLayout()->findByName("requiredPartLabel")->isVisible());
    EXPECT_EQ(menu->getPartPicture()->getSpriteFrameName(),
              Config::getBuildingAttributeWithId(realCatalogue(), "basefile", "resources", 6));
    EXPECT_FLOAT_EQ(menu->getPartPicture()->getScale(), PlaneInfoMenuView::PART_SCALE);
}

TEST_F(PlaneInfoMenuViewTest, DuringTheTutorialTheMenuOpensOnlyWhenTheLessonWaitsForIt) {
    Tutorial& tutorial = session->getTutorial();
    tutorial.start();
    ASSERT_TRUE(tutorial.isOn());
    // Checks the starting point: if the first lesson already waited for the menu, the refusal
    // below would prove nothing.
    ASSERT_FALSE(tutorial.isTriggerEvent(EVENT_PLANE_MENU_OPENED));
    menu->openMenu(plane);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(recorder->drainTypes().empty());

    // Lessons done one by one up to the one that waits for the menu.
    while (tutorial.isOn() && !tutorial.isTriggerEvent(EVENT_PLANE_MENU_OPENED)) {
        bb::Event done;
        // Each lesson is completed by handing the tutorial the very event it waits for, without
        // playing the steps.
        done.type = tutorial.getCurrentLesson()->trigger;
        tutorial.Event(done);
    }
    // The loop also stops when the lessons run out, so this tells reaching the right lesson from
    // having missed it.
    ASSERT_TRUE(tutorial.isOn());
    Terminal* terminal = first<Terminal>();
    standAt(terminal);
    open();
    ASSERT_TRUE(menu->isVisible());
    // The full list is compared: one event, carrying the plane, and nothing else.
    EXPECT_EQ(recorder->drain(), (std::vector<Heard>{{EVENT_PLANE_MENU_OPENED, plane, 0}}));
    // Opening the menu gives the tutorial its two buttons as targets.
    EXPECT_EQ(tutorial.getTarget(Tutorial::SLOT_TASK_BUTTON), menu->getTaskButton());
    EXPECT_EQ(tutorial.getTarget(Tutorial::SLOT_INSTANT_BUTTON), menu->getInstantButton());

    // A refused order keeps the menu open for the lesson; a started one closes it.
    terminal->powered = false;
    menu->getTaskButton()->click();
    EXPECT_TRUE(menu->isVisible());
    // The menu stayed open, so the same button can be pressed again once the power is back.
    terminal->powered = true;
    menu->getTaskButton()->click();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(plane->status, PLANE_STATUS_OFFLOADING);
}

TEST_F(PlaneInfoMenuViewTest, ClosingRemovesTheTutorialPointerAndAPlaneThatLeftClosesIt) {
    open();
    // An empty node with the pointer's tag is enough, since the pointer is looked up by its tag.
    menu->addChild(eng::Node::create(), 0, PlaneInfoMenuView::POINTER_TAG);
    menu->closeMenu();
    EXPECT_EQ(menu->getChildByTag(PlaneInfoMenuView::POINTER_TAG), nullptr);
    EXPECT_FALSE(menu->isVisible());

    open();
    plane->active = false;
    // Nothing tells the menu that the plane has gone; it finds out on its next frame, closes and
    // lets go of the plane.
    menu->update(0);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->getPlane(), nullptr);
}

TEST_F(PlaneInfoMenuViewTest, PicturesOfAnEmergencyPlaneBeingRepaired) {
    // Kept under the build's tests/ui/output for a person to look at.
    plane->emergencyDeclared = true;
    plane->requiredSparePart = 6;
    plane->health = 35;
    plane->isOffloaded = true;
    plane->passengers = 0;
    plane->delayed = true;
    // A running repair is also what makes the instant button available in the check below.
    plane->setStatus(PLANE_STATUS_REPAIRING);
    for (const auto& [width, height] : {std::pair{1136, 640}, std::pair{1280, 640}}) {
        start(width, height);
        // The window is started anew for each size, so the menu is created again and added to the
        // current scene. The pointer is replaced so that open() works on the new one.
        menu =
            PlaneInfoMenuView::create(airport(), session->getTutorial(), nullptr, realCatalogue());
        scene->addChild(menu);
        open();
        EXPECT_TRUE(menu->getInstantButton()->isEnabled());
        std::filesystem::create_directories(ORVALIS_TEST_OUTPUT_DIR);
        const std::string path = std::string(ORVALIS_TEST_OUTPUT_DIR) + "/plane_menu-" +
                                 std::to_string(width) + "x" + std::to_string(height) + ".png";
        // This only asks for the picture. The frame run next draws and saves it, so the result can
        // be read only after mainLoop().
        director().requestScreenshot(path);
        director().mainLoop(0);
        EXPECT_TRUE(director().lastScreenshotSaved()) << path;
    }
}
