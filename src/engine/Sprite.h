// A picture node: shows one sprite frame (a named atlas rectangle, a picture file, or the
// placeholder of a missing picture). Its content size is the frame's size; anchor at the centre.
#pragma once

#include "engine/Node.h"
#include "engine/Textures.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create(); // no picture until a frame is set
    // A frame name or a picture file name; both resolve through the frame cache.
    static Sprite* create(const std::string& name);
    static Sprite* createWithSpriteFrameName(const std::string& name) { return create(name); }

    void setSpriteFrame(const std::string& name);
    const std::string& getSpriteFrameName() const { return frameName_; }
    bool showsPlaceholder() const { return frame_.placeholder; }
    void setFlippedX(bool flip) { flipX_ = flip; }
    void setFlippedY(bool flip) { flipY_ = flip; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }

    void draw(Renderer& renderer, const Affine& world, Color4B displayed) override;

protected:
    Sprite();
    const SpriteFrame& frame() const { return frame_; }

private:
    std::string frameName_;
    SpriteFrame frame_;
    bool hasFrame_ = false;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

} // namespace eng
