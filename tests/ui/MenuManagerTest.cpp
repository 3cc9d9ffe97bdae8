// The menu manager as the session's sink: the messages, the crash notice five seconds late, the
// airlines' notices, the pothole notice, the modal rule that pauses the game, and opened
// screens that keep the touches from the map.
#include "ui/hud/MenuManager.h"

#include "UiFixture.h"
#include "content/Factory.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "sim/GameSession.h"
#include "ui/hud/AirlinesView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/ErrorInfoView.h"

#include <memory>

namespace {

class MenuManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        recorder = std::make_unique<EventRecorder>();
        makeManager();
    }
    void TearDown() override {
        // The manager's screens hold the session's parts (the airlines list its tutorial): they
        // go first, as in the game, where the scene goes before its session.
        session->menuManager = nullptr;
        manager->removeFromParent();
        recorder.reset();
        session.reset();
        UiTest::TearDown();
    }
    // A manager in the running scene, heard by the session as its menu-manager sink.
    void makeManager() {
        manager = MenuManager::create(*session, realCatalogue());
        scene->addChild(manager, MenuManager::DRAW_ORDER);
        session->menuManager = manager;
    }
    // Posts the event and lets the queue deliver it (through the session's fan-out).
    void post(int type, IEventPacket* packet = nullptr, const std::string& text = "") {
        bb::EventDispatcher::getInstance()->notify(type, packet, text);
        recorder->drain();
    }
    Airline* airline(int id) { return session->getAirport().getAirlineWithId(id); }
    // A pooled airplane of the catalogue flying for that airline.
    Airplane* plane(int airlineId) {
        auto* p = dynamic_cast<Airplane*>(
            Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 1, realCatalogue()));
        p->airlineID = airlineId;
        return p;
    }
    std::vector<AlertDialog*> openDialogs() const {
        std::vector<AlertDialog*> found;
        for (eng::Node* child : manager->getChildren()) {
            if (auto* d = dynamic_cast<AlertDialog*>(child)) {
                found.push_back(d);
            }
        }
        return found;
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<EventRecorder> recorder;
    MenuManager* manager = nullptr; // held by the scene
};

} // namespace

TEST_F(MenuManagerTest, MessagesBecomeBanners) {
    const struct {
        int type;
        std::string text;
        std::string shown;
    } cases[] = {
        {EVENT_SHOW_MESSAGE, "Not enough money", "NOT ENOUGH MONEY"},
        {EVENT_ACHIEVEMENT_UNLOCKED, "Busy Skies", "BUSY SKIES UNLOCKED!"},
        {EVENT_MISSION_COMPLETED, "any", "MISSION COMPLETE!"},
    };
    for (const auto& c : cases) {
        post(c.type, nullptr, c.text);
        std::vector<ErrorInfoView*> banners = sceneChildren<ErrorInfoView>();
        ASSERT_FALSE(banners.empty()) << c.type;
        EXPECT_EQ(banners.back()->getText(), c.shown) << c.type;
    }
    // Banners are not modal: the game goes on.
    EXPECT_FALSE(manager->isModalOpen());
}

TEST_F(MenuManagerTest, ACrashIsAnnouncedFiveSecondsLater) {
    Airplane* crashed = plane(3);
    post(EVENT_PLANE_CRASHED, crashed);
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_EQ(recorder->drainTypes(4.9f), std::vector<int>{});
    EXPECT_TRUE(openDialogs().empty());
    std::vector<Heard> later = recorder->drain(0.1f);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].type, EVENT_DELAYED_MENU);
    EXPECT_EQ(later[0].packet, crashed);
    ASSERT_EQ(openDialogs().size(), 1u);
    AlertDialog* notice = openDialogs()[0];
    EXPECT_EQ(notice->getTag(), MenuManager::MODAL_TAG);
    EXPECT_EQ(labelText(notice, "titleText"), "SunJet");
    EXPECT_EQ(labelText(notice, "descriptText"), text("planeCrashed"));
    EXPECT_TRUE(manager->isModalOpen());
    crashed->active = false;
}

TEST_F(MenuManagerTest, AirlineNoticesCarryTheAirlineAndTheirText) {
    Airplane* flying = plane(2);
    const struct {
        int type;
        IEventPacket* packet;
        std::string title;
        std::string text;
    } cases[] = {
        {EVENT_AIRLINE_OFFER_WITHDRAWN, airline(1), "Orvalis Air",
         text("event_airlineOffwitdrawn")},
        {EVENT_AIRLINE_OFFER, airline(4), "Greenline", text("evt_new_offer")},
        {EVENT_CONTRACT_TERMINATED, airline(5), "Violet Pacific", text("evt_contrct_term")},
        {EVENT_CONTRACT_SIGNED, airline(6), "Foxair",
         "Welcome aboard! Foxair will now send planes to your airport."},
        {EVENT_AIRLINE_REP_LOW, airline(7), "Bluesky", text("repTooLow")},
        {EVENT_PLANE_DIVERTED, flying, "Rivex", text("planeDivert")},
        {EVENT_DIVERT_NO_RUNWAY, flying, "Rivex", text("planeDvtValidNoRwy")},
        {EVENT_DELAYED_MENU, flying, "Rivex", text("planeCrashed")},
    };
    for (const auto& c : cases) {
        post(c.type, c.packet);
        std::vector<AlertDialog*> dialogs = openDialogs();
        ASSERT_EQ(dialogs.size(), 1u) << c.type;
        AlertDialog* d = dialogs[0];
        EXPECT_EQ(d->getTag(), MenuManager::MODAL_TAG) << c.type;
        EXPECT_EQ(labelText(d, "titleText"), c.title) << c.type;
        EXPECT_EQ(labelText(d, "descriptText"), c.text) << c.type;
        EXPECT_NE(d->getLayout()->findByName("logo"), nullptr) << c.type;
        EXPECT_FALSE(d->getOkButton()->isVisible()) << c.type;
        EXPECT_TRUE(manager->isModalOpen()) << c.type;
        d->getCloseButton()->click();
        EXPECT_FALSE(manager->isModalOpen()) << c.type;
    }
    flying->active = false;
}

