#include "progression/Achievements.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/ProducingBuildings.h"
#include "model/Terminal.h"
#include "progression/Messages.h"

#include <algorithm>
#include <string>

namespace {

// The whole part of a percentage, kept within 0..100: counters from a save may hold anything.
int percentOf(double value) {
    if (!(value > 0)) { // NaN too
        return 0;
    }
    return static_cast<int>(std::min(value, 100.0));
}

// Whether the building of an upgrade event is of that group and type.
bool upgradedIs(const bb::Event& event, int group, int type) {
    const auto* building = dynamic_cast<Building*>(event.packet);
    return building != nullptr && building->typeId == group && building->type == type;
}

} // namespace

void Achievements::setupAchievements() {
    list.clear();
    for (int n = 1; n <= COUNT; ++n) {
        auto record = std::make_unique<Achievement>();
        const std::string key = "achieve" + std::to_string(n);
        record->name = localizedText(key);
        record->descript = localizedText(key + "_descript");
        record->rule = ruleOf(n, *record);
        list.push_back(std::move(record));
    }
}

void Achievements::onEvent(const bb::Event& event) {
    for (const std::unique_ptr<Achievement>& record : list) {
        if (record->unlocked || !record->rule || !record->rule(event)) {
            continue;
        }
        record->unlocked = true;
        bb::EventDispatcher::getInstance()->notify(EVENT_ACHIEVEMENT_UNLOCKED, nullptr,
                                                   record->name);
    }
}

std::function<bool(const bb::Event&)> Achievements::ruleOf(int n, Achievement& record) const {
    Airport* a = airport;
    Achievement* r = &record;
    // A run of take-offs without a delay: `step` per take-off, back to 0 on a delay.
    auto onTimeRun = [r](int step) {
        return [r, step](const bb::Event& e) {
            if (e.type == EVENT_PLANE_DELAYED) {
                r->progressPercentage = 0;
                return false;
            }
            if (e.type != EVENT_PLANE_DEPARTED) {
                return false;
            }
            r->progressPercentage = std::min(r->progressPercentage, 100) + step;
            return r->progressPercentage >= 100;
        };
    };
    // Reached once a statistic counted by `type` reaches `target`; progress its share of it.
    auto counter = [a, r](int type, const int Stats::*field, int target) {
        return [a, r, type, field, target](const bb::Event& e) {
            if (e.type != type) {
                return false;
            }
            const int count = a->stats.*field;
            r->progressPercentage = percentOf(static_cast<double>(count) / target * 100);
            return count >= target;
        };
    };
    // Reached on the upgrade of a building of that group and type.
    auto upgrade = [r](int group, int type) {
        return [r, group, type](const bb::Event& e) {
            if (e.type != EVENT_UPGRADE_FINISHED || !upgradedIs(e, group, type)) {
                return false;
            }
            r->progressPercentage = 100;
            return true;
        };
    };

    switch (n) {
    case 1: // the first landing; progress stays as it is
        return [a](const bb::Event& e) {
            return e.type == EVENT_PLANE_LANDED && a->stats.landings >= 1;
        };
    case 2:
        return counter(EVENT_PLANE_LANDED, &Stats::landings, 2);
    case 3:
        return counter(EVENT_PLANE_LANDED, &Stats::landings, 50);
    case 4:
        return counter(EVENT_PLANE_DEPARTED, &Stats::takeoffs, 20);
    case 5:
        return upgrade(Terminal::GROUP_ID, 2);
    case 6: // the first contract
        return [r](const bb::Event& e) {
            if (e.type != EVENT_CONTRACT_SIGNED) {
                return false;
            }
            r->progressPercentage = 100;
            return true;
        };
    case 7:
        return onTimeRun(5); // 20 take-offs in a row
    case 8:
        return onTimeRun(1); // 100 take-offs in a row
    case 9:
        return [a, r](const bb::Event& e) {
            if (e.type != EVENT_LEVEL_UP) {
                return false;
            }
            r->progressPercentage = percentOf(a->level);
            return a->level >= 100;
        };
    case 10: // five stars
        return [a, r](const bb::Event& e) {
            if (e.type != EVENT_LEVEL_UP) {
                return false;
            }
            r->progressPercentage = percentOf(static_cast<double>(a->rating) * 20);
            return static_cast<double>(a->rating) * 20 >= 100;
        };
    case 11:
        return upgrade(CommercialBuilding::GROUP_ID, 15);
    default:
        return {};
    }
}
