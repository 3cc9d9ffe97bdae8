/*
 * Spreads a row of balloon sprites along the bottom edge and moves them frame by frame until the
 * last one to arrive ends the effect.
 */
#include "scene/CelebrationEffect.h"

#include "scene/GameSprite.h"
#include "scene/ViewRandom.h"

CelebrationEffect::CelebrationEffect(int height) : targetHeight(height) {
    for (int i = 0; i < BALLOONS; ++i) {
        auto* sprite = GameSprite::createWithSpriteFrameName("baloon.png");
        sprite->setPosition(128.0f * i + 64, 0);
        addChild(sprite);
        float speedX = static_cast<float>(ViewRandom::getRand(-10, 10));
        float speedY = static_cast<float>(ViewRandom::getRand(30, 60));
        balloons[i] = {sprite, speedX, speedY};
    }
    scheduleUpdate();
}

void CelebrationEffect::update(float dt) {
    // Counted afresh each frame from the positions before this frame's move, so the effect ends
    // one update after the last balloon crosses.
    int above = 0;
    for (Balloon& b : balloons) {
        eng::Vec2 p = b.sprite->getPosition();
        if (p.y > targetHeight) {
            ++above;
        }
        b.sprite->setPosition(p.x + b.speedX * dt, p.y + b.speedY * dt);
    }
    if (above == BALLOONS) {
        removeFromParent();
    }
}
