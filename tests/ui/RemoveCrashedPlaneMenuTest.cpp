// The wreck's menu over the starting level's real airport, opened by the menu manager on event
// 95: its texts and prices, the normal removal that queues the wreck at the emergency building,
// the instant removal for gold and its refusal with the price, and the menu opened without an
// emergency building.
#include "ui/hud/RemoveCrashedPlaneMenu.h"

#include "UiFixture.h"
#include "content/Factory.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "engine/Button.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/EmergencyBuilding.h"
#include "model/Terminal.h"
#include "sim/GameSession.h"
#include "sim/PlaneOrders.h"
#include "ui/hud/MenuManager.h"

#include <filesystem>
#include <memory>

namespace {

// Sets up a whole session with one wreck. The order matters: the level must be built before its
// objects can be searched, and the session must know the menu manager before a test sends the drop
// event.
class RemoveCrashedPlaneMenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        // Saving is replaced by a function that does nothing, so a test leaves no saved game
        // behind.
        session->saveGameOverride = [] {};
        session->initScenary();
        manager = MenuManager::create(*session, realCatalogue());
        scene->addChild(manager, MenuManager::DRAW_ORDER);
        session->menuManager = manager;
        // Keeps the first emergency building and the first terminal; objectCast gives null for an
        // object of another type, so the search simply goes on.
        for (GameObject* object : airport().objects) {
            station = station != nullptr ? station : objectCast<EmergencyBuilding>(object);
            terminal = terminal != nullptr ? terminal : objectCast<Terminal>(object);
        }
        ASSERT_NE(station, nullptr);
        ASSERT_NE(terminal, nullptr);
        plane = dynamic_cast<Airplane*>(
            Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 1, realCatalogue()));
        ASSERT_NE(plane, nullptr);
        plane->active = true;
        plane->crashed = true;
        // On the terminal's taxiway side, where the fire truck finds a road.
        plane->setPos(terminal->pos.x, 0, terminal->pos.z);
        airport().addAirplane(plane);
        recorder = std::make_unique<EventRecorder>();
    }
    // Taken down in the reverse order of creation: the recorder first, then the session, then what
    // the base fixture holds.
    void TearDown() override {
        recorder.reset();
        session.reset();
        UiTest::TearDown();
    }
    Airport& airport() { return session->getAirport(); }
    // Event 95 for the plane dropped on the object of that id, delivered; the menu it opened.
    RemoveCrashedPlaneMenu* drop(int buildingId) {
        // The event waits in the dispatcher until drain delivers it, so the menu can be looked for
        // only after that. The result is null if no menu opened, and callers assert on it before
        // use.
        bb::EventDispatcher::getInstance()->notify(EVENT_CRASHED_PLANE_DROPPED, plane, "", 0,
                                                   buildingId);
        recorder->drain();
        RemoveCrashedPlaneMenu* found = nullptr;
        for (eng::Node* child : manager->getChildren()) {
            found = found != nullptr ? found : dynamic_cast<RemoveCrashedPlaneMenu*>(child);
        }
        return found;
    }
    std::string shown(RemoveCrashedPlaneMenu* menu, const std::string& name) {
        return labelText(menu->getLayout(), name);
    }
    // Compares addresses and does not look into the menu, so it may be asked about a menu that has
    // already closed and been freed.
    bool isOpen(RemoveCrashedPlaneMenu* menu) const {
        for (eng::Node* child : manager->getChildren()) {
            if (child == menu) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<EventRecorder> recorder;
    MenuManager* manager = nullptr; // held by the scene
    // Borrowed pointers, filled in by SetUp; the first two objects belong to the session's
    // airport.
    EmergencyBuilding* station = nullptr;
    Terminal* terminal = nullptr;
    Airplane* plane = nullptr; // pooled
};

} // namespace

TEST_F(RemoveCrashedPlaneMenuTest, DroppedOnTheFireStationItOffersBothRemovalsWithTheirPrices) {
    RemoveCrashedPlaneMenu* menu = drop(station->getID());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTag(), MenuManager::MODAL_TAG);
    EXPECT_TRUE(manager->isModalOpen());
    // The expected time and price come from the same rules and catalogue as the game, so a change
    // of the catalogue's numbers does not break the test. Both must be above zero, or the instant
    // price could not be told from the normal removal's "0".
    const int removal = PlaneOrders::getRemovalTime(plane, realCatalogue());
    const int price = PlaneOrders::getInstantRemovalCost(plane, realCatalogue());
    EXPECT_GT(removal, 0);
    EXPECT_GT(price, 0);
    EXPECT_EQ(shown(menu, "name"), text("crashPlanetitle"));
    EXPECT_EQ(shown(menu, "repairLabel"), text("crashPlanePrompt"));
    EXPECT_EQ(shown(menu, "repairTime"), bb::String::timeToString(static_cast<float>(removal)));
    EXPECT_EQ(shown(menu, "cost"), "0");
    EXPECT_EQ(shown(menu, "costInstant"), std::to_string(price));
    EXPECT_EQ(menu->getRepairButton()->getTitleText(), text("removeBtn"));
    EXPECT_EQ(menu->getInstantButton()->getTitleText(), text("instantBtn"));
    EXPECT_TRUE(menu->getRepairButton()->isEnabled());

    // The normal removal queues the wreck at the building for its removal time, and closes.
    menu->getRepairButton()->click();
    EXPECT_FALSE(isOpen(menu));
    ASSERT_TRUE(station->isInQuee(plane));
    // No game time has passed since the click, so the full removal time is still left.
    EXPECT_FLOAT_EQ(station->getDetailsOfPlane(plane)->timeLeft, static_cast<float>(removal));
    recorder->drain();
    ASSERT_EQ(recorder->messages().size(), 1u);
}

