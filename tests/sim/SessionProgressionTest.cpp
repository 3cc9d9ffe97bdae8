// The game session's progression: achievements and the mission in their places of the fan-out,
// a completed mission's delivery, achievements held back while the tutorial runs, the tutorial
// started by event 81 with its hold rule, event 78 and its end in the settings, the level-up
// bonus from the level snapshot, the daily reward paid into the airport, and the player's texts
// from the installed language.
#include "core/EventTypes.h"
#include "core/Time.h"
#include "model/Airplane.h"
#include "model/DeliveryTruck.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "progression/Achievements.h"
#include "progression/DailyRewards.h"
#include "progression/Missions.h"
#include "progression/ProgressionFixture.h"
#include "progression/Tutorial.h"
#include "sim/ATController.h"
#include "sim/AirportFixture.h"
#include "sim/GameSession.h"
#include "sim/SimCatalogue.h"
#include "support/EventRecorder.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drives a whole GameSession by posting events and reads back three things: the events delivered,
// the session's state, and the files written to a temporary directory. Probes stand in for the
// menus, the HUD and the scene, and call a test's function at the moment the session passes them
// an event, so a test can see what had already happened by then. The fixture builds the session,
// attaches the probes and settings, and replaces the save hooks. Most tests then run through
// `post`, which notifies the dispatcher and drains the queue, so follow-up events arrive in the
// same call.
struct Probe : EventSink {
    void onEvent(const bb::Event& event) override {
        if (look) {
            look(event);
        }
    }
    std::function<void(const bb::Event&)> look;
};

class SessionProgressionTest : public ::testing::Test {
protected:
    SessionProgressionTest() {
        std::string pattern = (fs::temp_directory_path() / "orvalis-session-XXXXXX").string();
        // `mkdtemp` replaces the X's inside the string itself, so `root` may be set only after
        // this call. A constructor cannot use the ASSERT macros, hence EXPECT.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Settings, dailies and the level file are all read and written below this path, so each
        // test starts without any of them.
        EXPECT_TRUE(FileIO::setWritablePath(root.string()));
        Log::setSink([](const std::string&) {});
        session = std::make_unique<GameSession>(START_CONTINUE, simCatalogue());
        // Only this first session gets the sinks and settings. A test that builds its own session
        // has none of them unless it attaches them again.
        session->menuManager = &menu;
        session->hud = &hud;
        session->scene = &scene;
        // The save hooks do nothing here, so a level-up leaves no file behind unless a test
        // installs its own hook.
        session->saveGameOverride = [] {};
        session->saveLevelSnapshot = [] {};
        session->settings = &settings;
        // Discards whatever building the session posted, so that a test's first drain holds its
        // own events only.
        events.drain();
    }
    ~SessionProgressionTest() override {
        // The session goes first, while the temporary directory, the test clock and the muted log
        // are still in place; the directory is removed last.
        session.reset();
        bb::Time::setClockForTests({});
        Log::setSink({});
        fs::remove_all(root);
    }

    Airport& airport() { return session->getAirport(); }
    // `n` counts from 1, as in the text "achieve1", while the list counts from 0. `at` throws on a
    // number outside the list.
    Achievement& achievement(int n) { return *session->getAchievements().getList().at(n - 1); }

    // Posts and delivers; returns what was delivered.
    std::vector<Heard> post(int type, IEventPacket* packet = nullptr) {
        // `notify` only queues the event; the drain delivers it, along with those its handlers
        // post in turn.
        bb::EventDispatcher::getInstance()->notify(type, packet);
        return events.drain();
    }

    // A mission of that kind and target, nothing done yet, as the current one.
    Mission* setMission(int kind, int target, int rewardType = 1) {
        Missions& missions = session->getMissions();
        std::unique_ptr<Mission> mission = missions.createRandomMission(kind);
        // Overwrites the generated figures, so the target and reward are known. Both quantities
        // get the target, which means no progress yet.
        mission->quantity = mission->init_quantity = target;
        mission->rewardType = rewardType;
        mission->rewardQuantity = 10;
        // Taken before the move, which hands the mission over to Missions. Tests go on using the
        // pointer after completion, when Missions holds it as the last completed mission.
        Mission* raw = mission.get();
        missions.setCurrentMission(std::move(mission));
        return raw;
    }

    // An airplane of the airport that lands or leaves (the rewards take a departed one off).
    Airplane* arriving() {
        Airplane* plane = makePlane();
        plane->airlineID = 1;
        airport().addAirplane(plane);
        // Keeps the events of adding the airplane out of the result of the next `post`.
        events.drain();
        return plane;
    }

