// EmergencyBuilding: clears crashed airplanes, one at a time, first come first served. The
// wreck at the back of the queue (the oldest) has its clean-up time counted down while the
// building works; when it runs out the wreck leaves the airport.
#pragma once

#include "model/Building.h"

#include <deque>

class Airplane;

// One wreck waiting to be cleared.
struct CrashedPlaneDetails {
    Airplane* plane = nullptr;     // the crashed airplane; not owned
    float maxTimeToCleanCrash = 0; // s: the clearing time the entry started with
    float timeLeft = 0;            // s of clearing left
};

class EmergencyBuilding : public Building {
public:
    static constexpr int GROUP_ID = 34; // "other", type ids 41 to 49
    static constexpr uint32_t KIND = KIND_EMERGENCY_BUILDING;

    EmergencyBuilding(int type, int col, int row, int colSpan, int rowSpan, float health,
                      float powerUse, float damageTime, int upgradable);
    // Clears the emergency-building reference of every queued airplane.
    ~EmergencyBuilding() override;

    void getData(JsonObject& data) override;
    // Busy while any wreck is queued.
    bool isBusy() const override;
    // The building step, then the clearing of the oldest wreck.
    void update(float dt, float& power) override;

    // Queues the wreck at the front and records this building on it; false when it is queued
    // already.
    bool cleanUpPlane(Airplane* plane, float timeLeft, float maxTimeToCleanCrash);
    // An entry holds an airplane with the same id.
    bool isInQuee(const Airplane* plane) const;
    // The airplane's entry, or null.
    CrashedPlaneDetails* getDetailsOfPlane(const Airplane* plane);

    std::deque<CrashedPlaneDetails> queue; // newest at the front, cleared from the back
};