TEST_F(RemoveCrashedPlaneMenuTest, TheInstantRemovalTakesGoldOrSaysHowMuchItNeeds) {
    const int price = PlaneOrders::getInstantRemovalCost(plane, realCatalogue());
    // One gold short is the closest case that must be refused. The message names the full price,
    // not the one missing, and the gold stays as it was.
    airport().setGold(price - 1);
    RemoveCrashedPlaneMenu* menu = drop(station->getID());
    ASSERT_NE(menu, nullptr);
    menu->getInstantButton()->click();
    recorder->drain();
    EXPECT_EQ(recorder->messages(),
              std::vector<std::string>{bb::String::replaceFromStringOccurenceOf(
                  text("ntenufgold"), "%", std::to_string(price))});
    EXPECT_TRUE(plane->active);
    EXPECT_EQ(airport().getGold(), price - 1);
    EXPECT_TRUE(isOpen(menu)); // the normal removal is still there to choose

    airport().setGold(price + 3);
    // The same menu is pressed again with its old refusal behind it, so the gold has to be read at
    // the click and not when the menu opened. Of price + 3, the 3 remain.
    menu->getInstantButton()->click();
    // The plane comes from a pool, so it can still be read after its removal; a cleared active
    // flag is the sign that it is gone.
    EXPECT_FALSE(plane->active);
    EXPECT_EQ(airport().getGold(), 3);
    EXPECT_FALSE(isOpen(menu));
}

TEST_F(RemoveCrashedPlaneMenuTest, WithoutAnEmergencyBuildingOnlyTheInstantRemovalWorks) {
    // The level does have an emergency building, but the menu goes by the building the wreck was
    // dropped on, and here that is the terminal.
    RemoveCrashedPlaneMenu* menu = drop(terminal->getID());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->getRepairButton()->isEnabled());
    EXPECT_FALSE(menu->getRepairButton()->isBright());
    menu->getRepairButton()->click(); // a press that reaches it anyway orders nothing
    EXPECT_TRUE(isOpen(menu));
    EXPECT_FALSE(station->isInQuee(plane));

    const int price = PlaneOrders::getInstantRemovalCost(plane, realCatalogue());
    // Exactly the price is enough and leaves 0; with the refusal at price - 1 this fixes both
    // sides of the limit.
    airport().setGold(price);
    menu->getInstantButton()->click();
    EXPECT_FALSE(plane->active);
    EXPECT_EQ(airport().getGold(), 0);
    EXPECT_FALSE(isOpen(menu));
}

TEST_F(RemoveCrashedPlaneMenuTest, TheMenuGoesWhenItsWreckIsGoneAndTheCloseButtonCloses) {
    RemoveCrashedPlaneMenu* menu = drop(station->getID());
    ASSERT_NE(menu, nullptr);
    menu->getCloseButton()->click();
    EXPECT_FALSE(isOpen(menu));
    EXPECT_FALSE(manager->isModalOpen());

    // Closing the menu ordered nothing, so the wreck is still there and a second drop must open a
    // menu again.
    menu = drop(station->getID());
    ASSERT_NE(menu, nullptr);
    airport().removePlane(plane);
    // The menu finds out about the missing wreck as time passes, not at the removal itself, so it
    // needs this step before it closes.
    step(0.1f);
    EXPECT_FALSE(isOpen(menu));
}

TEST_F(RemoveCrashedPlaneMenuTest, PicturesOfTheMenuWithoutAFireStation) {
    // Kept under the build's tests/ui/output for a person to look at.
    for (const auto& [width, height] : {std::pair{1136, 640}, std::pair{1280, 640}}) {
        // A new window size brings a new scene, so the manager has to be made again, added to it
        // and handed to the session. The session and its wreck carry over from SetUp.
        start(width, height);
        manager = MenuManager::create(*session, realCatalogue());
        scene->addChild(manager, MenuManager::DRAW_ORDER);
        session->menuManager = manager;
        ASSERT_NE(drop(terminal->getID()), nullptr);
        std::filesystem::create_directories(ORVALIS_TEST_OUTPUT_DIR);
        const std::string path = std::string(ORVALIS_TEST_OUTPUT_DIR) + "/wreck_menu-" +
                                 std::to_string(width) + "x" + std::to_string(height) + ".png";
        // The request is made before the frame that fulfils it: mainLoop draws and saves the
        // picture, and only then does the director know whether that worked.
        director().requestScreenshot(path);
        director().mainLoop(0);
        EXPECT_TRUE(director().lastScreenshotSaved()) << path;
    }
}
