// TruckCommands: the three ways road vehicles are sent onto the map with a route: a fire truck
// from an emergency building to a wreck, a delivery truck with a reward from the map's edge to
// the farthest terminal, and background traffic to a connected building and back. Each finds its
// road route first and takes a vehicle from the factory only when there is one; the vehicle is
// activated, added to the airport (event 4), put on the start tile's corner and given the route's
// waypoints in travel order. Each returns whether a vehicle was sent.
#pragma once

#include "content/Config.h"

class Airplane;
class Airport;
class EmergencyBuilding;

namespace TruckCommands {

// Fire truck (type 1) from the tile left of the building's origin to the reachable road tile
// nearest the wreck within 11 tiles (never the wreck's own tile). False when none is reachable;
// the caller then reports "noRoadsToEmerg".
bool sendEmergencyTruck(Airport& airport, EmergencyBuilding* emergencyBuilding, Airplane* plane,
                        const Json& catalogue = Config::getInstance());

// Delivery truck (type 2) from the first road entry with a route to the terminal farthest by
// road, carrying `amount` of resource `type` as a collectable for the player to tap. False when
// no terminal can be reached.
bool sendDeliveryTruck(Airport& airport, int type, float amount, float expiryTime,
                       const Json& catalogue = Config::getInstance());

// Traffic truck of `truckType` from a random road entry to a random road-connected passenger or
// commercial building and back to where it started. False when there is no such building, no
// route, or no truck of that type.
bool sendTraffic(Airport& airport, int truckType, const Json& catalogue = Config::getInstance());

} // namespace TruckCommands