    // Lessons completed by their triggers, posted through the queue, until `key` is current.
    void lessonsUntil(const std::string& key) {
        Tutorial& tutorial = session->getTutorial();
        // `isOn` is tested first because the current lesson is dereferenced next. If `key` never
        // comes up, the lessons run out, the loop ends and the assertion below names the key.
        while (tutorial.isOn() && tutorial.getCurrentLesson()->text != key) {
            post(tutorial.getCurrentLesson()->trigger);
        }
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(tutorial.isOn()) << key;
    }

    fs::path root;
    EventRecorder events;
    Probe menu, hud, scene;
    Settings settings;
    // Declared after the recorder, the probes and the settings, to which it is given plain
    // pointers, so they exist before it and outlive it.
    std::unique_ptr<GameSession> session;
};

TEST_F(SessionProgressionTest, ANewSessionStartsWithAShoppingMissionAndElevenAchievements) {
    // The first mission's target and reward type vary from session to session, so twenty sessions
    // are tried. The kind and the reward quantity must be the same in each.
    for (int round = 0; round < 20; ++round) {
        // Assignment alone would construct the new session while the old one still lived; the
        // reset ends the old one first.
        session.reset();
        session = std::make_unique<GameSession>(START_CONTINUE, simCatalogue());
        const Mission* first = session->getMissions().getCurrentMission();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->id, MISSION_BUY);
        EXPECT_TRUE(first->init_quantity == 1 || first->init_quantity == 2);
        EXPECT_TRUE(first->rewardType == 1 || first->rewardType == 2);
        EXPECT_EQ(first->rewardQuantity, 10);
        EXPECT_EQ(session->getMissions().getLastCompletedMission(), nullptr);
        EXPECT_EQ(session->getAchievements().getList().size(), 11u);
        EXPECT_FALSE(session->getTutorial().isOn());
    }
}

TEST_F(SessionProgressionTest, AchievementsThenTheMissionAfterRewardsAndBeforeTheHud) {
    Mission* mission = setMission(MISSION_LANDINGS, 1);
    Airplane* plane = arriving();
    // The state as a sink finds it while the landing is being delivered. After `post` returns
    // everything has been done, and the order could no longer be told.
    struct Seen {
        bool achievement;
        bool missionDone;
        int xp;
    };
    std::vector<Seen> seen;
    auto look = [&](const bb::Event& e) {
        // The sinks also hear the follow-up events, which would add entries. With this filter
        // there is one entry for each sink: the menu's first, then the HUD's.
        if (e.type == EVENT_PLANE_LANDED) {
            seen.push_back({achievement(1).unlocked, mission->complete, airport().currentXp});
        }
    };
    menu.look = look;
    hud.look = look;

    const std::vector<Heard> heard = post(EVENT_PLANE_LANDED, plane);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].achievement); // the menus come before the systems
    EXPECT_FALSE(seen[0].missionDone);
    EXPECT_TRUE(seen[1].achievement); // the HUD after achievements and the mission
    EXPECT_TRUE(seen[1].missionDone);
    EXPECT_EQ(seen[1].xp, 15); // rewards before both

    // The reward's events, then 51 (step 9), then 52 (step 10); 52's delivery in the same
    // update tells that no truck could come (this airport has no roads).
    std::vector<Heard> after(heard.begin() + 1, heard.end());
    EXPECT_EQ(heard.front(), (Heard{EVENT_PLANE_LANDED, plane, 0}));
    EXPECT_EQ(after, (std::vector<Heard>{{EVENT_REP_CHANGED, nullptr, 0},
                                         {EVENT_XP_CHANGED, nullptr, 0},
                                         {EVENT_ACHIEVEMENT_UNLOCKED, nullptr, 0},
                                         {EVENT_MISSION_COMPLETED, mission, 0},
                                         {EVENT_SHOW_MESSAGE, nullptr, 0}}));
    // These indices count from the landing at 0: reputation 1, XP 2, achievement 3, mission 4,
    // message 5.
    EXPECT_EQ(events.heard[3].text, "achieve1");
    EXPECT_EQ(events.heard[5].text, "royalMAil: DeliverynorouteTo");
    EXPECT_EQ(session->getMissions().getLastCompletedMission(), mission);
    plane->active = false;
}

