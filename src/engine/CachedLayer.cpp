/*
 * Shows a subtree through square textures that are filled on demand and kept between frames. Each
 * visit compares the transform, the backend and the scale with those of the held chunks, drops the
 * chunks that no longer fit, then walks the visible grid cells, drawing new ones and showing all
 * that have content. Eviction runs last, once the visit has stamped what it used. When caching is
 * not possible, the visit falls back to drawing the nodes directly.
 */
#include "engine/CachedLayer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// Packs i into the upper half and j into the lower. The cast to unsigned keeps a negative j out of
// the upper half: (1, -1) gives 0x1FFFFFFFF.
long long keyOf(int i, int j) {
    return (static_cast<long long>(i) << 32) ^ static_cast<unsigned>(j);
}

} // namespace

CachedLayer::~CachedLayer() {
    dropChunks();
}

void CachedLayer::invalidate() {
    dropChunks();
}

void CachedLayer::dropChunks() {
    // Textures belong to the backend that made them; one that is gone took them along.
    if (backend_ && backend_ == Director::getInstance().backend()) {
        for (auto& [key, chunk] : chunks_)
            if (chunk.texture)
                backend_->destroyTexture(chunk.texture);
    }
    // With the map empty the next cached visit computes a ratio of 0, which makes it adopt the
    // scale of that moment.
    chunks_.clear();
}

void CachedLayer::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                        Color3B parentColor) {
    if (!isVisible())
        return;
    Affine world = parentTransform * nodeToParentTransform();
    Backend* backend = renderer.backend();
    float designScale = renderer.designScale();
    // A positive scale also rules out mirrored and zero scales, so the divisions by pixelScale_
    // and by step below never meet a zero.
    bool plain = backend != nullptr && world.b == 0 && world.c == 0 && world.a > 0 &&
                 world.d == world.a && designScale > 0;
    if (!plain) {
        dropChunks();
        Node::visit(renderer, parentTransform, parentOpacity, parentColor);
        return;
    }
    float pixelScale = world.a * designScale;
    if (backend != backend_) {
        // Drop before storing the new backend: dropChunks() uses backend_ to destroy textures and
        // must not hand one backend's textures to another.
        dropChunks();
        backend_ = backend;
    }
    // Output pixels of the current scale per pixel of the chunks.
    float ratio = chunks_.empty() ? 0 : pixelScale / pixelScale_;
    bool changing = pixelScale != lastScale_;
    lastScale_ = pixelScale;
    // With chunks drawn at scale 2, a move to 2.2 gives ratio 1.1 and they are shown stretched; if
    // the next visit is still at 2.2, changing is false and they are redrawn. A jump to 2.5 gives
    // 1.25, past kMaxRatio, and redraws at once.
    if (ratio < kMinRatio || ratio > kMaxRatio || (ratio != 1 && !changing)) {
        dropChunks();
        pixelScale_ = pixelScale;
        ratio = 1;
    }
    ++visits_;

    uint8_t opacity = static_cast<uint8_t>(getOpacity() * parentOpacity / 255);
    Color3B color{static_cast<uint8_t>(getColor().r * parentColor.r / 255),
                  static_cast<uint8_t>(getColor().g * parentColor.g / 255),
                  static_cast<uint8_t>(getColor().b * parentColor.b / 255)};
    // The layer's origin in output pixels (top left, y down), on a whole pixel; chunk (i, j)
    // covers the output pixels from origin + (i, j) x step, each edge rounded once for both
    // chunks that share it.
    long ox = std::lround(world.tx * designScale);
    long oy = std::lround(renderer.pixelHeight() - world.ty * designScale);
    const double step = kChunk * static_cast<double>(ratio);
    // At ratio 1.1 step is 281.6, so the edges fall at 0, 282 and 563: the widths differ by a
    // pixel, but neighbours neither overlap nor leave a gap.
    auto edge = [step](long origin, int k) {
        return static_cast<int>(origin + std::lround(k * step));
    };
    // Finds the cells that touch the output. With ox = -300, step 256 and a width of 1000, i runs
    // from 1 to 5. Rounding down rather than towards zero matters when the origin lies inside the
    // output and the indices become negative.
    int i0 = static_cast<int>(std::floor(-ox / step));
    int i1 = static_cast<int>(std::floor((renderer.pixelWidth() - 1 - ox) / step));
    int j0 = static_cast<int>(std::floor(-oy / step));
    int j1 = static_cast<int>(std::floor((renderer.pixelHeight() - 1 - oy) / step));
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            auto [it, fresh] = chunks_.try_emplace(keyOf(i, j));
            if (fresh && !drawChunk(renderer, i, j, it->second)) {
                // No drawing into textures here: draw as a plain layer.
                chunks_.erase(it);
                dropChunks();
                Node::visit(renderer, parentTransform, parentOpacity, parentColor);
                return;
            }
            // The stamp protects the chunk from evictUnused() at the end of this visit. Empty
            // chunks are stamped too; their entry records that there is nothing to draw.
            it->second.lastUsed = visits_;
            if (it->second.texture) {
                int x = edge(ox, i), y = edge(oy, j);
                renderer.drawPixels(it->second.texture, kChunk, kChunk, x, y, edge(ox, i + 1) - x,
                                    edge(oy, j + 1) - y, {color.r, color.g, color.b, opacity});
            }
        }
    }
    evictUnused();
}

