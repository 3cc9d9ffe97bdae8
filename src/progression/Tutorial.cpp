/*
 * Steps a copy of a fixed lesson table through a queue whose front is the current lesson. After
 * start() fills the queue, events arrive at Event(), which drops the front lesson when its trigger
 * or alternative comes, until the queue is empty or skip() clears it. Each of these paths ends in
 * changed(), which brings the airport's flag and the listener registration in line with the queue.
 * countDown() and holdsPlay() look at the front lesson alone, and the target slots are independent
 * of the queue.
 */
#include "progression/Tutorial.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "model/Airport.h"

namespace {

constexpr int NONE = 0; // no alternative, no done event

// Builds one table row. The delay is not a parameter, so each row keeps the 3 s default of Lesson.
Lesson lesson(const char* text, int number, int trigger, int alternative, bool holds, bool top,
              int doneEvent) {
    Lesson l;
    l.text = text;
    l.number = number;
    l.trigger = trigger;
    // The flag is what tells a missing alternative from a real one, so code comparing alternative
    // has to test hasAlternative first, as isTriggerEvent() and Event() do.
    l.hasAlternative = alternative != NONE;
    l.alternative = alternative;
    l.holds = holds;
    l.panelAtTop = top;
    l.doneEvent = doneEvent;
    return l;
}

} // namespace

// A type used as trigger or alternative in lessonTable() must be listed here too, because
// changed() registers for these types alone. A lesson waiting for an unlisted type would block the
// queue.
const std::vector<int>& Tutorial::listenedEventTypes() {
    static const std::vector<int> types = {
        EVENT_OPEN_SHOP,
        EVENT_ITEM_BOUGHT,
        EVENT_BUILDING_PLACED,
        EVENT_OPEN_AIRLINES,
        EVENT_PLANE_APPROACHING,
        EVENT_ATC_NEXT_PLANE,
        EVENT_PLANE_DELAYED,
        EVENT_ATC_PANEL_CLOSED,
        EVENT_PLANE_TAXIING,
        EVENT_PLANE_HELD,
        EVENT_PLANE_RELEASED,
        EVENT_TAXI_FINISHED,
        EVENT_PLANE_MENU_OPENED,
        EVENT_OFFLOAD_STARTED,
        EVENT_OFFLOAD_FINISHED,
        EVENT_PLANE_LANDING,
        EVENT_PLANE_LANDED,
        EVENT_ATC_NO_PLANE,
        EVENT_PLANE_REPAIR_STARTED,
        EVENT_PLANE_REPAIR_FINISHED,
        EVENT_REFUEL_STARTED,
        EVENT_REFUEL_FINISHED,
        EVENT_REST_FINISHED,
        EVENT_LOAD_STARTED,
        EVENT_LOAD_FINISHED,
        EVENT_TAKEOFF_STARTED,
        EVENT_PLANE_DEPARTED,
        EVENT_CONTRACT_SIGNED,
        EVENT_PLANE_MENU_CLOSED,
        EVENT_PLACEMENT_VALID,
    };
    return types;
}

