/*
 * Counts delivered events by listening to each type from 0 to MAX_EVENT_TYPE, and tells finished
 * upgrades from finished constructions by remembering which buildings were reconfigured
 * beforehand.
 */
#include "sim/EventTally.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"

EventTally::EventTally() {
    bb::EventDispatcher* queue = bb::EventDispatcher::getInstance();
    for (int type = 0; type <= MAX_EVENT_TYPE; ++type) {
        queue->addListener(this, type);
    }
}

EventTally::~EventTally() {
    stop();
}

void EventTally::stop() {
    bb::EventDispatcher::getInstance()->removeListener(this);
}

void EventTally::onEvent(bb::Event event) {
    ++deliveries[event.type];
    // A building takes over its next level's prototype when its upgrade begins (event 8); a
    // construction finishes without that.
    if (event.type == EVENT_BUILDING_RECONFIGURED) {
        upgrading.insert(event.packet);
    } else if (event.type == EVENT_UPGRADE_FINISHED) {
        if (upgrading.erase(event.packet) > 0) {
            ++upgradesFinished;
        } else {
            ++constructionsFinished;
        }
    } else if (event.type == EVENT_BUILDING_REMOVED) {
        // The address of a deleted building can be reused; a stale entry would count a new
        // building's construction as an upgrade.
        upgrading.erase(event.packet);
    }
}
