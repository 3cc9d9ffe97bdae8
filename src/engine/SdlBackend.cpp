// The SDL implementations of Backend. Both targets draw through an SDL_Renderer: the window
// through the hardware renderer where there is one (software otherwise), the offscreen target
// through the software renderer over a plain surface, which needs no video driver at all.
// Audio goes through SDL_mixer and falls silent when no device opens.
#include "engine/Backend.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

// Loads each sound file once and keeps it until destruction. Effects get ids of their own because
// SDL_mixer reuses its channels: playing_ leads from an id to its channel, owners_ from a channel
// back to the id last started there, and both are updated together. When no device opened, open_
// stays false and the methods do nothing or report failure.
class SdlAudio final : public AudioDevice {
public:
    SdlAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log(std::string("audio off: ") + SDL_GetError());
            return;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log(std::string("audio off: ") + Mix_GetError());
            // Undoes the subsystem start above, since the destructor returns early when open_ is
            // false.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Mix_Init(MIX_INIT_OGG);
        // At most 32 effects can sound at once; playEffect returns -1 for one that finds no free
        // channel.
        Mix_AllocateChannels(32);
        open_ = true;
    }
    ~SdlAudio() override {
        if (!open_)
            return;
        // Playback stops first, so that no channel is still reading a chunk when it is freed.
        // Failed files have null entries, which both free calls ignore.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks_)
            Mix_FreeChunk(chunk);
        for (auto& [path, music] : music_)
            Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool available() const override { return open_; }

    // Preloading just fills the cache that playMusic and playEffect look in, so the first play
    // need not read or decode the file.
    bool preloadMusic(const std::string& path) override { return loadMusic(path) != nullptr; }
    bool preloadEffect(const std::string& path) override { return loadChunk(path) != nullptr; }

    void playMusic(const std::string& path, bool loop) override {
        Mix_Music* music = loadMusic(path);
        // The count here is the number of plays, 1 for once, whereas Mix_PlayChannel counts extra
        // repeats, 0 for once. In both, -1 loops without end.
        if (music)
            Mix_PlayMusic(music, loop ? -1 : 1);
    }
    void stopMusic() override {
        if (open_)
            Mix_HaltMusic();
    }
    void pauseMusic() override {
        if (open_)
            Mix_PauseMusic();
    }
    void resumeMusic() override {
        if (open_)
            Mix_ResumeMusic();
    }
    bool isMusicPlaying() const override { return open_ && Mix_PlayingMusic() != 0; }
    void setMusicVolume(float volume) override {
        if (open_)
            Mix_VolumeMusic(toMixVolume(volume));
    }

    int playEffect(const std::string& path, bool loop, float /*pitch*/, float /*pan*/,
                   float gain) override {
        // The game starts every effect with pitch and pan 1.0; SDL_mixer has no pitch control
        // and a pan of 1.0 would put every sound on the right, so effects play centred at
        // their recorded pitch.
        Mix_Chunk* chunk = loadChunk(path);
        if (!chunk)
            return -1;
        // Channel -1 asks for the first free one; the call returns -1 when there is none.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0)
            return -1;
        int id = nextId_++;
        // The channel's earlier effect is over: its id no longer names a sound.
        if (auto earlier = owners_.find(channel); earlier != owners_.end())
            playing_.erase(earlier->second);
        owners_[channel] = id;
        playing_[id] = {channel, gain};
        // Volume belongs to the channel and outlasts the sound, so each new effect has to set it
        // or it would play at the level of the one before.
        Mix_Volume(channel, toMixVolume(effectsVolume_ * gain));
        return id;
    }
    // Unknown ids are ignored, including the -1 of a failed playEffect and ids whose channel has
    // since been taken over.
    void stopEffect(int id) override {
        auto it = playing_.find(id);
        if (it == playing_.end())
            return;
        // Only while the channel still plays this very effect: once it has ended the channel
        // may be playing a later one, even of the same file, which must go on.
        if (isOwnSoundPlaying(id, it->second.channel))
            Mix_HaltChannel(it->second.channel);
        // An id still in playing_ is the one owners_ names for its channel, because playEffect
        // erases the earlier id when it reuses a channel. So this cannot remove another effect's
        // entry.
        owners_.erase(it->second.channel);
        playing_.erase(it);
    }
    // An entry stays in playing_ after its sound has ended, until it is stopped or its channel is
    // reused, so being listed is not enough and the channel is asked as well.
    bool isEffectPlaying(int id) const override {
        auto it = playing_.find(id);
        return it != playing_.end() && isOwnSoundPlaying(id, it->second.channel);
    }
    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        // Also reaches channels whose effect has ended, which does no harm: the next playEffect
        // there sets the volume anew.
        for (const auto& [id, effect] : playing_)
            Mix_Volume(effect.channel, toMixVolume(effectsVolume_ * effect.gain));
    }

