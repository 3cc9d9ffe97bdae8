// The progress screens against the real model: the level-up count-up and its bonus paid once
// as the screen opens (kept by the save of event 50, untouched by the close), the missions
// card (and an empty one), the achievements list, the game-won message and the daily rewards,
// with pictures of each at 1136 x 640 and 1280 x 640 under the build's tests/ui/output.
#include "UiFixture.h"
#include "core/EventTypes.h"
#include "core/Time.h"
#include "engine/Button.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "model/Airport.h"
#include "persistence/Json.h"
#include "platform/FacebookPlugin.h"
#include "progression/Achievements.h"
#include "progression/DailyRewards.h"
#include "progression/Missions.h"
#include "scene/CelebrationEffect.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"
#include "ui/frontend/AchievementView.h"
#include "ui/frontend/AchievementsView.h"
#include "ui/frontend/DailyRewardsView.h"
#include "ui/frontend/GameWonView.h"
#include "ui/frontend/LevelUpView.h"
#include "ui/frontend/MissionsView.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/MenuManager.h"

#include <ctime>
#include <filesystem>
#include <memory>

namespace {

// The part lies across the screen's "panel" at least 10 units from its left and right rims.
void expectInsidePanel(eng::Node* part, eng::Node* screen) {
    eng::Node* panel = screen->findByName("panel");
    ASSERT_NE(part, nullptr);
    ASSERT_NE(panel, nullptr);
    const auto left = [](eng::Node* n) { return n->convertToWorldSpace({0, 0}).x; };
    const auto right = [](eng::Node* n) {
        return n->convertToWorldSpace({n->getContentSize().width, 0}).x;
    };
    EXPECT_GT(left(part), left(panel) + 10) << part->getName();
    EXPECT_LT(right(part), right(panel) - 10) << part->getName();
}

class ProgressScreensTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        recorder = std::make_unique<EventRecorder>();
        makeManager();
    }
    void TearDown() override {
        bb::Time::setClockForTests(nullptr);
        recorder.reset();
        session.reset();
        UiTest::TearDown();
    }
    void makeManager() {
        manager = MenuManager::create(*session, realCatalogue());
        scene->addChild(manager, MenuManager::DRAW_ORDER);
        session->menuManager = manager;
    }
    void post(int type) {
        bb::EventDispatcher::getInstance()->notify(type);
        recorder->drain();
    }
    template <typename T>
    T* opened() const {
        for (eng::Node* child : manager->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child)) {
                return t;
            }
        }
        return nullptr;
    }
    // Draws one frame into output/NAME_WxH.png in a window of that size, the screen made anew
    // by `open` in it.
    void shootAt(const std::string& name, const std::function<void()>& open) {
        for (const auto& w : {std::pair{1136, 640}, std::pair{1280, 640}}) {
            session->menuManager = nullptr;
            start(w.first, w.second);
            makeManager();
            open();
            std::filesystem::create_directories(ORVALIS_TEST_OUTPUT_DIR);
            const std::string path = std::string(ORVALIS_TEST_OUTPUT_DIR) + "/" + name + "_" +
                                     std::to_string(w.first) + "x" + std::to_string(w.second) +
                                     ".png";
            director().requestScreenshot(path);
            director().mainLoop(0);
            EXPECT_TRUE(director().lastScreenshotSaved()) << path;
        }
    }
    // What the airport holds of a resource: its storages' share and the inventory's.
    static float held(const Airport& airport, int id) {
        const float stored = id == RESOURCE_FUEL  ? airport.getCurrentFuel()
                             : id == RESOURCE_OIL ? airport.getCurrentOil()
                                                  : 0;
        return stored + airport.inventory.getQuantityOfType(id);
    }
    static LevelUp levelOf(int landings, int takeoffs, int diversions, int crashes, int delays,
                           float before, float now) {
        LevelUp record;
        record.figures.landings = landings;
        record.figures.takeoffs = takeoffs;
        record.figures.diversions = diversions;
        record.figures.crashes = crashes;
        record.figures.delays = delays;
        record.ratingBefore = before;
        record.ratingNow = now;
        record.bonus = LevelUpView::calculateReward(record.figures);
        return record;
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<EventRecorder> recorder;
    MenuManager* manager = nullptr; // held by the scene
};

} // namespace