// Row order is play order. The number is a separate key and does not follow the text: "lesson1.1"
// has 100, and the inserted "lesson8.1" and "lesson8.2" take 9 and 10, so "lesson9" has 11. A new
// row needs a number that matches the view's table, not its position here.
const std::vector<Lesson>& Tutorial::lessonTable() {
    const bool hold = true;
    const bool top = true;
    const int done = EVENT_TUTORIAL_POINTER_DONE;
    static const std::vector<Lesson> lessons = {
        lesson("lesson1", 1, EVENT_OPEN_SHOP, NONE, false, false, NONE),
        lesson("lesson1.1", 100, EVENT_BUILDING_PLACED, NONE, false, top, NONE),
        lesson("lesson1.2", 101, EVENT_PLACEMENT_VALID, EVENT_ITEM_BOUGHT, false, top, NONE),
        lesson("lesson2", 2, EVENT_ITEM_BOUGHT, NONE, false, top, NONE),
        lesson("lesson3", 3, EVENT_OPEN_AIRLINES, NONE, false, false, NONE),
        lesson("lesson4", 4, EVENT_CONTRACT_SIGNED, NONE, false, false, NONE),
        lesson("lesson5", 5, EVENT_ATC_NO_PLANE, NONE, hold, top, NONE),
        lesson("lesson6", 6, EVENT_ATC_NEXT_PLANE, NONE, hold, top, NONE),
        lesson("lesson7", 7, EVENT_PLANE_DELAYED, NONE, hold, false, NONE),
        lesson("lesson8", 8, EVENT_ATC_PANEL_CLOSED, EVENT_PLANE_LANDED, false, top, NONE),
        lesson("lesson8.1", 9, EVENT_PLANE_LANDING, EVENT_PLANE_LANDED, false, top, NONE),
        lesson("lesson8.2", 10, EVENT_PLANE_LANDED, NONE, false, false, NONE),
        lesson("lesson9", 11, EVENT_PLANE_TAXIING, EVENT_TAXI_FINISHED, false, false, NONE),
        lesson("lesson10", 12, EVENT_PLANE_HELD, EVENT_TAXI_FINISHED, hold, false, NONE),
        lesson("lesson11", 13, EVENT_PLANE_RELEASED, EVENT_TAXI_FINISHED, false, false, NONE),
        lesson("lesson12", 14, EVENT_TAXI_FINISHED, NONE, false, false, NONE),
        lesson("lesson13", 15, EVENT_PLANE_MENU_OPENED, EVENT_OFFLOAD_STARTED, false, top, NONE),
        lesson("lesson14", 16, EVENT_OFFLOAD_STARTED, NONE, false, false, NONE),
        lesson("lesson15", 17, EVENT_OFFLOAD_FINISHED, NONE, false, false, NONE),
        lesson("lesson16", 18, EVENT_PLANE_TAXIING, NONE, false, false, NONE),
        lesson("lesson17", 19, EVENT_TAXI_FINISHED, NONE, false, false, NONE),
        lesson("lesson18", 20, EVENT_PLANE_MENU_OPENED, EVENT_PLANE_REPAIR_FINISHED, false, false,
               NONE),
        lesson("lesson19", 21, EVENT_PLANE_REPAIR_STARTED, NONE, false, false, NONE),
        lesson("lesson19.1", 22, EVENT_PLANE_MENU_OPENED, EVENT_PLANE_REPAIR_FINISHED, false, false,
               NONE),
        lesson("lesson20", 23, EVENT_PLANE_REPAIR_FINISHED, NONE, false, false, done),
        lesson("lesson21", 24, EVENT_PLANE_TAXIING, NONE, false, false, done),
        lesson("lesson22", 25, EVENT_TAXI_FINISHED, NONE, false, false, NONE),
        lesson("lesson23", 26, EVENT_PLANE_MENU_OPENED, NONE, false, false, NONE),
        lesson("lesson24", 27, EVENT_REFUEL_STARTED, NONE, false, false, NONE),
        lesson("lesson25", 28, EVENT_REFUEL_FINISHED, NONE, false, false, NONE),
        lesson("lesson26", 29, EVENT_PLANE_TAXIING, NONE, false, false, NONE),
        lesson("lesson27", 30, EVENT_TAXI_FINISHED, NONE, false, false, NONE),
        lesson("lesson28", 31, EVENT_PLANE_MENU_OPENED, EVENT_REST_FINISHED, false, false, NONE),
        lesson("lesson29", 32, EVENT_REST_FINISHED, NONE, false, false, done),
        lesson("lesson30", 33, EVENT_PLANE_TAXIING, NONE, false, false, NONE),
        lesson("lesson31", 34, EVENT_TAXI_FINISHED, NONE, false, false, NONE),
        lesson("lesson32", 35, EVENT_PLANE_MENU_OPENED, NONE, false, false, NONE),
        lesson("lesson33", 36, EVENT_LOAD_STARTED, NONE, false, false, NONE),
        lesson("lesson34", 37, EVENT_LOAD_FINISHED, NONE, false, false, NONE),
        lesson("lesson35", 38, EVENT_PLANE_TAXIING, NONE, false, false, NONE),
        lesson("lesson36", 39, EVENT_TAXI_FINISHED, NONE, false, false, NONE),
        lesson("lesson37", 40, EVENT_PLANE_MENU_OPENED, NONE, false, false, NONE),
        lesson("lesson38", 41, EVENT_TAKEOFF_STARTED, NONE, false, false, NONE),
        lesson("lesson39", 42, EVENT_PLANE_DEPARTED, NONE, false, false, NONE),
    };
    return lessons;
}

