// Missions with the real catalogue: what each kind draws, how it counts and restarts, the
// progress, the one event 52 of a completion and its replacement, the texts of the missions
// screen, what the loader may hand over, and completed missions that outlive their event 52.
#include "progression/Missions.h"

#include "core/EventTypes.h"
#include "persistence/Log.h"
#include "progression/ProgressionFixture.h"
#include "support/EventRecorder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Sets nothing but the type, which is enough here because the rules are driven by event type
// alone; even the upgrade mission is counted without a building in the packet.
bb::Event eventOf(int type) {
    bb::Event event;
    event.type = type;
    return event;
}

// A mission of that kind with the given target, nothing done yet.
std::unique_ptr<Mission> missionOf(const Missions& missions, int kind, int target) {
    // The drawn target is overwritten in both fields, since quantity counts down what is left
    // while init_quantity keeps the full target. The listener must read init_quantity when it
    // runs, not at the draw: a broken run below goes back to the 10 given here.
    std::unique_ptr<Mission> mission = missions.createRandomMission(kind);
    mission->quantity = target;
    mission->init_quantity = target;
    return mission;
}

TEST(MissionsTest, EachKindDrawsItsTargetAndReward) {
    struct Case {
        int kind;
        int counted;
        // Both ends are inclusive, and each value between them must turn up.
        int targetMin, targetMax;
        std::set<int> rewardTypes;
        int rewardMin, rewardMax;
    };
    const std::vector<Case> cases = {
        {MISSION_BUY, EVENT_ITEM_BOUGHT, 1, 2, {1, 2}, 10, 10},
        {MISSION_LANDINGS, EVENT_PLANE_LANDED, 6, 20, {1, 2}, 10, 10},
        {MISSION_TAKEOFFS, EVENT_PLANE_DEPARTED, 6, 20, {1, 2}, 50, 50},
        {MISSION_ON_TIME_RUN, EVENT_PLANE_DEPARTED, 5, 16, {13, 14}, 1, 4},
        {MISSION_UPGRADES, EVENT_UPGRADE_FINISHED, 1, 2, {6, 8, 9}, 1, 4},
        {MISSION_SAFE_RUN, EVENT_PLANE_DEPARTED, 10, 26, {8, 14}, 1, 4},
    };
    Missions missions(realCatalogue());
    // A fixed seed keeps the random draws the same from run to run, so the checks on sets and
    // shares below do not fail by chance.
    srand48(3);
    for (const Case& c : cases) {
        std::set<int> targets, types, rewards;
        int twos = 0;
        // Enough draws to meet each value of the widest range, 10 to 26, and to measure a share
        // closely: for 0.75 the standard deviation is about 0.007, well inside the 0.03 allowed
        // below.
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            std::unique_ptr<Mission> m = missions.createRandomMission(c.kind);
            ASSERT_EQ(m->id, c.kind);
            ASSERT_EQ(m->name, "mission" + std::to_string(c.kind));
            ASSERT_EQ(m->descript, "mission" + std::to_string(c.kind) + "_descript");
            ASSERT_TRUE(m->newMission);
            ASSERT_FALSE(m->complete);
            ASSERT_EQ(m->quantity, m->init_quantity);
            ASSERT_EQ(m->progressPercentage, 0);
            targets.insert(m->init_quantity);
            types.insert(m->rewardType);
            rewards.insert(m->rewardQuantity);
            twos += m->init_quantity == 2;
            // It counts its own event and no other.
            ASSERT_FALSE(m->listener(eventOf(EVENT_PLANE_DIVERTED)));
            // The listener's result is ignored on purpose: with a target of 1 this single event
            // already finishes the mission, with a larger one it does not. Either way the count
            // must drop by exactly one.
            const int before = m->quantity;
            m->listener(eventOf(c.counted));
            ASSERT_EQ(m->quantity, before - 1);
        }
        // The sets are sorted, so their first and last elements are the smallest and largest draw.
        // With the size check they also show there are no gaps: 6 to 20 must give 15 different
        // targets.
        EXPECT_EQ(*targets.begin(), c.targetMin) << c.kind;
        EXPECT_EQ(*targets.rbegin(), c.targetMax) << c.kind;
        EXPECT_EQ(targets.size(), static_cast<size_t>(c.targetMax - c.targetMin + 1)) << c.kind;
        EXPECT_EQ(types, c.rewardTypes) << c.kind;
        EXPECT_EQ(*rewards.begin(), c.rewardMin) << c.kind;
        EXPECT_EQ(*rewards.rbegin(), c.rewardMax) << c.kind;
        if (c.targetMax == 2) { // one or two: 2 three times in four
            EXPECT_NEAR(static_cast<double>(twos) / draws, 0.75, 0.03) << c.kind;
        }
    }
}

