/*
 * Turns touches into a whole percentage from 0 to 100 and draws a bar, a progress part and a thumb
 * from it. Press, drag and release all go through setFromTouch(), which reports only real changes;
 * release then calls onReleased_ even when the value stayed the same. An empty image name falls
 * back to a plain rectangle.
 */
#include "engine/Slider.h"

#include "engine/Renderer.h"
#include "engine/Textures.h"

#include <algorithm>
#include <cmath>

namespace eng {

Slider::Slider() {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({300, 30});
}

Slider* Slider::create(const std::string& bar, const std::string& progress,
                       const std::string& thumb) {
    Slider* s = new Slider();
    s->loadTextures(bar, progress, thumb);
    return s;
}

void Slider::loadTextures(const std::string& bar, const std::string& progress,
                          const std::string& thumb) {
    bar_ = bar;
    progress_ = progress;
    thumb_ = thumb;
    // Only the bar image sets the size; without one the slider keeps the size it has.
    if (!bar.empty()) {
        const SpriteFrame& f = SpriteFrameCache::getInstance().get(bar);
        setContentSize({static_cast<float>(f.width), static_cast<float>(f.height)});
    }
}

// Does not call onChanged_, so setting the value from code raises no event.
void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
}

void Slider::setFromTouch(Touch* touch) {
    Vec2 local = convertToNodeSpace(touch->getLocation());
    float w = getContentSize().width;
    int before = percent_;
    // 200 of a width of 300 gives 66.7, rounded to 67. Touches beyond either end are clamped by
    // setPercent(), and a zero width gives 0.
    setPercent(w > 0 ? static_cast<int>(std::lround(local.x / w * 100)) : 0);
    if (percent_ != before && onChanged_)
        onChanged_(this);
}

bool Slider::onPress(Touch* touch) {
    setFromTouch(touch);
    return true;
}

void Slider::onDrag(Touch* touch) {
    setFromTouch(touch);
}

void Slider::onRelease(Touch* touch) {
    setFromTouch(touch);
    if (onReleased_) {
        // The handler may drop the slider or replace onReleased_, so the slider and a copy of the
        // function are held until it returns.
        RefPtr<Slider> hold(this);
        auto fn = onReleased_;
        fn(this);
    }
}

void Slider::draw(Renderer& renderer, const Affine& world, Color4B displayed) {
    Size s = getContentSize();
    float part = percent_ / 100.0f;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    if (bar_.empty())
        renderer.fillRect(world, Rect(0, s.height / 3, s.width, s.height / 3),
                          {80, 80, 80, displayed.a});
    else
        renderer.drawFrame(frames.get(bar_), world, Rect(0, 0, s.width, s.height), displayed);
    if (part > 0) {
        if (progress_.empty()) {
            renderer.fillRect(world, Rect(0, s.height / 3, s.width * part, s.height / 3),
                              displayed);
        } else {
            const SpriteFrame& f = frames.get(progress_);
            // Crops the source to the same share as the target, so the image is uncovered and not
            // squeezed. At least one pixel is taken: 1% of 40 would be cut to 0.
            renderer.drawTexture(f.texture, f.x, f.y, std::max(1, static_cast<int>(f.width * part)),
                                 f.height, world, Rect(0, 0, s.width * part, s.height), displayed);
        }
    }
    float x = s.width * part;
    if (thumb_.empty()) {
        renderer.fillRect(world, Rect(x - s.height / 2, 0, s.height, s.height), displayed);
    } else {
        const SpriteFrame& t = frames.get(thumb_);
        float tw = static_cast<float>(t.width), th = static_cast<float>(t.height);
        renderer.drawFrame(t, world, Rect(x - tw / 2, s.height / 2 - th / 2, tw, th), displayed);
    }
}

} // namespace eng
