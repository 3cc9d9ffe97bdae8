// Draws nodes onto the backend's surface. Nodes hand it rectangles of their own space with
// their world transform (design units, origin bottom left); the renderer maps them to output
// pixels (origin top left), culls what lies off the surface and keeps simple statistics.
#pragma once

#include "engine/Backend.h"
#include "engine/Types.h"

#include <vector>

namespace eng {

struct SpriteFrame;

class Renderer {
public:
    void setBackend(Backend* backend) { backend_ = backend; }
    Backend* backend() const { return backend_; }
    // Design units to pixels, and the output height in pixels (to flip y).
    void setOutput(float designScale, int pixelWidth, int pixelHeight);
    float designScale() const { return scale_; }

    void beginFrame(Color4B clear);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // Draws into a target texture of width × height pixels until endTarget, cleared to
    // transparent: design units map to its pixels as they do to the output's (origin bottom
    // left, y up), culling is against the texture and clips start afresh. Targets do not nest.
    // False (and nothing changes) when the backend cannot draw into the texture.
    bool beginTarget(TextureId target, int width, int height);
    void endTarget();
    // The top-left width × height pixels of a texture onto the output pixels from (x, y) (top
    // left), outWidth × outHeight of them: 1:1 when those are width and height.
    void drawPixels(TextureId texture, int width, int height, int x, int y, int outWidth,
                    int outHeight, Color4B modulate);

    // The local rectangle `local` under `world`, showing the given part of the texture.
    void drawTexture(TextureId texture, int srcX, int srcY, int srcW, int srcH, const Affine& world,
                     const Rect& local, Color4B modulate, BlendMode blend = BlendMode::Alpha,
                     bool flipX = false, bool flipY = false);
    void drawFrame(const SpriteFrame& frame, const Affine& world, const Rect& local,
                   Color4B modulate, BlendMode blend = BlendMode::Alpha, bool flipX = false,
                   bool flipY = false);
    // An axis-aligned fill of the local rectangle's screen bounds.
    void fillRect(const Affine& world, const Rect& local, Color4B color);
    bool isCulled(const Affine& world, const Rect& local) const;

    // Clips to the screen bounds of a local rectangle, inside any enclosing clip.
    void pushClip(const Affine& world, const Rect& local);
    void popClip();

    int quadsDrawn() const { return drawn_; }
    int quadsCulled() const { return culled_; }
    // Quads of the frame drawn from another texture than the quad before (a hardware renderer
    // flushes its batch there).
    int textureSwitches() const { return switches_; }

private:
    struct PixelRect {
        int x, y, w, h;
    };
    Rect toPixels(const Rect& designBounds) const;
    void applyClip();

    Backend* backend_ = nullptr;
    float scale_ = 1;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    std::vector<PixelRect> clips_;
    // The output's size and clips while a target is drawn.
    int savedWidth_ = 0, savedHeight_ = 0;
    std::vector<PixelRect> savedClips_;
    bool inTarget_ = false;
    int drawn_ = 0, culled_ = 0, switches_ = 0;
    TextureId lastTexture_ = 0; // of the last quad drawn this frame
};

} // namespace eng
