/*
 * Sizes layers and scenes once, at construction, from the director's visible size.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

Layer::Layer() {
    setContentSize(Director::getInstance().getVisibleSize());
}

Scene::Scene() {
    setContentSize(Director::getInstance().getVisibleSize());
}

} // namespace eng
