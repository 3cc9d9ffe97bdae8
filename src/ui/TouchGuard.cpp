/*
 * Registers touch listeners bound to a node: one claims every touch it hears, the other only those
 * that begin inside an area.
 */
#include "ui/TouchGuard.h"

#include "engine/Director.h"
#include "engine/Node.h"

#include <memory>

void swallowTouchesBelow(eng::Node* screen) {
    auto guard = std::make_shared<eng::TouchListener>();
    guard->swallowTouches = true;
    guard->onTouchBegan = [](eng::Touch*) { return true; };
    eng::Director::getInstance().touchDispatcher().add(guard, screen);
}

void holdTouchesOn(eng::Node* owner, eng::Node* area) {
    auto listener = std::make_shared<eng::TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [owner, area](eng::Touch* touch) {
        if (!owner->isVisible()) {
            return false;
        }
        // The bounding box is in the parent's coordinates, so the touch is converted to the
        // parent's space, not the area's own.
        const eng::Vec2 local = area->getParent()->convertToNodeSpace(touch->getLocation());
        return area->getBoundingBox().contains(local);
    };
    eng::Director::getInstance().touchDispatcher().add(listener, owner);
}
