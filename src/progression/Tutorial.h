// Tutorial: the scripted lessons of a first game. A queue of 44 lessons, each a translated
// instruction waiting for one game event (or an alternative one); the event completes the
// lesson, which may post a follow-up event (78: the pointer is done). While lessons remain the
// tutorial is on: the airport's tutorialOn mirrors it, achievements and mission deliveries wait,
// the views let the player do only what isTriggerEvent allows, and a lesson that holds stops
// the simulation once its delay has run out.
//
// Once started the tutorial hears its own event types from the queue (after the game session,
// which registered first) and stops listening when the queue is empty. The sixteen target slots
// are screen elements the views register so that the pointer can find them; the model only
// keeps them.
#pragma once

#include "core/Event.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

class Airport;
namespace eng {
class Node;
}

struct Lesson {
    std::string text;            // language key of the instruction ("lesson1", ...)
    bool reserved = false;       // always false
    int trigger = 0;             // event type that completes the lesson
    bool hasAlternative = false; // a second event type completes it too
    int alternative = 0;         // that second event type
    bool holds = false;          // stops the simulation once its delay has run out
    float delay = 3;             // s; counted down while the lesson is current
    int doneEvent = 0;           // event posted on completion; 0: none
    int number = 0;              // where the pointer goes (the view's table)
    bool panelAtTop = false;     // the instruction panel sits at the top of the screen
};

class Tutorial : public bb::IEventListener {
public:
    // Target slots: the screen elements lessons point at, registered by the views making them.
    enum Slot : int {
        SLOT_SHOP_BUTTON = 1,        // HUD "shopButton"
        SLOT_BUY_BUTTON = 2,         // shop "buyButton"
        SLOT_BUILD_BUTTON = 3,       // shop edit bar "build"
        SLOT_AIRLINES_BUTTON = 4,    // HUD "airlinesButton"
        SLOT_ACCEPT_BUTTON = 5,      // airline menu "acceptButton"
        SLOT_APPROACH_PANEL = 6,     // the approach panel
        SLOT_DELAY_BUTTON = 7,       // approach list item "delayButton"
        SLOT_TASK_BUTTON = 8,        // plane command menu "taskButton"
        SLOT_INSTANT_BUTTON = 9,     // plane command menu "instantButton"
        SLOT_AIRLINES_LIST = 10,     // the airlines list view
        SLOT_PLANE_VIEW = 11,        // the airplane view added last
        SLOT_TERMINAL_VIEW = 12,     // the terminal view created last
        SLOT_HANGAR_VIEW = 13,       // the hangar view created last
        SLOT_FUEL_STATION_VIEW = 14, // the fuel station view created last
        SLOT_PLANE_PARK_VIEW = 15,   // the plane park view created last
        SLOT_RUNWAY_VIEW = 16,       // the runway view created last
    };
    static constexpr int SLOT_COUNT = 16;

    // The event types the tutorial hears while it runs.
    static const std::vector<int>& listenedEventTypes();
    // The 44 lessons in queue order.
    static const std::vector<Lesson>& lessonTable();

    // `airport` (not owned, may be null) gets its tutorialOn flag kept equal to isOn().
    explicit Tutorial(Airport* airport = nullptr) : airport(airport) {}
    // Stops listening.
    ~Tutorial() override;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // Fills the queue with the lessons and starts listening; nothing while already on.
    void start();
    // Deletes every remaining lesson.
    void skip();

    // Lessons remain.
    bool isOn() const { return !queue.empty(); }
    // The current lesson waits for that event type, as its trigger or its alternative.
    bool isTriggerEvent(int type) const;
    // Advancing: while the current lesson has the event as its alternative it completes and the
    // next one is looked at; then a current lesson with the event as trigger completes. A
    // completed lesson posts its done event (no packet, empty text).
    void Event(const bb::Event& event);
    void onEvent(bb::Event event) override { Event(event); }

    // The current lesson; null when off.
    const Lesson* getCurrentLesson() const { return queue.empty() ? nullptr : &queue.front(); }
    const std::deque<Lesson>& getLessons() const { return queue; }
    // The current lesson's delay runs down by dt.
    void countDown(float dt);
    // The current lesson holds play: it holds and its delay has fallen below 0.
    bool holdsPlay() const;

    // Slot 1..16 holds `element` (not owned; null clears it). Other slot numbers are ignored.
    void setTarget(int slot, eng::Node* element);
    eng::Node* getTarget(int slot) const;
    // Clears every slot holding the element; a view calls it when it goes away.
    void forgetTarget(const eng::Node* element);

private:
    // Completes the current lesson.
    void completeCurrent();
    // After the queue changed: the airport's flag, and listening only while on.
    void changed();

    Airport* airport;                             // not owned; may be null
    std::deque<Lesson> queue;                     // first = current
    bool listening = false;                       // registered with the event queue
    std::array<eng::Node*, SLOT_COUNT> targets{}; // slot n at index n - 1; not owned
};
