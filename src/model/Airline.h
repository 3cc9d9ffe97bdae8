// Airline: an airline the airport may hold a contract with. It runs a small state machine of
// offers, contracts and waiting periods driven by the airport's reputation and by its own
// reputation with the airport; only an airline under contract sends airplanes. Every change
// made by update is announced two seconds later (events 38, 39, 40), so the change shows after
// the frame's other reactions.
#pragma once

#include "model/GameObject.h"
#include "model/Stats.h"

#include <vector>

class Airline : public GameObject {
public:
    static constexpr int GROUP_ID = 39;
    static constexpr uint32_t KIND = KIND_AIRLINE;

    enum State : int {
        NOT_AVAILABLE = 0,         // the airport's reputation is below the threshold
        WAIT_AFTER_TERMINATE = 1,  // the airline ended its contract
        WAIT_AFTER_EXPIRED = 2,    // an offer expired unanswered
        WAIT_AFTER_PLAYER_END = 3, // the player ended the contract
        CONTRACTED = 4,            // under contract: sends airplanes
        OFFERING = 5,              // offer open for the player
    };

    static constexpr float EVENT_DELAY = 2;          // seconds, events posted by update
    static constexpr float DAY = 86400;              // seconds
    static constexpr float OFFER_LIFETIME = 5 * DAY; // an open offer expires after this
    static constexpr float WAIT_AFTER_TERMINATE_TIME = DAY;
    static constexpr float WAIT_AFTER_OFFER_TIME = 5 * DAY;

    // An airline with the given id (its type id), at tile (1, 1), not yet configured.
    explicit Airline(int airlineId);

    // The airline's keys follow the common ones; its statistics come last.
    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    using GameObject::update;

    // Counts the timers down and applies the automatic transitions for airport reputation R.
    void update(float airportRep, float dt);
    // Changes the airline's reputation (never below 0); the first decrease that brings it near
    // the threshold posts event 42.
    void addRep(float x);

    // Actions of the airline menu; each returns false (and changes nothing) in the wrong state.
    // The caller checks the airport supports the airline's planes and charges the price.
    bool acceptOffer(); // 5 -> 4, event 41
    bool endContract(); // 4 -> 3, wait 5 days
    bool shortenWait(); // 1, 2, 3 -> 5, offer open again

    int getAirlineId() const { return type; }

    float timeToOffer = 0;       // seconds left to wait in states 1, 2 and 3
    float threshold = 0;         // airport reputation needed for an offer; rep it must keep
    float rep = 100;             // satisfaction with the airport, never below 0
    float timeSinceOffer = 0;    // seconds the current offer has been open
    std::vector<int> planes;     // airplane types it flies, each once
    Stats stats;                 // its own counters
    int state = NOT_AVAILABLE;   // see State
    bool lowRepWarnSent = false; // event 42 was posted
    int rateMin = 60;            // least seconds between two of its arrivals
    int rateMax = 200;           // most seconds between two of its arrivals
    float timeToNextPlane = 5;   // seconds to its next arrival; counts down

private:
    void post(int eventType, float delay);
};
