// A layer whose subtree is drawn into textures of output pixels once and then shown 1:1, for
// content that rarely changes (the map's ground): a frame costs one unscaled blit per visible
// piece instead of one scaled blit per node. The pieces are square chunks on a pixel grid fixed
// to the layer's origin (rounded to a whole pixel), so panning reuses them and only chunks that
// come into view are drawn; a change of scale redraws them, and so must every change inside the
// subtree: its owner calls invalidate() after changing it. While the scale changes from frame
// to frame (a pinch), the chunks drawn at the scale the change started from are shown scaled,
// new ones at that scale filling what comes into view; once the scale holds still for a frame,
// or has moved by more than a sixth, the chunks are drawn afresh at it.
//
// Only an unrotated layer with one scale on both axes is cached; any other transform draws the
// subtree directly, as a plain layer would. The subtree is drawn at full opacity and white
// tint; the layer's own shown opacity and tint apply when the chunks are shown.
#pragma once

#include "engine/Backend.h"
#include "engine/Scene.h"

#include <unordered_map>

namespace eng {

class CachedLayer : public Layer {
public:
    static CachedLayer* create() { return new CachedLayer(); }
    ~CachedLayer() override;

    static constexpr int kChunk = 256;       // pixels a side
    static constexpr size_t kMaxChunks = 96; // kept at most (256 KB each)
    // While the scale changes, chunks are shown scaled by up to these factors.
    static constexpr float kMinRatio = 5.0f / 6, kMaxRatio = 6.0f / 5;

    // Forgets every chunk; the next frame draws the subtree afresh.
    void invalidate();
    void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
               Color3B parentColor) override;

    // Chunks drawn into since the layer was made, and chunks held now (empty ones included).
    long getChunksDrawn() const { return chunksDrawn_; }
    size_t getChunksHeld() const { return chunks_.size(); }

protected:
    CachedLayer() = default;
    // Draws the subtree into a chunk under `world`, at full opacity and white tint; a layer
    // that knows its content may draw it otherwise to the same effect.
    virtual void drawContent(Renderer& renderer, const Affine& world);

private:
    struct Chunk {
        TextureId texture = 0; // 0 when nothing of the subtree falls into it
        long lastUsed = 0;     // visit count when last shown
    };
    // Draws chunk (i, j) of the grid; false when the backend cannot draw into textures.
    bool drawChunk(Renderer& renderer, int i, int j, Chunk& chunk);
    void dropChunks();
    void evictUnused();

    std::unordered_map<long long, Chunk> chunks_; // by grid position
    Backend* backend_ = nullptr;                  // that made the chunks' textures
    float pixelScale_ = 0;                        // output pixels per layer unit of the chunks
    float lastScale_ = 0;                         // the same at the last visit
    long visits_ = 0;
    long chunksDrawn_ = 0;
};

} // namespace eng
