// Building: the base of every building kind. It wears while it works, draws power from the
// frame's running supply, can be upgraded and repaired by an engineer, and takes over the
// configuration of a prototype of its next level (set). Kinds add their own per-frame step on
// top of update(dt, power).
#pragma once

#include "model/GameObject.h"

class Building : public GameObject {
public:
    static constexpr uint32_t KIND = KIND_BUILDING;
    Building(int typeId, int type, int col, int row, int colSpan, int rowSpan, float health,
             float powerUse, float damageTime, int upgradable);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    // Buildings run update(dt, power); this one throws, as a guard against misuse.
    void update(float dt) override;

    // Takes over the configuration of `other`, the factory's prototype of the next level, and
    // posts event 8. Subclasses copy their own fields after the base.
    virtual void set(Building* other);
    // Called by the engineer when an upgrade or a repair is done.
    virtual void onFinishUpgrade();
    virtual void onFinishRepair();
    // Clamps to 0..100.
    virtual void setHealth(float h);
    // Health above 1.
    virtual bool isInGoodCondition() const;
    // Upgrading or repairing.
    virtual bool isBusy() const;
    // The per-frame step: wear, then power. `power` is the supply still available this frame
    // and is reduced by what the building takes.
    virtual void update(float dt, float& power);

    // Sets the repair flag and posts event 11.
    void setRepair(bool flag);
    // Origin tile plus the entrance offset, written into entranceTile.
    ColRow& getEntranceTile();

    float upgradeTime = 0;      // seconds left of a running upgrade
    bool upgrading = false;     // an upgrade is running
    int upgradable = 0;         // type id of the next level in the same group; 0 when none
    float health = 100;         // condition, 0..100; 100 is new
    bool repairing = false;     // a repair is running
    float repairTime = 0;       // seconds an engineer needs to bring health from 0 to 100
    float damageTime = 0;       // seconds in which health falls from 100 to 0; negative: no wear
    float powerUse = 0;         // power units drawn each frame
    bool powered = false;       // got its power in the last simulation step
    float buildTime = 1;        // seconds an upgrade to this level takes
    int buildingnum = 0;        // number within the airport, assigned by the save
    bool needsRoad = false;     // works only when connected to the road network
    bool roadConnected = false; // recomputed by the airport from the road graph
    ColRow entrance;            // entrance offset from the origin tile
    ColRow entranceTile;        // cache returned by getEntranceTile
};
