// GameObject: the base of everything simulated on the airport (buildings, vehicles, engineers,
// collectables, airlines). It carries the object's place on the 32 x 32 tile map, its world
// position and its catalogue identity (group id and type id). Every game object is also an event
// packet, so the object an event is about travels as the event's packet.
#pragma once

#include "core/Event.h"
#include "core/Object.h"
#include "core/Point.h"
#include "core/Vector3.h"
#include "map/MapGeometry.h"

#include <cstdint>
#include <string>

class Json;
class JsonObject;

// One bit per class of game object. Every constructor adds its class's bit to `kinds`, so
// `objectCast` tells kinds apart with one test: the per-frame walks make thousands of casts, and
// a dynamic_cast that fails compares type names.
enum ObjectKind : uint32_t {
    KIND_BUILDING = 1u << 0,
    KIND_PLANE_BUILDING = 1u << 1,
    KIND_RUNWAY = 1u << 2,
    KIND_TERMINAL = 1u << 3,
    KIND_HANGAR = 1u << 4,
    KIND_FUEL_STATION = 1u << 5,
    KIND_PLANE_PARK = 1u << 6,
    KIND_EMERGENCY_BUILDING = 1u << 7,
    KIND_POWER_STATION = 1u << 8,
    KIND_COMMERCIAL_BUILDING = 1u << 9,
    KIND_PASSENGER_BUILDING = 1u << 10,
    KIND_DECORATION = 1u << 11,
    KIND_NAME_BOARD = 1u << 12,
    KIND_RESOURCE_STORAGE = 1u << 13,
    KIND_TOWER = 1u << 14,
    KIND_VEHICLE = 1u << 15,
    KIND_AIRPLANE = 1u << 16,
    KIND_TRUCK = 1u << 17,
    KIND_ORDINARY_TRUCK = 1u << 18,
    KIND_FIRE_TRUCK = 1u << 19,
    KIND_DELIVERY_TRUCK = 1u << 20,
    KIND_BUS = 1u << 21,
    KIND_TRAIN = 1u << 22,
    KIND_ENGINEER = 1u << 23,
    KIND_COLLECTABLE = 1u << 24,
    KIND_AIRLINE = 1u << 25,
};

class GameObject : public bb::Object, public IEventPacket {
public:
    // Tiles are 64 world units wide in x and z; the map has this many tiles on each side.
    static constexpr float TILE_SIZE = MapGeometry::TILE_SIZE;
    static constexpr int MAP_TILES = MapGeometry::MAP_TILES;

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
    uint32_t kinds = 0;     // ObjectKind bits of the object's class and of its bases
    int listings = 0;       // object lists of airports that hold it (kept by Airport)
};

// The object as a T (a class with a KIND bit), or nullptr when it is not one or is null.
template <typename T>
T* objectCast(GameObject* object) {
    return object != nullptr && (object->kinds & T::KIND) != 0 ? static_cast<T*>(object) : nullptr;
}

template <typename T>
const T* objectCast(const GameObject* object) {
    return object != nullptr && (object->kinds & T::KIND) != 0 ? static_cast<const T*>(object)
                                                               : nullptr;
}
