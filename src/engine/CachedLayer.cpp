#include "engine/CachedLayer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// Rounds toward minus infinity, for grid positions left of and above the origin.
int floorDiv(long a, int b) {
    long q = a / b;
    return static_cast<int>(a % b != 0 && (a < 0) != (b < 0) ? q - 1 : q);
}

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
    chunks_.clear();
}

void CachedLayer::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                        Color3B parentColor) {
    if (!isVisible())
        return;
    Affine world = parentTransform * nodeToParentTransform();
    Backend* backend = renderer.backend();
    float designScale = renderer.designScale();
    bool plain = backend != nullptr && world.b == 0 && world.c == 0 && world.a > 0 &&
                 world.d == world.a && designScale > 0;
    if (!plain) {
        dropChunks();
        Node::visit(renderer, parentTransform, parentOpacity, parentColor);
        return;
    }
    float pixelScale = world.a * designScale;
    if (backend != backend_ || pixelScale != pixelScale_) {
        dropChunks();
        backend_ = backend;
        pixelScale_ = pixelScale;
    }
    ++visits_;

    uint8_t opacity = static_cast<uint8_t>(getOpacity() * parentOpacity / 255);
    Color3B color{static_cast<uint8_t>(getColor().r * parentColor.r / 255),
                  static_cast<uint8_t>(getColor().g * parentColor.g / 255),
                  static_cast<uint8_t>(getColor().b * parentColor.b / 255)};
    // The layer's origin in output pixels (top left, y down), on a whole pixel.
    long ox = std::lround(world.tx * designScale);
    long oy = std::lround(renderer.pixelHeight() - world.ty * designScale);
    int i0 = floorDiv(-ox, kChunk), i1 = floorDiv(renderer.pixelWidth() - 1 - ox, kChunk);
    int j0 = floorDiv(-oy, kChunk), j1 = floorDiv(renderer.pixelHeight() - 1 - oy, kChunk);
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            auto [it, fresh] = chunks_.try_emplace(keyOf(i, j));
            if (fresh && !drawChunk(renderer, world, i, j, it->second)) {
                // No drawing into textures here: draw as a plain layer.
                chunks_.erase(it);
                dropChunks();
                Node::visit(renderer, parentTransform, parentOpacity, parentColor);
                return;
            }
            it->second.lastUsed = visits_;
            if (it->second.texture)
                renderer.drawPixels(it->second.texture, kChunk, kChunk,
                                    static_cast<int>(ox + static_cast<long>(i) * kChunk),
                                    static_cast<int>(oy + static_cast<long>(j) * kChunk),
                                    {color.r, color.g, color.b, opacity});
        }
    }
    evictUnused();
}

bool CachedLayer::drawChunk(Renderer& renderer, const Affine& world, int i, int j, Chunk& chunk) {
    TextureId texture = backend_->createTargetTexture(kChunk, kChunk);
    if (!texture)
        return false;
    if (!renderer.beginTarget(texture, kChunk, kChunk)) {
        backend_->destroyTexture(texture);
        return false;
    }
    // The layer's scale, placed so that chunk (i, j)'s top-left pixel is the target's.
    float s = renderer.designScale();
    Affine at{world.a,
              0,
              0,
              world.d,
              -static_cast<float>(i) * kChunk / s,
              static_cast<float>(j + 1) * kChunk / s};
    int before = renderer.quadsDrawn();
    drawContent(renderer, at);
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
    visitChildren(renderer, world, 255, Color3B::white());
}

void CachedLayer::evictUnused() {
    if (chunks_.size() <= kMaxChunks)
        return;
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