private:
    struct Playing {
        int channel;
        float gain; // the effect's own, times the effects volume
    };

    // Mix_Playing alone tells that the channel is busy, not with what; the owner check ties the
    // answer to this id.
    bool isOwnSoundPlaying(int id, int channel) const {
        auto owner = owners_.find(channel);
        return open_ && owner != owners_.end() && owner->second == id && Mix_Playing(channel);
    }

    static int toMixVolume(float v) {
        if (v < 0)
            v = 0;
        if (v > 1)
            v = 1;
        // Adding a half rounds to the nearest step instead of down: 0.7 x 128 = 89.6 becomes 90.
        // The limits above keep the result within 0 to MIX_MAX_VOLUME.
        return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
    }
    // The cache owns the result. A failure is stored as null, so a missing file is tried only
    // once, and callers must check for null.
    Mix_Music* loadMusic(const std::string& path) {
        if (!open_)
            return nullptr;
        auto it = music_.find(path);
        if (it != music_.end())
            return it->second;
        // By content: Mix_LoadMUS would pick the decoder from the extension, and our sounds
        // are WAV data whatever their names end in.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        // The 1 hands the file over to SDL_mixer, which closes it along with the music or when
        // loading fails.
        Mix_Music* music = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
        if (!music)
            logOnce("cannot load music " + path);
        music_[path] = music;
        return music;
    }
    Mix_Chunk* loadChunk(const std::string& path) {
        if (!open_)
            return nullptr;
        auto it = chunks_.find(path);
        if (it != chunks_.end())
            return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str()); // detects the format from the content
        if (!chunk)
            logOnce("cannot load sound " + path);
        chunks_[path] = chunk;
        return chunk;
    }

    bool open_ = false;
    float effectsVolume_ = 1;
    // Counts up from 1, so a valid id differs from the -1 that reports failure.
    int nextId_ = 1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_; // null for files that failed
    std::unordered_map<std::string, Mix_Music*> music_;  // null for files that failed
    std::unordered_map<int, Playing> playing_;           // effect id -> its channel, while it
                                                         // may still sound
    std::unordered_map<int, int> owners_;                // channel -> the effect last started
};

// Shared by both targets: everything but how the renderer and its surface are made.
class SdlBackend : public Backend {
public:
    ~SdlBackend() override { releaseRenderer(); }

