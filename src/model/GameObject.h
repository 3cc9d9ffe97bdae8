// GameObject: the base of everything simulated on the airport (buildings, vehicles, engineers,
// collectables, airlines). It carries the object's place on the 32 x 32 tile map, its world
// position and its catalogue identity (group id and type id). Every game object is also an event
// packet, so the object an event is about travels as the event's packet.
#pragma once

#include "core/Event.h"
#include "core/Object.h"
#include "core/Point.h"
#include "core/Vector3.h"

#include <string>

class Json;
class JsonObject;

class GameObject : public bb::Object, public IEventPacket {
public:
    // Tiles are 64 world units wide in x and z; the map has this many tiles on each side.
    static constexpr float TILE_SIZE = 64;
    static constexpr int MAP_TILES = 32;

    GameObject(int typeId, int col, int row, int colSpan, int rowSpan, int type);
    // Objects are deleted through base pointers (the airport's list, the pools), so the
    // destructor is virtual.
    ~GameObject() override = default;
    // A game object has one identity and one owner; it is never copied.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Appends the common save keys; subclasses append theirs after calling the base.
    virtual void getData(JsonObject& data);
    // Reads the common keys from element `index` of array `group`; subclasses read theirs after.
    virtual void setData(Json& data, std::string group, int index);
    // The per-frame step: the object ages by dt seconds.
    virtual void update(float dt);

    // Stores the world position and derives col = x / 64 and row = z / 64 (toward zero).
    void setPos(float x, float y, float z);
    // Clamps both to the map (0..31) and moves the object onto that tile's corner.
    void setColAndRow(int col, int row);
    // The position projected to the screen; the same point object on every call.
    bb::CPoint2D& getPosToScreen2D();

    int row = 0;            // tile row of the origin (world z / 64)
    int col = 0;            // tile column of the origin (world x / 64)
    int rowSpan = 1;        // footprint size in rows
    int colSpan = 1;        // footprint size in columns
    bool active = false;    // takes part in the simulation; inactive objects leave the airport
    Vector3 pos;            // world position (x along columns, z along rows, y height)
    float age = 0;          // seconds the object has been updated
    bb::CPoint2D screenPos; // cache of the projected position, see getPosToScreen2D
    bb::CPoint3D isoPos;    // scratch point of the projection
    std::string name;       // catalogue name; may be empty
    std::string info;       // key of the object's catalogue group ("runways"); may be empty
    int typeId = 0;         // group id (22 airplane, 25 runway, ... 39 airline)
    int type = 0;           // type id within the group (the catalogue entry's "id")
};