TEST_F(SessionProgressionTest, ACompletedMissionIsDeliveredByTruck) {
    struct Case {
        const char* what;
        bool roads;
        bool tutorial;
        int truckAdded;   // events 4 with a delivery truck
        int refusalShown; // events 1
    };
    const std::vector<Case> cases = {
        {"a terminal on the roads", true, false, 1, 0},
        {"no road", false, false, 0, 1},
        {"while the tutorial runs", true, true, 0, 0},
    };
    for (const Case& c : cases) {
        session.reset();
        session = std::make_unique<GameSession>(START_CONTINUE, simCatalogue());
        session->saveGameOverride = [] {};
        if (c.roads) {
            layOutFixtureAirport(airport());
        }
        if (c.tutorial) {
            session->startTutorial();
        }
        // Laying out the airport and starting the tutorial may post events of their own, which
        // must not be counted as trucks or refusals.
        events.drain();
        Mission* mission = setMission(MISSION_BUY, 1);
        post(EVENT_ITEM_BOUGHT);
        int trucks = 0, refusals = 0;
        for (const bb::Event& e : events.heard) {
            // The `&&` gives true or false, so each matching event adds 1. The cast yields null
            // for an added object that is not a truck, and for an event without a packet.
            trucks += e.type == EVENT_OBJECT_ADDED && dynamic_cast<DeliveryTruck*>(e.packet);
            refusals += e.type == EVENT_SHOW_MESSAGE;
        }
        EXPECT_TRUE(mission->complete) << c.what;
        EXPECT_EQ(trucks, c.truckAdded) << c.what;
        EXPECT_EQ(refusals, c.refusalShown) << c.what;
        // Replaced as usual, tutorial or not.
        EXPECT_NE(session->getMissions().getCurrentMission(), mission) << c.what;
    }
}

TEST_F(SessionProgressionTest, NoAchievementWhileTheTutorialRuns) {
    post(EVENT_REGION_SELECTED);
    ASSERT_TRUE(airport().isTutorialOn());
    Airplane* first = arriving();
    post(EVENT_PLANE_LANDED, first);
    // A run of 20 take-offs is what unlocks achievement 7 further down, so these would be enough
    // if the tutorial did not hold it back.
    for (int i = 0; i < 20; ++i) {
        post(EVENT_PLANE_DEPARTED, arriving());
    }
    EXPECT_EQ(airport().stats.landings, 1); // the statistics still count
    EXPECT_EQ(airport().stats.takeoffs, 20);
    for (int n : {1, 2, 4, 7}) {
        EXPECT_FALSE(achievement(n).unlocked) << n;
        EXPECT_EQ(achievement(n).progressPercentage, 0) << n;
    }

    session->getTutorial().skip();
    Airplane* second = arriving();
    post(EVENT_PLANE_LANDED, second);
    std::vector<std::string> unlocked;
    for (const bb::Event& e : events.heard) {
        if (e.type == EVENT_ACHIEVEMENT_UNLOCKED) {
            EXPECT_EQ(e.packet, nullptr);
            unlocked.push_back(e.text);
        }
    }
    // Two landings by now: the first after the tutorial unlocks both at once, in order.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"achieve1", "achieve2"}));

    // The run of achievement 7 starts with the first take-off it sees.
    for (int i = 0; i < 19; ++i) {
        // Achievement 4 goes by the airport's total, which includes the tutorial's take-offs: 20 +
        // 19 = 39. Achievement 7 keeps its own count, which stands at 19 here, so one more
        // take-off is needed.
        post(EVENT_PLANE_DEPARTED, arriving());
    }
    EXPECT_FALSE(achievement(7).unlocked);
    EXPECT_TRUE(achievement(4).unlocked); // 39 take-offs counted
    post(EVENT_PLANE_DEPARTED, arriving());
    EXPECT_TRUE(achievement(7).unlocked);
    second->active = false;
    first->active = false;
}