TEST(MissionsTest, TheKindIsDrawnUnlessGivenAndUnknownKindsDoNotCount) {
    Missions missions(realCatalogue());
    std::set<int> kinds;
    for (int i = 0; i < 500; ++i) {
        // Zero and negative kinds both ask for a random one; 500 draws leave practically no chance
        // of missing one of the six.
        kinds.insert(missions.createRandomMission(i % 2 == 0 ? 0 : -3)->id);
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6}));

    // A positive kind outside the table is kept, not redrawn. The result has no listener, so a
    // caller has to test for one before calling it; setCurrentMission replaces such a mission, as
    // a later test shows.
    std::unique_ptr<Mission> unknown = missions.createRandomMission(7);
    EXPECT_EQ(unknown->id, 7);
    EXPECT_EQ(unknown->name, "");
    EXPECT_FALSE(unknown->listener);
    EXPECT_EQ(unknown->quantity, 1);
    EXPECT_EQ(unknown->rewardType, 0);
    EXPECT_TRUE(unknown->newMission);
}

TEST(MissionsTest, RunsRestartOnlyOnTheirOwnBreak) {
    struct Case {
        int kind;
        int breaking; // event that starts the run again
        int harmless; // event that does not
    };
    const std::vector<Case> cases = {
        {MISSION_ON_TIME_RUN, EVENT_PLANE_DELAYED, EVENT_PLANE_CRASHED},
        {MISSION_SAFE_RUN, EVENT_PLANE_CRASHED, EVENT_PLANE_DELAYED},
    };
    Missions missions(realCatalogue());
    for (const Case& c : cases) {
        std::unique_ptr<Mission> m = missionOf(missions, c.kind, 10);
        // Nine of ten leaves quantity at 1, so a restart to 10 cannot be mistaken for an event
        // that was ignored.
        for (int i = 0; i < 9; ++i) {
            EXPECT_FALSE(m->listener(eventOf(EVENT_PLANE_DEPARTED)));
        }
        EXPECT_FALSE(m->listener(eventOf(c.harmless)));
        EXPECT_EQ(m->quantity, 1) << c.kind;
        EXPECT_FALSE(m->listener(eventOf(c.breaking)));
        EXPECT_EQ(m->quantity, 10) << c.kind;
        // After the break the nine earlier take-offs are worth nothing: nine more still do not
        // finish the run, and the listener returns true only on the tenth.
        for (int i = 0; i < 9; ++i) {
            m->listener(eventOf(EVENT_PLANE_DEPARTED));
        }
        EXPECT_TRUE(m->listener(eventOf(EVENT_PLANE_DEPARTED))) << c.kind;
    }
}

