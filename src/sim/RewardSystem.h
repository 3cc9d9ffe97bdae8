// RewardSystem: turns what happens to airplanes into XP, money and reputation. Every landing,
// finished ground service and departure pays the airplane type's "xp" and "earnings" (halved
// once the airplane is delayed) and moves the reputation of the airport and of the airplane's
// airline; the money stands as a collectable on the building where it was earned until the
// player taps it. Delays, crashes and diversions cost reputation. The game session hands it
// every event, after the statistics.
#pragma once

#include "content/Config.h"
#include "core/Event.h"

class Airport;
class Airplane;

class RewardSystem {
public:
    // Reputation steps for the airport and the airline together.
    static constexpr float SERVED_REP = 0.05f;         // landed, a service finished, on time
    static constexpr float PART_FULL_REP = -0.9f;      // departed with empty seats
    static constexpr float DELAYED_REP = -0.5f;        // became delayed
    static constexpr float CRASHED_REP = -5;           // crashed
    static constexpr float DIVERTED_REP = -1;          // diverted
    static constexpr int UPGRADE_XP = 10;              // an engineer finished an upgrade
    static constexpr float UPGRADE_REP = 0.9f;         // airport only
    static constexpr int REPAIR_XP = 3;                // an engineer finished a repair
    static constexpr float MISSION_TRUCK_EXPIRY = 360; // s a mission's delivery truck waits

    // The rewards of airplane types are read from `catalogue` (group "airplane").
    explicit RewardSystem(Airport* airport, const Json& catalogue = Config::getInstance())
        : airport(airport), catalogue(catalogue) {}

    void onEvent(const bb::Event& event);

    // The type's "xp" (halved when delayed) to the airport; nothing for a wreck.
    void rewardXp(Airplane* plane);
    // The type's "earnings" (halved when delayed) as a money collectable at the centre of the
    // airplane's building, merged into one standing exactly there; nothing for a wreck or an
    // airplane at no building.
    void rewardCurrency(Airplane* plane);
    // A completed mission's reward, brought by a delivery truck to the farthest terminal; nothing
    // while the tutorial runs. False when no truck can reach a terminal: the caller then shows
    // the alert "royalMAil" / "DeliverynorouteTo". Missions call it on their event 52.
    bool rewardMission(int rewardType, float rewardAmount);

    Airport* airport; // not owned

private:
    // Moves the reputation of the airplane's airline (when the airport has it) and the airport's.
    void addRepBoth(const Airplane& plane, float r);
    // The type's reward value `key` as a whole number, halved (integer division) once delayed.
    int rewardOf(const Airplane& plane, const char* key) const;

    const Json& catalogue;
};
