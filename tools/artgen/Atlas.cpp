/*
 * Places the pictures on shelves across the atlases, then paints each atlas and writes it beside a
 * JSON index. packFrames decides positions only and fills the AtlasLayout. writeAtlases needs that
 * layout and the same picture vector, since a frame's index is the one link between its name,
 * place and pixels. Packing reserves kFrameBorder pixels on each side of a frame, and
 * extrudeBorder later fills exactly those, so the two must change together. Atlases are painted in
 * parallel, and the index is written only after all of them have succeeded.
 */
#include "Atlas.h"

#include "Parallel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <png.h>
#include <sstream>
#include <vector>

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

// Fills the kFrameBorder pixels around a placed frame with copies of its edge pixels: rows
// above and below first, then columns to the sides (corners take the corner pixel).
void extrudeBorder(cairo_surface_t* atlas, const Placed& p) {
    // Writes straight into the pixel memory with no bounds check. It relies on packFrames having
    // put each frame at least kFrameBorder pixels from the atlas's sides. For a frame at x = 2
    // with w = 100 it fills columns 1 and 0 on the left, 102 and 103 on the right.
    unsigned char* data = cairo_image_surface_get_data(atlas);
    const int stride = cairo_image_surface_get_stride(atlas);
    // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
    auto pixel = [&](int x, int y) { return reinterpret_cast<uint32_t*>(data + y * stride) + x; };
    for (int k = 1; k <= kFrameBorder; ++k) {
        std::copy(pixel(p.x, p.y), pixel(p.x, p.y) + p.w, pixel(p.x, p.y - k));
        std::copy(pixel(p.x, p.y + p.h - 1), pixel(p.x, p.y + p.h - 1) + p.w,
                  pixel(p.x, p.y + p.h - 1 + k));
    }
    // Starts above and ends below the frame, so the rows copied just before are widened too and
    // the corners get filled.
    for (int y = p.y - kFrameBorder; y < p.y + p.h + kFrameBorder; ++y) {
        for (int k = 1; k <= kFrameBorder; ++k) {
            *pixel(p.x - k, y) = *pixel(p.x, y);
            *pixel(p.x + p.w - 1 + k, y) = *pixel(p.x + p.w - 1, y);
        }
    }
}

// Writes the atlas as straight (not premultiplied) RGBA. Every transparent pixel next to a
// visible one takes the average colour of its visible neighbours: a filtered sample across a
// picture's outline then blends towards the picture's own colour, where the black of
// cairo's transparent pixels would draw a dark line round every picture.
bool writeAtlasPng(cairo_surface_t* atlas, const std::string& file) {
    const int w = cairo_image_surface_get_width(atlas);
    const int h = cairo_image_surface_get_height(atlas);
    const int stride = cairo_image_surface_get_stride(atlas);
    const unsigned char* data = cairo_image_surface_get_data(atlas);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            uint8_t* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Cairo stores colours multiplied by alpha, with alpha in the top byte and red, green
            // and blue below it. Dividing by alpha undoes that, and a / 2 rounds to nearest: v =
            // 64 at a = 128 gives (16320 + 64) / 128 = 128. With a = 0 the loop is skipped, which
            // avoids a division by zero and leaves the colour black.
            for (int c = 0; c < 3 && a > 0; ++c) {
                unsigned v = (p >> (16 - 8 * c)) & 0xff;
                out[c] = static_cast<uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
            }
            out[3] = static_cast<uint8_t>(a);
        }
    }
    // Only colours change in this pass. A filled pixel keeps alpha 0, so it stays invisible and
    // never counts as a visible neighbour itself; the colour therefore spreads exactly one pixel
    // outwards.
    std::vector<uint8_t> dilated = rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* out = &dilated[(static_cast<size_t>(y) * w + x) * 4];
            if (out[3] != 0) {
                continue;
            }
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                        continue;
                    }
                    const uint8_t* q = &rgba[(static_cast<size_t>(ny) * w + nx) * 4];
                    if (q[3] != 0) {
                        sum[0] += q[0], sum[1] += q[1], sum[2] += q[2];
                        ++n;
                    }
                }
            }
            // Without a visible neighbour n is 0 and the pixel stays transparent black.
            for (int c = 0; c < 3 && n > 0; ++c) {
                out[c] = static_cast<uint8_t>(sum[c] / n);
            }
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    bool ok = png_image_write_to_file(&image, file.c_str(), 0, dilated.data(), w * 4, nullptr);
    png_image_free(&image);
    return ok;
}

} // namespace

