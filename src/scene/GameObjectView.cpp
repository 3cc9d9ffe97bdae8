#include "scene/GameObjectView.h"

#include "content/Config.h"
#include "core/IsoUtl.h"
#include "map/MapGeometry.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/GameObject.h"
#include "persistence/TextNumbers.h"

#include <algorithm>

GameObjectView::GameObjectView(Airport* airport, AirportController* controller, GameObject* object)
    : airport(airport), controller(controller), object(object),
      objectId(object ? object->getID() : -1) {
    scheduleUpdate();
}

GameObject* GameObjectView::getObject() const {
    return isHeld() ? object : nullptr;
}

bool GameObjectView::isHeld() const {
    if (!object || !airport) {
        return false;
    }
    // The list is searched again only when it changed, so each view costs a comparison a frame.
    if (checkedRevision != airport->objectListRevision()) {
        checkedRevision = airport->objectListRevision();
        const std::vector<GameObject*>& objects = airport->objects;
        held = std::find(objects.begin(), objects.end(), object) != objects.end();
    }
    // The building being placed or moved is off the list while the player carries it.
    return held || object == static_cast<GameObject*>(airport->pendingBuilding);
}

void GameObjectView::reset() {}

void GameObjectView::setPosition(float x, float y) {
    // The anchor is one tile right and half a tile down of the projected point; the picture
    // then rises by half its height less a quarter of its width, its bottom corner there.
    bb::CPoint2D anchor = MapGeometry::objectAnchor({x, y});
    Node::setPosition(eng::Vec2(anchor.x + offset.x,
                                anchor.y + offset.y + size.height * 0.5f - size.width * 0.25f));
}

void GameObjectView::setPosition(eng::Vec2 p) {
    Node::setPosition(p + offset);
}

void GameObjectView::setOffset(float x, float y) {
    offset = {x, y};
    if (GameObject* o = getObject()) {
        setPosition(screenPointOf(o->pos));
    }
}

void GameObjectView::setTint(eng::Color3B color) {
    for (eng::Node* child : getChildren()) {
        child->setColor(color);
    }
}

void GameObjectView::update(float) {
    GameObject* o = getObject();
    if (!o) {
        setVisible(false);
        return;
    }
    setVisible(o->active);
    eng::Vec2 p = screenPointOf(o->pos);
    setPosition(p.x, p.y);
    // Ordered by the middle of the footprint.
    const float half = MapGeometry::HALF_TILE;
    setLocalZOrder(drawOrderOf(o->pos.x + half * static_cast<float>(o->colSpan), o->pos.y,
                               o->pos.z + half * static_cast<float>(o->rowSpan)));
}

int GameObjectView::drawOrderOf(float x, float y, float z) {
    return MapGeometry::drawOrder(x, y, z);
}

eng::Vec2 GameObjectView::screenPointOf(const Vector3& pos) {
    bb::CPoint2D screen;
    bb::IsoUtl::isoToScreen(bb::CPoint3D{pos.x, pos.y, pos.z}, screen);
    return {screen.x, screen.y};
}

float GameObjectView::barPercent(float part, float whole) {
    if (!(whole > 0)) {
        return part > 0 ? 100.0f : 0.0f;
    }
    float percent = part / whole * 100.0f;
    if (!(percent >= 0)) { // negative or not a number
        return 0;
    }
    return std::min(percent, 100.0f);
}

std::string GameObjectView::attribute(const std::string& group, const std::string& key, int type) {
    return Config::getBuildingAttributeWithId(key, group, type);
}

float GameObjectView::attributeFloat(const std::string& group, const std::string& key, int type) {
    return textToFloat(attribute(group, key, type));
}

int GameObjectView::attributeInt(const std::string& group, const std::string& key, int type) {
    return textToInt(attribute(group, key, type));
}
