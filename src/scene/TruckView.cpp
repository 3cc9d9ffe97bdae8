/*
 * Shows one truck as a child sprite that follows the truck's heading. reset reads the picture
 * names and offset for the truck's type from the configuration and fills the frame table; update
 * then sets visibility, direction and draw order from the truck's current state. reset has to run
 * first, because update does only the base class's step until the sprite exists.
 */
#include "scene/TruckView.h"

#include "map/MapGeometry.h"
#include "model/Truck.h"
#include "scene/AircraftView.h"
#include "scene/GameSprite.h"

namespace {

// The order must match the codes from AircraftView::directionOf, which update uses as column
// indexes into the frame table.
const char* const DIRECTION_NAMES[TruckView::DIRECTIONS] = {"dl", "dr", "tl", "tr"};

} // namespace

TruckView* TruckView::create(Airport* airport, AirportController* controller, Truck* truck) {
    return new TruckView(airport, controller, truck);
}

TruckView::TruckView(Airport* airport, AirportController* controller, Truck* truck)
    : GameObjectView(airport, controller, truck) {}

void TruckView::reset() {
    auto* truck = objectCast<Truck>(getObject());
    if (!truck) {
        return;
    }
    std::string base = attribute("truck", "basefile", truck->type);
    if (!truckSprite) {
        truckSprite = GameSprite::createWithSpriteFrameName(base);
        addChild(truckSprite);
    } else {
        truckSprite->setFrame(base);
    }
    // Clearing first keeps names of an earlier truck type from lingering in rows that the new type
    // does not fill.
    for (auto& row : frames) {
        row.fill("");
    }
    std::string still = attribute("truck", "basefileFolder", truck->type);
    for (int d = 0; d < DIRECTIONS; ++d) {
        frames[0][d] = still + DIRECTION_NAMES[d] + ".png";
    }
    animated = attributeInt("truck", "animation", truck->type) != 0;
    if (animated) {
        std::string steps = attribute("truck", "animFolder", truck->type);
        for (int i = 0; i < 4; ++i) {
            for (int d = 0; d < DIRECTIONS; ++d) {
                // Step 0 replaces the still picture in row 0, the row update shows. Step 2 for
                // direction 0 ends in "dl/2.png".
                frames[i][d] = steps + DIRECTION_NAMES[d] + "/" + std::to_string(i) + ".png";
            }
        }
    }
    size = truckSprite->getContentSize();
    setOffset(attributeFloat("truck", "offsetX", truck->type),
              attributeFloat("truck", "offsetY", truck->type));
    setLocalZOrder(drawOrderOf(truck->pos.x, truck->pos.y, truck->pos.z));
}

void TruckView::update(float dt) {
    GameObjectView::update(dt);
    auto* truck = objectCast<Truck>(getObject());
    if (!truck || !truckSprite) {
        return;
    }
    setVisible(truck->active);
    if (truck->active) {
        // The direction is refreshed only while the truck is active; a hidden truck keeps its last
        // one.
        direction = AircraftView::directionOf(truck->heading.x, truck->heading.z);
        if (!frames[0][direction].empty()) {
            truckSprite->setFrame(frames[0][direction]);
        }
    }
    const Vector3& p = truck->pos;
    int order = drawOrderOf(p.x, p.y, p.z);
    if (const Truck* other = truck->nearTruck) {
        if (truck->velocity.z < 0 && other->velocity.z > 0) {
            // Moving the sorting position by one tile settles the order of the pair, which would
            // otherwise depend on position alone as they pass. The z test comes first and wins if
            // both apply.
            order = drawOrderOf(p.x, p.y, p.z + MapGeometry::TILE_SIZE);
        } else if (truck->velocity.x > 0 && other->velocity.x < 0) {
            order = drawOrderOf(p.x + MapGeometry::TILE_SIZE, p.y, p.z);
        }
    }
    setLocalZOrder(order);
}
