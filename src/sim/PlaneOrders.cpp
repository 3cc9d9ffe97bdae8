/*
 * Decides whether an airplane on the ground may begin a service, pays for it from the airport's
 * stock and sets the new status. startTask finds the building the airplane stands at, checks power
 * and condition in one place, and hands over to the order that fits the building's class. The
 * orders test everything before they draw stock, so a refusal costs nothing. taskTitle picks the
 * button's text by the same classes but changes nothing. The wreck functions work on an emergency
 * building's queue or the airport's gold instead.
 */
#include "sim/PlaneOrders.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/EmergencyBuilding.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/PlanePark.h"
#include "model/ResourceStorage.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "persistence/TextNumbers.h"
#include "progression/Messages.h"
#include "sim/TruckCommands.h"

namespace PlaneOrders {

namespace {

// Time steps long enough to finish any service in one call.
constexpr float FINISH_OFFLOAD = 10000000;
constexpr float FINISH_SERVICE = 1000000;

void post(int type, Airplane* plane) {
    bb::EventDispatcher::getInstance()->notify(type, plane);
}

// Gives back false so that an order can post its message and give up in a single return statement.
bool refuse(const std::string& key, Airplane* plane) {
    postMessage(key, plane);
    return false;
}

// Takes `amount` of the resource from the active storages in list order; the caller has checked
// that they hold it.
void drawFromStorages(Airport& airport, int resourceId, float amount) {
    for (GameObject* object : airport.objects) {
        auto* storage = objectCast<ResourceStorage>(object);
        if (storage == nullptr || !storage->active || storage->resourceId != resourceId) {
            continue;
        }
        // The first storage that covers what is left ends the walk; smaller ones are emptied on
        // the way. Drawing 50 from storages holding 30 and 40 leaves 0 and 20.
        if (storage->amount >= amount) {
            storage->amount -= amount;
            storage->enforceLimits();
            return;
        }
        // The remainder is worked out before the storage is zeroed; the other way round nothing
        // would be subtracted and the next storage would be charged too much.
        amount -= storage->amount;
        storage->amount = 0;
        storage->enforceLimits();
    }
}

// "misinPart" naming the resource.
std::string missingPartText(int resource, const Json& catalogue) {
    // The catalogue's "name" serves as a language key, so it is looked up before it takes the
    // place of "%" in the message.
    const std::string name =
        localizedText(Config::getBuildingAttributeWithId(catalogue, "name", "resources", resource));
    return bb::String::replaceFromStringOccurenceOf(localizedText("misinPart"), "%", name);
}

// Gives 0 without an airplane, so the time and price functions below accept null.
int airplaneValue(const Airplane* plane, const char* key, const Json& catalogue) {
    if (plane == nullptr) {
        return 0;
    }
    return textToInt(Config::getBuildingAttributeWithId(catalogue, key, "airplane", plane->type));
}

} // namespace

bool startTask(Airport& airport, Airplane* plane, const Json& catalogue) {
    // These cases end without a message, unlike the power and condition checks that follow.
    if (plane == nullptr || plane->crashed || !plane->isReady()) {
        return false;
    }
    PlaneBuilding* building = airport.getBuildingWithPlane(plane);
    if (building == nullptr) {
        return false;
    }
    if (!building->powered) {
        return refuse("ntEnufPower", plane);
    }
    if (!building->isInGoodCondition()) {
        return refuse("lowHealthBuilding", plane);
    }
    if (objectCast<FuelStation>(building) != nullptr) {
        return startFuelingPlane(airport, plane);
    }
    if (objectCast<Hangar>(building) != nullptr) {
        return startRepairingPlane(airport, plane, catalogue);
    }
    if (objectCast<PlanePark>(building) != nullptr) {
        return startResting(airport, plane);
    }
    if (objectCast<Terminal>(building) != nullptr) {
        // A terminal serves both ways. An airplane with 40 passengers and isOffloaded false
        // offloads; one with no passengers, or with isOffloaded set, goes on to loading.
        if (plane->passengers <= 0 || plane->isOffloaded) {
            return startLoading(airport, plane);
        }
        return startOffloading(airport, plane);
    }
    if (auto* runway = objectCast<Runway>(building)) {
        // A warning only: the take-off order stands on its own rules.
        if (!Airport::isTowerUsable(runway)) {
            postMessage("towerDownChk", plane);
        }
        return startTakeOff(airport, plane);
    }
    return false;
}

// Has no checks of its own: startTask comes here only with passengers aboard who have not been
// offloaded. Clearing the delay also matters for pay, since RewardSystem halves the rewards of a
// delayed airplane.
bool startOffloading(Airport&, Airplane* plane) {
    plane->delayed = false;
    plane->setStatus(PLANE_STATUS_OFFLOADING);
    post(EVENT_OFFLOAD_STARTED, plane);
    return true;
}

bool startResting(Airport&, Airplane* plane) {
    if (!plane->isOffloaded) {
        return refuse("offloadfirstError", plane);
    }
    plane->setStatus(PLANE_STATUS_RESTING);
    post(EVENT_REST_STARTED, plane);
    return true;
}

bool startFuelingPlane(Airport& airport, Airplane* plane) {
    if (!plane->isOffloaded) {
        return refuse("offloadfirstError", plane);
    }
    // A full tank ends the order without a message; taskTitle hides the button in the same case.
    if (plane->fuel >= plane->fuelCapacity) {
        return false;
    }
    // One unit of storage fills 100 of the airplane's fuel: a capacity of 5000 with 2000 in the
    // tank needs 30 units. Stock of exactly 30 is enough, and all of it is drawn before the status
    // changes.
    const float needed = (plane->fuelCapacity - plane->fuel) / 100;
    if (needed > airport.getCurrentFuel()) {
        return refuse("fuelntenuff", plane);
    }
    drawFromStorages(airport, RESOURCE_FUEL, needed);
    plane->setStatus(PLANE_STATUS_REFUELING);
    post(EVENT_REFUEL_STARTED, plane);
    return true;
}

bool startRepairingPlane(Airport& airport, Airplane* plane, const Json& catalogue) {
    if (!plane->isOffloaded) {
        return refuse("offloadfirstError", plane);
    }
    if (plane->health >= 100) {
        return refuse("repairedAlready", plane);
    }
    const int part = plane->requiredSparePart;
    // The spare part is asked for only after a declared emergency; any other repair costs oil
    // alone. Part and oil are both checked before either is taken, so a lack of oil does not use
    // up the part.
    if (plane->emergencyDeclared && airport.inventory.getQuantityOfType(part) < 1) {
        postMessageText(missingPartText(part, catalogue), plane);
        return false;
    }
    const float oil = static_cast<float>(plane->requiredOil);
    if (oil > airport.getCurrentOil()) {
        postMessageText(missingPartText(RESOURCE_OIL, catalogue), plane);
        return false;
    }
    drawFromStorages(airport, RESOURCE_OIL, oil);
    if (plane->emergencyDeclared) {
        airport.inventory.removeQuantityFromType(part, 1);
    }
    plane->setStatus(PLANE_STATUS_REPAIRING);
    post(EVENT_PLANE_REPAIR_STARTED, plane);
    return true;
}

// Loading comes last of the ground services: it wants a full tank, health of 100 and a
// boardingTime of 0 or less. The order of the checks decides which message the player sees when
// several fail.
bool startLoading(Airport& airport, Airplane* plane) {
    if (plane->passengers >= plane->passengerCapacity) {
        return false;
    }
    if (plane->fuel < plane->fuelCapacity || plane->health < 100) {
        return refuse("notAlltaskcomplete", plane);
    }
    if (plane->boardingTime > 0) {
        return refuse("b4boardTime", plane);
    }
    // Waiting passengers must cover the whole capacity: for 100 seats, 99 waiting are refused and
    // 100 are enough.
    const float capacity = plane->passengerCapacity;
    if (airport.inventory.getQuantityOfType(RESOURCE_PASSENGERS) < capacity) {
        return refuse("passengersShortage", plane);
    }
    bb::EventDispatcher::getInstance()->notify(EVENT_PASSENGERS_TAKEN, nullptr, "", 0, 0);
    airport.inventory.removeQuantityFromType(RESOURCE_PASSENGERS, capacity);
    // Once the plane-load is gone, what still waits is cut to the airport's maximum. With 250
    // waiting, a capacity of 50 and a maximum of 150, 200 remain and become 150.
    const auto most = static_cast<float>(airport.getMaxPassengerCapacity());
    if (airport.inventory.getQuantityOfType(RESOURCE_PASSENGERS) > most) {
        airport.inventory.setItemWithQuantity(RESOURCE_PASSENGERS, most);
    }
    plane->setStatus(PLANE_STATUS_LOADING);
    post(EVENT_LOAD_STARTED, plane);
    return true;
}

bool startTakeOff(Airport&, Airplane* plane) {
    if (!plane->isOffloaded) {
        return refuse("offloadfirstError", plane);
    }
    if (plane->departTime > 0) {
        return refuse("b4dpartTime", plane);
    }
    plane->setStatus(PLANE_STATUS_TAKING_OFF);
    // Leftover motion is cleared so that the run starts from rest towards the new target.
    plane->velocity = Vector3();
    plane->accel = Vector3();
    plane->target = Vector3(plane->pos.x - 64, plane->pos.y, plane->pos.z);
    post(EVENT_TAKEOFF_STARTED, plane);
    return true;
}

// Looks at the airplane's own state only, not at power, condition or stock, so a title can show
// while startTask still refuses. A plane park has no title here and gives empty text.
std::string taskTitle(Airport& airport, Airplane* plane) {
    if (plane == nullptr || !plane->isReady() || plane->crashed) {
        return "";
    }
    PlaneBuilding* building = airport.getBuildingWithPlane(plane);
    if (objectCast<FuelStation>(building) != nullptr) {
        return plane->fuel < plane->fuelCapacity ? "REFUEL" : "";
    }
    if (objectCast<Hangar>(building) != nullptr) {
        return plane->health < 100 ? "REPAIR" : "";
    }
    if (objectCast<Terminal>(building) != nullptr) {
        if (!plane->isOffloaded) {
            return plane->passengers > 0 ? "OFFLOAD" : "";
        }
        // The button appears a little ahead of time: at a boardingTime of 5 it reads "LOAD", yet
        // startLoading answers "b4boardTime" until the value reaches 0. The take-off title below
        // treats departTime the same way.
        return plane->passengers < plane->passengerCapacity && plane->boardingTime < 10 ? "LOAD"
                                                                                        : "";
    }
    if (objectCast<Runway>(building) != nullptr) {
        return plane->isOffloaded && plane->departTime < 10 ? "TAKE OFF" : "";
    }
    return "";
}

// The pack is checked first and removed last, so each early return leaves it in the inventory.
bool finishServiceInstantly(Airport& airport, Airplane* plane) {
    if (plane == nullptr || airport.inventory.getQuantityOfType(ITEM_INSTANT_PACK) < 1) {
        return false;
    }
    if (plane->crashed) {
        EmergencyBuilding* building = airport.getEmergencyBuildingWithAirplane(plane);
        CrashedPlaneDetails* details =
            building != nullptr ? building->getDetailsOfPlane(plane) : nullptr;
        // A wreck that no emergency building holds has no crew to hurry.
        if (details == nullptr) {
            return false;
        }
        details->timeLeft = -100; // the crew finishes on its next step
    } else {
        // Only a running service can be finished; landing, taxiing and the take-off cannot,
        // and a pack spent on them would buy nothing.
        switch (plane->status) {
        case PLANE_STATUS_OFFLOADING:
            plane->offload(FINISH_OFFLOAD);
            break;
        case PLANE_STATUS_REPAIRING:
            plane->repair(FINISH_SERVICE);
            break;
        case PLANE_STATUS_RESTING:
            // The wait for boarding is skipped and the departure moves forward by the same amount,
            // keeping the gap between them: 40 and 100 become 0 and 60. departTime must change
            // first, while boardingTime still holds its value.
            if (plane->boardingTime > 0) {
                plane->departTime -= plane->boardingTime;
                plane->boardingTime = 0;
            }
            plane->rest(FINISH_SERVICE);
            break;
        case PLANE_STATUS_LOADING:
            plane->load(FINISH_SERVICE);
            break;
        case PLANE_STATUS_REFUELING:
            plane->reFuel(FINISH_SERVICE);
            break;
        default:
            return false;
        }
    }
    airport.inventory.removeQuantityFromType(ITEM_INSTANT_PACK, 1);
    return true;
}

int getRemovalTime(const Airplane* plane, const Json& catalogue) {
    return airplaneValue(plane, "removaltime", catalogue);
}

int getInstantRemovalCost(const Airplane* plane, const Json& catalogue) {
    // A type with 4 "healthpacks" costs 12 gold.
    return 3 * airplaneValue(plane, "healthpacks", catalogue);
}

// Uses the removal time it is given and does not look it up. The checks run from a missing
// building to a wreck already queued, and nothing changes until they have passed.
bool cleanUpPlaneNormal(Airport& airport, Airplane* plane, EmergencyBuilding* building,
                        int removalTime, const Json& catalogue) {
    if (plane == nullptr) {
        return false;
    }
    if (building == nullptr) {
        return refuse("dragToFireStation", plane);
    }
    if (!plane->crashed) {
        return refuse("onlyCrashedRallowed", plane);
    }
    // Queued once only: a second order would send a second fire truck for the same wreck.
    if (airport.getEmergencyBuildingWithAirplane(plane) != nullptr || building->isInQuee(plane)) {
        return refuse("planeBeingRemoved", plane);
    }
    const auto time = static_cast<float>(removalTime);
    // A busy building takes the wreck into its queue with no truck sent from here.
    if (building->isBusy()) {
        building->cleanUpPlane(plane, time, time);
        postMessage("planeAddedToQuee", plane);
        return true;
    }
    // The truck goes first: if it finds no road the wreck stays out of the queue, and the player
    // can order the removal again later.
    if (!TruckCommands::sendEmergencyTruck(airport, building, plane, catalogue)) {
        return refuse("noRoadsToEmerg", plane);
    }
    building->cleanUpPlane(plane, time, time);
    postMessage("cleanUp", plane);
    return true;
}

bool removeCrashedPlaneInstantly(Airport& airport, Airplane* plane, const Json& catalogue) {
    if (plane == nullptr || !plane->crashed) {
        return false;
    }
    // The price depends on the airplane's type, so it is read before the airplane is removed;
    // afterwards the pointer is not used again. Gold equal to the price is enough.
    const int cost = getInstantRemovalCost(plane, catalogue);
    if (airport.getGold() < cost) {
        postMessageText(bb::String::replaceFromStringOccurenceOf(localizedText("ntenufgold"), "%",
                                                                 bb::String::toString(cost)),
                        plane);
        return false;
    }
    airport.removePlane(plane);
    airport.setGold(airport.getGold() - cost);
    return true;
}

} // namespace PlaneOrders
