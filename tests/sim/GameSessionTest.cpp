// The game session: the fan-out order of every event, the viewing mode, the end of a removed
// building, the pause rule and the autosave clock, and a clean end.
#include "sim/GameSession.h"

#include "core/EventTypes.h"
#include "model/Airline.h"
#include "progression/Tutorial.h"
#include "sim/ATController.h"
#include "sim/AirportController.h"
#include "sim/AirportFixture.h"
#include "sim/SimCatalogue.h"
#include "support/EventRecorder.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// A sink that writes its name into a shared log and runs a probe when it hears an event.
struct Sink : EventSink {
    // The log is held by reference, so it must be constructed before the sink and outlive it.
    // Sharing one log is what makes the order between sinks visible.
    Sink(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void onEvent(const bb::Event& event) override {
        // The entry is written before the probe runs, as the name, a space and the type number,
        // such as "hud 29". heardOf and the log comparisons depend on this form.
        log.push_back(name + " " + std::to_string(event.type));
        // Most tests set no probe, and calling an empty std::function would throw.
        if (probe) {
            probe(event);
        }
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void(const bb::Event&)> probe;
};

// How many sinks heard events of that type.
size_t heardOf(const std::vector<std::string>& log, int type) {
    // The leading space keeps a type from matching the tail of a longer number: " 9" is not the
    // end of "hud 29".
    const std::string suffix = " " + std::to_string(type);
    return std::count_if(log.begin(), log.end(), [&](const std::string& entry) {
        // The size is tested first because the subtraction below is unsigned and would wrap for an
        // entry shorter than the suffix.
        return entry.size() > suffix.size() &&
               entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
}

// A session wired to five recording sinks and two save counters. Tests post an event or advance
// the time, then read the log, the counters or the model itself. The start mode is a constructor
// parameter so that a derived fixture can run the same setup in another mode.
class GameSessionTest : public ::testing::Test {
protected:
    explicit GameSessionTest(AIRPORT_START_MODES mode = START_CONTINUE)
        : session(std::make_unique<GameSession>(mode, simCatalogue())) {
        session->analytics = &analytics;
        session->sound = &sound;
        session->menuManager = &menu;
        session->hud = &hud;
        session->scene = &scene;
        // Saves and level snapshots are counted here, so a test can tell how often the session
        // asked for one.
        session->saveGameOverride = [this] { ++saves; };
        session->saveLevelSnapshot = [this] { ++snapshots; };
        // Events posted while the session was built are delivered first and the log is emptied
        // after that. In the other order their entries would show up in the test's own log.
        events.drain();
        log.clear();
    }

    Airport& airport() { return session->getAirport(); }

    // Notifying only queues the event; the drain delivers it, together with follow-up events
    // posted on the way. When this returns, the sinks have already run and their effects can be
    // checked.
    void post(int type, IEventPacket* packet = nullptr) {
        bb::EventDispatcher::getInstance()->notify(type, packet);
        events.drain();
    }

    // The order of these members matters. The log precedes the sinks that refer to it, and the
    // session follows the sinks it points to, so it is destroyed before them.
    EventRecorder events;
    std::vector<std::string> log;
    Sink analytics{"analytics", log}, sound{"sound", log}, menu{"menu", log}, hud{"hud", log},
        scene{"scene", log};
    std::unique_ptr<GameSession> session;
    int saves = 0;
    int snapshots = 0;
};

TEST_F(GameSessionTest, EveryEventPassesThePartsInTheirOrder) {
    ASSERT_NE(airport().getAirlineWithId(1), nullptr); // the catalogue's airlines were made
    Airplane* plane = makePlane();
    plane->airlineID = 1;
    airport().addAirplane(plane);
    // Adding the airplane may post events of its own, and they must not take up places among the
    // first five log entries checked below.
    events.drain();
    log.clear();

    // What each sink sees tells which systems ran before it.
    struct Seen {
        int landings;
        int xp;
        float pace;
    };
    std::vector<Seen> seen;
    // Each call samples the model at the moment a sink hears an event. The samples are appended in
    // delivery order, so seen[0] to seen[4] belong to the five sinks in the order the log check
    // confirms.
    const auto look = [&](const bb::Event&) {
        seen.push_back(
            {airport().stats.landings, airport().currentXp, session->getAirTraffic().maxRep});
    };
    for (Sink* s : {&analytics, &sound, &menu, &hud, &scene}) {
        s->probe = look;
    }

    post(EVENT_PLANE_LANDED, plane);

    // The reward's own events (87, 86) follow in the same delivery.
    log.resize(std::min<size_t>(log.size(), 5));
    EXPECT_EQ(log, (std::vector<std::string>{"analytics 29", "sound 29", "menu 29", "hud 29",
                                             "scene 29"}));
    // Follow-up events call the probes too, so there may be more than five samples. The first five
    // belong to the landing.
    ASSERT_GE(seen.size(), 5u);
    for (int i : {0, 1, 2}) { // analytics, sound and the menus come before the systems
        EXPECT_EQ(seen[i].landings, 0);
        EXPECT_EQ(seen[i].xp, 0);
        EXPECT_FLOAT_EQ(seen[i].pace, 0);
    }
    for (int i : {3, 4}) { // statistics, pace and rewards come before the HUD
        EXPECT_EQ(seen[i].landings, 1);
        EXPECT_EQ(seen[i].xp, 15);
        EXPECT_FLOAT_EQ(seen[i].pace, 0.05f);
    }
}

TEST_F(GameSessionTest, ItHearsTheScenesEventsAndTheRepairReward) {
    post(EVENT_REFUEL_STARTED); // only the tutorial listens to it
    post(EVENT_TRUCK_ARRIVED);  // nobody does
    EXPECT_TRUE(log.empty());

    // The log is still empty here, so a count of five means one entry from each sink. The two
    // events before gave no experience, so the 3 points come from the repair alone.
    post(EVENT_REPAIR_FINISHED);
    EXPECT_EQ(heardOf(log, EVENT_REPAIR_FINISHED), 5u);
    EXPECT_EQ(airport().currentXp, 3);

    // Each type is posted with a null packet, so the session's handlers must cope with an event
    // that carries no object. Clearing the log first drops entries left by the follow-up events of
    // earlier types.
    for (int type : GameSession::listenedEventTypes()) {
        log.clear();
        post(type);
        EXPECT_EQ(heardOf(log, type), 5u) << type;
    }
}

// Every event type of EventTypes.h is heard by the session or listed here with the reason it is
// not, so a new type cannot silently go unheard.
TEST(GameSessionEvents, EveryEventTypeIsHeardOrListedAsNotHeard) {
    // One exemption from being heard. The flag is checked against the tutorial's own list in both
    // directions, while the reason serves the reader and the failure message.
    struct NotHeard {
        int type;
        const char* reason;
        bool tutorial; // the tutorial hears it
    };
    const NotHeard notHeard[] = {
        {EVENT_BUILDING_RECONFIGURED, "nobody reacts; the upgrade's end is event 9", false},
        {EVENT_REPAIR_STATE_CHANGED, "nobody reacts; the views read the repair flag", false},
        {EVENT_REFUEL_STARTED, "a tutorial trigger", true},
        {EVENT_PLANE_REPAIR_STARTED, "a tutorial trigger", true},
        {EVENT_REST_STARTED, "nobody reacts", false},
        {EVENT_REST_FINISHED, "a tutorial trigger", true},
        {EVENT_OFFLOAD_STARTED, "a tutorial trigger", true},
        {EVENT_LOAD_STARTED, "a tutorial trigger", true},
        {EVENT_PLANE_ARRIVAL_DUE, "nobody reacts; the approach list reads the airplanes", false},
        {EVENT_PLANE_TAXIING, "a tutorial trigger", true},
        {EVENT_TAXI_FINISHED, "a tutorial trigger", true},
        {EVENT_TRUCK_ARRIVED, "nobody reacts; the truck ends its own trip", false},
        {EVENT_MAP_CHANGED, "the tile map view hears it itself", false},
        {EVENT_ATC_PANEL_CLOSED, "a tutorial trigger", true},
        {EVENT_PLANE_HELD, "a tutorial trigger", true},
        {EVENT_PLANE_RELEASED, "a tutorial trigger", true},
        {EVENT_PLANE_MENU_OPENED, "a tutorial trigger", true},
        {EVENT_AIRLINES_CHANGED, "the airline list hears it itself and closes", false},
        {EVENT_ARRIVAL_POSTPONED, "the approach panel hears it itself and closes", false},
        {EVENT_ATC_NO_PLANE, "a tutorial trigger", true},
        {EVENT_PLANE_MENU_CLOSED, "a tutorial trigger", true},
        {EVENT_PLACEMENT_VALID, "a tutorial trigger", true},
    };

    std::map<int, std::string> defined;
    // The types are read from the header's text when the test runs, so a newly added one is
    // checked without anybody registering it here.
    const std::string header = readSourceFile("src/core/EventTypes.h");
    // Every "EVENT_NAME = number," of the header. (std::regex trips a false uninitialised-use
    // warning of GCC 12 in the sanitizer build.)
    for (size_t at = header.find("EVENT_"); at != std::string::npos;
         at = header.find("EVENT_", at + 1)) {
        // For "EVENT_PLANE_LANDED = 29," the name is 18 characters long, so end is at + 18, digits
        // is at + 21 and stop is at + 23, which stores the name under 29.
        size_t end = at;
        while (end < header.size() &&
               (std::isupper(static_cast<unsigned char>(header[end])) || header[end] == '_')) {
            // The cast matters because std::isupper is undefined for a negative char.
            ++end;
        }
        // A name that is merely mentioned, for example in a comment, is not followed by " = " and
        // is passed over.
        if (header.compare(end, 3, " = ") != 0) {
            continue;
        }
        size_t digits = end + 3;
        size_t stop = digits;
        while (stop < header.size() && std::isdigit(static_cast<unsigned char>(header[stop]))) {
            ++stop;
        }
        // At least one digit is required, since std::stoi throws on an empty string. The comma
        // must follow directly, so an entry written without one is not collected.
        if (stop > digits && stop < header.size() && header[stop] == ',') {
            defined[std::stoi(header.substr(digits, stop - digits))] = header.substr(at, end - at);
        }
    }
    // Guards the scan itself: if the header's layout changed and few names were found, the loops
    // below would have little to check and could pass for nothing.
    ASSERT_GT(defined.size(), 80u);

    const std::vector<int>& heard = GameSession::listenedEventTypes();
    const std::vector<int>& tutorial = Tutorial::listenedEventTypes();
    const auto contains = [](const std::vector<int>& list, int type) {
        return std::find(list.begin(), list.end(), type) != list.end();
    };
    std::map<int, const NotHeard*> unheard;
    // Checks the exemptions for staleness: the type must still exist, must not be heard by the
    // session, and must match the tutorial's list. Together with the next loop this puts each
    // defined type in exactly one of the two groups.
    for (const NotHeard& n : notHeard) {
        EXPECT_TRUE(defined.count(n.type)) << n.type << " is not an event type";
        EXPECT_FALSE(contains(heard, n.type)) << defined[n.type] << " is heard after all";
        EXPECT_EQ(contains(tutorial, n.type), n.tutorial) << defined[n.type] << ": " << n.reason;
        unheard[n.type] = &n;
    }
    for (const auto& [type, name] : defined) {
        EXPECT_TRUE(contains(heard, type) || unheard.count(type))
            << name << " is neither heard by the session nor listed as not heard";
    }
    for (int type : heard) {
        EXPECT_TRUE(defined.count(type)) << type << " is heard but not an event type";
    }
}

TEST_F(GameSessionTest, UpgradesAndLevelsAreSaved) {
    post(EVENT_UPGRADE_FINISHED);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(snapshots, 0);
    // The counters run on from the upgrade, so this is one more save. Of the two events, just the
    // level-up takes a snapshot.
    post(EVENT_LEVEL_UP);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(snapshots, 1);
}

TEST_F(GameSessionTest, TheTutorialSendsALoadedAirplaneOffSoon) {
    Airplane* plane = makePlane();
    // A departure far off, so that a change by the session is easy to tell from the value set
    // here.
    plane->departTime = 500;
    post(EVENT_LOAD_FINISHED, plane);
    EXPECT_FLOAT_EQ(plane->departTime, 500);

    airport().tutorialOn = true;
    post(EVENT_LOAD_FINISHED, plane);
    EXPECT_FLOAT_EQ(plane->departTime, 2);
    // The airplane was not added to the airport, so the test itself releases it to the pool.
    plane->active = false;
}

TEST_F(GameSessionTest, ARemovedBuildingIsForgottenEverywhereThenDeleted) {
    auto* tower = makeBuilding<Tower>(1, 1, 1);
    ASSERT_TRUE(airport().addBuildingAt(2, 2, tower));
    auto* runway = makeBuilding<Runway>(1, 8, 2);
    ASSERT_TRUE(airport().addBuildingAt(4, 8, runway));
    // The runway is now tied to a tower, a standing airplane, an approach and the player's
    // selection, and each tie that points at it has to be undone.
    runway->tower = tower;
    Airplane* standing = makePlane();
    airport().addAirplane(standing);
    runway->addPlane(standing);
    Airplane* approaching = session->getAirTraffic().createPlane(3, 1);
    session->getAirTraffic().addApproach(approaching, runway);
    session->getController().selectedObject = runway;
    ASSERT_TRUE(airport().removeBuildingWithID(runway->getID()));
    // Delivers the events of the setup before the probe is set. The runway is out of the airport
    // by now but still exists, as it is about to travel as the packet.
    events.drain();

    bool viewsGoneFirst = false;
    // The flag is overwritten by each event the scene hears. The runway is read only when it is
    // the packet itself, because the address comparison comes first.
    scene.probe = [&](const bb::Event& e) {
        // The scene takes its views off while the building is still whole.
        viewsGoneFirst = e.packet == runway && runway->getID() >= 0;
    };
    post(EVENT_BUILDING_REMOVED, runway);

    EXPECT_TRUE(viewsGoneFirst);
    EXPECT_EQ(session->getController().selectedObject, nullptr);
    // The approach stays in the list without its runway; the airplane is not dropped along with
    // the building.
    EXPECT_EQ(session->getAirTraffic().approaches.front().runway, nullptr);
    EXPECT_EQ(standing->currentBuilding, nullptr);
    // After the event the runway is used only as an address to compare, as the object behind it
    // may be gone.
    EXPECT_EQ(std::count(airport().objects.begin(), airport().objects.end(), runway), 0);
}

TEST_F(GameSessionTest, AModalScreenPausesPlayUnlessTheTutorialRuns) {
    ATController& atc = session->getAirTraffic();
    const float before = atc.timeSinceLastPlane;
    EXPECT_FALSE(session->update(1, true));
    EXPECT_FLOAT_EQ(atc.timeSinceLastPlane, before);

    // Unlike frame, update takes the second as given and does not cut it to a quarter, which lets
    // these tests advance time in whole seconds.
    EXPECT_TRUE(session->update(1, false));
    EXPECT_FLOAT_EQ(atc.timeSinceLastPlane, before + 1);

    airport().tutorialOn = true;
    EXPECT_TRUE(session->update(1, true));
}

TEST_F(GameSessionTest, TheGameIsSavedAfterEveryTwoMinutes) {
    // After 120 updates the clock stands at 120, which is not yet past the limit. The 121st makes
    // it 121, saves once and sets it back to 0 without carrying the extra second.
    for (int second = 0; second < 120; ++second) {
        session->update(1);
    }
    EXPECT_EQ(saves, 0); // the clock must pass 120
    session->update(1);
    EXPECT_EQ(saves, 1);
    EXPECT_FLOAT_EQ(session->autosaveClock, 0);

    // The clock runs on while paused; the save waits for the next frame of play.
    for (int second = 0; second < 130; ++second) {
        session->update(1, true);
    }
    EXPECT_EQ(saves, 1);
    session->update(0.1f);
    EXPECT_EQ(saves, 2);
}

TEST_F(GameSessionTest, ANewWorldRankAlertsOnlyWhenAKnownRankMoved) {
    struct Case {
        int stored;        // the airport's last known rank
        int answer;        // the rank the leaderboard names
        std::string alert; // the text key the scene is asked to show; empty: none
    };
    // A smaller number is a better rank, so 150 to 120 is a rise and 1 to 2 a fall. A stored 0
    // means no rank is known yet, so the first answer raises no alert.
    const std::vector<Case> cases = {
        {150, 120, "rankUp"}, {120, 150, "rankDown"}, {0, 42, ""}, {7, 7, ""}, {1, 2, "rankDown"},
    };
    for (const Case& c : cases) {
        airport().currentRank = c.stored;
        std::vector<std::pair<std::string, int>> alerts;
        // Alerts are collected in a list, so a second alert for the same answer would fail the
        // comparison too.
        session->rankAlert = [&](const std::string& key, int rank) {
            alerts.emplace_back(key, rank);
        };
        session->showRankUpdate(c.answer);
        const std::vector<std::pair<std::string, int>> expected =
            c.alert.empty() ? std::vector<std::pair<std::string, int>>{}
                            : std::vector<std::pair<std::string, int>>{{c.alert, c.answer}};
        EXPECT_EQ(alerts, expected) << c.stored << " -> " << c.answer;
        EXPECT_EQ(airport().currentRank, c.answer);
    }
    session->rankAlert = nullptr; // the headless game: the rank is stored all the same
    session->showRankUpdate(3);
    EXPECT_EQ(airport().currentRank, 3);
}

TEST_F(GameSessionTest, OneAutosaveInFiveAsksTheRank) {
    int asked = 0;
    session->askRank = [&] { ++asked; };
    // A fixed seed makes the draws repeat from run to run. One in five of 400 saves is 80 on
    // average, with a standard deviation of 8, so the bounds leave more than three deviations on
    // either side.
    srand48(5);
    for (int save = 0; save < 400; ++save) {
        // Starting at the limit lets a single second push the clock past it, so each round yields
        // one save without playing two minutes.
        session->autosaveClock = GameSession::AUTOSAVE_PERIOD;
        session->update(1);
    }
    EXPECT_EQ(saves, 400);
    EXPECT_GT(asked, 50); // about 80
    EXPECT_LT(asked, 110);
}

// The same wiring, with a session that looks at an airport instead of playing it.
class ViewingSessionTest : public GameSessionTest {
protected:
    ViewingSessionTest() : GameSessionTest(START_VIEW_AIRPORT) {}
};

TEST_F(ViewingSessionTest, TimeIsFrozenNothingIsSavedAndNoMenuOpens) {
    ATController& atc = session->getAirTraffic();
    const float before = atc.timeSinceLastPlane;
    // 200 seconds is well past the two-minute autosave, so a clock that still led to a save would
    // show in the counter below.
    for (int second = 0; second < 200; ++second) {
        EXPECT_FALSE(session->update(1));
    }
    EXPECT_FLOAT_EQ(atc.timeSinceLastPlane, before);
    post(EVENT_UPGRADE_FINISHED);
    post(EVENT_LEVEL_UP);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(snapshots, 0);

    log.clear();
    post(EVENT_OPEN_SHOP);
    post(EVENT_SETTINGS_BUTTON);
    post(EVENT_LEADERBOARD_BUTTON);
    // The shop (49) and settings (60) events stop after analytics and sound, so the menus, the HUD
    // and the scene do not hear them. The leaderboard (63) still reaches all five sinks.
    EXPECT_EQ(log, (std::vector<std::string>{"analytics 49", "sound 49", "analytics 60", "sound 60",
                                             "analytics 63", "sound 63", "menu 63", "hud 63",
                                             "scene 63"}));
}

TEST(GameSessionLife, AnEndedSessionHearsNothingAndLeavesNoEvents) {
    // Declared outside the block so that it outlives the session and can still receive the last
    // event.
    EventRecorder events;
    Airplane* approaching = nullptr;
    {
        GameSession session(START_CONTINUE, simCatalogue());
        approaching = session.getAirTraffic().createPlane(3, 1);
        session.getAirTraffic().addApproach(approaching, nullptr);
        // Left in the queue on purpose, with no drain: the session has to end while an event
        // carrying one of its airplanes is still waiting.
        bb::EventDispatcher::getInstance()->notify(EVENT_PLANE_LANDED, approaching);
    }
    EXPECT_EQ(bb::EventDispatcher::getInstance()->queuedCount(), 0u);
    EXPECT_FALSE(approaching->active); // back in the pool

    // A listener left behind would be called with a destroyed session here.
    bb::EventDispatcher::getInstance()->notify(EVENT_PLANE_LANDED, approaching);
    // Exactly one event arrives, the one just posted. The landing queued during the session was
    // discarded at its end and not delivered late.
    EXPECT_EQ(events.drain().size(), 1u);
}

} // namespace