    bool readPixels(Image& out) override {
        out.width = pixelWidth();
        out.height = pixelHeight();
        // The cast comes first so that the whole product is computed in size_t and not in int.
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
        return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(),
                                    out.width * 4) == 0;
    }

    // The surface only borrows the image's pixels: they are read, not changed, which makes the
    // const_cast acceptable, and SDL_FreeSurface leaves them to the image.
    bool savePng(const Image& image, const std::string& path) override {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
            SDL_PIXELFORMAT_ABGR8888);
        if (!surface)
            return false;
        bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        return ok;
    }

    void beginFrame(Color4B c) override {
        // If a texture were still the target, the clear would wipe it instead of the output.
        setRenderTarget(0);
        clear(c);
    }

    void clear(Color4B c) override {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // Overwrites the whole target, alpha included, whatever clip is set; a clear to {0, 0, 0,
        // 0} therefore leaves a texture fully transparent.
        SDL_RenderClear(renderer_);
    }

    // The new texture's pixels are undefined until something clears it, as Renderer::beginTarget
    // does. Returns 0 when the renderer cannot create it.
    TextureId createTargetTexture(int width, int height) override {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, width, height);
        if (texture)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return adopt(texture);
    }

    // Target 0 is the output itself. An unknown id returns false with the current target left in
    // place.
    bool setRenderTarget(TextureId target) override {
        SDL_Texture* texture = nullptr;
        if (target != 0) {
            auto it = textures_.find(target);
            if (it == textures_.end())
                return false;
            texture = it->second;
        }
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        if (previous == texture)
            return true;
        // Has to run before the switch, because restoreOpaque reads the pixels back from whatever
        // is the current target.
        if (previous && isSoftware())
            restoreOpaque(previous);
        return SDL_SetRenderTarget(renderer_, texture) == 0;
    }

    // The pixels are copied into the texture, so the image may be changed or freed afterwards.
    TextureId createTexture(const Image& image) override {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
            SDL_PIXELFORMAT_ABGR8888);
        if (!surface)
            return 0;
        TextureId id = adopt(SDL_CreateTextureFromSurface(renderer_, surface));
        SDL_FreeSurface(surface);
        return id;
    }

    // Width and height are left untouched when the file cannot be decoded. Returns 0 on failure.
    TextureId loadTexture(const std::string& path, int& width, int& height) override {
        SDL_Surface* surface = IMG_Load(path.c_str());
        if (!surface)
            return 0;
        width = surface->w;
        height = surface->h;
        TextureId id = adopt(SDL_CreateTextureFromSurface(renderer_, surface));
        SDL_FreeSurface(surface);
        return id;
    }

    void destroyTexture(TextureId id) override {
        auto it = textures_.find(id);
        if (it == textures_.end())
            return;
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
    }

    void draw(const DrawQuad& q) override {
        auto it = textures_.find(q.texture);
        if (it == textures_.end())
            return;
        SDL_Texture* texture = it->second;
        // Colour, alpha and blend mode are stored in the texture and stay there, so they are set
        // for each quad; otherwise a tint from an earlier draw of the same texture would carry
        // over.
        SDL_SetTextureColorMod(texture, q.modulate.r, q.modulate.g, q.modulate.b);
        SDL_SetTextureAlphaMod(texture, q.modulate.a);
        SDL_SetTextureBlendMode(texture, q.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                        : SDL_BLENDMODE_BLEND);
        SDL_Rect src{q.srcX, q.srcY, q.srcW, q.srcH};
        SDL_FRect dst{q.centerX - q.width / 2, q.centerY - q.height / 2, q.width, q.height};
        int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
        // Only these quads can be cut and rounded edge by edge. The others go to SDL whole; the
        // null centre makes it rotate them about the middle of dst, which is the quad's own
        // centre.
        if (q.angle == 0 && flip == 0) {
            drawUpright(texture, src, dst);
        } else
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, q.angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
    }

    // An unrotated, unflipped quad. The renderer would truncate position and size on their
    // own, leaving a pixel's gap between quads that meet at fractional positions; rounding each
    // edge does not. A scaled quad that reaches past the target or the clip is first cut to
    // the source pixels that show: SDL scales such a quad whole into a scratch surface before
    // clipping it, which for a large picture at a large zoom is hundreds of megabytes a blit.
    void drawUpright(SDL_Texture* texture, SDL_Rect src, const SDL_FRect& dst) {
        double x0 = dst.x, y0 = dst.y, x1 = static_cast<double>(dst.x) + dst.w,
               y1 = static_cast<double>(dst.y) + dst.h;
        SDL_Rect view = visibleArea();
        // A quad that keeps its source size to the nearest pixel needs no scratch surface and
        // skips the cut.
        bool scaled = std::lround(x1 - x0) != src.w || std::lround(y1 - y0) != src.h;
        if (scaled &&
            (x0 < view.x || y0 < view.y || x1 > view.x + view.w || y1 > view.y + view.h)) {
            // kx and ky are target pixels per source pixel. Rounding outwards keeps source pixels
            // that show only in part. A 100 pixel wide source drawn from -150 to 250 in a view of
            // 0 to 200 has kx = 4, so columns floor(37.5) = 37 up to ceil(87.5) = 88 stay and the
            // quad shrinks to -2 to 202.
            double kx = (x1 - x0) / src.w, ky = (y1 - y0) / src.h;
            int cx0 = std::max(0, static_cast<int>(std::floor((view.x - x0) / kx)));
            int cx1 = std::min(src.w, static_cast<int>(std::ceil((view.x + view.w - x0) / kx)));
            int cy0 = std::max(0, static_cast<int>(std::floor((view.y - y0) / ky)));
            int cy1 = std::min(src.h, static_cast<int>(std::ceil((view.y + view.h - y0) / ky)));
            if (cx1 <= cx0 || cy1 <= cy0)
                return;
            // The far edges are computed first because they need the uncut x0 and y0, which the
            // next lines move.
            x1 = x0 + cx1 * kx;
            x0 += cx0 * kx;
            y1 = y0 + cy1 * ky;
            y0 += cy0 * ky;
            src = {src.x + cx0, src.y + cy0, cx1 - cx0, cy1 - cy0};
        }
        // Two quads meeting at 10.5 both round that edge to 11, so one ends where the other
        // begins.
        int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
        int ix1 = static_cast<int>(std::lround(x1)), iy1 = static_cast<int>(std::lround(y1));
        // A quad whose edges round to the same pixel, such as 3.1 to 3.4, covers nothing and is
        // dropped.
        if (ix1 <= ix0 || iy1 <= iy0)
            return;
        SDL_Rect edges{ix0, iy0, ix1 - ix0, iy1 - iy0};
        SDL_RenderCopy(renderer_, texture, &src, &edges);
    }

    // Asks the renderer itself, since a window may have fallen back to software as well.
    bool isSoftware() {
        SDL_RendererInfo info;
        return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }

    // SDL's software blender takes a step off the target's alpha at every blended draw (an
    // opaque pixel under a half-transparent one comes out 254), so a texture drawn in layers is
    // left faintly transparent where it should be opaque, darkest along the overlapping edges
    // of its pictures. Alphas within a few steps of opaque are made opaque again.
    void restoreOpaque(SDL_Texture* target) {
        int w = 0, h = 0;
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
        // Reads from the current target, so `target` must still be set when this is called. If
        // reading fails the texture stays as it was.
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 w * 4) != 0)
            return;
        // Only the alpha byte changes: 0xfe102030 becomes 0xff102030, while 0x80102030 is kept.
        for (Uint32& p : pixels)
            if ((p >> 24) >= kNearlyOpaque)
                p |= 0xff000000u;
        SDL_UpdateTexture(target, nullptr, pixels.data(), w * 4);
    }
    // Alphas of 240 to 254 become 255; 239 and below are taken as meant and left alone.
    static constexpr Uint32 kNearlyOpaque = 0xf0;

    // The pixels drawing can reach: the current target's, within the clip when there is one.
    SDL_Rect visibleArea() {
        SDL_Rect area{0, 0, 0, 0};
        if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
            SDL_QueryTexture(target, nullptr, nullptr, &area.w, &area.h);
        else
            SDL_GetRendererOutputSize(renderer_, &area.w, &area.h);
        // With an empty clip the area comes out empty too, and drawUpright then finds no source
        // pixels to show for a scaled quad.
        if (SDL_RenderIsClipEnabled(renderer_)) {
            SDL_Rect clip;
            SDL_RenderGetClipRect(renderer_, &clip);
            SDL_IntersectRect(&area, &clip, &area);
        }
        return area;
    }

    void fillRect(float x, float y, float w, float h, Color4B c) override {
        // Set on each call because clear leaves the renderer's draw blend mode at NONE, which
        // would make a translucent fill overwrite what is beneath it.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect r{x, y, w, h};
        SDL_RenderFillRectF(renderer_, &r);
    }

    void setClip(int x, int y, int w, int h) override {
        SDL_Rect r{x, y, w, h};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    void clearClip() override { SDL_RenderSetClipRect(renderer_, nullptr); }

    // Draws the text into a new texture and reports its size in pixels, outline included. Returns
    // 0 for empty text, a font that does not open or a failed render. The texture stays in
    // textures_ until destroyTexture or the end of the backend, so a caller that renders changing
    // text must destroy the old one.
    TextureId renderText(const TextStyle& style, const std::string& text, int& width,
                         int& height) override {
        if (text.empty())
            return 0;
        TTF_Font* fill = font(style.fontFile, style.size, 0);
        if (!fill)
            return 0;
        SDL_Color color{style.color.r, style.color.g, style.color.b, style.color.a};
        // Shared by body and outline so that both break and align alike. Without a wrap width in
        // the style the text is a single line and the wrapWidth argument is ignored.
        auto render = [&](TTF_Font* f, SDL_Color c, int wrapWidth) {
            if (style.wrapWidth <= 0)
                return TTF_RenderUTF8_Blended(f, text.c_str(), c);
            // Alignment is a setting of the font object, and the cached fonts are shared by texts
            // of any alignment, so it is set before each wrapped render.
            TTF_SetFontWrappedAlign(f, style.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                       : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_LEFT);
            return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c,
                                                  static_cast<Uint32>(wrapWidth));
        };
        SDL_Surface* body = render(fill, color, style.wrapWidth);
        if (!body)
            return 0;
        SDL_Surface* result = body;
        // The outline is also a setting of the font object, so the outlined text uses a second
        // instance, cached under its own key.
        TTF_Font* outlined =
            style.outline > 0 ? font(style.fontFile, style.size, style.outline) : nullptr;
        if (outlined) {
            SDL_Color oc{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                         style.outlineColor.a};
            // An outlined line is 2 x outline wider than the plain one. Wrapped at the wider
            // width it breaks where the body does, and its aligned lines sit under the body's
            // once the body is set in by the outline; at the body's width a centred or
            // right-aligned outline would be shifted by the outline.
            SDL_Surface* back = render(outlined, oc, style.wrapWidth + 2 * style.outline);
            // If the outline cannot be rendered, the plain body is still used as the result.
            if (back) {
                // With an outline of 2, a 100 x 20 body lies at (2, 2) inside a 104 x 24 picture,
                // leaving the outline visible on all sides.
                SDL_Rect at{style.outline, style.outline, body->w, body->h};
                SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(body, nullptr, back, &at);
                SDL_FreeSurface(body);
                result = back;
            }
        }
        width = result->w;
        height = result->h;
        TextureId id = adopt(SDL_CreateTextureFromSurface(renderer_, result));
        SDL_FreeSurface(result);
        return id;
    }

    // Counts from an unspecified start, so only differences between two readings mean anything.
    double seconds() const override {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    void sleep(double s) override {
        // SDL_Delay takes whole milliseconds and the fraction is cut off: 0.0166 s waits for 16
        // ms.
        if (s > 0)
            SDL_Delay(static_cast<Uint32>(s * 1000));
    }

    AudioDevice& audio() override { return audio_; }

protected:
    // Frees textures, fonts and the renderer; derived targets call it before they free the
    // window or surface the renderer draws into.
    void releaseRenderer() {
        // Textures belong to the renderer and fonts to SDL_ttf, so both go before their owners are
        // shut down.
        for (auto& [id, texture] : textures_)
            SDL_DestroyTexture(texture);
        textures_.clear();
        for (auto& [key, font] : fonts_)
            if (font)
                TTF_CloseFont(font);
        fonts_.clear();
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        // This runs twice for a derived target, from its destructor and again from ~SdlBackend.
        // The cleared maps, this null and the TTF_WasInit check leave the second run nothing to
        // free.
        renderer_ = nullptr;
        if (TTF_WasInit())
            TTF_Quit();
        IMG_Quit();
    }

    // Called by the derived open functions once they have tried to make renderer_. Only a missing
    // renderer is fatal; if SDL_ttf fails to start, font() returns null and renderText returns 0.
    bool initCommon() {
        if (!renderer_)
            return false;
        IMG_Init(IMG_INIT_PNG);
        if (!TTF_WasInit() && TTF_Init() != 0)
            log(std::string("text off: ") + TTF_GetError());
        return true;
    }

    SDL_Renderer* renderer_ = nullptr;

private:
    // Takes ownership of the texture and gives it an id. Null becomes 0, which lets callers pass
    // on the result of an SDL create call unchecked.
    TextureId adopt(SDL_Texture* texture) {
        if (!texture)
            return 0;
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        TextureId id = nextTexture_++;
        textures_[id] = texture;
        return id;
    }
    // Opened fonts are cached by file, size and outline and belong to the cache. Failed opens are
    // stored as null, so a missing file is not tried at every text.
    TTF_Font* font(const std::string& file, int size, int outline) {
        auto key = std::make_tuple(file, size, outline);
        auto it = fonts_.find(key);
        if (it != fonts_.end())
            return it->second;
        TTF_Font* f = TTF_WasInit() ? TTF_OpenFont(file.c_str(), size) : nullptr;
        if (!f)
            logOnce("cannot open font " + file);
        else if (outline > 0)
            TTF_SetFontOutline(f, outline);
        fonts_[key] = f;
        return f;
    }

    std::unordered_map<TextureId, SDL_Texture*> textures_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_; // null for failed opens
    // Starts at 1, since 0 stands for failure and, in setRenderTarget, for the output.
    TextureId nextTexture_ = 1;
    // Built along with the backend, before open() runs, so audio does not depend on a window or
    // surface.
    SdlAudio audio_;
};

