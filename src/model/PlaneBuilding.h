// PlaneBuilding: the base of the buildings that serve airplanes at gates (runways, terminals,
// hangars, fuel stations, plane parks). It holds up to one airplane per gate, says whether an
// airplane type may use it (valid), and in its kinds' per-frame steps advances the service of
// every airplane at its gates.
#pragma once

#include "model/Building.h"

#include <functional>
#include <string>
#include <vector>

class Airplane;

// One docking place of a plane building.
struct Gate {
    Airplane* occupant = nullptr; // the airplane standing at the gate; null when free
    Vector3 heading{1, 0, 0};     // direction the parked airplane faces
    float offsetX = 0;            // gate position relative to the building's position, world units
    float offsetY = 0;
    float offsetZ = 0;
    int number = 0; // 1-based, in the order the gates were added
};

class PlaneBuilding : public Building {
public:
    static constexpr uint32_t KIND = KIND_PLANE_BUILDING;
    // A catalogue announcing more gates than this is taken to mean this many: no footprint
    // holds more, and a typo must not allocate without bound.
    static constexpr int MAX_CONFIGURED_GATES = 64;

    PlaneBuilding(int typeId, int type, int col, int row, int colSpan, int rowSpan, float health,
                  float powerUse, float damageTime, int upgradable);
    // Clears the building references of the airplanes at its gates.
    ~PlaneBuilding() override;

    void getData(JsonObject& data) override;
    // The building part, then fresh copies of the prototype's gates (no occupants) and its
    // entrance and exit offsets.
    void set(Building* other) override;
    // In good condition while any gate is occupied: a building never drops an airplane it serves.
    bool isInGoodCondition() const override;
    // Busy while any gate is occupied.
    bool isBusy() const override;

    // The building's type is at least the airplane's minimum for this kind of building.
    virtual bool valid(const Airplane* plane) const = 0;
    // Puts the airplane on the first free gate and makes this its current building; false when
    // every gate is taken.
    virtual bool addPlane(Airplane* plane);
    // Frees the gate the airplane occupies, if any.
    virtual void removePlane(Airplane* plane);
    // Fills `route` with the waypoints an airplane follows after the taxiway path: none, unless
    // the kind of building leads its airplanes further.
    virtual void createRouteToParking() { route.clear(); }
    // Where the airplane stands at its gate: the building's position plus the gate's offsets.
    // An airplane at none of the gates gets the building's position.
    virtual Vector3& getGatePosForPlane(Airplane* plane);

    // Puts the airplane at the gate of that index (0-based), as a loaded save places it; false
    // when there is no such gate. The airplane's current building becomes its previous one.
    bool setPlaneAtGate(int index, Airplane* plane);
    // Origin tile plus the exit offset, written into exitTile.
    ColRow& getExitTile();
    // The gate the airplane occupies, or null.
    Gate* getGateOfPlane(const Airplane* plane);
    bool hasFreeGate() const;
    // Some gate is occupied.
    bool hasPlane() const;

    // Appends `count` gates described by the catalogue text "x,z|x,z|...", numbered 1 to count.
    // Pieces or numbers missing from the text read as 0; a count below 0 adds none.
    void addGates(const std::string& text, int count);

    ColRow exit;                // exit tile offset from the origin tile
    ColRow exitTile;            // cache returned by getExitTile
    std::vector<Gate> gates;    // in catalogue order
    std::vector<Vector3> route; // waypoints filled by createRouteToParking, tile units
    Vector3 gatePos;            // cache returned by getGatePosForPlane

protected:
    // Runs `serve` on every airplane at a gate that is not ready, in gate order, unless the
    // building is unpowered, repairing or upgrading: then nothing is served this frame.
    void serveGates(const std::function<void(Airplane&)>& serve);
};