TEST_F(ProgressScreensTest, LevelUpBonusFromTheLevelsFigures) {
    const struct {
        int landings, takeoffs, diversions, crashes, delays, bonus;
    } cases[] = {
        {10, 10, 1, 0, 3, 89}, // 50 + 50 - 5 - 6
        {1, 0, 0, 1, 0, 0},    // never negative
        {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        LevelFigures f;
        f.landings = c.landings;
        f.takeoffs = c.takeoffs;
        f.diversions = c.diversions;
        f.crashes = c.crashes;
        f.delays = c.delays;
        EXPECT_EQ(LevelUpView::calculateReward(f), c.bonus) << c.landings << " landings";
    }
}

TEST_F(ProgressScreensTest, LevelUpCountsTheFiguresThenTheRatingThenTheBonus) {
    LevelUpView* view = LevelUpView::create(levelOf(10, 10, 1, 0, 3, 3.5f, 4.2f), 7);
    scene->addChild(view);
    EXPECT_EQ(labelText(view->getLayout(), "title"), text("levelup"));
    for (const char* share : {"facebookShareBtn", "tweetBtn"}) {
        expectInsidePanel(view->getLayout()->findByName(share), view);
    }
    // Stage 0: landings count up by the accumulator, capped at the figure.
    step(0.5f);
    EXPECT_EQ(view->getStage(), 0);
    EXPECT_EQ(labelText(view->getLayout(), "landings"), "5");
    int frames = 0;
    while (view->getStage() < LevelUpView::RATING_STAGE && frames < 1000) {
        step(0.05f);
        ++frames;
    }
    ASSERT_EQ(view->getStage(), LevelUpView::RATING_STAGE);
    EXPECT_EQ(labelText(view->getLayout(), "landings"), "10");
    EXPECT_EQ(labelText(view->getLayout(), "takeoff"), "10");
    EXPECT_EQ(labelText(view->getLayout(), "diverts"), "1");
    EXPECT_EQ(labelText(view->getLayout(), "delay"), "3");
    EXPECT_EQ(labelText(view->getLayout(), "crashes"), "0");
    EXPECT_EQ(labelText(view->getLayout(), "ratings"), "3.500");
    EXPECT_EQ(labelText(view->getLayout(), "rewardQuantity"), "0");
    // The rating climbs one point a second: 0.7 of a point in 7 frames of 0.1 s.
    int ratingFrames = 0;
    while (view->getStage() == LevelUpView::RATING_STAGE && ratingFrames < 100) {
        step(0.1f);
        ++ratingFrames;
        EXPECT_LE(view->getShownRating(), 4.2f);
    }
    EXPECT_GE(ratingFrames, 7);
    EXPECT_LE(ratingFrames, 8);
    EXPECT_EQ(labelText(view->getLayout(), "ratings"), "4.200");
    EXPECT_EQ(labelText(view->getLayout(), "rewardQuantity"), "0");
    // The bonus counts up in about two seconds.
    step(1.0f);
    EXPECT_EQ(view->getStage(), LevelUpView::BONUS_STAGE);
    EXPECT_EQ(labelText(view->getLayout(), "rewardQuantity"), "44");
    step(1.0f);
    step(0.1f);
    EXPECT_EQ(view->getStage(), LevelUpView::DONE);
    EXPECT_EQ(labelText(view->getLayout(), "rewardQuantity"), "89");
    // The share text goes to the social network (its local stand-in keeps it in
    // "shared.json"); once shared the button is hidden and the banner says so.
    EXPECT_EQ(view->getShareText(), "My airport landed 10 planes and reached level 7 in Orvalis!");
    view->getShareButton()->click();
    EXPECT_FALSE(view->getShareButton()->isVisible());
    const Json shared(FileIO::readFromFile(FacebookPlugin::SHARED_FILE));
    EXPECT_EQ(shared.get("shared", "text", 0), view->getShareText());
    EXPECT_FALSE(sceneChildren<ErrorInfoView>().empty());
    // Without a way to share, the button does nothing.
    LevelUpView* offline = LevelUpView::create(levelOf(1, 0, 0, 0, 0, 0, 0), 2);
    scene->addChild(offline);
    offline->share = nullptr;
    offline->getShareButton()->click();
    EXPECT_TRUE(offline->getShareButton()->isVisible());
}

TEST_F(ProgressScreensTest, LevelUpPaysTheBonusOnceAsItOpensAndTheSaveOfTheLevelKeepsIt) {
    Airport& airport = session->getAirport();
    airport.stats.landings = 10;
    airport.stats.takeoffs = 10;
    airport.stats.diverts = 1;
    airport.stats.delays = 3;
    airport.rating = 4.2f;
    const float before = airport.getMoney();
    post(EVENT_LEVEL_UP);
    LevelUpView* view = opened<LevelUpView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTag(), MenuManager::MODAL_TAG);
    EXPECT_NE(opened<CelebrationEffect>(), nullptr);
    EXPECT_FLOAT_EQ(airport.getMoney(), before + 89);
    EXPECT_TRUE(session->levelUps.empty());
    // The save of event 50 came after the payment: a game killed now keeps the money.
    {
        ASSERT_TRUE(FileIO::fileExist(FileManager::GAME_FILE));
        GameSession reopened(START_CONTINUE, realCatalogue());
        reopened.loadDocument(FileIO::readFromFile(FileManager::GAME_FILE));
        EXPECT_FLOAT_EQ(reopened.getAirport().getMoney(), before + 89);
    }
    // Closing early, mid-count, pays nothing more.
    step(0.2f);
    EXPECT_EQ(view->getStage(), 0);
    view->getCloseButton()->click();
    EXPECT_EQ(opened<LevelUpView>(), nullptr);
    EXPECT_FLOAT_EQ(airport.getMoney(), before + 89);
    shootAt("levelup_midcount", [this] {
        LevelUpView* v = LevelUpView::create(levelOf(10, 10, 1, 0, 3, 3.5f, 4.2f), 7);
        manager->openScreen(v);
        run(2.5f);
    });
    shootAt("levelup_end", [this] {
        LevelUpView* v = LevelUpView::create(levelOf(10, 10, 1, 0, 3, 3.5f, 4.2f), 7);
        manager->openScreen(v);
        run(10);
        EXPECT_EQ(v->getStage(), LevelUpView::DONE);
    });
}

