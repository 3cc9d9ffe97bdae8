// Test helper: hears every event type the queue carries and keeps what it heard, so a test can
// check the events an object posted by type, packet, value and order. Construct it after the
// queue is cleared; it removes itself when destroyed.
#pragma once

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"

#include <ostream>
#include <string>
#include <vector>

// What a test compares of one event.
struct Heard {
    int type = 0;                   // event type
    IEventPacket* packet = nullptr; // the object it is about
    int value = 0;                  // integer argument

    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "{type " << h.type << ", packet " << h.packet << ", value " << h.value << "}";
}

// The types of what was heard, in order.
inline std::vector<int> typesOf(const std::vector<Heard>& heard) {
    std::vector<int> types;
    for (const Heard& h : heard) {
        types.push_back(h.type);
    }
    return types;
}

class EventRecorder : public bb::IEventListener {
public:
    static constexpr int MAX_TYPE = 100; // above every event type in use

    EventRecorder() {
        bb::EventDispatcher::getInstance()->cleanUpEvents();
        for (int type = 0; type <= MAX_TYPE; ++type) {
            bb::EventDispatcher::getInstance()->addListener(this, type);
        }
    }
    ~EventRecorder() override {
        bb::EventDispatcher::getInstance()->removeListener(this);
        bb::EventDispatcher::getInstance()->cleanUpEvents();
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void onEvent(bb::Event event) override { heard.push_back(event); }

    // Runs one queue update of dt seconds and returns what was delivered in it.
    std::vector<Heard> drain(float dt = 0) {
        heard.clear();
        bb::EventDispatcher::getInstance()->update(dt);
        std::vector<Heard> result;
        for (const bb::Event& e : heard) {
            result.push_back({e.type, e.packet, e.value});
        }
        return result;
    }

    // Runs one queue update of dt seconds and returns the types delivered in it, in order.
    std::vector<int> drainTypes(float dt = 0) { return typesOf(drain(dt)); }

    // The texts of the messages (EVENT_SHOW_MESSAGE) of the last drain.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const bb::Event& e : heard) {
            if (e.type == EVENT_SHOW_MESSAGE) {
                texts.push_back(e.text);
            }
        }
        return texts;
    }

    std::vector<bb::Event> heard; // full events of the last drain
};
