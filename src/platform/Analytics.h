// Analytics: turns a few game events into analytics events, the session's analytics sink (it
// hears every event first). Game started (90), item bought (53) and, on a level-up (50), the
// delays and crashes of the level just finished, counted from the level snapshot
// "gamelevel.data" read before the scene overwrites it (no snapshot: counted from 0).
#pragma once

#include "platform/AnalyticsLog.h"
#include "sim/GameSession.h"

class Airport;

class Analytics : public EventSink {
public:
    // Reads the airport's level and counters (not owned) and writes to `log` (not owned).
    Analytics(const Airport& airport, AnalyticsLog& log);

    void onEvent(const bb::Event& event) override;

private:
    const Airport& airport;
    AnalyticsLog& log;
};
