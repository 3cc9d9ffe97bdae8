// The tutorial's lesson queue: the lessons, which events complete which lessons (the chains
// through alternatives), the done events, the hold rule, listening only while on, the airport's
// flag, and the target slots. What the session does around it is tested with the session.
#include "progression/Tutorial.h"

#include "core/EventTypes.h"
#include "model/Airport.h"
#include "support/EventRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

bb::Event eventOf(int type) {
    bb::Event event;
    event.type = type;
    return event;
}

class TutorialTest : public ::testing::Test {
protected:
    // Starts the tutorial and completes lessons by their triggers until `key` is current.
    void startAt(const std::string& key) {
        tutorial.start();
        while (tutorial.isOn() && tutorial.getCurrentLesson()->text != key) {
            tutorial.Event(eventOf(tutorial.getCurrentLesson()->trigger));
        }
        ASSERT_TRUE(tutorial.isOn()) << key;
        events.drain();
    }

    std::vector<std::string> keysLeft() const {
        std::vector<std::string> keys;
        for (const Lesson& lesson : tutorial.getLessons()) {
            keys.push_back(lesson.text);
        }
        return keys;
    }

    EventRecorder events;
    Airport airport;
    Tutorial tutorial{&airport};
};

TEST_F(TutorialTest, FortyFourLessonsThreeWithAPointerToClose) {
    const std::vector<Lesson>& lessons = Tutorial::lessonTable();
    ASSERT_EQ(lessons.size(), 44u);
    EXPECT_EQ(lessons.front().text, "lesson1");
    EXPECT_EQ(lessons.back().text, "lesson39");
    std::vector<std::string> holding, withDoneEvent;
    for (const Lesson& lesson : lessons) {
        EXPECT_FLOAT_EQ(lesson.delay, 3) << lesson.text;
        EXPECT_FALSE(lesson.reserved) << lesson.text;
        EXPECT_EQ(lesson.hasAlternative, lesson.alternative != 0) << lesson.text;
        if (lesson.holds) {
            holding.push_back(lesson.text);
        }
        if (lesson.doneEvent != 0) {
            EXPECT_EQ(lesson.doneEvent, EVENT_TUTORIAL_POINTER_DONE);
            withDoneEvent.push_back(lesson.text);
        }
    }
    EXPECT_EQ(holding, (std::vector<std::string>{"lesson5", "lesson6", "lesson7", "lesson10"}));
    EXPECT_EQ(withDoneEvent, (std::vector<std::string>{"lesson20", "lesson21", "lesson29"}));
    // Every trigger and alternative is an event the tutorial hears.
    const std::vector<int>& heard = Tutorial::listenedEventTypes();
    EXPECT_EQ(heard.size(), 30u);
    for (const Lesson& lesson : lessons) {
        EXPECT_NE(std::find(heard.begin(), heard.end(), lesson.trigger), heard.end());
        if (lesson.hasAlternative) {
            EXPECT_NE(std::find(heard.begin(), heard.end(), lesson.alternative), heard.end());
        }
    }
}

TEST_F(TutorialTest, OneEventCompletesThroughAlternativesThenOneTrigger) {
    struct Case {
        const char* current;
        int event;
        size_t completed; // lessons it completes
        const char* next; // the lesson current afterwards
        std::vector<int> posted;
    };
    const int DONE = EVENT_TUTORIAL_POINTER_DONE;
    const std::vector<Case> cases = {
        {"lesson8", EVENT_PLANE_LANDED, 3, "lesson9", {}},   // 8, 8.1 by 29; 8.2 trigger
        {"lesson9", EVENT_TAXI_FINISHED, 4, "lesson13", {}}, // 9, 10, 11 by 33; 12 trigger
        {"lesson8", EVENT_ATC_PANEL_CLOSED, 1, "lesson8.1", {}},
        {"lesson1.2", EVENT_ITEM_BOUGHT, 2, "lesson3", {}}, // 1.2 by 53; lesson2 trigger
        {"lesson19.1", EVENT_PLANE_REPAIR_FINISHED, 2, "lesson21", {DONE}}, // 20 closes
        {"lesson21", EVENT_PLANE_TAXIING, 1, "lesson22", {DONE}},
        {"lesson29", EVENT_REST_FINISHED, 1, "lesson30", {DONE}},
        {"lesson28", EVENT_REST_FINISHED, 2, "lesson30", {DONE}},
        {"lesson1", EVENT_ITEM_BOUGHT, 0, "lesson1", {}}, // not what the lesson waits for
        {"lesson16", EVENT_TAXI_FINISHED, 0, "lesson16", {}},
    };
    for (const Case& c : cases) {
        tutorial.skip();
        startAt(c.current);
        const size_t before = tutorial.getLessons().size();
        tutorial.Event(eventOf(c.event));
        EXPECT_EQ(before - tutorial.getLessons().size(), c.completed) << c.current;
        EXPECT_EQ(tutorial.getCurrentLesson()->text, c.next) << c.current;
        std::vector<int> posted;
        for (const Heard& h : events.drain()) {
            EXPECT_EQ(h.packet, nullptr);
            posted.push_back(h.type);
        }
        EXPECT_EQ(posted, c.posted) << c.current;
    }
}