TEST(MissionsTest, ProgressThenOneAnnouncementAndAFreshMission) {
    Missions missions(realCatalogue());
    int countingTakeoffs = 0; // replacements that would have counted the completing take-off
    srand48(5);
    for (int round = 0; round < 12; ++round) {
        EventRecorder events;
        missions.setCurrentMission(missionOf(missions, MISSION_TAKEOFFS, 7));
        // This raw pointer stays usable after the mission is completed and replaced, because
        // missions goes on owning its last completed one.
        Mission* first = missions.getCurrentMission();

        missions.onEvent(eventOf(EVENT_PLANE_LANDED));
        EXPECT_EQ(first->progressPercentage, 0);
        for (int i = 0; i < 3; ++i) {
            missions.onEvent(eventOf(EVENT_PLANE_DEPARTED));
        }
        // The percentage is cut, not rounded: 300 / 7 is 42.86 and gives 42.
        EXPECT_EQ(first->progressPercentage, 42); // 3 of 7
        for (int i = 0; i < 3; ++i) {
            missions.onEvent(eventOf(EVENT_PLANE_DEPARTED));
        }
        EXPECT_TRUE(events.drain().empty());

        missions.onEvent(eventOf(EVENT_PLANE_DEPARTED)); // the seventh
        EXPECT_TRUE(first->complete);
        EXPECT_EQ(missions.getLastCompletedMission(), first);
        Mission* next = missions.getCurrentMission();
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next, first);
        // The completing take-off is not counted by the replacement, whatever its kind.
        EXPECT_EQ(next->quantity, next->init_quantity) << "round " << round << " kind " << next->id;
        // Counts the rounds whose replacement listens to take-offs. Without at least one, the
        // quantity check above would pass even if the completing event were passed on to the new
        // mission.
        countingTakeoffs += next->id == MISSION_TAKEOFFS || next->id == MISSION_ON_TIME_RUN ||
                            next->id == MISSION_SAFE_RUN;
        EXPECT_TRUE(next->newMission);
        EXPECT_FALSE(next->complete);

        // The event is delivered only now, after the replacement is in place, yet its packet is
        // still the completed mission and not the current one.
        EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_MISSION_COMPLETED, first, 0}}));
        EXPECT_EQ(events.heard[0].text, "mission3");
        EXPECT_EQ(missions.findCompleted(first), first);
    }
    EXPECT_GT(countingTakeoffs, 0);
}

TEST(MissionsTest, TheMissionsScreenTexts) {
    TextLanguageScope english;
    Missions missions(realCatalogue());
    std::unique_ptr<Mission> m = missionOf(missions, MISSION_BUY, 12);
    // Progress is the target minus what is left, 12 - 7 = 5, while the description shows the 7
    // still to do.
    m->quantity = 7; // 5 done
    m->progressPercentage = 41;
    EXPECT_EQ(m->getDescription(), "Buy 7 more items in the shop.");
    EXPECT_EQ(m->getProgressLabel(), "5/12");
    EXPECT_EQ(m->getShownProgress(), 41);
    m->complete = true;
    // A complete mission shows 100 whatever is stored; the field itself still holds 41.
    EXPECT_EQ(m->getShownProgress(), 100);
}

