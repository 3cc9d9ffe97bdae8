// The process-wide delayed event queue. Producers post; nothing is delivered synchronously.
// Whoever runs the frame loop calls update(dt) once per frame, which hands every due event to
// the listeners registered for its type, in registration order.
//
// Changes made from inside onEvent are safe:
// - an event posted during delivery is visited later in the same walk;
// - a listener removed during delivery is never called again, not even later in this walk;
// - a listener added during delivery first hears events delivered after the current one;
// - cleanUpEvents() during delivery drops the whole queue and ends the walk.
#pragma once

#include "core/Event.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bb {

class EventDispatcher {
public:
    static EventDispatcher* getInstance();

    void notify(int type, IEventPacket* packet = nullptr, const std::string& text = "",
                float delay = 0, int value = 0);
    // Appends a copy of an event built by the caller; the same as notify.
    void post(const Event& event);

    // No duplicate check: a listener added twice for one type hears each event twice.
    void addListener(IEventListener* listener, int type);
    // Removes the first registration of the listener from the list of every type.
    void removeListener(IEventListener* listener);

    void update(float dt);
    void cleanUpDeliveredEvents();
    // Drops every queued event, delivered or not.
    void cleanUpEvents();

    // Events waiting in the queue (for tests and diagnostics).
    size_t queuedCount() const { return queue.size(); }

private:
    EventDispatcher() = default;

    // One registration. The lists hold shared slots so a delivery walk can keep its own copy of
    // a list and still see a removal made meanwhile through the `removed` flag.
    struct Registration {
        IEventListener* listener; // not owned
        bool removed = false;
    };

    void deliver(const Event& event);

    std::vector<std::unique_ptr<Event>> queue;                           // in posting order
    std::map<int, std::vector<std::shared_ptr<Registration>>> listeners; // by event type
    bool walking = false;                                                // inside update's walk
    unsigned clearCount = 0; // bumped by cleanUpEvents, so the walk notices a cleared queue
};

} // namespace bb