// Draws at pixelScale_, the scale of the held chunks, not the current one, so a chunk added during
// a pinch matches its neighbours. Needs backend_ and pixelScale_ to be set by visit() first.
bool CachedLayer::drawChunk(Renderer& renderer, int i, int j, Chunk& chunk) {
    TextureId texture = backend_->createTargetTexture(kChunk, kChunk);
    if (!texture)
        return false;
    if (!renderer.beginTarget(texture, kChunk, kChunk)) {
        backend_->destroyTexture(texture);
        return false;
    }
    // The chunks' scale, placed so that chunk (i, j)'s top-left pixel is the target's.
    float s = renderer.designScale();
    float scale = pixelScale_ / s;
    // Rows count downwards while layer units go up, hence j + 1, the chunk's bottom edge. For
    // chunk (0, -1) both offsets are 0: it is the cell directly above and to the right of the
    // layer's origin.
    Affine at{scale,
              0,
              0,
              scale,
              -static_cast<float>(i) * kChunk / s,
              static_cast<float>(j + 1) * kChunk / s};
    int before = renderer.quadsDrawn();
    drawContent(renderer, at);
    // If no quad was drawn, the texture is given back and only the map entry stays, so blank areas
    // cost no texture memory.
    bool empty = renderer.quadsDrawn() == before;
    renderer.endTarget();
    ++chunksDrawn_;
    if (empty) {
        backend_->destroyTexture(texture);
        texture = 0;
    }
    chunk.texture = texture;
    return true;
}

void CachedLayer::drawContent(Renderer& renderer, const Affine& world) {
    // Goes straight to the children: the layer's transform is already in world, and its opacity
    // and tint are applied when the chunk is shown, so using them here would count them twice.
    visitChildren(renderer, world, 255, Color3B::white());
}

void CachedLayer::evictUnused() {
    if (chunks_.size() <= kMaxChunks)
        return;
    // Only chunks not shown in this visit are candidates, so the map stays above the limit when
    // more than kMaxChunks are visible. With 100 held and 10 unused, the 4 least recently shown
    // go.
    std::vector<std::pair<long, long long>> byAge;
    for (const auto& [key, chunk] : chunks_)
        if (chunk.lastUsed < visits_)
            byAge.emplace_back(chunk.lastUsed, key);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, key] : byAge) {
        if (chunks_.size() <= kMaxChunks)
            break;
        auto it = chunks_.find(key);
        if (it->second.texture)
            backend_->destroyTexture(it->second.texture);
        chunks_.erase(it);
    }
}

} // namespace eng
