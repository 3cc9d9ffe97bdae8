// Pictures: the texture cache (picture files, loaded once) and the sprite-frame cache (named
// rectangles of texture atlases, listed in "res/atlases.json"). A frame name that no atlas
// holds is tried as a picture file; failing that it shows a placeholder, a coloured box with a
// border, and the missing name is logged once, so a missing picture never stops the game.
#pragma once

#include "engine/Backend.h"

#include <string>
#include <unordered_map>

namespace eng {

struct SpriteFrame {
    TextureId texture = 0;
    int x = 0, y = 0;          // top-left corner in the texture, pixels
    int width = 0, height = 0; // pixels, also the sprite's content size in design units
    bool placeholder = false;  // the picture was missing
};

class TextureCache {
public:
    static TextureCache& getInstance();

    struct Entry {
        TextureId texture = 0;
        int width = 0, height = 0;
    };
    // Loads a picture file found through FileUtils; texture 0 when it cannot be read.
    const Entry& get(const std::string& file);
    // A texture the engine made itself, kept under a key.
    TextureId add(const std::string& key, const Image& image);
    void clear();

private:
    std::unordered_map<std::string, Entry> entries_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Reads an atlas index; the atlas pictures load on first use. False when the index is
    // missing or unreadable (the game then shows placeholders).
    bool loadAtlases(const std::string& indexFile = "res/atlases.json");
    bool hasFrame(const std::string& name) const;
    // The frame of that name: from an atlas, else a picture file of that name, else a
    // placeholder.
    const SpriteFrame& get(const std::string& name);
    void clear();

    static constexpr int kPlaceholderSize = 64;

private:
    struct AtlasFrame {
        std::string atlasFile; // picture found through FileUtils
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::unordered_map<std::string, AtlasFrame> atlas_;
    std::unordered_map<std::string, SpriteFrame> resolved_;
};

} // namespace eng