// What the loader hands over from a save that may hold anything.
TEST(MissionsTest, ALoadedMissionThatCannotBePlayedIsReplaced) {
    struct Case {
        const char* what;
        int kind;
        bool complete;
        int quantity, init;
        bool replaced;
        // Checked only when the mission is kept, as a replacement has a random target.
        int wantQuantity, wantInit;
    };
    // A kept mission is brought into range: the target is at least 1 and quantity lies between 0
    // and the target. So 50 of 10 becomes 10, and a target of 0 becomes 1 with nothing left to do.
    // With -2147483647 left of 10, an unclamped subtraction would overflow an int.
    const std::vector<Case> cases = {
        {"playable", MISSION_LANDINGS, false, 4, 9, false, 4, 9},
        {"unknown kind", 9, false, 1, 1, true, 0, 0},
        {"already complete", MISSION_LANDINGS, true, 0, 9, true, 0, 0},
        {"no target", MISSION_LANDINGS, false, 0, 0, false, 0, 1},
        {"more to do than the target", MISSION_LANDINGS, false, 50, 10, false, 10, 10},
        {"below nothing", MISSION_LANDINGS, false, -2147483647, 10, false, 0, 10},
    };
    std::vector<std::string> logLines;
    Log::setSink([&](const std::string& line) { logLines.push_back(line); });
    Missions missions(realCatalogue());
    for (const Case& c : cases) {
        std::unique_ptr<Mission> m = missions.createRandomMission(c.kind);
        m->complete = c.complete;
        m->quantity = c.quantity;
        m->init_quantity = c.init;
        m->progressPercentage = 900;
        // Kept for comparing addresses only; a replaced mission may already be freed, so it must
        // not be read through this pointer.
        const Mission* given = m.get();
        missions.setCurrentMission(std::move(m));
        Mission* current = missions.getCurrentMission();
        ASSERT_NE(current, nullptr) << c.what;
        EXPECT_EQ(current != given, c.replaced) << c.what;
        EXPECT_TRUE(current->listener) << c.what;
        EXPECT_FALSE(current->complete) << c.what;
        EXPECT_GE(current->progressPercentage, 0) << c.what;
        EXPECT_LE(current->progressPercentage, 100) << c.what;
        if (!c.replaced) {
            EXPECT_EQ(current->quantity, c.wantQuantity) << c.what;
            EXPECT_EQ(current->init_quantity, c.wantInit) << c.what;
        }
    }
    // A null mission also gets a replacement, which makes the third log line after the unknown
    // kind and the already complete one.
    missions.setCurrentMission(nullptr);
    EXPECT_NE(missions.getCurrentMission(), nullptr);
    // The sink refers to the local logLines and must be taken out before that goes out of scope.
    Log::setSink({});
    EXPECT_EQ(logLines.size(), 3u); // each replacement is logged
}

// Two missions complete before the queue hands out the first event 52: both packets are still
// missions when they arrive, and each is freed once announced.
TEST(MissionsTest, ACompletedMissionLivesUntilItsAnnouncementIsDelivered) {
    EventRecorder events;
    Missions missions(realCatalogue());
    missions.setCurrentMission(missionOf(missions, MISSION_BUY, 1));
    Mission* first = missions.getCurrentMission();
    // Marks the mission, so that the reader below can tell which one a packet leads to.
    first->rewardType = 1;
    missions.onEvent(eventOf(EVENT_ITEM_BOUGHT));
    // Drops the random replacement, so that one more purchase completes a second mission while the
    // first event 52 is still queued.
    missions.setCurrentMission(missionOf(missions, MISSION_BUY, 1));
    Mission* second = missions.getCurrentMission();
    second->rewardType = 2;
    missions.onEvent(eventOf(EVENT_ITEM_BOUGHT));
    EXPECT_EQ(missions.getLastCompletedMission(), second);

    std::map<int, int> rewardOfDelivered; // reward type read through each packet, by order
    struct Reader : bb::IEventListener {
        Missions* missions;
        std::map<int, int>* read;
        void onEvent(bb::Event e) override {
            // The packet is looked up among the completed missions before use; one no longer held
            // would be recorded as -1. The reward is read before announced(), because that call
            // may free the mission.
            const Mission* m = missions->findCompleted(e.packet);
            (*read)[static_cast<int>(read->size())] = m ? m->rewardType : -1;
            missions->announced(m);
        }
    } reader;
    reader.missions = &missions;
    reader.read = &rewardOfDelivered;
    bb::EventDispatcher::getInstance()->addListener(&reader, EVENT_MISSION_COMPLETED);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_MISSION_COMPLETED, first, 0},
                                                  {EVENT_MISSION_COMPLETED, second, 0}}));
    // The dispatcher is shared by all tests and holds a pointer to this local reader, so it has to
    // be removed before the test ends.
    bb::EventDispatcher::getInstance()->removeListener(&reader);
    EXPECT_EQ(rewardOfDelivered, (std::map<int, int>{{0, 1}, {1, 2}}));

    // Announced, the first is gone; the last completed one stays until the next completion.
    EXPECT_EQ(missions.findCompleted(first), nullptr);
    EXPECT_EQ(missions.findCompleted(second), second);
    EXPECT_EQ(missions.findCompleted(nullptr), nullptr);
}

} // namespace
