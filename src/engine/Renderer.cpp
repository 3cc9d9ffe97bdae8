/*
 * Turns rectangles in design units, y up, into backend quads in output pixels, y down, and drops
 * those that miss the visible area. The draw calls test against the innermost clip, or the whole
 * surface when the clip stack is empty, then submit and count. beginTarget swaps the pixel size
 * and clip stack for those of a texture and endTarget puts them back, so the drawing code is the
 * same for both. beginFrame resets clips and statistics and so has to come before a frame's draws.
 */
#include "engine/Renderer.h"

#include "engine/Textures.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Renderer::setOutput(float designScale, int pixelWidth, int pixelHeight) {
    scale_ = designScale;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
}

void Renderer::beginFrame(Color4B clear) {
    drawn_ = culled_ = switches_ = 0;
    lastTexture_ = 0;
    clips_.clear();
    if (!backend_)
        return;
    backend_->clearClip();
    backend_->beginFrame(clear);
}

// The backend's own switch is the last condition tested, so a refusal returns before any member
// has changed.
bool Renderer::beginTarget(TextureId target, int width, int height) {
    if (!backend_ || inTarget_ || !backend_->setRenderTarget(target))
        return false;
    inTarget_ = true;
    savedWidth_ = pixelWidth_;
    savedHeight_ = pixelHeight_;
    // The output's clips are in output pixels and mean nothing inside the texture, so they are
    // parked until endTarget.
    savedClips_.swap(clips_);
    clips_.clear();
    pixelWidth_ = width;
    pixelHeight_ = height;
    backend_->clearClip();
    backend_->clear({0, 0, 0, 0});
    return true;
}

void Renderer::endTarget() {
    if (!inTarget_)
        return;
    inTarget_ = false;
    backend_->setRenderTarget(0);
    pixelWidth_ = savedWidth_;
    pixelHeight_ = savedHeight_;
    clips_.swap(savedClips_);
    savedClips_.clear();
    // Clears or replaces whatever clip the target's drawing left in the backend, using the
    // restored stack.
    applyClip();
}

void Renderer::drawPixels(TextureId texture, int width, int height, int x, int y, int outWidth,
                          int outHeight, Color4B modulate) {
    if (!backend_ || modulate.a == 0 || width <= 0 || height <= 0 || outWidth <= 0 ||
        outHeight <= 0)
        return;
    Rect screen(0, 0, static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        screen = Rect(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                      static_cast<float>(c.h));
    }
    Rect px(static_cast<float>(x), static_cast<float>(y), static_cast<float>(outWidth),
            static_cast<float>(outHeight));
    if (!px.intersects(screen)) {
        ++culled_;
        return;
    }
    DrawQuad q;
    q.texture = texture;
    q.srcW = width;
    q.srcH = height;
    // Whole numbers and halves are exact in float: the backend's rounded edges are x and
    // x + outWidth themselves.
    q.centerX = x + outWidth * 0.5f;
    q.centerY = y + outHeight * 0.5f;
    q.width = static_cast<float>(outWidth);
    q.height = static_cast<float>(outHeight);
    q.modulate = modulate;
    backend_->draw(q);
    ++drawn_;
    if (texture != lastTexture_) {
        ++switches_;
        lastTexture_ = texture;
    }
}

Rect Renderer::toPixels(const Rect& b) const {
    // The top edge in pixels comes from the rectangle's maximum y. At scale 2 on a 600 pixel high
    // output, y 10 to 60 becomes top 600 - 120 = 480 and height 100.
    return {b.minX() * scale_, pixelHeight_ - b.maxY() * scale_, b.size.width * scale_,
            b.size.height * scale_};
}

bool Renderer::isCulled(const Affine& world, const Rect& local) const {
    Rect px = toPixels(transformedBounds(world, local));
    Rect screen(0, 0, static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        screen = Rect(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                      static_cast<float>(c.h));
    }
    return !px.intersects(screen);
}

