/*
 * Picks three kinds of game event and writes them to the log, ignoring the rest. Level and
 * counters are read from the airport when the event arrives, so the result depends on its state at
 * that moment. A level-up logs two lines, each the airport's running counter minus the one in the
 * snapshot file.
 */
#include "platform/Analytics.h"

#include "core/EventTypes.h"
#include "model/Airport.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/TextNumbers.h"
#include "sim/FileManager.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// now - then, kept within an int (a damaged snapshot may hold any number).
int since(int now, int then) {
    // Subtracting as int could overflow: 5 minus -2147483648 is 2147483653, which is cut to
    // 2147483647.
    return static_cast<int>(std::clamp(static_cast<long long>(now) - then,
                                       static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

} // namespace

Analytics::Analytics(const Airport& airport, AnalyticsLog& log) : airport(airport), log(log) {}

void Analytics::onEvent(const bb::Event& event) {
    const std::string level = std::to_string(airport.level);
    switch (event.type) {
    case EVENT_GAME_STARTED:
        log.logEvent("gameEvent", "gamestarted", "level", airport.level);
        break;
    case EVENT_ITEM_BOUGHT:
        log.logEvent("itembaught", level, event.text, event.value);
        break;
    case EVENT_LEVEL_UP: {
        // The snapshot of the level's start; a missing file reads as counts of 0.
        const Json start(FileIO::readFromFile(FileManager::LEVEL_FILE));
        const int delaysBefore = textToInt(start.get("settings", "delays", 0));
        const int crashesBefore = textToInt(start.get("settings", "crashes", 0));
        // With 12 delays now and 9 in the snapshot, 3 is logged.
        log.logEvent("levelUpEvent", level, "delays", since(airport.stats.delays, delaysBefore));
        log.logEvent("levelUpEvent", level, "crashes", since(airport.stats.crashes, crashesBefore));
        break;
    }
    default:
        break;
    }
}