TEST_F(ProgressScreensTest, MissionsCardShowsCountBarLabelAndReward) {
    Missions& missions = session->getMissions();
    std::unique_ptr<Mission> mission = missions.createRandomMission(MISSION_LANDINGS);
    mission->quantity = mission->init_quantity = 8;
    missions.setCurrentMission(std::move(mission));
    bb::Event landed;
    landed.type = EVENT_PLANE_LANDED;
    for (int i = 0; i < 3; ++i) {
        missions.onEvent(landed);
    }
    post(EVENT_MISSIONS_BUTTON);
    MissionsView* view = opened<MissionsView>();
    ASSERT_NE(view, nullptr);
    eng::Node* layout = view->getLayout();
    EXPECT_EQ(labelText(layout, "title"), text("missions"));
    EXPECT_EQ(labelText(layout, "descript"), "Land 5 more planes.");
    EXPECT_FLOAT_EQ(view->getBar()->getPercent(), 37);
    EXPECT_EQ(labelText(layout->findByName("progressMeter"), "descript"), "3/8");
    EXPECT_EQ(labelText(layout, "rewardQuantity"), "10");
    EXPECT_NE(layout->findByName("rewardPicture"), nullptr);
    EXPECT_FALSE(layout->findByName("rewardsDummy")->isVisible());
    view->getCloseButton()->click();
    EXPECT_EQ(opened<MissionsView>(), nullptr);
    shootAt("missions", [this] { post(EVENT_MISSIONS_BUTTON); });

    // No current mission: an empty card.
    const Missions none(realCatalogue());
    MissionsView* empty = MissionsView::create(none, realCatalogue());
    scene->addChild(empty);
    EXPECT_EQ(labelText(empty->getLayout(), "descript"), "");
    EXPECT_FLOAT_EQ(empty->getBar()->getPercent(), 0);
    EXPECT_EQ(empty->getLayout()->findByName("rewardPicture"), nullptr);
}

