#include "model/GameObject.h"

#include "core/IsoUtl.h"
#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

#include <cmath>

namespace {

// A world coordinate as a tile index, truncated toward zero. Positions far outside the map
// (or not numbers at all) must not overflow the conversion, so they are limited first.
int tileOf(float world) {
    if (!std::isfinite(world)) {
        return 0;
    }
    const float limit = 1.0e9f;
    return static_cast<int>(std::fmax(-limit, std::fmin(limit, world)) / GameObject::TILE_SIZE);
}

int clampToMap(int tile) {
    if (tile < 0) {
        return 0;
    }
    return tile >= GameObject::MAP_TILES ? GameObject::MAP_TILES - 1 : tile;
}

} // namespace

GameObject::GameObject(int typeId, int col, int row, int colSpan, int rowSpan, int type)
    : row(row), col(col), rowSpan(rowSpan), colSpan(colSpan), typeId(typeId), type(type) {
    setPos(col * TILE_SIZE, 0, row * TILE_SIZE);
}

void GameObject::getData(JsonObject& data) {
    data.addNameValue("id", getID());
    data.addNameValue("type", type);
    data.addNameValue("typeId", typeId);
    data.addNameValue("row", row);
    data.addNameValue("col", col);
    data.addNameValue("active", static_cast<int>(active));
    data.addNameValue("posX", pos.x);
    data.addNameValue("posY", pos.y);
    data.addNameValue("posZ", pos.z);
}

// The id is not read: ids belong to the run. The group id is not read either: the loader chose
// the object's class by it, and the object keeps the group of its class.
void GameObject::setData(Json& data, std::string group, int index) {
    const ElementReader e{data, group, index};
    type = e.integer("type");
    setColAndRow(e.integer("col"), e.integer("row"));
    active = e.boolean("active");
    // Positions are read as whole world units.
    setPos(static_cast<float>(e.integer("posX")), static_cast<float>(e.integer("posY")),
           static_cast<float>(e.integer("posZ")));
}

void GameObject::update(float dt) {
    age += dt;
}

void GameObject::setPos(float x, float y, float z) {
    pos = Vector3(x, y, z);
    col = tileOf(x);
    row = tileOf(z);
}

void GameObject::setColAndRow(int col, int row) {
    setPos(clampToMap(col) * TILE_SIZE, 0, clampToMap(row) * TILE_SIZE);
}

bb::CPoint2D& GameObject::getPosToScreen2D() {
    isoPos = {pos.x, pos.y, pos.z};
    bb::IsoUtl::isoToScreen(isoPos, screenPos);
    return screenPos;
}
