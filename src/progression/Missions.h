// Missions: the player always has one mission, a randomly drawn task of six kinds that counts
// down as its game events arrive. On completion event 52 announces it (the game session then
// sends its reward by delivery truck) and a new random mission takes its place at once. The
// game session offers every event to the current mission, after the achievements.
//
// Completed missions travel as the packet of their event 52. One is kept until the next mission
// completes; one replaced before its event 52 was delivered is kept until that delivery, so the
// packet is never a freed mission.
#pragma once

#include "content/Config.h"
#include "core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The six kinds; the kind is also the mission's id in the catalogue's "missions" group.
enum MissionKind : int {
    MISSION_BUY = 1,         // buy in the shop (event 53)
    MISSION_LANDINGS = 2,    // land airplanes (event 29)
    MISSION_TAKEOFFS = 3,    // let airplanes take off (event 25)
    MISSION_ON_TIME_RUN = 4, // take-offs in a row without a delay (25; 30 restarts)
    MISSION_UPGRADES = 5,    // finish building upgrades (event 9)
    MISSION_SAFE_RUN = 6,    // take-offs in a row without a crash (25; 31 restarts)
};

class Mission : public IEventPacket {
public:
    Mission() = default;
    // The listener refers to this record, so a mission is never copied.
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    // The translated description with every "%" replaced by the count still needed.
    std::string getDescription() const;
    // The progress bar: 100 once complete, else progressPercentage.
    int getShownProgress() const;
    // done "/" target, e.g. "5/12".
    std::string getProgressLabel() const;

    int id = 0;                 // kind 1..6; also its id in the catalogue's "missions"
    std::string name;           // catalogue "name": a language key; the text of event 52
    std::string descript;       // catalogue "descript": a language key whose text holds "%"
    bool complete = false;      // the target was reached
    int quantity = 1;           // events still needed; counts down
    int init_quantity = 1;      // the target drawn at creation
    int progressPercentage = 0; // 0..100, recomputed after every event
    int rewardType = 0;         // resource id of the reward
    int rewardQuantity = 0;     // units of it the delivery truck brings
    bool newMission = false;    // fresh, until the player opens the missions screen
    // Counts the event; true once the mission is complete. Empty for a kind outside 1..6.
    std::function<bool(const bb::Event&)> listener;
};

class Missions {
public:
    // A fresh set has no current mission; the session makes the first with
    // createRandomMission(MISSION_BUY).
    explicit Missions(const Json& catalogue = Config::getInstance()) : catalogue(catalogue) {}

    // A new mission owned by the caller: kind `id` when 1..6, else a drawn kind (the draw is
    // made either way), then its target and reward drawn for the kind. An id above 6 gives a
    // mission without listener.
    std::unique_ptr<Mission> createRandomMission(int id) const;

    Mission* getCurrentMission() const { return current.get(); }
    // The previous current mission once it completed; may be null.
    Mission* getLastCompletedMission() const { return lastCompleted.get(); }
    // Replaces (and frees) the current mission; the loader's. A mission that can never count
    // (null, without listener, already complete) is replaced by a drawn one; a target below 1 or
    // a count outside 0..target is brought into range.
    void setCurrentMission(std::unique_ptr<Mission> mission);

    // The current mission tests the event: on completion event 52 is posted with it (its name as
    // text) and a drawn mission replaces it; otherwise its progress is recomputed.
    void onEvent(const bb::Event& event);

    // The completed mission an event 52 carries; null when the packet is none of them.
    Mission* findCompleted(const IEventPacket* packet) const;
    // Event 52 of that mission has been handed to everything: if it was kept only for that
    // delivery it is freed now.
    void announced(const Mission* mission);

private:
    // The drawn target, reward and listener of a kind 1..6.
    void fillKind(Mission& mission) const;
    void updateProgress(Mission& mission) const;

    const Json& catalogue;
    std::unique_ptr<Mission> current;       // after the session's set-up never empty
    std::unique_ptr<Mission> lastCompleted; // may be null
    // Completed missions replaced as the last completed one while their event 52 was still
    // queued; freed by announced().
    std::vector<std::unique_ptr<Mission>> awaitingDelivery;
    bool lastCompletedAnnounced = false; // event 52 of the last completed mission was handed out
};
