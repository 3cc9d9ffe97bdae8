// What a loaded airport must hold whatever document it came from: every link between objects
// points at an object of this airport and is mirrored where the model keeps both ends, and the
// map's building tiles are exactly the footprints of its buildings. Returns the first fault
// found, or empty text. The save tests and the save fuzz target use it.
#pragma once

#include "map/CTile.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Collectable.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/Engineer.h"
#include "model/FireTruck.h"
#include "model/PlaneBuilding.h"
#include "model/Runway.h"
#include "sim/ATController.h"

#include <algorithm>
#include <string>
#include <vector>

// Checks an airport in three passes and stops at the first fault. The pass over the objects marks
// each building's tiles in a footprint grid, collects the airplanes standing at gates and tests
// the links held by buildings, engineers and trucks. The pass over the airplanes then tests the
// links from their side, so it needs the complete list of gate occupants. After the controller's
// approaches, the last pass compares the map with the finished grid.
inline std::string findInconsistency(const Airport& airport, const ATController& controller) {
    // Compares addresses without following the pointer, so a link can be tested here before
    // anything is read through it.
    const auto listed = [&](const GameObject* object) {
        return std::find(airport.objects.begin(), airport.objects.end(), object) !=
               airport.objects.end();
    };
    const auto isPlane = [&](const Airplane* plane) {
        return std::find(airport.planes.begin(), airport.planes.end(), plane) !=
               airport.planes.end();
    };
    std::vector<const Airplane*> atGates;
    const int cols = airport.map.getCols();
    // One cell per tile at c + r * cols, holding the type of the building on it, or 0 for none.
    // With 10 columns, column 3 of row 2 is cell 23.
    std::vector<int> footprint(static_cast<size_t>(cols * airport.map.getRows()), 0);
    for (const GameObject* object : airport.objects) {
        if (const auto* building = dynamic_cast<const Building*>(object)) {
            for (int c = building->col; c < building->col + building->colSpan; ++c) {
                for (int r = building->row; r < building->row + building->rowSpan; ++r) {
                    // Must come before the indexing: a column equal to cols would otherwise land
                    // in the first cell of the next row.
                    if (c >= cols || r >= airport.map.getRows()) {
                        return "a building reaches off the map";
                    }
                    if (footprint[static_cast<size_t>(c + r * cols)] != 0) {
                        return "two buildings share a tile";
                    }
                    footprint[static_cast<size_t>(c + r * cols)] = building->typeId;
                }
            }
        }
        if (const auto* building = dynamic_cast<const PlaneBuilding*>(object)) {
            for (const Gate& gate : building->gates) {
                if (gate.occupant == nullptr) {
                    continue;
                }
                // The order matters: the airplane is looked up first, and its currentBuilding is
                // read only if it belongs to this airport.
                if (!isPlane(gate.occupant) || gate.occupant->currentBuilding != building) {
                    return "a gate holds an airplane that is not there or elsewhere";
                }
                // An airplane in two buildings already fails the check above, since
                // currentBuilding names just one. This catches the same airplane at two gates of
                // one building.
                if (std::find(atGates.begin(), atGates.end(), gate.occupant) != atGates.end()) {
                    return "an airplane stands at two gates";
                }
                atGates.push_back(gate.occupant);
            }
        }
        if (const auto* emergency = dynamic_cast<const EmergencyBuilding*>(object)) {
            for (const CrashedPlaneDetails& entry : emergency->queue) {
                if (!isPlane(entry.plane) || entry.plane->emergencyBuilding != emergency) {
                    return "a crash queue holds an airplane that is not there or elsewhere";
                }
            }
        }
        if (const auto* engineer = dynamic_cast<const Engineer*>(object)) {
            // Null means the engineer has no building, which is allowed. Here and for both kinds
            // of truck the target need only be in the object list.
            if (engineer->building != nullptr && !listed(engineer->building)) {
                return "an engineer works at a building that is not there";
            }
        }
        if (const auto* truck = dynamic_cast<const DeliveryTruck*>(object)) {
            if (truck->cargo != nullptr && !listed(truck->cargo)) {
                return "a truck carries a collectable that is not there";
            }
        }
        if (const auto* truck = dynamic_cast<const FireTruck*>(object)) {
            if (truck->emergencyBuilding != nullptr && !listed(truck->emergencyBuilding)) {
                return "a fire truck serves a building that is not there";
            }
        }
    }
    for (const Airplane* plane : airport.planes) {
        if (!listed(plane)) {
            return "an airplane is not in the object list";
        }
        // Being in atGates is enough: an airplane got there only if its currentBuilding was the
        // building holding the gate.
        if (plane->currentBuilding != nullptr &&
            std::find(atGates.begin(), atGates.end(), plane) == atGates.end()) {
            return "an airplane's building holds no gate for it";
        }
        // The station must be found in the list before isInQuee is called on it.
        if (plane->emergencyBuilding != nullptr &&
            (!listed(plane->emergencyBuilding) || !plane->emergencyBuilding->isInQuee(plane))) {
            return "an airplane's fire station does not queue it";
        }
    }
    for (const ApproachDetails& entry : controller.approaches) {
        // The reverse of the other checks: an approaching airplane must not be in the object list
        // yet, and it must be active.
        if (entry.plane == nullptr || listed(entry.plane) || !entry.plane->active) {
            return "an approach entry's airplane is missing, on the ground or free";
        }
        // An approach may have no runway, so null passes.
        if (entry.runway != nullptr && !listed(entry.runway)) {
            return "an approach entry's runway is not there";
        }
    }
    for (int r = 0; r < airport.map.getRows(); ++r) {
        for (int c = 0; c < cols; ++c) {
            const int type = airport.map.getTile(c, r)->getTileType();
            const int wanted = footprint[static_cast<size_t>(c + r * cols)];
            // Types 25 to 37 except 26, 31 and 36 count as building tiles, as does
            // TILE_INNER_GATE. A new building type must be added here, or its leftover tiles on
            // free ground go unnoticed.
            const bool buildingTile =
                type == TILE_INNER_GATE ||
                (type >= 25 && type <= 37 && type != 26 && type != 31 && type != 36);
            // Free ground may not show a building tile, and a covered tile must show its
            // building's type or TILE_INNER_GATE. Under a building of type 29, a tile of 29
            // passes; the same tile with no building over it is a fault.
            if (wanted == 0 ? buildingTile : (type != wanted && type != TILE_INNER_GATE)) {
                return "the map's building tiles differ from the footprints";
            }
        }
    }
    return {};
}