void Renderer::drawTexture(TextureId texture, int srcX, int srcY, int srcW, int srcH,
                           const Affine& world, const Rect& local, Color4B modulate,
                           BlendMode blend, bool flipX, bool flipY) {
    if (!backend_ || modulate.a == 0 || local.size.width <= 0 || local.size.height <= 0)
        return;
    if (isCulled(world, local)) {
        ++culled_;
        return;
    }
    // Split the transform into scale and rotation; a skew (a rotated child of an unevenly
    // scaled parent) is drawn as the nearest rotated rectangle.
    float sx = std::sqrt(world.a * world.a + world.b * world.b);
    float sy = std::sqrt(world.c * world.c + world.d * world.d);
    float det = world.a * world.d - world.b * world.c;
    // The square roots give lengths without a sign, so a mirroring shows only in the determinant;
    // it is put on the y axis. With a = -1 and d = 1 the angle is 180 degrees and sy is -1: a half
    // turn plus a vertical flip, which equals the horizontal mirror.
    if (det < 0) {
        sy = -sy;
    }
    float radians = std::atan2(world.b, world.a);
    Vec2 centre = world.apply(
        {local.origin.x + local.size.width / 2, local.origin.y + local.size.height / 2});
    DrawQuad q;
    q.texture = texture;
    q.srcX = srcX;
    q.srcY = srcY;
    q.srcW = srcW;
    q.srcH = srcH;
    q.centerX = centre.x * scale_;
    q.centerY = pixelHeight_ - centre.y * scale_;
    q.width = local.size.width * sx * scale_;
    q.height = local.size.height * std::fabs(sy) * scale_;
    // World angles grow counterclockwise with y up, while the backend's grow clockwise with y
    // down, hence the minus.
    q.angle = -radians * 180.0f / 3.14159265358979f;
    q.flipX = flipX;
    // A mirrored transform and a requested flip cancel each other.
    q.flipY = flipY != (sy < 0);
    q.modulate = modulate;
    q.blend = blend;
    backend_->draw(q);
    ++drawn_;
    // lastTexture_ is 0 at the start of a frame, so the first quad with a nonzero id counts as a
    // switch too.
    if (texture != lastTexture_) {
        ++switches_;
        lastTexture_ = texture;
    }
}

void Renderer::drawFrame(const SpriteFrame& frame, const Affine& world, const Rect& local,
                         Color4B modulate, BlendMode blend, bool flipX, bool flipY) {
    drawTexture(frame.texture, frame.x, frame.y, frame.width, frame.height, world, local, modulate,
                blend, flipX, flipY);
}

void Renderer::fillRect(const Affine& world, const Rect& local, Color4B color) {
    if (!backend_ || color.a == 0 || isCulled(world, local))
        return;
    Rect px = toPixels(transformedBounds(world, local));
    backend_->fillRect(px.minX(), px.minY(), px.size.width, px.size.height, color);
    ++drawn_;
}

void Renderer::pushClip(const Affine& world, const Rect& local) {
    Rect px = toPixels(transformedBounds(world, local));
    PixelRect r{static_cast<int>(std::floor(px.minX())), static_cast<int>(std::floor(px.minY())),
                static_cast<int>(std::ceil(px.size.width)),
                static_cast<int>(std::ceil(px.size.height))};
    if (!clips_.empty()) {
        const PixelRect& o = clips_.back();
        int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        int x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
        // Clips that do not meet give an empty rectangle, not a negative size: 0 to 100 with 150
        // to 200 gives width max(0, 100 - 150) = 0. It is still pushed, so that each popClip
        // matches its pushClip.
        r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(r);
    applyClip();
}

void Renderer::popClip() {
    if (!clips_.empty())
        clips_.pop_back();
    // Each stored clip is already cut to those around it, so the new top of the stack is enough to
    // restore the enclosing clip.
    applyClip();
}

void Renderer::applyClip() {
    if (!backend_)
        return;
    if (clips_.empty())
        backend_->clearClip();
    else
        backend_->setClip(clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h);
}

} // namespace eng
