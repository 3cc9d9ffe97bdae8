// DailyRewards: a chain of resource packs, one per calendar day, for players who open their
// airport on consecutive days. The chain comes from the catalogue ("dailyrewards"); which steps
// were collected, and on which day of the month, lives in "dailies.json" in the data directory.
// The check runs when a saved game is loaded; while a reward is on offer the daily-rewards
// screen owns the object, and every object writes the file when it is destroyed, except one
// whose offer the game left unanswered as it ended.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class Json;

// One step of the chain.
struct DailyReward {
    int rewardID = 0;      // resource id of the catalogue's "resources" group
    int quantity = 0;      // units given
    bool achieved = false; // collected in the current cycle
    int when = 0;          // day of the month (1 to 31) it was collected; 0 if never
};

class DailyRewards {
public:
    // Pays a collected step into the airport (the game session passes Airport::addResource).
    using Payout = std::function<void(int resourceId, float quantity)>;

    // The check on loading a game: loads the chain and the file, starts a new cycle when every
    // step is collected, and returns the object when a reward is on offer (for the screen to
    // own). Otherwise the object is destroyed at once, which writes the file, and null returned.
    static std::unique_ptr<DailyRewards> checkOnGameLoad();
    static std::unique_ptr<DailyRewards> checkOnGameLoad(const Json& catalogue);

    // Whether day d follows day e: the next day, or the 1st after a day past the 27th.
    static bool followsDay(int d, int e);

    // Today from bb::Time, an empty chain, current 0, lastday 0.
    DailyRewards();
    // Writes "dailies.json", unless the offer was left unanswered.
    ~DailyRewards();
    DailyRewards(const DailyRewards&) = delete;
    DailyRewards& operator=(const DailyRewards&) = delete;

    // The chain from the catalogue, then the state of "dailies.json" when it exists. A file with
    // more steps than the chain has its extra steps ignored.
    void load();
    void load(const Json& catalogue);
    // Whether a reward is on offer now: today follows the last visit and step current is open.
    bool isThereReward() const;
    // Collects the step on offer: pays it, marks it collected today. False, paying nothing,
    // when no reward is on offer.
    bool collect(const Payout& pay);
    // Writes "dailies.json": every step's "when" and "achieved", and today as "lastday".
    bool save() const;
    // The game ends while the offer is on screen: the destructor leaves the file as it was, so
    // the next load offers the same step again instead of counting today as answered.
    void leaveUnanswered() { writeOnDestroy = false; }

    const std::vector<DailyReward>& getChain() const { return chain; }
    int getCurrent() const { return current; }
    int getToday() const { return today; }
    int getLastday() const { return lastday; }

private:
    // Clears every step when all are collected; an empty chain stays as it is.
    void startNewCycleIfDone();

    std::vector<DailyReward> chain; // the steps, in catalogue order
    int current = 0;                // index of the step on offer
    int today = 0;                  // day of the month now, local time
    int lastday = 0;                // day of the month of the previous visit; 0 without a file
    bool writeOnDestroy = true;     // false once the offer was left unanswered
};
