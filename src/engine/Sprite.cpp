/*
 * Resolves a picture name through the frame cache when it is set, keeps its own copy of the frame,
 * and hands that copy to the renderer on each draw.
 */
#include "engine/Sprite.h"

#include "engine/Renderer.h"

namespace eng {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    return new Sprite();
}

Sprite* Sprite::create(const std::string& name) {
    Sprite* s = new Sprite();
    s->setSpriteFrame(name);
    return s;
}

void Sprite::setSpriteFrame(const std::string& name) {
    // hasFrame_ is tested as well because a new sprite's empty frameName_ would otherwise match an
    // empty name and skip the lookup.
    if (hasFrame_ && name == frameName_)
        return;
    frameName_ = name;
    frame_ = SpriteFrameCache::getInstance().get(name);
    hasFrame_ = true;
    setContentSize({static_cast<float>(frame_.width), static_cast<float>(frame_.height)});
}

void Sprite::draw(Renderer& renderer, const Affine& world, Color4B displayed) {
    if (!hasFrame_)
        return;
    Size size = getContentSize();
    renderer.drawFrame(frame_, world, Rect(0, 0, size.width, size.height), displayed, blend_,
                       flipX_, flipY_);
}

} // namespace eng
