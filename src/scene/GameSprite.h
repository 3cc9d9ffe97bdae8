// A sprite whose picture is chosen and changed by sprite-frame name; the tile and object views
// are built on it.
#pragma once

#include "engine/Sprite.h"

#include <string>

class GameSprite : public eng::Sprite {
public:
    static GameSprite* createWithSpriteFrameName(const std::string& name);
    // Shows the frame of that name from the engine's frame cache.
    void setFrame(const std::string& name) { setSpriteFrame(name); }

protected:
    GameSprite() = default;
};
