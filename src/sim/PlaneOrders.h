// PlaneOrders: the orders the player gives an airplane on the ground, as the plane menu and the
// crashed-plane menu call them. startTask starts the service of the building where the airplane
// stands (offload or load at a terminal, refuel, repair, rest at a plane park, take off); each
// order checks its preconditions, draws the resources it needs only when the whole amount is
// there, sets the airplane's status and posts the service's start event. A refused order changes
// nothing and posts event 1 with the airplane and the message's text.
#pragma once

#include "content/Config.h"

#include <string>

class Airplane;
class Airport;
class EmergencyBuilding;

namespace PlaneOrders {

constexpr int ITEM_INSTANT_PACK = 14; // inventory item spent by the instant action

// --- The plane menu --------------------------------------------------------------------------

// Starts the service the airplane's building offers. Nothing starts for an airplane that is not
// ready or stands at no plane building; an unpowered building refuses with "ntEnufPower", one in
// bad condition with "lowHealthBuilding". True when a service started.
bool startTask(Airport& airport, Airplane* plane, const Json& catalogue = Config::getInstance());
// At a terminal: passengers leave (status 4, event 20); the delay is forgiven.
bool startOffloading(Airport& airport, Airplane* plane);
// At a plane park, once offloaded: status 7, event 18.
bool startResting(Airport& airport, Airplane* plane);
// Once offloaded and not full: (capacity - fuel) / 100 units from the fuel storages in list
// order; status 9, event 14.
bool startFuelingPlane(Airport& airport, Airplane* plane);
// Once offloaded and damaged: the required spare part (after an emergency) and the airplane's
// oil from the oil storages; status 6, event 16.
bool startRepairingPlane(Airport& airport, Airplane* plane,
                         const Json& catalogue = Config::getInstance());
// Once refuelled, repaired and at boarding time: a plane-load of waiting passengers (event 88),
// then status 8, event 22.
bool startLoading(Airport& airport, Airplane* plane);
// Once offloaded and at departure time: status 5, heading 64 units along -x, event 24.
bool startTakeOff(Airport& airport, Airplane* plane);

// The title of the menu's task button for the airplane ("REFUEL", "REPAIR", "OFFLOAD", "LOAD",
// "TAKE OFF"), or empty text when the button is hidden.
std::string taskTitle(Airport& airport, Airplane* plane);

// The instant button: spends one instant pack to finish the running service at once, or to let
// the emergency crew finish a held wreck on its next step. False, spending nothing, without a
// pack (the menu then offers more packs) or with nothing to finish.
bool finishServiceInstantly(Airport& airport, Airplane* plane);

// --- The crashed-plane menu ------------------------------------------------------------------

// The type's "removaltime" (s) and instant removal price in gold (3 x "healthpacks").
int getRemovalTime(const Airplane* plane, const Json& catalogue = Config::getInstance());
int getInstantRemovalCost(const Airplane* plane, const Json& catalogue = Config::getInstance());
// Queues the wreck at the emergency building for `removalTime` seconds: at once when the
// building is busy ("planeAddedToQuee"), else once a fire truck is on its way ("cleanUp"); with
// no road for the truck "noRoadsToEmerg" and nothing is queued. Without a building the wreck is
// refused with "dragToFireStation". True when queued.
bool cleanUpPlaneNormal(Airport& airport, Airplane* plane, EmergencyBuilding* building,
                        int removalTime, const Json& catalogue = Config::getInstance());
// Takes the wreck off the airport at once for its instant price in gold; when the gold does
// not cover it, "ntenufgold" with the price and false, changing nothing.
bool removeCrashedPlaneInstantly(Airport& airport, Airplane* plane,
                                 const Json& catalogue = Config::getInstance());

} // namespace PlaneOrders
