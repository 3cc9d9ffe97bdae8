// Delivery of queued events: order, delays, and changes made by listeners during a walk.
#include "core/EventDispatcher.h"

#include "core/EventTypes.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Records every event it hears; an optional reaction runs inside onEvent.
struct Recorder : bb::IEventListener {
    // Copies in the order of delivery, so the events can be examined after the queue has let go of
    // its own.
    std::vector<bb::Event> heard;
    std::function<void(const bb::Event&)> reaction;
    void onEvent(bb::Event event) override {
        // Recorded before the reaction runs, so an event whose reaction removes listeners or
        // clears the queue is still counted.
        heard.push_back(event);
        if (reaction) {
            reaction(event);
        }
    }
    std::vector<int> types() const {
        std::vector<int> result;
        for (const bb::Event& e : heard) {
            result.push_back(e.type);
        }
        return result;
    }
};

// The dispatcher is one instance shared by all tests, while the recorders die with each test. Both
// the queue and the registrations therefore have to be cleared, or a later update would call a
// destroyed recorder.
class EventDispatcherTest : public ::testing::Test {
protected:
    bb::EventDispatcher* queue = bb::EventDispatcher::getInstance();
    Recorder a, b;
    void SetUp() override { queue->cleanUpEvents(); }
    void TearDown() override {
        for (Recorder* r : {&a, &b}) {
            // One call removes one registration, and a test may register the same recorder several
            // times. Four rounds exceed the three that a test here uses at most.
            for (int i = 0; i < 4; ++i) {
                queue->removeListener(r);
            }
        }
        queue->cleanUpEvents();
    }
};

TEST_F(EventDispatcherTest, DeliversOnTheNextUpdateInPostingOrder) {
    queue->addListener(&a, 26);
    queue->addListener(&a, 28);
    queue->notify(28);
    // After the type come a pointer, a text, the delay in seconds and a value; here the delay is 0
    // and the value 7.
    queue->notify(26, nullptr, "text", 0, 7);
    queue->notify(29); // nobody listens: freed when due
    EXPECT_TRUE(a.heard.empty());
    queue->update(0.016f);
    EXPECT_EQ(a.types(), (std::vector<int>{28, 26}));
    EXPECT_EQ(a.heard[1].text, "text");
    EXPECT_EQ(a.heard[1].value, 7);
    // The count is 0, so the event of type 29 is gone as well, although it had no listener.
    EXPECT_EQ(queue->queuedCount(), 0u);
    queue->update(0.016f);
    EXPECT_EQ(a.heard.size(), 2u);
}

TEST_F(EventDispatcherTest, DelayedEventArrivesOnceTheFrameTimesReachTheDelay) {
    queue->addListener(&a, EVENT_DELAYED_MENU);
    queue->notify(EVENT_DELAYED_MENU, nullptr, "", 5);
    // Nine frames of 0.5 s make 4.5 s, short of the 5 s delay; the tenth reaches it exactly, as
    // multiples of 0.5 have no rounding error in a float.
    for (int frame = 0; frame < 9; ++frame) {
        queue->update(0.5f);
    }
    EXPECT_TRUE(a.heard.empty()); // 4.5 s
    queue->update(0.5f);
    ASSERT_EQ(a.heard.size(), 1u);
    // The delay is counted down in the event itself, so the listener sees what is left, 0, and not
    // the original 5.
    EXPECT_FLOAT_EQ(a.heard[0].delay, 0);
    queue->update(0.5f);
    EXPECT_EQ(a.heard.size(), 1u);
}

// The walk also reaches events appended while it runs. A frame time of 0 is enough, since neither
// event has a delay.
TEST_F(EventDispatcherTest, EventPostedDuringDeliveryArrivesInTheSameUpdate) {
    a.reaction = [&](const bb::Event& e) {
        if (e.type == 31) {
            queue->notify(92);
        }
    };
    queue->addListener(&a, 31);
    queue->addListener(&a, 92);
    queue->notify(31);
    queue->update(0);
    EXPECT_EQ(a.types(), (std::vector<int>{31, 92}));
}

