/*
 * Runs one random mission at a time and keeps finished ones until they are announced.
 * createRandomMission picks the kind, and fillKind sets the target, the reward and a listener that
 * counts quantity down to 0. onEvent feeds events to that listener; on completion it posts the
 * mission itself as the packet, moves it to lastCompleted and draws a successor. findCompleted
 * later matches such a packet to a kept mission, and announced marks that mission as free to go.
 */
#include "progression/Missions.h"

#include "core/CTools.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "persistence/Log.h"
#include "progression/Messages.h"

#include <algorithm>

namespace {

// Resources of the rewards.
constexpr int REWARD_FUEL = 1;
constexpr int REWARD_OIL = 2;
constexpr int REWARD_ENGINE_PART = 6;
constexpr int REWARD_TYRE = 8;
constexpr int REWARD_AVIONICS = 9;
constexpr int REWARD_SHIELD = 13;
constexpr int REWARD_INSTANT = 14;

// 2 three times in four: a first draw of 2 stands, otherwise a second draw decides.
int oneOrTwo() {
    if (CTools::getRand(1, 2) == 2) {
        return 2;
    }
    return CTools::getRand(1, 2);
}

int fuelOrOil() {
    return CTools::getRand(0, 1) == 0 ? REWARD_FUEL : REWARD_OIL;
}

} // namespace

// quantity is what remains, so the number in the text falls as the mission is played.
std::string Mission::getDescription() const {
    return bb::String::replaceFromStringOccurenceOf(localizedText(descript), "%",
                                                    std::to_string(quantity));
}

int Mission::getShownProgress() const {
    return complete ? 100 : progressPercentage;
}

// With a target of 8 and 6 left this gives "2/8". The subtraction in long long cannot overflow for
// any pair of ints.
std::string Mission::getProgressLabel() const {
    const long long done = static_cast<long long>(init_quantity) - quantity;
    return std::to_string(done) + "/" + std::to_string(init_quantity);
}

std::unique_ptr<Mission> Missions::createRandomMission(int id) const {
    auto mission = std::make_unique<Mission>();
    // Drawn even when an id is given, so both cases use up one random number here.
    const int drawn = CTools::getRand(1, 6);
    mission->id = id > 0 ? id : drawn;
    mission->name = Config::getBuildingAttributeWithId(catalogue, "name", "missions", mission->id);
    mission->descript =
        Config::getBuildingAttributeWithId(catalogue, "descript", "missions", mission->id);
    mission->newMission = true;
    // An id outside this range leaves the mission without a listener, and setCurrentMission would
    // replace it.
    if (mission->id >= MISSION_BUY && mission->id <= MISSION_SAFE_RUN) {
        fillKind(*mission);
    }
    return mission;
}

// Draws in this order: the target, the reward type, the reward quantity.
void Missions::fillKind(Mission& mission) const {
    int target = 1;
    int counted = 0;
    int restart = 0; // 0: nothing restarts the count
    switch (mission.id) {
    case MISSION_BUY:
        counted = EVENT_ITEM_BOUGHT;
        target = oneOrTwo();
        mission.rewardType = fuelOrOil();
        mission.rewardQuantity = 10;
        break;
    case MISSION_LANDINGS:
        counted = EVENT_PLANE_LANDED;
        target = CTools::getRand(6, 20);
        mission.rewardType = fuelOrOil();
        mission.rewardQuantity = 10;
        break;
    case MISSION_TAKEOFFS:
        counted = EVENT_PLANE_DEPARTED;
        target = CTools::getRand(6, 20);
        mission.rewardType = fuelOrOil();
        mission.rewardQuantity = 50;
        break;
    case MISSION_ON_TIME_RUN:
        counted = EVENT_PLANE_DEPARTED;
        restart = EVENT_PLANE_DELAYED;
        target = CTools::getRand(5, 16);
        mission.rewardType = CTools::getRand(0, 1) == 0 ? REWARD_SHIELD : REWARD_INSTANT;
        mission.rewardQuantity = CTools::getRand(1, 4);
        break;
    case MISSION_UPGRADES:
        counted = EVENT_UPGRADE_FINISHED;
        target = oneOrTwo();
        // With even draws, an engine part comes half the time, avionics and a tyre a quarter each.
        if (CTools::getRand(0, 1) == 1) {
            mission.rewardType = REWARD_ENGINE_PART;
        } else {
            mission.rewardType = CTools::getRand(0, 1) == 1 ? REWARD_AVIONICS : REWARD_TYRE;
        }
        mission.rewardQuantity = CTools::getRand(1, 4);
        break;
    case MISSION_SAFE_RUN:
        counted = EVENT_PLANE_DEPARTED;
        restart = EVENT_PLANE_CRASHED;
        target = CTools::getRand(10, 26);
        mission.rewardType = CTools::getRand(0, 1) == 1 ? REWARD_TYRE : REWARD_INSTANT;
        mission.rewardQuantity = CTools::getRand(1, 4);
        break;
    default:
        return;
    }
    mission.quantity = target;
    mission.init_quantity = target;
    mission.complete = false;
    // The raw pointer stays valid while ownership moves between unique_ptrs, because the object
    // keeps its address. A copied Mission would carry a listener that still counts on the
    // original.
    Mission* self = &mission;
    mission.listener = [self, counted, restart](const bb::Event& event) {
        if (event.type == counted) {
            --self->quantity;
            return self->quantity <= 0;
        }
        // The run starts over in full: with 3 left of 12, quantity goes back to 12.
        if (restart != 0 && event.type == restart) {
            self->quantity = self->init_quantity;
        }
        return false;
    };
}

