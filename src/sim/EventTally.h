// EventTally: what happened while a game plays, counted for the report of orvalis-sim and the
// window script's dump.
#pragma once

#include "core/Event.h"

#include <map>
#include <set>

// Counts every event delivered while the game plays, and the upgrades and constructions that
// finished among them. Packets are compared, never followed.
class EventTally : public bb::IEventListener {
public:
    static constexpr int MAX_EVENT_TYPE = 127; // above every event type in use

    // Starts hearing every event type.
    EventTally();
    ~EventTally() override;
    EventTally(const EventTally&) = delete;
    EventTally& operator=(const EventTally&) = delete;
    void onEvent(bb::Event event) override;
    // Stops hearing events.
    void stop();

    std::map<int, int> deliveries;           // by event type
    int upgradesFinished = 0;                // upgrades to a building's next level
    int constructionsFinished = 0;           // new buildings
    std::set<const IEventPacket*> upgrading; // buildings whose upgrade began meanwhile
};
