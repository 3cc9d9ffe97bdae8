/*
 * Packs pictures of many sizes onto a few large sheets and writes the sheets with an index of
 * where each frame landed. packFrames only computes: it sorts the frames by height, fills shelves
 * from left to right and gives each frame an atlas number and a pixel rectangle. writeAtlases
 * needs that layout with the same pictures in the same order; it draws the atlases in parallel and
 * then writes the index from the calling thread. Both return false with a text in error, and the
 * layout of a failed packing is incomplete.
 */
#include "Atlas.h"

#include "Parallel.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

namespace artgen {

namespace {

std::string jsonEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

bool packFrames(const std::vector<std::string>& names, const std::vector<Surface>& pictures,
                AtlasLayout& layout, std::string& error) {
    layout = AtlasLayout{};
    layout.frames.resize(names.size());
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    auto w = [&](size_t i) { return cairo_image_surface_get_width(pictures[i].get()); };
    auto h = [&](size_t i) { return cairo_image_surface_get_height(pictures[i].get()); };
    // Equal heights share shelves with little waste. The name breaks ties, so the result does not
    // depend on the input order of differently named frames.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (h(a) != h(b)) {
            return h(a) > h(b);
        }
        return names[a] < names[b];
    });
    int atlas = 0, x = 0, y = 0, shelf = 0, used = 0;
    layout.sizes.push_back({kAtlasSize, 0});
    for (size_t i : order) {
        int fw = w(i), fh = h(i);
        if (fw + kFramePadding > kAtlasSize || fh + kFramePadding > kAtlasSize) {
            error = "frame " + names[i] + " is larger than an atlas";
            return false;
        }
        if (x + fw + kFramePadding > kAtlasSize) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + fh + kFramePadding > kAtlasSize) {
            // The height in use is known only when an atlas is full, so the 0 it was entered with
            // is replaced here and, for the last one, after the loop.
            layout.sizes.back().second = used;
            if (++atlas >= kMaxAtlases) {
                error = "frames do not fit into " + std::to_string(kMaxAtlases) + " atlases";
                return false;
            }
            layout.sizes.push_back({kAtlasSize, 0});
            x = y = shelf = used = 0;
        }
        // One pixel of the padding goes before the frame and one after it, so neighbours lie two
        // apart. Writing at index i keeps the input order despite the sorting.
        layout.frames[i] = Placed{names[i], atlas, x + 1, y + 1, fw, fh};
        x += fw + kFramePadding;
        shelf = std::max(shelf, fh + kFramePadding);
        used = std::max(used, y + shelf);
    }
    layout.sizes.back().second = used;
    // Atlas heights rounded up to a multiple of 4 keep texture rows aligned.
    for (auto& s : layout.sizes) {
        // For example 130 used rows become 132.
        s.second = std::min(kAtlasSize, (s.second + 3) / 4 * 4);
    }
    return true;
}

bool writeAtlases(const std::string& dir, const AtlasLayout& layout,
                  const std::vector<Surface>& pictures, int threads, std::string& error) {
    size_t count = layout.sizes.size();
    // One slot per atlas, so the parallel jobs never write to the same string.
    std::vector<std::string> failures(count);
    auto writeOne = [&](size_t a) {
        auto [aw, ah] = layout.sizes[a];
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, aw, ah);
        cairo_t* cr = cairo_create(surface);
        // Copies the pixels with their alpha instead of blending them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        for (size_t i = 0; i < layout.frames.size(); ++i) {
            const Placed& p = layout.frames[i];
            if (p.atlas != static_cast<int>(a)) {
                continue;
            }
            cairo_set_source_surface(cr, pictures[i].get(), p.x, p.y);
            cairo_rectangle(cr, p.x, p.y, p.w, p.h);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        std::string file = dir + "/atlas" + std::to_string(a) + ".png";
        if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
            failures[a] = "cannot write " + file;
        }
        cairo_surface_destroy(surface);
    };
    parallelFor(count, std::max(1, threads), writeOne);
    for (const std::string& f : failures) {
        if (!f.empty()) {
            error = f;
            return false;
        }
    }
    std::ostringstream json;
    json << "{\"atlases\":[";
    for (size_t a = 0; a < count; ++a) {
        json << (a ? "," : "") << "\n{\"file\":\"atlas" << a
             << ".png\",\"width\":" << layout.sizes[a].first
             << ",\"height\":" << layout.sizes[a].second << ",\"frames\":{";
        bool first = true;
        for (const Placed& p : layout.frames) {
            if (p.atlas != static_cast<int>(a)) {
                continue;
            }
            json << (first ? "" : ",") << "\n\"" << jsonEscape(p.name) << "\":{\"x\":" << p.x
                 << ",\"y\":" << p.y << ",\"w\":" << p.w << ",\"h\":" << p.h << "}";
            first = false;
        }
        json << "}}";
    }
    json << "\n]}\n";
    std::ofstream f(dir + "/atlases.json", std::ios::binary);
    f << json.str();
    if (!f) {
        error = "cannot write " + dir + "/atlases.json";
        return false;
    }
    return true;
}

} // namespace artgen
