// The one seam between the engine and the platform: the output surface, drawing, text
// rendering, input events, audio and the clock. The SDL implementations (a window, or an
// offscreen surface that needs no display) live in SdlBackend; a browser build would add its
// own implementation without touching the node tree.
//
// HTTP is not part of it: the model's web client has a transport seam of its own
// (online/HttpTransport.h), libcurl in the game, so online play needs nothing of the engine.
#pragma once

#include "engine/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

using TextureId = int; // 0 means no texture

enum class BlendMode { Alpha, Additive };

// RGBA pixels, 8 bits a channel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes
};

// One textured rectangle in output pixels (origin top left, y down).
struct DrawQuad {
    TextureId texture = 0;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0; // texture pixels
    float centerX = 0, centerY = 0;             // output pixels
    float width = 0, height = 0;                // output pixels, before rotation
    float angle = 0;                            // degrees, clockwise on screen
    bool flipX = false;
    bool flipY = false;
    Color4B modulate;
    BlendMode blend = BlendMode::Alpha;
};

struct TextStyle {
    std::string fontFile; // resolved path of a TTF file
    int size = 24;        // pixels
    Color4B color;
    int outline = 0; // outline width in pixels, 0 for none
    Color4B outlineColor{0, 0, 0, 255};
    int wrapWidth = 0; // pixels; 0 keeps the text on one line
    int align = 0;     // wrapped lines: 0 left, 1 centre, 2 right
};

// Platform-neutral key codes. The back key keeps the code 6 that the game's handlers test.
enum KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_BACKSPACE = 7,
    KEY_ENTER = 8,
    KEY_TAB = 9,
    KEY_SPACE = 32,
    // '0'..'9' and 'a'..'z' use their ASCII codes.
    KEY_LEFT = 1000,
    KEY_RIGHT,
    KEY_UP,
    KEY_DOWN,
    KEY_DELETE,
};

enum class InputType {
    MouseDown,
    MouseMove,
    MouseUp,
    Wheel,
    Pinch,
    KeyDown,
    KeyUp,
    Text,
    Quit,
    Resized,
    Background, // the window was minimised or hidden
    Foreground  // it was restored or shown again
};

// One input event in window pixels with the origin at the top left.
struct InputEvent {
    InputType type = InputType::Quit;
    float x = 0, y = 0; // pointer position
    float amount = 0;   // wheel steps (positive = zoom in) or pinch factor change
    int key = KEY_NONE; // KeyDown / KeyUp
    std::string text;   // Text: UTF-8
};

// Music channel plus fire-and-forget effects. Every call is safe without a device.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool available() const = 0;
    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0; // 0..1
    // Returns an id for stopEffect, or -1 when nothing plays.
    virtual int playEffect(const std::string& path, bool loop, float pitch, float pan,
                           float gain) = 0;
    // Stops that effect only; a channel's later sound is never cut.
    virtual void stopEffect(int id) = 0;
    virtual bool isEffectPlaying(int id) const = 0;
    // Also reaches the effects still playing.
    virtual void setEffectsVolume(float volume) = 0; // 0..1
};

class Backend {
public:
    virtual ~Backend() = default;

    // Output surface.
    virtual bool hasWindow() const = 0;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    virtual void beginFrame(Color4B clear) = 0;
    virtual void present() = 0;
    // Reads back what has been drawn since beginFrame.
    virtual bool readPixels(Image& out) = 0;
    virtual bool savePng(const Image& image, const std::string& path) = 0;

    // Textures and drawing.
    virtual TextureId createTexture(const Image& image) = 0;
    // Decodes a picture file; 0 when it cannot be read.
    virtual TextureId loadTexture(const std::string& path, int& width, int& height) = 0;
    virtual void destroyTexture(TextureId id) = 0;
    // A transparent texture that can be drawn into (see setRenderTarget); 0 when the renderer
    // cannot make one.
    virtual TextureId createTargetTexture(int width, int height) = 0;
    // Sends drawing (draw, fillRect, clear, clips) to a target texture, or with 0 to the
    // output surface again. False when the texture cannot be drawn into.
    virtual bool setRenderTarget(TextureId target) = 0;
    // Sets every pixel of the current target, clip or not, to the colour.
    virtual void clear(Color4B color) = 0;
    // Scaled quads are sampled with linear filtering; edges are rounded to whole pixels, so
    // quads whose edges meet in output space share their edge pixels without gaps.
    virtual void draw(const DrawQuad& quad) = 0;
    virtual void fillRect(float x, float y, float w, float h, Color4B color) = 0;
    // Limits drawing to a rectangle of output pixels; clearClip draws everywhere again.
    virtual void setClip(int x, int y, int w, int h) = 0;
    virtual void clearClip() = 0;
    // Text, wrapped when the style says so; 0 when the font cannot be opened or the text is empty.
    virtual TextureId renderText(const TextStyle& style, const std::string& text, int& width,
                                 int& height) = 0;

    // Input and clock.
    virtual bool pollEvent(InputEvent& event) = 0;
    virtual void startTextInput() = 0;
    virtual void stopTextInput() = 0;
    virtual double seconds() const = 0; // monotonic
    virtual void sleep(double seconds) = 0;

    virtual AudioDevice& audio() = 0;

    // The window's title and a request for the player's attention (a flashing task-bar entry);
    // nothing without a window.
    virtual void setTitle(const std::string&) {}
    virtual void requestAttention() {}
};

// An SDL window (hardware renderer where there is one, software otherwise); null when no
// display can be opened.
std::unique_ptr<Backend> createWindowBackend(const std::string& title, int width, int height);
// A software surface of the given size; needs no display and no video driver.
std::unique_ptr<Backend> createOffscreenBackend(int width, int height);

} // namespace eng
