#include "core/EventDispatcher.h"

#include <algorithm>

namespace bb {

EventDispatcher* EventDispatcher::getInstance() {
    static EventDispatcher instance;
    return &instance;
}

void EventDispatcher::notify(int type, IEventPacket* packet, const std::string& text, float delay,
                             int value) {
    Event event;
    event.type = type;
    event.packet = packet;
    event.text = text;
    event.delay = delay;
    event.value = value;
    post(event);
}

void EventDispatcher::post(const Event& event) {
    auto copy = std::make_unique<Event>(event);
    copy->delivered = false;
    queue.push_back(std::move(copy));
}

void EventDispatcher::addListener(IEventListener* listener, int type) {
    listeners[type].push_back(std::make_shared<Registration>(Registration{listener}));
}

void EventDispatcher::removeListener(IEventListener* listener) {
    for (auto& [type, list] : listeners) {
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const auto& entry) { return entry->listener == listener; });
        if (found != list.end()) {
            (*found)->removed = true;
            list.erase(found);
        }
    }
}

void EventDispatcher::deliver(const Event& event) {
    auto found = listeners.find(event.type);
    if (found == listeners.end()) {
        return;
    }
    // The walk uses a snapshot; listeners added meanwhile wait for the next event.
    const std::vector<std::shared_ptr<Registration>> snapshot = found->second;
    for (const auto& entry : snapshot) {
        if (!entry->removed) {
            entry->listener->onEvent(event);
        }
    }
}

void EventDispatcher::update(float dt) {
    if (walking) {
        return; // a listener driving the queue again would deliver events twice
    }
    walking = true;
    const unsigned clearsAtStart = clearCount;
    // By index, re-reading the size: events posted by listeners are visited in this walk.
    for (size_t i = 0; i < queue.size(); ++i) {
        Event& queued = *queue[i];
        queued.delay -= dt;
        if (queued.delay > 0) {
            continue;
        }
        queued.delivered = true;
        // Listeners get a copy: one of them may clear the queue and free the queued event.
        const Event copy = queued;
        deliver(copy);
        if (clearCount != clearsAtStart) {
            break;
        }
    }
    walking = false;
    cleanUpDeliveredEvents();
}

void EventDispatcher::cleanUpDeliveredEvents() {
    if (walking) {
        return; // done at the end of the walk
    }
    std::erase_if(queue, [](const auto& event) { return event->delivered; });
}

void EventDispatcher::cleanUpEvents() {
    queue.clear();
    ++clearCount;
}

} // namespace bb