TEST_F(EventDispatcherTest, DoubleRegistrationHearsTwiceAndOneRemovalLeavesOne) {
    queue->addListener(&a, 1);
    queue->addListener(&a, 1);
    queue->notify(1);
    queue->update(0);
    EXPECT_EQ(a.heard.size(), 2u);
    // Two registrations gave two calls; with one removed the next event adds a single call, 2 + 1
    // = 3.
    queue->removeListener(&a);
    queue->notify(1);
    queue->update(0);
    EXPECT_EQ(a.heard.size(), 3u);
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringDeliveryIsNeverCalledAgain) {
    // a removes b while the walk is about to reach b, for this event and the next one.
    a.reaction = [&](const bb::Event&) { queue->removeListener(&b); };
    // a is registered before b, so its reaction runs before b's turn comes.
    queue->addListener(&a, 2);
    queue->addListener(&b, 2);
    queue->notify(2);
    queue->notify(2);
    queue->update(0);
    EXPECT_EQ(a.heard.size(), 2u);
    EXPECT_TRUE(b.heard.empty());
}

TEST_F(EventDispatcherTest, ListenerRemovingItselfAndAddingAnotherStaysSafe) {
    a.reaction = [&](const bb::Event&) {
        // a takes itself out while its own onEvent is still running, so the walk must cope with a
        // listener list that shrinks and grows under it.
        queue->removeListener(&a);
        queue->addListener(&b, 3);
    };
    queue->addListener(&a, 3);
    queue->notify(3);
    queue->notify(3);
    queue->update(0);
    EXPECT_EQ(a.heard.size(), 1u);
    EXPECT_EQ(b.heard.size(), 1u); // added during the first delivery, hears the second
}

TEST_F(EventDispatcherTest, ClearingTheQueueDuringDeliveryEndsTheWalk) {
    // A new scene clears the queue from inside a handler; nothing of the old scene follows.
    a.reaction = [&](const bb::Event& e) {
        if (e.type == EVENT_RESTART_LEVEL) {
            // Clearing comes before posting; the other way round, EVENT_GAME_STARTED would be
            // dropped together with the old events.
            queue->cleanUpEvents();
            queue->notify(EVENT_GAME_STARTED);
        }
    };
    queue->addListener(&a, EVENT_RESTART_LEVEL);
    queue->addListener(&a, EVENT_MONEY_CHANGED);
    queue->addListener(&a, EVENT_GAME_STARTED);
    queue->notify(EVENT_RESTART_LEVEL);
    queue->notify(EVENT_MONEY_CHANGED);
    // After a clear the walk stops, so the event posted in the handler waits for the next update,
    // unlike one posted without a clear.
    queue->update(0);
    EXPECT_EQ(a.types(), (std::vector<int>{EVENT_RESTART_LEVEL}));
    queue->update(0);
    EXPECT_EQ(a.types(), (std::vector<int>{EVENT_RESTART_LEVEL, EVENT_GAME_STARTED}));
}

TEST_F(EventDispatcherTest, CleanUpDeliveredKeepsPendingEventsInOrder) {
    queue->addListener(&a, 38);
    queue->addListener(&a, 39);
    queue->notify(38, nullptr, "", 2);
    queue->notify(39, nullptr, "", 1);
    // One second makes type 39 due and leaves type 38 with one more to wait, although it was
    // posted first. Removing the delivered event must not lose or reorder the pending one.
    queue->update(1);
    EXPECT_EQ(a.types(), (std::vector<int>{39}));
    EXPECT_EQ(queue->queuedCount(), 1u);
    queue->update(1);
    EXPECT_EQ(a.types(), (std::vector<int>{39, 38}));
}

} // namespace