TEST_F(ProgressScreensTest, AchievementsListOneRowEachWithItsState) {
    auto& list = session->getAchievements().getList();
    list[0]->unlocked = true;
    list[0]->progressPercentage = 40; // unlocked shows 100 whatever is stored
    list[1]->progressPercentage = 50;
    list[2]->progressPercentage = 140; // out of range is clamped
    post(EVENT_ACHIEVEMENTS_BUTTON);
    AchievementsView* view = opened<AchievementsView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(labelText(view->getLayout(), "title"), text("achievements"));
    const auto& rows = view->getRows()->getChildren();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Achievements::COUNT));
    const struct {
        int row;
        std::string percent;
        bool lit;
    } cases[] = {{0, "100%", true}, {1, "50%", false}, {2, "100%", false}, {3, "0%", false}};
    for (const auto& c : cases) {
        auto* row = dynamic_cast<AchievementView*>(rows[c.row]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(labelText(row->getLayout(), "name"), list[c.row]->name);
        EXPECT_EQ(labelText(row->getLayout(), "descript"), list[c.row]->descript);
        EXPECT_EQ(labelText(row->getLayout()->findByName("progressMeter"), "descript"), c.percent);
        EXPECT_EQ(row->getStateMark()->getOpacity() == 255, c.lit) << c.row;
        EXPECT_FLOAT_EQ(row->getPosition().x, AchievementsView::ITEM_X);
        EXPECT_FLOAT_EQ(row->getPosition().y, 1870 - 65.0f * c.row);
    }
    shootAt("achievements", [this] { post(EVENT_ACHIEVEMENTS_BUTTON); });
}

TEST_F(ProgressScreensTest, GameWonOpensOnFiveStarsAndItsShareButtonsDoNothing) {
    post(EVENT_FIVE_STAR_RATING);
    GameWonView* view = opened<GameWonView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(labelText(view->getLayout(), "descript"), text("gamewonmsg"));
    view->getLayout()->findByName<eng::Button>("facebookShareBtn")->click();
    view->getLayout()->findByName<eng::Button>("tweetBtn")->click();
    EXPECT_EQ(opened<GameWonView>(), view);
    shootAt("gamewon", [this] { post(EVENT_FIVE_STAR_RATING); });
    opened<GameWonView>()->getLayout()->findByName<eng::Button>("closeButton")->click();
    EXPECT_EQ(opened<GameWonView>(), nullptr);
}