// Draws into a surface in memory, for running without a display. It never reports input, and
// readPixels gives access to the picture.
class OffscreenBackend final : public SdlBackend {
public:
    bool open(int width, int height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_)
            return false;
        // The renderer draws into the surface without owning it. A null result is caught by
        // initCommon.
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        return initCommon();
    }
    ~OffscreenBackend() override {
        // The base destructor would release the renderer only after this body, when the surface it
        // draws into is already freed, so it is done here first.
        releaseRenderer();
        if (surface_)
            SDL_FreeSurface(surface_);
    }

    bool hasWindow() const override { return false; }
    // Needs the surface that open() makes; createOffscreenBackend hands out only backends whose
    // open succeeded.
    int pixelWidth() const override { return surface_->w; }
    int pixelHeight() const override { return surface_->h; }
    void present() override { SDL_RenderPresent(renderer_); }
    bool pollEvent(InputEvent&) override { return false; }
    void startTextInput() override {}
    void stopTextInput() override {}

private:
    SDL_Surface* surface_ = nullptr;
};

// Maps SDL's key symbols to the engine's codes. Keys without a mapping give KEY_NONE, which
// translate uses to drop the event.
int toKeyCode(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    // Android's back button and the Escape key act as one key.
    case SDLK_AC_BACK:
        return KEY_BACK;
    case SDLK_BACKSPACE:
        return KEY_BACKSPACE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KEY_ENTER;
    case SDLK_TAB:
        return KEY_TAB;
    case SDLK_SPACE:
        return KEY_SPACE;
    case SDLK_LEFT:
        return KEY_LEFT;
    case SDLK_RIGHT:
        return KEY_RIGHT;
    case SDLK_UP:
        return KEY_UP;
    case SDLK_DOWN:
        return KEY_DOWN;
    case SDLK_DELETE:
        return KEY_DELETE;
    default:
        break;
    }
    // SDL's symbols for these keys are their ASCII characters, so the A key yields 'a' (97), with
    // or without Shift.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9))
        return static_cast<int>(k);
    return KEY_NONE;
}