void Missions::setCurrentMission(std::unique_ptr<Mission> mission) {
    // A mission that cannot count would stand for the rest of the game: no mission would ever
    // come again.
    if (mission == nullptr || !mission->listener || mission->complete) {
        Log::write("mission that cannot be played replaced by a new one: id " +
                   std::to_string(mission ? mission->id : 0));
        mission = createRandomMission(0);
    }
    // Raised to at least 1 first, because it is the upper bound of the next clamp, which needs a
    // bound not below 0. A quantity of 12 with a target of 8 becomes 8.
    mission->init_quantity = std::max(1, mission->init_quantity);
    mission->quantity = std::clamp(mission->quantity, 0, mission->init_quantity);
    mission->progressPercentage = std::clamp(mission->progressPercentage, 0, 100);
    current = std::move(mission);
}

void Missions::onEvent(const bb::Event& event) {
    if (current && !current->complete && current->listener && current->listener(event)) {
        // Set before notify, so an onEvent call made from within it cannot complete the same
        // mission twice.
        current->complete = true;
        bb::EventDispatcher::getInstance()->notify(EVENT_MISSION_COMPLETED, current.get(),
                                                   current->name);
        // lastCompleted holds a single mission. One not yet announced is moved aside, or the
        // assignment below would destroy it while a packet may still point to it.
        if (lastCompleted && !lastCompletedAnnounced) {
            awaitingDelivery.push_back(std::move(lastCompleted));
        }
        lastCompleted = std::move(current);
        lastCompletedAnnounced = false;
    }
    if (current) {
        // Done after events of any type, so a restart also takes the percentage back to 0.
        updateProgress(*current);
    } else {
        current = createRandomMission(0); // the completing event is not given to it
    }
}

void Missions::updateProgress(Mission& mission) const {
    if (mission.init_quantity <= 0) {
        mission.progressPercentage = 0;
        return;
    }
    const double done = static_cast<double>(mission.init_quantity) - mission.quantity;
    // In double, so the multiplication by 100 cannot overflow. With 4 left of 7, 3 * 100 / 7 is
    // 42.86, cut to 42.
    const double percent = done * 100 / mission.init_quantity;
    mission.progressPercentage = static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

// Only addresses are compared and packet is not dereferenced, so it may belong to any kind of
// event. Null means that no kept mission matches.
Mission* Missions::findCompleted(const IEventPacket* packet) const {
    if (packet == nullptr) {
        return nullptr;
    }
    if (static_cast<const IEventPacket*>(lastCompleted.get()) == packet) {
        return lastCompleted.get();
    }
    for (const std::unique_ptr<Mission>& kept : awaitingDelivery) {
        if (static_cast<const IEventPacket*>(kept.get()) == packet) {
            return kept.get();
        }
    }
    return nullptr;
}

void Missions::announced(const Mission* mission) {
    if (mission == nullptr) {
        return;
    }
    if (mission == lastCompleted.get()) {
        // Only flagged here: the mission stays readable until the next completion replaces it.
        lastCompletedAnnounced = true;
        return;
    }
    // This destroys the kept mission, so the caller's pointer must not be used afterwards.
    std::erase_if(awaitingDelivery, [mission](const std::unique_ptr<Mission>& kept) {
        return kept.get() == mission;
    });
}
