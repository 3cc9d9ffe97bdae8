/*
 * Turns picture names into texture ids and pixel rectangles, each worked out once and then kept.
 * SpriteFrameCache::get() tries the atlas table, then a picture file, then a generated box, and
 * stores whichever it finds under the name. Every texture comes from TextureCache, which asks the
 * Director's backend for it and is the one that destroys it. Frames carry just the id, so clearing
 * the textures leaves stored frames with dead ids until the frame cache is cleared too.
 */
#include "engine/Textures.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <filesystem>
#include <rapidjson/document.h>

namespace eng {

namespace {

Backend* currentBackend() {
    return Director::getInstance().backend();
}

// A box in a colour drawn from the name, with a darker border, so missing pictures differ.
Image placeholderImage(const std::string& name) {
    // Each byte is mixed in by xor and multiply; unsigned arithmetic wraps, so a name gives the
    // same colour on every run.
    unsigned h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    // Seven bits of the hash added to 96 give channels from 96 to 223. The border divides them by
    // 3, giving 32 to 74, so it stays darker than any fill.
    uint8_t r = static_cast<uint8_t>(96 + (h & 0x7f));
    uint8_t g = static_cast<uint8_t>(96 + ((h >> 8) & 0x7f));
    uint8_t b = static_cast<uint8_t>(96 + ((h >> 16) & 0x7f));
    const int n = SpriteFrameCache::kPlaceholderSize;
    Image img;
    img.width = img.height = n;
    img.rgba.resize(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool border = x < 3 || y < 3 || x >= n - 3 || y >= n - 3;
            // Four bytes per pixel, row by row: x = 1, y = 2 starts at (2 * 64 + 1) * 4 = 516.
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = border ? r / 3 : r;
            p[1] = border ? g / 3 : g;
            p[2] = border ? b / 3 : b;
            p[3] = 255;
        }
    return img;
}

} // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

const TextureCache::Entry& TextureCache::get(const std::string& file) {
    auto it = entries_.find(file);
    if (it != entries_.end())
        return it->second;
    Entry e;
    Backend* backend = currentBackend();
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (backend && !path.empty())
        e.texture = backend->loadTexture(path, e.width, e.height);
    // Failures are stored too, with texture 0, so an unreadable file is not tried again until
    // clear(). The returned reference outlives later insertions, because unordered_map does not
    // move its elements, but not clear().
    return entries_[file] = e;
}

TextureId TextureCache::add(const std::string& key, const Image& image) {
    // The first image under a key wins; a later one is ignored and the existing id returned. Keys
    // share the table with the file names of get().
    auto it = entries_.find(key);
    if (it != entries_.end())
        return it->second.texture;
    Entry e;
    if (Backend* backend = currentBackend())
        e.texture = backend->createTexture(image);
    e.width = image.width;
    e.height = image.height;
    entries_[key] = e;
    return e.texture;
}

void TextureCache::clear() {
    // Needs the backend that made the textures to be still in place; without one the entries are
    // just dropped.
    if (Backend* backend = currentBackend())
        for (auto& [key, e] : entries_)
            if (e.texture)
                backend->destroyTexture(e.texture);
    entries_.clear();
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::loadAtlases(const std::string& indexFile) {
    std::string text;
    if (!FileUtils::getInstance().readFile(indexFile, text)) {
        log("no atlas index " + indexFile + ": pictures show as placeholders");
        return false;
    }
    rapidjson::Document doc;
    // The iterative parser keeps its state on the heap, so deeply nested input cannot exhaust the
    // call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("atlases") ||
        !doc["atlases"].IsArray()) {
        log("unreadable atlas index " + indexFile);
        return false;
    }
    // Atlas files are named relative to the index: "ui.png" listed in "res/atlases.json" becomes
    // "res/ui.png".
    std::string dir = std::filesystem::path(indexFile).parent_path().string();
    auto intOf = [](const rapidjson::Value& v, const char* key) {
        return v.IsObject() && v.HasMember(key) && v[key].IsInt() ? v[key].GetInt() : 0;
    };
    for (const auto& atlas : doc["atlases"].GetArray()) {
        if (!atlas.IsObject() || !atlas.HasMember("file") || !atlas["file"].IsString() ||
            !atlas.HasMember("frames") || !atlas["frames"].IsObject())
            continue;
        std::string file = atlas["file"].GetString();
        std::string atlasFile = dir.empty() ? file : dir + "/" + file;
        for (const auto& m : atlas["frames"].GetObject()) {
            AtlasFrame f;
            f.atlasFile = atlasFile;
            f.x = intOf(m.value, "x");
            f.y = intOf(m.value, "y");
            f.width = intOf(m.value, "w");
            f.height = intOf(m.value, "h");
            // intOf gives 0 for a missing or non-integer value, so a frame without a usable size
            // is left out, while a missing x or y means the edge. A name already in the table is
            // overwritten, so the last one read wins.
            if (f.width > 0 && f.height > 0)
                atlas_[m.name.GetString()] = f;
        }
    }
    // Names resolved earlier as files or placeholders may now be in an atlas, so they must be
    // looked up again. This ends the life of references handed out by get(); a failed load returns
    // before this and changes nothing.
    resolved_.clear();
    return true;
}

bool SpriteFrameCache::hasFrame(const std::string& name) const {
    return atlas_.count(name) > 0;
}

const SpriteFrame& SpriteFrameCache::get(const std::string& name) {
    auto it = resolved_.find(name);
    if (it != resolved_.end())
        return it->second;
    SpriteFrame frame;
    auto a = atlas_.find(name);
    if (a != atlas_.end()) {
        frame.texture = TextureCache::getInstance().get(a->second.atlasFile).texture;
        frame.x = a->second.x;
        frame.y = a->second.y;
        frame.width = a->second.width;
        frame.height = a->second.height;
        return resolved_[name] = frame;
    }
    // An empty name skips the file lookup. The conditional yields a temporary copy, which the
    // const reference keeps alive to the end of the function.
    const TextureCache::Entry& file =
        name.empty() ? TextureCache::Entry{} : TextureCache::getInstance().get(name);
    if (file.texture) {
        frame.texture = file.texture;
        frame.width = file.width;
        frame.height = file.height;
        return resolved_[name] = frame;
    }
    logOnce("missing picture \"" + name + "\"");
    frame.placeholder = true;
    // The prefix keeps the generated texture apart from the entry of the same name that the failed
    // file lookup has just stored.
    frame.texture = TextureCache::getInstance().add("placeholder:" + name, placeholderImage(name));
    frame.width = frame.height = kPlaceholderSize;
    return resolved_[name] = frame;
}

void SpriteFrameCache::clear() {
    atlas_.clear();
    resolved_.clear();
}

} // namespace eng