TEST_F(MenuManagerTest, NoticesOfUnknownAirlinesAndOtherEventsOpenNothing) {
    Airplane* stray = plane(42); // no airline has this id
    post(EVENT_PLANE_DIVERTED, stray);
    post(EVENT_AIRLINE_OFFER, nullptr);
    post(EVENT_BUILDING_PLACED, nullptr);
    post(EVENT_MONEY_CHANGED, nullptr);
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_TRUE(sceneChildren<AlertDialog>().empty());
    EXPECT_FALSE(manager->isModalOpen());
    stray->active = false;
}

TEST_F(MenuManagerTest, AWornRunwayOpensAModalNoticeThatPausesTheGame) {
    EXPECT_TRUE(session->update(0.1f, manager->isModalOpen()));
    post(EVENT_RUNWAY_POTHOLES);
    std::vector<AlertDialog*> dialogs = sceneChildren<AlertDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getTag(), MenuManager::MODAL_TAG);
    EXPECT_EQ(labelText(dialogs[0], "titleText"), text("info"));
    EXPECT_EQ(labelText(dialogs[0], "descriptText"), text("potholeMsg"));
    EXPECT_FALSE(dialogs[0]->getOkButton()->isVisible());
    EXPECT_TRUE(manager->isModalOpen());
    // The simulation stands still while it is open and runs again once it is closed.
    EXPECT_FALSE(session->update(0.1f, manager->isModalOpen()));
    dialogs[0]->getCloseButton()->click();
    EXPECT_FALSE(manager->isModalOpen());
    EXPECT_TRUE(session->update(0.1f, manager->isModalOpen()));
}

TEST_F(MenuManagerTest, OpenedScreensAreModalCentredAndKeepTouchesFromTheMap) {
    start(1280, 640);
    makeManager();
    int heardByMap = 0;
    auto map = std::make_shared<eng::TouchesListener>();
    map->onTouchesBegan = [&](const std::vector<eng::Touch*>&) { ++heardByMap; };
    director().touchDispatcher().add(map, 10);

    eng::Layer* screen = eng::Layer::create();
    manager->openScreen(screen);
    EXPECT_EQ(screen->getParent(), manager);
    EXPECT_EQ(screen->getTag(), MenuManager::MODAL_TAG);
    EXPECT_EQ(screen->getPosition().x, 72);
    EXPECT_EQ(screen->getPosition().y, 0);
    EXPECT_TRUE(manager->isModalOpen());
    tap({600, 300});
    EXPECT_EQ(heardByMap, 0);

    screen->removeFromParent();
    EXPECT_FALSE(manager->isModalOpen());
    tap({600, 300});
    EXPECT_EQ(heardByMap, 1);

    // A screen opened without the tag leaves the game running.
    eng::Layer* list = eng::Layer::create();
    manager->openScreen(list, false);
    EXPECT_FALSE(manager->isModalOpen());
}

TEST_F(MenuManagerTest, AirlineNoticesWaitForTheOpenScreenAndComeOneAtATime) {
    // Over the naming screen of a new game: the offer waits until it is closed.
    eng::Layer* naming = eng::Layer::create();
    manager->openScreen(naming);
    post(EVENT_AIRLINE_OFFER, airline(1));
    post(EVENT_AIRLINE_OFFER, airline(4));
    manager->update(0);
    EXPECT_TRUE(openDialogs().empty());
    naming->removeFromParent();

    for (const char* title : {"Orvalis Air", "Greenline"}) {
        manager->update(0);
        std::vector<AlertDialog*> dialogs = openDialogs();
        ASSERT_EQ(dialogs.size(), 1u) << title;
        EXPECT_EQ(labelText(dialogs[0], "titleText"), title);
        manager->update(0);
        EXPECT_EQ(openDialogs().size(), 1u) << title;
        dialogs[0]->getCloseButton()->click();
    }
    manager->update(0);
    EXPECT_TRUE(openDialogs().empty());

    // The airlines list is no cover: signing there is answered at once.
    post(EVENT_OPEN_AIRLINES);
    ASSERT_NE(manager->findByName<AirlinesView>("AirlinesView"), nullptr);
    post(EVENT_CONTRACT_SIGNED, airline(6));
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(labelText(openDialogs()[0], "titleText"), "Foxair");
}
