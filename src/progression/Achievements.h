// Achievements: eleven fixed milestones of airport play. Each has a rule that looks at single
// events and at the airport's statistics, keeps a progress percentage and answers when the
// achievement is earned; an earned achievement is announced by event 51 (its name as text) and
// stays unlocked. They bring no resources. The game session offers every event to the locked
// ones, except while the tutorial runs; the list is saved with the game in its order.
#pragma once

#include "core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Airport;

struct Achievement {
    Achievement() = default;
    // The rule refers to this record, so an achievement is never copied.
    Achievement(const Achievement&) = delete;
    Achievement& operator=(const Achievement&) = delete;

    // The progress bar: 100 once unlocked, else progressPercentage.
    int getShownProgress() const { return unlocked ? 100 : progressPercentage; }

    std::string name;           // translated title, fixed when the list is built
    std::string descript;       // translated description, fixed when the list is built
    bool unlocked = false;      // the rule fired; saved as "unlocked"
    int progressPercentage = 0; // 0..100 as the rule sets it; saved as "progressPercentage"
    // Updates progressPercentage; true when the achievement is earned. Empty until set up.
    std::function<bool(const bb::Event&)> rule;
};

class Achievements {
public:
    static constexpr int COUNT = 11;

    explicit Achievements(Airport* airport) : airport(airport) {}

    // Makes the eleven records in their order, with the texts of "achieve1".."achieve11" and
    // "achieve1_descript".."achieve11_descript" in the current language and their rules.
    void setupAchievements();

    // Every locked achievement, in list order, tests the event; each one earned is unlocked and
    // announced by event 51.
    void onEvent(const bb::Event& event);

    // The records in list order (the order of the save).
    std::vector<std::unique_ptr<Achievement>>& getList() { return list; }

private:
    // The rule of achievement n (1..11) for the record.
    std::function<bool(const bb::Event&)> ruleOf(int n, Achievement& record) const;

    Airport* airport; // not owned
    std::vector<std::unique_ptr<Achievement>> list;
};