TEST_F(SessionProgressionTest, TheRegionChoiceStartsTheTutorialWhichHoldsPlay) {
    EXPECT_FALSE(airport().isTutorialOn());
    post(EVENT_REGION_SELECTED);
    EXPECT_TRUE(airport().isTutorialOn());
    EXPECT_EQ(settings.shopPageGroupKey, "commercial");
    EXPECT_EQ(settings.shopPageGroupId, 28);
    post(EVENT_REGION_SELECTED); // once is enough
    EXPECT_EQ(session->getTutorial().getLessons().size(), 44u);

    lessonsUntil("lesson5");
    ATController& atc = session->getAirTraffic();
    airport().stats.delays = 4;
    for (int second = 1; second <= 3; ++second) { // 3 s of play, a modal screen or not
        // `update` returns true while play goes on and false while the tutorial holds it. The
        // second argument tells of a modal screen; the lesson's 3 s run on during second 2 all the
        // same.
        EXPECT_TRUE(session->update(1, second == 2)) << second;
    }
    EXPECT_EQ(airport().stats.delays, 0); // held at 0 while a lesson is current
    // Read after the last second of play. The two held updates, 6 s together, must not bring the
    // next airplane any nearer.
    const float waited = atc.timeSinceLastPlane;
    EXPECT_FALSE(session->update(1));
    EXPECT_FALSE(session->update(5));
    EXPECT_FLOAT_EQ(atc.timeSinceLastPlane, waited);

    post(EVENT_ATC_NO_PLANE); // lesson6 holds too, after its own 3 s
    EXPECT_EQ(session->getTutorial().getCurrentLesson()->text, "lesson6");
    // The move to lesson6 has started the count again, so play runs although it was held just
    // before.
    EXPECT_TRUE(session->update(1));
}

TEST_F(SessionProgressionTest, TheTutorialsPointerDoneAndQuickDeparture) {
    post(EVENT_REGION_SELECTED);
    lessonsUntil("lesson20");
    std::vector<int> sceneHeard;
    scene.look = [&](const bb::Event& e) { sceneHeard.push_back(e.type); };
    // The repair is what lesson20 waits for. Event 78 is posted while the repair is being handled
    // and comes out of the same drain.
    const std::vector<int> delivered = typesOf(post(EVENT_PLANE_REPAIR_FINISHED));
    EXPECT_EQ(delivered,
              (std::vector<int>{EVENT_PLANE_REPAIR_FINISHED, EVENT_TUTORIAL_POINTER_DONE}));
    EXPECT_EQ(sceneHeard, delivered); // the scene hides its plane menu on 78

    Airplane* plane = arriving();
    // Far enough off that the 2 below can only come from the tutorial's shortening of the wait
    // once loading is finished.
    plane->departTime = 500;
    post(EVENT_LOAD_FINISHED, plane);
    EXPECT_FLOAT_EQ(plane->departTime, 2);
    plane->active = false;
}

TEST_F(SessionProgressionTest, TheEndOfTheTutorialIsRecordedOnTheNextFrame) {
    post(EVENT_REGION_SELECTED);
    lessonsUntil("lesson38"); // showing it marks the tutorial done already, unsaved
    session->update(0.1f);
    EXPECT_TRUE(settings.tutorialDone);
    EXPECT_FALSE(FileIO::fileExist("settings.json"));

    // Cleared by hand, because lesson38 has already set it; otherwise the checks below could not
    // tell whether ending the tutorial records anything.
    settings.tutorialDone = false;
    session->getTutorial().skip();
    EXPECT_FALSE(airport().isTutorialOn());
    EXPECT_FALSE(settings.tutorialDone); // not before the next frame
    session->update(0.1f);
    EXPECT_TRUE(settings.tutorialDone);
    EXPECT_TRUE(FileIO::fileExist("settings.json"));
    // A second Settings object, filled from the file alone, shows that the flag reached the disk
    // and not just memory.
    Settings reread;
    reread.load();
    EXPECT_TRUE(reread.tutorialDone);
}