bool packFrames(const std::vector<std::string>& names, const std::vector<Surface>& pictures,
                AtlasLayout& layout, std::string& error) {
    // Starts from an empty layout, so nothing of an earlier call remains. After a false return the
    // layout is only partly filled and must not be used. names and pictures must have the same
    // length.
    layout = AtlasLayout{};
    layout.frames.resize(names.size());
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    auto w = [&](size_t i) { return cairo_image_surface_get_width(pictures[i].get()); };
    auto h = [&](size_t i) { return cairo_image_surface_get_height(pictures[i].get()); };
    // Sorts indices rather than the frames, so that layout.frames can keep the input order. The
    // name breaks ties between equal heights, which makes the placement of such frames independent
    // of their input order when names are unique.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (h(a) != h(b)) {
            return h(a) > h(b);
        }
        return names[a] < names[b];
    });
    // x and y are the next free corner, shelf is the height of the current row of frames, and used
    // is the lowest row reached in this atlas. All include the borders.
    int atlas = 0, x = 0, y = 0, shelf = 0, used = 0;
    layout.sizes.push_back({kAtlasSize, 0});
    for (size_t i : order) {
        int fw = w(i), fh = h(i);
        // A frame must fit an empty atlas together with its border, so the longest side allowed is
        // 4096 - 4 = 4092. Checking this first means that a frame moved to a new shelf or atlas
        // below fits there without another test.
        if (fw + kFramePadding > kAtlasSize || fh + kFramePadding > kAtlasSize) {
            error = "frame " + names[i] + " is larger than an atlas";
            return false;
        }
        if (x + fw + kFramePadding > kAtlasSize) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // Heights never grow along the order, so the first frame of a shelf sets its height and
        // later ones fit beneath it. This overflow can therefore only occur just after a new shelf
        // was opened.
        if (y + fh + kFramePadding > kAtlasSize) {
            layout.sizes.back().second = used;
            if (++atlas >= kMaxAtlases) {
                error = "frames do not fit into " + std::to_string(kMaxAtlases) + " atlases";
                return false;
            }
            layout.sizes.push_back({kAtlasSize, 0});
            x = y = shelf = used = 0;
        }
        // The stored position is that of the picture itself, inside its border. A 100 x 50 frame
        // at the free corner (0, 0) is placed at (2, 2) and moves x to 104, so the next frame's
        // border begins right where this one's ends.
        layout.frames[i] = Placed{names[i], atlas, x + kFrameBorder, y + kFrameBorder, fw, fh};
        x += fw + kFramePadding;
        shelf = std::max(shelf, fh + kFramePadding);
        used = std::max(used, y + shelf);
    }
    layout.sizes.back().second = used;
    // Atlas heights rounded up to a multiple of 4 keep texture rows aligned.
    for (auto& s : layout.sizes) {
        // For example, a used height of 54 becomes 57 / 4 * 4 = 56.
        s.second = std::min(kAtlasSize, (s.second + 3) / 4 * 4);
    }
    return true;
}

bool writeAtlases(const std::string& dir, const AtlasLayout& layout,
                  const std::vector<Surface>& pictures, int threads, std::string& error) {
    size_t count = layout.sizes.size();
    std::vector<std::string> failures(count);
    // May run for several atlases at once, so each call writes only its own surface, file and
    // failures slot; the layout and pictures are shared and only read.
    auto writeOne = [&](size_t a) {
        auto [aw, ah] = layout.sizes[a];
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, aw, ah);
        cairo_t* cr = cairo_create(surface);
        // SOURCE replaces the target pixels, alpha included, instead of blending, so the frames
        // arrive unchanged.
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
        // Cairo's pending drawing has to reach the memory before extrudeBorder touches the pixels
        // directly, and mark_dirty afterwards tells cairo that they changed.
        cairo_surface_flush(surface);
        for (const Placed& p : layout.frames) {
            if (p.atlas == static_cast<int>(a)) {
                extrudeBorder(surface, p);
            }
        }
        cairo_surface_mark_dirty(surface);
        std::string file = dir + "/atlas" + std::to_string(a) + ".png";
        if (!writeAtlasPng(surface, file)) {
            failures[a] = "cannot write " + file;
        }
        cairo_surface_destroy(surface);
    };
    parallelFor(count, std::max(1, threads), writeOne);
    // Reports the failure of the lowest-numbered atlas, whichever thread finished first, and
    // returns before the index is written.
    for (const std::string& f : failures) {
        if (!f.empty()) {
            error = f;
            return false;
        }
    }
    std::ostringstream json;
    json << "{\"atlases\":[";
    // The file names here must match those built in writeOne. x and y exclude the border, so a
    // reader of the index cuts out just the picture.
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
