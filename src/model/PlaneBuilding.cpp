/*
 * Keeps the link between gates and airplanes that the concrete plane buildings share. Taking a
 * gate writes both sides: the gate stores the airplane, and the airplane stores this building as
 * its current one. Gates come from catalogue text through addGates or from a prototype through
 * set, and must exist before an airplane can be placed. Derived update steps then call serveGates
 * with their own service.
 */
#include "model/PlaneBuilding.h"

#include "core/String.h"
#include "model/Airplane.h"
#include "persistence/JsonObject.h"
#include "persistence/TextNumbers.h"

#include <algorithm>

PlaneBuilding::PlaneBuilding(int typeId, int type, int col, int row, int colSpan, int rowSpan,
                             float health, float powerUse, float damageTime, int upgradable)
    : Building(typeId, type, col, row, colSpan, rowSpan, health, powerUse, damageTime, upgradable) {
    kinds |= KIND;
}

// Airplanes are not owned and outlive the building here, so their pointers back to it are cleared.
// A pointer to another building is left alone.
PlaneBuilding::~PlaneBuilding() {
    for (Gate& gate : gates) {
        if (gate.occupant == nullptr) {
            continue;
        }
        if (gate.occupant->currentBuilding == this) {
            gate.occupant->currentBuilding = nullptr;
        }
        if (gate.occupant->previousBuilding == this) {
            gate.occupant->previousBuilding = nullptr;
        }
    }
}

// The airplanes at the gates are saved by plane number; the loader puts them back.
void PlaneBuilding::getData(JsonObject& data) {
    Building::getData(data);
    data.addNameValue("gatesNum", static_cast<int>(gates.size()));
    std::string planes;
    for (size_t i = 0; i < gates.size(); ++i) {
        if (i > 0) {
            planes += ",";
        }
        // An empty gate is written as 0 to keep positions aligned with gate indexes: three gates
        // with airplane 12 at the first and 7 at the last give "12,0,7".
        planes += std::to_string(gates[i].occupant != nullptr ? gates[i].occupant->planenum : 0);
    }
    data.addNameValue("planesdata", planes);
}

void PlaneBuilding::set(Building* other) {
    Building::set(other);
    auto* prototype = objectCast<PlaneBuilding>(other);
    if (prototype == nullptr) {
        return;
    }
    gates.clear();
    for (const Gate& gate : prototype->gates) {
        Gate copy = gate;
        // The prototype's airplane must not appear at two buildings, so only the gate's layout is
        // copied.
        copy.occupant = nullptr;
        gates.push_back(copy);
    }
    entrance = prototype->entrance;
    exit = prototype->exit;
}

bool PlaneBuilding::isInGoodCondition() const {
    return hasPlane() || Building::isInGoodCondition();
}

bool PlaneBuilding::isBusy() const {
    return hasPlane() || Building::isBusy();
}

bool PlaneBuilding::addPlane(Airplane* plane) {
    if (plane == nullptr) {
        return false;
    }
    for (Gate& gate : gates) {
        if (gate.occupant == nullptr) {
            gate.occupant = plane;
            // The old current building has to be saved before the next line overwrites it.
            plane->previousBuilding = plane->currentBuilding;
            plane->currentBuilding = this;
            return true;
        }
    }
    return false;
}

bool PlaneBuilding::setPlaneAtGate(int index, Airplane* plane) {
    if (plane == nullptr || index < 0 || index >= static_cast<int>(gates.size())) {
        return false;
    }
    gates[index].occupant = plane;
    plane->previousBuilding = plane->currentBuilding;
    plane->currentBuilding = this;
    return true;
}

// Only the gate is released; the airplane's currentBuilding and previousBuilding stay as they
// were.
void PlaneBuilding::removePlane(Airplane* plane) {
    if (plane == nullptr) {
        return;
    }
    for (Gate& gate : gates) {
        if (gate.occupant == plane) {
            gate.occupant = nullptr;
        }
    }
}

// The result refers to a member that the next call overwrites, so copy it if two airplanes'
// positions are needed together.
Vector3& PlaneBuilding::getGatePosForPlane(Airplane* plane) {
    gatePos = pos;
    if (const Gate* gate = getGateOfPlane(plane)) {
        gatePos = Vector3(pos.x + gate->offsetX, pos.y + gate->offsetY, pos.z + gate->offsetZ);
    }
    return gatePos;
}

// With the origin at column 5, row 8 and an exit offset of column 2, row 1, the exit tile is
// column 7, row 9.
ColRow& PlaneBuilding::getExitTile() {
    exitTile = {col + exit.col, row + exit.row};
    return exitTile;
}

Gate* PlaneBuilding::getGateOfPlane(const Airplane* plane) {
    if (plane == nullptr) {
        return nullptr;
    }
    for (Gate& gate : gates) {
        if (gate.occupant == plane) {
            return &gate;
        }
    }
    return nullptr;
}

bool PlaneBuilding::hasFreeGate() const {
    return std::any_of(gates.begin(), gates.end(),
                       [](const Gate& gate) { return gate.occupant == nullptr; });
}

bool PlaneBuilding::hasPlane() const {
    return std::any_of(gates.begin(), gates.end(),
                       [](const Gate& gate) { return gate.occupant != nullptr; });
}

// For "10,20|30" and a count of 3, the gates get x,z offsets 10,20, then 30,0, then 0,0. The count
// decides how many gates are made, so surplus pieces are ignored.
void PlaneBuilding::addGates(const std::string& text, int count) {
    count = std::min(count, MAX_CONFIGURED_GATES);
    std::vector<std::string> pieces;
    bb::String::splitString(text, "|", pieces);
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> numbers;
        if (i < static_cast<int>(pieces.size())) {
            bb::String::splitString(pieces[i], ",", numbers);
        }
        Gate gate;
        gate.offsetX = numbers.size() > 0 ? textToInt(numbers[0]) : 0;
        gate.offsetZ = numbers.size() > 1 ? textToInt(numbers[1]) : 0;
        gate.number = i + 1;
        gates.push_back(gate);
    }
}

void PlaneBuilding::serveGates(const std::function<void(Airplane&)>& serve) {
    // Airplanes keep their gates during an outage or building work; their service just pauses.
    if (!powered || repairing || upgrading) {
        return;
    }
    for (Gate& gate : gates) {
        if (gate.occupant != nullptr && !gate.occupant->isReady()) {
            serve(*gate.occupant);
        }
    }
}