// The dispatcher was given this object's address, so destroying the tutorial halfway through its
// lessons must take that address back.
Tutorial::~Tutorial() {
    if (listening) {
        bb::EventDispatcher::getInstance()->removeListener(this);
    }
}

void Tutorial::start() {
    if (isOn()) {
        return;
    }
    const std::vector<Lesson>& lessons = lessonTable();
    // The queue holds copies, so countDown() uses up the delays of these and not of the shared
    // table; a later start() begins with full delays again.
    queue.assign(lessons.begin(), lessons.end());
    changed();
}

// The lessons are dropped without completeCurrent(), so none of their done events are posted.
void Tutorial::skip() {
    queue.clear();
    changed();
}

bool Tutorial::isTriggerEvent(int type) const {
    const Lesson* current = getCurrentLesson();
    return current != nullptr &&
           (current->trigger == type || (current->hasAlternative && current->alternative == type));
}

// One event can finish several lessons. If a landing completes while "lesson8" is current,
// "lesson8" and "lesson8.1" go by their alternative and "lesson8.2" by its trigger, which leaves
// "lesson9" current.
void Tutorial::Event(const bb::Event& event) {
    while (!queue.empty() && queue.front().hasAlternative &&
           queue.front().alternative == event.type) {
        completeCurrent();
    }
    // This is a single test and not a loop, so an event completes at most one lesson by trigger,
    // and it must follow the loop to see the lesson the alternatives led to.
    if (!queue.empty() && queue.front().trigger == event.type) {
        completeCurrent();
    }
    changed();
}

// The delay is not stopped at zero, since holdsPlay() needs it to become negative.
void Tutorial::countDown(float dt) {
    if (!queue.empty()) {
        queue.front().delay -= dt;
    }
}

// The comparison is strict: after three steps of 1 s the delay is exactly 0 and play goes on, and
// the next step makes it hold. The hold ends when the lesson leaves the front of the queue.
bool Tutorial::holdsPlay() const {
    const Lesson* current = getCurrentLesson();
    return current != nullptr && current->holds && current->delay < 0;
}

void Tutorial::setTarget(int slot, eng::Node* element) {
    if (slot >= 1 && slot <= SLOT_COUNT) {
        targets[slot - 1] = element;
    }
}

eng::Node* Tutorial::getTarget(int slot) const {
    return slot >= 1 && slot <= SLOT_COUNT ? targets[slot - 1] : nullptr;
}

void Tutorial::forgetTarget(const eng::Node* element) {
    // The loop runs through all slots without stopping at a match, because setTarget() lets one
    // element fill several. Only addresses are compared, so the element itself is not touched.
    for (eng::Node*& target : targets) {
        if (target == element) {
            target = nullptr;
        }
    }
}

// A done event of 0 has no listener, so nothing is posted for it.
void Tutorial::completeCurrent() {
    // The code is read before the pop, which destroys the front lesson. Callers make sure the
    // queue is not empty.
    const int doneEvent = queue.front().doneEvent;
    queue.pop_front();
    if (doneEvent != NONE) {
        bb::EventDispatcher::getInstance()->notify(doneEvent);
    }
}

// Safe to repeat: the listening flag lets the registration change only when the tutorial goes on
// or off, so Event() can call this even if no lesson completed.
void Tutorial::changed() {
    if (airport != nullptr) {
        airport->tutorialOn = isOn();
    }
    bb::EventDispatcher* events = bb::EventDispatcher::getInstance();
    if (isOn() && !listening) {
        for (int type : listenedEventTypes()) {
            events->addListener(this, type);
        }
        listening = true;
    } else if (!isOn() && listening) {
        // One call has to end the registrations of all types made above. When the last lesson
        // completes, it runs from inside Event(), so while an event is being handled.
        events->removeListener(this);
        listening = false;
    }
}
