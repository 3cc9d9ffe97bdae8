/*
 * Makes a sprite that already shows the named frame when returned.
 */
#include "scene/GameSprite.h"

GameSprite* GameSprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new GameSprite();
    s->setFrame(name);
    return s;
}