// Draws into a resizable window and turns SDL's event queue into the engine's input events.
class WindowBackend final : public SdlBackend {
public:
    bool open(const std::string& title, int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log(std::string("no display: ") + SDL_GetError());
            return false;
        }
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE);
        if (!window_) {
            log(std::string("cannot open a window: ") + SDL_GetError());
            return false;
        }
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Without a hardware renderer the window still works through the software one, which has
        // no vsync flag here.
        if (!renderer_)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        // SDL 2 can start with text input already on; this keeps Text events off until
        // startTextInput asks for them.
        SDL_StopTextInput();
        return initCommon();
    }
    ~WindowBackend() override {
        // The renderer is tied to the window and has to go before it.
        releaseRenderer();
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    bool hasWindow() const override { return true; }
    void setTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }
    void requestAttention() override { SDL_FlashWindow(window_, SDL_FLASH_UNTIL_FOCUSED); }
    // Asked from the renderer on each call, so it follows a resize, and in pixels, which can
    // outnumber the window's own units on a high-density display.
    int pixelWidth() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return w;
    }
    int pixelHeight() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return h;
    }
    void present() override { SDL_RenderPresent(renderer_); }
    void startTextInput() override { SDL_StartTextInput(); }
    void stopTextInput() override { SDL_StopTextInput(); }

    bool pollEvent(InputEvent& out) override {
        SDL_Event e;
        // Events that translate rejects are skipped within the same call, so false means that the
        // queue is empty, not that one event was of no use.
        while (SDL_PollEvent(&e)) {
            if (translate(e, out))
                return true;
        }
        return false;
    }

