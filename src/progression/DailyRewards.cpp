/*
 * Offers one step of a reward chain when today follows the last visit, and stores the outcome for
 * the next load. The catalogue supplies the steps; the file, matched to them by position, supplies
 * what was collected and when. load must run once per object, since it appends to the chain, and
 * before startNewCycleIfDone, since it finds the current step from the collection days that a new
 * cycle erases. The day is fixed at construction, so offer, collection and save agree on it.
 */
#include "progression/DailyRewards.h"

#include "content/Config.h"
#include "core/Time.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/JsonArray.h"
#include "persistence/JsonObject.h"
#include "persistence/Log.h"
#include "persistence/TextNumbers.h"

#include <algorithm>
#include <string>

namespace {

const char* const dailiesFile = "dailies.json";

} // namespace

std::unique_ptr<DailyRewards> DailyRewards::checkOnGameLoad() {
    return checkOnGameLoad(Config::getInstance());
}

std::unique_ptr<DailyRewards> DailyRewards::checkOnGameLoad(const Json& catalogue) {
    auto rewards = std::make_unique<DailyRewards>();
    rewards->load(catalogue);
    rewards->startNewCycleIfDone();
    if (rewards->isThereReward()) {
        return rewards;
    }
    return nullptr; // destroying it recorded today's visit
}

// The month's length is not looked up: 1 follows 28, 29, 30 and 31 alike, but not 27. The sum is
// done in long long because e is read from the file, and INT_MAX + 1 would overflow an int.
bool DailyRewards::followsDay(int d, int e) {
    return static_cast<long long>(d) == static_cast<long long>(e) + 1 || (d == 1 && e > 27);
}

DailyRewards::DailyRewards() : today(bb::Time::todayDayMonthNum()) {}

DailyRewards::~DailyRewards() {
    if (writeOnDestroy) {
        save();
    }
}

void DailyRewards::load() {
    load(Config::getInstance());
}

void DailyRewards::load(const Json& catalogue) {
    int steps = catalogue.getCount("dailyrewards");
    for (int i = 0; i < steps; ++i) {
        DailyReward step;
        step.rewardID = textToInt(catalogue.get("dailyrewards", "rewardID", i));
        step.quantity = textToInt(catalogue.get("dailyrewards", "quantity", i));
        chain.push_back(step);
    }
    if (!FileIO::fileExist(dailiesFile)) {
        return;
    }
    Json file(FileIO::readFromFile(dailiesFile));
    // Steps past the end of the chain (a shorter chain than when the file was written) cannot
    // be placed; they are ignored, and the chain wraps at the steps that were applied.
    int applied = std::min(file.getCount("dailyrewards"), static_cast<int>(chain.size()));
    if (file.getCount("dailyrewards") > applied) {
        Log::write("dailies.json has more steps than the chain; the extra steps are ignored");
    }
    for (int i = 0; i < applied; ++i) {
        DailyReward& step = chain[static_cast<size_t>(i)];
        step.achieved = textToBool(file.get("dailyrewards", "achieved", i));
        step.when = textToInt(file.get("dailyrewards", "when", i));
        // The last match wins. With 5 steps applied, index 2 collected yesterday puts index 3 on
        // offer, and index 4 wraps to 0.
        if (step.achieved && followsDay(today, step.when)) {
            current = i + 1 < applied ? i + 1 : 0;
        }
    }
    lastday = textToInt(file.get("day", "lastday", 0));
}

bool DailyRewards::isThereReward() const {
    return followsDay(today, lastday) && current >= 0 && current < static_cast<int>(chain.size()) &&
           !chain[static_cast<size_t>(current)].achieved;
}

bool DailyRewards::collect(const Payout& pay) {
    if (!isThereReward()) {
        return false;
    }
    DailyReward& step = chain[static_cast<size_t>(current)];
    if (pay) {
        pay(step.rewardID, static_cast<float>(step.quantity));
    }
    // Marking the step closes the offer, so a second call returns false. An empty pay still marks
    // it.
    step.achieved = true;
    step.when = today;
    return true;
}

bool DailyRewards::save() const {
    JsonArray steps("dailyrewards");
    for (const DailyReward& step : chain) {
        // Entries carry no reward id, so reordering the catalogue's steps would shift the marks to
        // other steps.
        JsonObject entry;
        entry.addNameValue("when", step.when);
        entry.addNameValue("achieved", static_cast<int>(step.achieved));
        steps.add(entry);
    }
    JsonObject day;
    day.addNameValue("lastday", today);
    JsonArray days("day");
    days.add(day);
    return FileIO::writeToFile(dailiesFile, "{" + steps.getString() + "," + days.getString() + "}");
}

void DailyRewards::startNewCycleIfDone() {
    if (chain.empty()) {
        return;
    }
    for (const DailyReward& step : chain) {
        if (!step.achieved) {
            return;
        }
    }
    // current stays as load set it: 0 when the last step was collected yesterday, which puts the
    // first step on offer again.
    for (DailyReward& step : chain) {
        step.achieved = false;
        step.when = 0;
    }
}