// Visits on the 4th, 5th and 6th, collecting each time, give steps 0, 1 and 2; each collect
// saves the game with the resource; a skipped day then offers nothing.
TEST_F(ProgressScreensTest, DailyRewardsOnConsecutiveDaysThenASkippedDay) {
    std::tm day{};
    day.tm_year = 2027 - 1900;
    day.tm_mon = 2;
    day.tm_hour = 12;
    auto visit = [&](int dayOfMonth) {
        day.tm_mday = dayOfMonth;
        const std::time_t at = std::mktime(&day);
        bb::Time::setClockForTests([at] { return at; });
        session->dailyRewards = DailyRewards::checkOnGameLoad(realCatalogue());
    };
    // The 3rd leaves the file with lastday 3, as a first visit would.
    visit(3);
    ASSERT_EQ(session->dailyRewards, nullptr);
    Airport& airport = session->getAirport();
    for (int step = 0; step < 3; ++step) {
        visit(4 + step);
        ASSERT_NE(session->dailyRewards, nullptr) << "day " << 4 + step;
        const DailyReward offered = session->dailyRewards->getChain()[step];
        const float had = held(airport, offered.rewardID);
        DailyRewardsView* view = DailyRewardsView::create(*session, realCatalogue());
        manager->openScreen(view);
        EXPECT_EQ(view->getOffered(), step);
        EXPECT_FLOAT_EQ(view->getItem(step)->getScaleX(), DailyRewardsView::OFFERED_SCALE);
        EXPECT_FLOAT_EQ(view->getItem(0)->getPosition().x, 120);
        EXPECT_FLOAT_EQ(view->getItem(2)->getPosition().x, 570);
        EXPECT_EQ(labelText(view->getItem(step), "dayLabel"), "Day " + std::to_string(step + 1));
        // The enlarged card stands inside the panel, clear of its rim.
        expectInsidePanel(view->getItem(step)->findByName("card"), view);
        if (step != 0) {
            EXPECT_FLOAT_EQ(view->getItem(0)->getScaleX(), 1);
        }
        if (step == 2) {
            shootAt("dailyrewards", [&] {
                manager->openScreen(DailyRewardsView::create(*session, realCatalogue()));
            });
            view = opened<DailyRewardsView>();
        }
        view->getCollectButton()->click();
        EXPECT_EQ(opened<DailyRewardsView>(), nullptr);
        EXPECT_EQ(session->dailyRewards, nullptr);
        EXPECT_FLOAT_EQ(held(airport, offered.rewardID), had + offered.quantity);
        // Saved at once: a game killed now keeps the resource.
        GameSession reopened(START_CONTINUE, realCatalogue());
        reopened.loadDocument(FileIO::readFromFile(FileManager::GAME_FILE));
        EXPECT_FLOAT_EQ(held(reopened.getAirport(), offered.rewardID), had + offered.quantity);
        session->dailyRewards.reset();
    }
    visit(8); // the 7th skipped
    EXPECT_EQ(session->dailyRewards, nullptr);
    DailyRewards after;
    after.load(realCatalogue());
    EXPECT_EQ(after.getLastday(), 8);
}

// Closing without collecting pays nothing and ends the check (the file records the day); a
// screen with nothing on offer has its collect button dimmed, and pressing it does nothing.
TEST_F(ProgressScreensTest, DailyRewardsCloseWithoutCollectingAndNothingOnOffer) {
    std::tm day{};
    day.tm_year = 2027 - 1900;
    day.tm_mon = 2;
    day.tm_hour = 12;
    day.tm_mday = 1; // without a file, the 1st of the month offers step 0
    const std::time_t at = std::mktime(&day);
    bb::Time::setClockForTests([at] { return at; });
    session->dailyRewards = DailyRewards::checkOnGameLoad(realCatalogue());
    ASSERT_NE(session->dailyRewards, nullptr);
    const float money = session->getAirport().getMoney();
    DailyRewardsView* view = DailyRewardsView::create(*session, realCatalogue());
    manager->openScreen(view);
    EXPECT_TRUE(view->getCollectButton()->isBright());
    view->getLayout()->findByName<eng::Button>("closeButton")->click();
    EXPECT_EQ(opened<DailyRewardsView>(), nullptr);
    EXPECT_EQ(session->dailyRewards, nullptr);
    EXPECT_FLOAT_EQ(session->getAirport().getMoney(), money);
    DailyRewards after;
    after.load(realCatalogue());
    EXPECT_EQ(after.getLastday(), 1);
    EXPECT_FALSE(after.getChain()[0].achieved);

    // Nothing on offer (the same day again): dimmed, and a press changes nothing.
    session->dailyRewards = std::make_unique<DailyRewards>();
    session->dailyRewards->load(realCatalogue());
    ASSERT_FALSE(session->dailyRewards->isThereReward());
    DailyRewardsView* idle = DailyRewardsView::create(*session, realCatalogue());
    manager->openScreen(idle);
    EXPECT_FALSE(idle->getCollectButton()->isBright());
    EXPECT_EQ(idle->getOffered(), -1);
    idle->collect();
    EXPECT_FALSE(idle->isClosed());
    EXPECT_FLOAT_EQ(session->getAirport().getMoney(), money);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(idle->getItem(i)->getScaleX(), 1) << i;
    }
}
