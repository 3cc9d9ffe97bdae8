/*
 * Pays XP, money and reputation as events arrive. onEvent settles the two events that need no
 * airplane first, then treats the packet as an airplane and chooses the reward by event type.
 * Amounts come from the catalogue through rewardOf, and money is laid out as a collectable instead
 * of going straight to the balance.
 */
#include "sim/RewardSystem.h"

#include "core/EventTypes.h"
#include "map/MapGeometry.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/PlaneBuilding.h"
#include "persistence/TextNumbers.h"
#include "sim/AirportController.h"
#include "sim/TruckCommands.h"

void RewardSystem::onEvent(const bb::Event& event) {
    switch (event.type) {
    case EVENT_UPGRADE_FINISHED:
        airport->addXp(UPGRADE_XP);
        airport->addRep(UPGRADE_REP);
        return;
    case EVENT_REPAIR_FINISHED:
        airport->addXp(REPAIR_XP);
        return;
    default:
        break;
    }

    // A missing packet, or one that is not an airplane, gives null and earns nothing.
    auto* plane = dynamic_cast<Airplane*>(event.packet);
    if (plane == nullptr) {
        return;
    }
    switch (event.type) {
    case EVENT_PLANE_DEPARTED:
        // Empty seats cost 0.9 whether or not the airplane was late. A full one gains 0.05 on
        // time; full but delayed, it moves no reputation.
        if (plane->passengers != plane->passengerCapacity) {
            addRepBoth(*plane, PART_FULL_REP);
        } else if (!plane->delayed) {
            addRepBoth(*plane, SERVED_REP);
        }
        rewardXp(plane);
        rewardCurrency(plane);
        // Removal comes last because the rewards still read the airplane's type, delay and
        // building.
        airport->removePlane(plane);
        break;
    case EVENT_PLANE_LANDED:
    case EVENT_REFUEL_FINISHED:
    case EVENT_PLANE_REPAIR_FINISHED:
    case EVENT_OFFLOAD_FINISHED:
    case EVENT_LOAD_FINISHED:
        // A delay does not withhold this step; it only halves the XP and money.
        addRepBoth(*plane, SERVED_REP);
        rewardXp(plane);
        rewardCurrency(plane);
        break;
    case EVENT_PLANE_DELAYED:
        addRepBoth(*plane, DELAYED_REP);
        break;
    case EVENT_PLANE_CRASHED:
        addRepBoth(*plane, CRASHED_REP);
        break;
    case EVENT_PLANE_DIVERTED:
    case EVENT_DIVERT_NO_RUNWAY:
        addRepBoth(*plane, DIVERTED_REP);
        break;
    default:
        break;
    }
}

void RewardSystem::rewardXp(Airplane* plane) {
    if (plane == nullptr || plane->crashed) {
        return;
    }
    const int xp = rewardOf(*plane, "xp");
    if (xp > 0) {
        airport->addXp(static_cast<float>(xp));
    }
}

void RewardSystem::rewardCurrency(Airplane* plane) {
    if (plane == nullptr || plane->crashed || plane->currentBuilding == nullptr) {
        return;
    }
    const int money = rewardOf(*plane, "earnings");
    if (money <= 0) {
        return;
    }
    const PlaneBuilding& building = *plane->currentBuilding;
    const Vector3 centre =
        MapGeometry::footprintCentre(building.pos, building.colSpan, building.rowSpan);
    AirportController::addCollectable(*airport, RESOURCE_MONEY, centre, static_cast<float>(money));
}

bool RewardSystem::rewardMission(int rewardType, float rewardAmount) {
    // True here means there is nothing to alert the player about, although no truck was sent.
    if (airport->isTutorialOn()) {
        return true;
    }
    return TruckCommands::sendDeliveryTruck(*airport, rewardType, rewardAmount,
                                            MISSION_TRUCK_EXPIRY, catalogue);
}

void RewardSystem::addRepBoth(const Airplane& plane, float r) {
    // Without a matching airline only the airport's reputation moves.
    if (Airline* airline = airport->getAirlineWithId(plane.airlineID)) {
        airline->addRep(r);
    }
    airport->addRep(r);
}

int RewardSystem::rewardOf(const Airplane& plane, const char* key) const {
    const int amount =
        textToInt(Config::getBuildingAttributeWithId(catalogue, key, "airplane", plane.type));
    // Integer division drops the half: 25 becomes 12, and 1 becomes 0, for which the callers pay
    // nothing.
    return plane.delayed ? amount / 2 : amount;
}
