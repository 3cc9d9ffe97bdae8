/*
 * Shows the left part of a picture, or of a plain rectangle when no image is named, in proportion
 * to a stored percentage. The draw call crops source and destination together, so the picture is
 * revealed rather than squeezed.
 */
#include "engine/ProgressBar.h"

#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

ProgressBar::ProgressBar() {
    setAnchorPoint({0.5f, 0.5f});
}

ProgressBar* ProgressBar::create(const std::string& image, float percent) {
    ProgressBar* bar = new ProgressBar();
    bar->loadTexture(image);
    bar->setPercent(percent);
    return bar;
}

void ProgressBar::loadTexture(const std::string& image) {
    image_ = image;
    // An empty name switches to the plain rectangle and leaves the content size as it was.
    if (image.empty())
        return;
    const SpriteFrame& f = SpriteFrameCache::getInstance().get(image);
    setContentSize({static_cast<float>(f.width), static_cast<float>(f.height)});
}

void ProgressBar::setPercent(float percent) {
    // NaN (an empty meter's 0 / 0) shows as empty.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::draw(Renderer& renderer, const Affine& world, Color4B displayed) {
    Size s = getContentSize();
    float part = percent_ / 100;
    if (part <= 0)
        return;
    if (image_.empty()) {
        renderer.fillRect(world, Rect(0, 0, s.width * part, s.height), displayed);
        return;
    }
    const SpriteFrame& f = SpriteFrameCache::getInstance().get(image_);
    // Rounded to whole texels, but at least one: a 100-wide picture at 0.3 percent uses one source
    // column, drawn 0.3 units wide.
    int srcW = std::max(1, static_cast<int>(f.width * part + 0.5f));
    renderer.drawTexture(f.texture, f.x, f.y, srcW, f.height, world,
                         Rect(0, 0, s.width * part, s.height), displayed);
}

} // namespace eng
