// Events: what the model posts to the queue, and who may travel as an event's payload.
#pragma once

#include <string>

// Marker base of everything that can travel as an event's packet (every game object).
// Listeners cast the packet back to the class they expect for the event's type.
class IEventPacket {
public:
    virtual ~IEventPacket() = default;
};

namespace bb {

// A plain value, copied freely; the queue holds its own copies.
struct Event {
    int type = 0;                   // event type id, see EventTypes.h
    std::string text;               // optional message or item name
    IEventPacket* packet = nullptr; // optional object the event is about; not owned
    bool delivered = false;         // set once the event has been handed out
    float delay = 0;                // seconds left before delivery
    int value = 0;                  // optional integer argument (an item type, an id, a price)
};

class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void onEvent(bb::Event event) = 0;
};

} // namespace bb