private:
    bool translate(const SDL_Event& e, InputEvent& out) {
        // Starts from a blank event, so nothing from the previous one, such as its text or key,
        // remains. When the result is false, out may be partly filled and should not be used.
        out = InputEvent{};
        switch (e.type) {
        case SDL_QUIT:
            out.type = InputType::Quit;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button counts. Mouse events that SDL makes up from touches are
            // dropped, here and for motion below.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
                return false;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputType::MouseDown : InputType::MouseUp;
            out.x = static_cast<float>(e.button.x);
            out.y = static_cast<float>(e.button.y);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return false;
            out.type = InputType::MouseMove;
            out.x = static_cast<float>(e.motion.x);
            out.y = static_cast<float>(e.motion.y);
            return true;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The pointer position is asked for separately, so that the receiver knows what lies
            // under the wheel.
            SDL_GetMouseState(&mx, &my);
            out.type = InputType::Wheel;
            out.x = static_cast<float>(mx);
            out.y = static_cast<float>(my);
            out.amount = e.wheel.preciseY;
            // A purely horizontal scroll has no vertical amount and is not reported.
            return out.amount != 0;
        }
        case SDL_MULTIGESTURE: {
            // A trackpad pinch: dDist is relative to the window's diagonal.
            int w = 0, h = 0, mx = 0, my = 0;
            SDL_GetWindowSize(window_, &w, &h);
            SDL_GetMouseState(&mx, &my);
            out.type = InputType::Pinch;
            out.x = static_cast<float>(mx);
            out.y = static_cast<float>(my);
            out.amount = e.mgesture.dDist;
            // A gesture that turns without changing the distance between the fingers is no pinch.
            return out.amount != 0;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp;
            out.key = toKeyCode(e.key.keysym.sym);
            // Auto-repeat of a held key is dropped, except for Backspace, so that holding it goes
            // on deleting. Releases of mapped keys pass.
            return out.key != KEY_NONE &&
                   !(e.type == SDL_KEYDOWN && e.key.repeat && out.key != KEY_BACKSPACE);
        case SDL_TEXTINPUT:
            out.type = InputType::Text;
            out.text = e.text.text;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            // Carries no size; the receiver reads it from pixelWidth and pixelHeight.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                out.type = InputType::Resized;
                return true;
            // Minimizing and hiding both mean that the window is out of view, just as restoring
            // and showing below both bring it back.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                out.type = InputType::Background;
                return true;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                out.type = InputType::Foreground;
                return true;
            default:
                return false;
            }
        default:
            return false;
        }
    }

    SDL_Window* window_ = nullptr;
};

} // namespace

// Returns null when there is no display, window or renderer. The half-opened backend is then
// destroyed on the way out and frees what it had made.
std::unique_ptr<Backend> createWindowBackend(const std::string& title, int width, int height) {
    auto backend = std::make_unique<WindowBackend>();
    if (!backend->open(title, width, height))
        return nullptr;
    return backend;
}

// Returns null when the surface or its renderer cannot be made. Width and height are the size of
// the picture in pixels and stay fixed.
std::unique_ptr<Backend> createOffscreenBackend(int width, int height) {
    auto backend = std::make_unique<OffscreenBackend>();
    if (!backend->open(width, height))
        return nullptr;
    return backend;
}

} // namespace eng
