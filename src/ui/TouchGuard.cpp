#include "ui/TouchGuard.h"

#include "engine/Director.h"

#include <memory>

void swallowTouchesBelow(eng::Node* screen) {
    auto guard = std::make_shared<eng::TouchListener>();
    guard->swallowTouches = true;
    guard->onTouchBegan = [](eng::Touch*) { return true; };
    eng::Director::getInstance().touchDispatcher().add(guard, screen);
}