TEST_F(TutorialTest, TriggerEventsOfTheCurrentLessonOnly) {
    for (int type : {EVENT_PLACEMENT_VALID, EVENT_ITEM_BOUGHT, EVENT_OPEN_SHOP}) {
        EXPECT_FALSE(tutorial.isTriggerEvent(type)); // off
    }
    startAt("lesson1.2");
    EXPECT_TRUE(tutorial.isTriggerEvent(EVENT_PLACEMENT_VALID));
    EXPECT_TRUE(tutorial.isTriggerEvent(EVENT_ITEM_BOUGHT));
    EXPECT_FALSE(tutorial.isTriggerEvent(EVENT_OPEN_SHOP));
    EXPECT_FALSE(tutorial.isTriggerEvent(EVENT_MISSIONS_BUTTON));
    EXPECT_FALSE(tutorial.isTriggerEvent(0)); // a lesson without alternative holds 0 there
    startAt("lesson2");
    EXPECT_FALSE(tutorial.isTriggerEvent(0));
}

TEST_F(TutorialTest, ItListensWhileOnAndTheAirportFollows) {
    bb::EventDispatcher& queue = *bb::EventDispatcher::getInstance();
    queue.notify(EVENT_OPEN_SHOP);
    events.drain();
    EXPECT_FALSE(tutorial.isOn());
    EXPECT_FALSE(airport.isTutorialOn());

    tutorial.start();
    tutorial.start(); // a second start adds nothing
    EXPECT_EQ(tutorial.getLessons().size(), 44u);
    EXPECT_TRUE(airport.isTutorialOn());
    queue.notify(EVENT_OPEN_SHOP);
    queue.notify(EVENT_OPEN_SHOP); // only one lesson waits for it
    events.drain();
    EXPECT_EQ(tutorial.getCurrentLesson()->text, "lesson1.1");

    // Through to the last lesson by the queue: the last take-off ends it.
    while (tutorial.getLessons().size() > 1) {
        queue.notify(tutorial.getCurrentLesson()->trigger);
        events.drain();
    }
    queue.notify(EVENT_PLANE_DEPARTED);
    events.drain();
    EXPECT_FALSE(tutorial.isOn());
    EXPECT_FALSE(airport.isTutorialOn());

    tutorial.start();
    tutorial.skip();
    EXPECT_FALSE(tutorial.isOn());
    EXPECT_FALSE(airport.isTutorialOn());
    queue.notify(EVENT_OPEN_SHOP); // no longer heard
    events.drain();
    EXPECT_FALSE(tutorial.isOn());
}

TEST_F(TutorialTest, AHoldingLessonHoldsOnceItsDelayIsBelowZero) {
    startAt("lesson4");
    tutorial.countDown(5);
    EXPECT_FALSE(tutorial.holdsPlay()); // lesson4 does not hold
    tutorial.Event(eventOf(EVENT_CONTRACT_SIGNED));
    ASSERT_EQ(tutorial.getCurrentLesson()->text, "lesson5"); // its own fresh delay
    tutorial.countDown(2);
    tutorial.countDown(1);
    EXPECT_FALSE(tutorial.holdsPlay()); // exactly 0
    tutorial.countDown(0.01f);
    EXPECT_TRUE(tutorial.holdsPlay());
    tutorial.Event(eventOf(EVENT_ATC_NO_PLANE));
    EXPECT_FALSE(tutorial.holdsPlay()); // lesson6 starts its own 3 s
    tutorial.skip();
    tutorial.countDown(10);
    EXPECT_FALSE(tutorial.holdsPlay());
}

TEST_F(TutorialTest, TargetSlots) {
    int a = 0, b = 0; // stand-ins for screen elements; the model never looks into them
    auto* first = reinterpret_cast<eng::Node*>(&a);
    auto* second = reinterpret_cast<eng::Node*>(&b);
    tutorial.setTarget(Tutorial::SLOT_SHOP_BUTTON, first);
    tutorial.setTarget(Tutorial::SLOT_RUNWAY_VIEW, first);
    tutorial.setTarget(Tutorial::SLOT_PLANE_VIEW, second);
    tutorial.setTarget(0, second);
    tutorial.setTarget(17, second);
    EXPECT_EQ(tutorial.getTarget(1), first);
    EXPECT_EQ(tutorial.getTarget(16), first);
    EXPECT_EQ(tutorial.getTarget(11), second);
    EXPECT_EQ(tutorial.getTarget(0), nullptr);
    EXPECT_EQ(tutorial.getTarget(17), nullptr);

    tutorial.forgetTarget(first); // the element went away
    for (int slot = 1; slot <= Tutorial::SLOT_COUNT; ++slot) {
        EXPECT_EQ(tutorial.getTarget(slot), slot == 11 ? second : nullptr) << slot;
    }
    tutorial.setTarget(11, nullptr);
    EXPECT_EQ(tutorial.getTarget(11), nullptr);
}

} // namespace