TEST_F(SessionProgressionTest, TheLevelUpBonusComparesWithTheLevelsStart) {
    ASSERT_TRUE(FileIO::writeToFile(
        FileManager::LEVEL_FILE,
        R"({"settings":[{"landings":"5","delays":"1","takeoffs":"3","crashes":"0",)"
        R"("diverts":"0","rating":"3.5"}]})"));
    // The new level's snapshot is written after the figures were taken.
    session->saveLevelSnapshot = [] {
        // Were this written before the figures were taken, the first level-up would compare 15
        // landings with 15 and find none. It also serves as the starting point of the second
        // level-up.
        FileIO::writeToFile(FileManager::LEVEL_FILE,
                            R"({"settings":[{"landings":"15","delays":"4","takeoffs":"13",)"
                            R"("crashes":"0","diverts":"1"}]})");
    };
    size_t openWhenTheMenuHears = 0;
    menu.look = [&](const bb::Event& e) {
        if (e.type == EVENT_LEVEL_UP) {
            // The menu hears an event before the systems do, yet it must already find the level-up
            // in the list, since that is what it has to show.
            openWhenTheMenuHears = session->levelUps.size();
        }
    };
    // The order is landings, delays, takeoffs, crashes, diverts. Against the level's start that
    // gives 15 - 5 = 10 landings, 4 - 1 = 3 delays, 13 - 3 = 10 take-offs and 1 - 0 = 1 diversion.
    airport().stats = {15, 4, 13, 0, 1};
    airport().rating = 4.2f;
    post(EVENT_LEVEL_UP);
    EXPECT_EQ(openWhenTheMenuHears, 1u);
    ASSERT_EQ(session->levelUps.size(), 1u);
    const LevelUp& level = session->levelUps.front();
    EXPECT_EQ(level.figures.landings, 10);
    EXPECT_EQ(level.figures.takeoffs, 10);
    EXPECT_EQ(level.figures.diversions, 1);
    EXPECT_EQ(level.figures.crashes, 0);
    EXPECT_EQ(level.figures.delays, 3);
    EXPECT_FLOAT_EQ(level.ratingBefore, 3.5f);
    EXPECT_FLOAT_EQ(level.ratingNow, 4.2f);
    EXPECT_EQ(level.bonus, 89);

    airport().stats = {16, 4, 13, 1, 1}; // since the new snapshot: 1 landing, 1 crash
    post(EVENT_LEVEL_UP);
    ASSERT_EQ(session->levelUps.size(), 2u);
    EXPECT_EQ(session->levelUps.back().bonus, 0); // never negative

    const float money = airport().getMoney();
    // Level-ups are paid oldest first, one a call: 89, then the second one's 0. The result tells
    // whether a level-up was waiting, not whether money was paid, so the third call is the first
    // to return false.
    EXPECT_TRUE(session->payLevelUpBonus());
    EXPECT_FLOAT_EQ(airport().getMoney(), money + 89);
    EXPECT_TRUE(session->payLevelUpBonus());
    EXPECT_FLOAT_EQ(airport().getMoney(), money + 89);
    EXPECT_FALSE(session->payLevelUpBonus());
}

TEST_F(SessionProgressionTest, TheDailyRewardIsPaidIntoTheAirport) {
    std::tm first{};
    first.tm_year = 2024 - 1900;
    // Months count from 0, so 2 is March. Noon keeps the date clear of midnight, and -1 below lets
    // `mktime` work out daylight saving.
    first.tm_mon = 2;
    first.tm_mday = 1;
    first.tm_hour = 12;
    first.tm_isdst = -1;
    const std::time_t at = std::mktime(&first);
    // The clock stands still at that noon, so both visits below fall on the same day. The
    // fixture's destructor takes it away again.
    bb::Time::setClockForTests([at] { return at; });
    const Json chain(R"({"dailyrewards":[{"rewardID":"5","quantity":"100"}]})");

    EXPECT_FALSE(session->collectDailyReward()); // nothing on offer
    session->dailyRewards = std::make_unique<DailyRewards>();
    session->dailyRewards->load(chain);
    ASSERT_TRUE(session->dailyRewards->isThereReward()); // the 1st, a first visit
    const float money = airport().getMoney();
    EXPECT_TRUE(session->collectDailyReward());
    EXPECT_FLOAT_EQ(airport().getMoney(), money + 100);
    // Collecting also ends the offer by dropping the object, so a later visit needs a new one.
    EXPECT_EQ(session->dailyRewards, nullptr);
    EXPECT_TRUE(FileIO::fileExist("dailies.json"));

    session->dailyRewards = std::make_unique<DailyRewards>();
    session->dailyRewards->load(chain);
    EXPECT_FALSE(session->collectDailyReward()); // collected today already
    EXPECT_FLOAT_EQ(airport().getMoney(), money + 100);
}

TEST_F(SessionProgressionTest, PlayerTextsComeFromTheInstalledLanguage) {
    // Installed before the session is built anew, so that the achievements' names are made with
    // the language in place.
    TextLanguageScope english;
    session.reset();
    session = std::make_unique<GameSession>(START_CONTINUE, simCatalogue());
    session->saveGameOverride = [] {};
    events.drain();
    EXPECT_EQ(achievement(1).name, "First Touchdown");
    setMission(MISSION_BUY, 1);
    post(EVENT_ITEM_BOUGHT);
    // The airport has no roads, so the delivery is refused. Without the language the same message
    // reads "royalMAil: DeliverynorouteTo", as an earlier test expects.
    EXPECT_EQ(
        events.messages(),
        (std::vector<std::string>{"Airport Mail: Your reward could not be delivered: no road leads "
                                  "to a terminal."}));
}

} // namespace
