// artgen: draws every picture and synthesises every sound the game names.
//   artgen --out DIR            atlases, their index, stand-alone pictures, sounds and fonts
//   artgen --sheet FILE.png     a contact sheet of every frame with its name
//   artgen --only PREFIX ...    restrict the sheet (or --list) to frames whose name starts so
//   artgen --list               print the frame names
//   artgen --zoom 2 ...         bigger sheet cells for a close look
//   artgen --preview FILE.png   a small airport laid out with the pictures, to check joins
//   artgen --level FILE ...     with --preview: lay out that save document (the starting level)
//   artgen --catalogue FILE     the catalogue whose pictures to draw (default: the source tree's)
// Work is spread over --jobs threads (default: the machine's cores, at most 8); every picture
// is drawn on its own, so the output does not depend on the thread count.
#include "Atlas.h"
#include "Frames.h"
#include "Parallel.h"
#include "Preview.h"
#include "Sheet.h"
#include "Sounds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace artgen;
namespace fs = std::filesystem;

namespace {

// An empty path or prefix means the option was not given, and main tests for that to decide which
// outputs to make.
struct Options {
    std::string out;
    std::string sheet;
    std::string only;
    std::string preview;
    std::string level;
    std::string catalogue = defaultCataloguePath();
    bool list = false;
    double zoom = 1.0;
    // Zero or less lets main choose the thread count from the machine.
    int jobs = 0;
};

// Returns 2 so that main can pass it straight on as the exit code for a bad command line; failures
// during the work exit with 1.
int usage(const char* why) {
    std::fprintf(stderr,
                 "artgen: %s\nusage: artgen [--out DIR] [--sheet FILE.png] [--only PREFIX] "
                 "[--zoom Z] [--preview FILE.png [--level SAVE.json]] [--list] [--jobs N] "
                 "[--font-dir DIR] [--catalogue FILE]\n",
                 why);
    return 2;
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Binary mode keeps every newline a single byte on any platform.
bool writeText(const fs::path& file, const std::string& text) {
    std::ofstream f(file, std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}

} // namespace

// Frames are drawn once into memory, and the atlases, the sheet and the preview then all read
// those same pictures. The outputs are made in that order, and a failure in one returns at once,
// so the later ones are not attempted.
int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it. For an option at the end of the line it
        // returns false, so the chain below falls through to the usage message. The empty branches
        // are intended: their conditions have already stored the value.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--out" && value(opt.out)) {
        } else if (a == "--sheet" && value(opt.sheet)) {
        } else if (a == "--only" && value(opt.only)) {
        } else if (a == "--preview" && value(opt.preview)) {
        } else if (a == "--level" && value(opt.level)) {
        } else if (a == "--catalogue" && value(opt.catalogue)) {
        } else if (a == "--zoom" && value(v)) {
            // Text that is no number reads as 0 and so becomes 0.25; 9 becomes 4.
            opt.zoom = std::clamp(std::atof(v.c_str()), 0.25, 4.0);
        } else if (a == "--list") {
            opt.list = true;
        } else if (a == "--jobs" && value(v)) {
            opt.jobs = std::atoi(v.c_str());
        } else if (a == "--font-dir" && value(v)) {
            setFontDirectory(v);
        } else {
            return usage(("unknown or incomplete option " + a).c_str());
        }
    }
    if (opt.out.empty() && opt.sheet.empty() && opt.preview.empty() && !opt.list) {
        return usage("nothing to do");
    }
    // Checked before any drawing, and after the whole command line is read, because --font-dir may
    // change the directory.
    if (!fs::exists(fs::path(fontDirectory()) / "DejaVuSans-Bold.ttf")) {
        std::fprintf(stderr, "artgen: no DejaVuSans-Bold.ttf in %s (fonts-dejavu-core)\n",
                     fontDirectory().c_str());
        return 1;
    }
    // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into 1;
    // 16 cores give 8. An explicit --jobs is not capped.
    int threads = opt.jobs > 0
                      ? opt.jobs
                      : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    auto t0 = std::chrono::steady_clock::now();

    Catalogue catalogue;
    std::string error;
    if (!readCatalogue(opt.catalogue, catalogue, error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& m : catalogue.missingLooks) {
        std::fprintf(stderr, "artgen: warning: no look for %s, drawn with its group's plain look\n",
                     m.c_str());
    }
    std::vector<FrameJob> jobs = frameJobs(catalogue);
    // With --out the atlases need every frame, so the prefix may drop frames before drawing only
    // when no atlases are wanted. rfind starting at 0 can match only at the very beginning, which
    // makes it a prefix test.
    if (opt.out.empty() && !opt.only.empty()) {
        std::vector<FrameJob> kept;
        for (FrameJob& j : jobs) {
            if (j.name.rfind(opt.only, 0) == 0) {
                kept.push_back(std::move(j));
            }
        }
        jobs = std::move(kept);
    }
    if (opt.list) {
        for (const FrameJob& j : jobs) {
            std::printf("%s\n", j.name.c_str());
        }
        if (opt.out.empty() && opt.sheet.empty()) {
            return 0;
        }
    }

    // Sized in full beforehand so that each thread assigns only its own slot and no lock is
    // needed. From here on, index i means the same frame in jobs, pictures and names.
    std::vector<Surface> pictures(jobs.size());
    parallelFor(jobs.size(), threads, [&](size_t i) { pictures[i] = jobs[i].draw(); });
    std::vector<std::string> names;
    for (const FrameJob& j : jobs) {
        names.push_back(j.name);
    }
    double drawn = secondsSince(t0);

    if (!opt.out.empty()) {
        fs::path out(opt.out);
        std::error_code ec;
        for (const char* dir : {"res", "res_core/sounds", "fonts"}) {
            fs::create_directories(out / dir, ec);
        }
        AtlasLayout layout;
        // Packing fills the layout that the writer reads, so the order matters; if packing fails,
        // the writer is not called and error still holds the packing message.
        if (!packFrames(names, pictures, layout, error) ||
            !writeAtlases((out / "res").string(), layout, pictures, threads, error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
        std::string frameList;
        // Sizes are measured on the drawn surfaces, so the offset hints below follow the actual
        // pictures.
        std::map<std::string, Size> sizes;
        for (size_t i = 0; i < names.size(); ++i) {
            frameList += names[i] + "\n";
            sizes[names[i]] = {cairo_image_surface_get_width(pictures[i].get()),
                               cairo_image_surface_get_height(pictures[i].get())};
        }
        std::string fileList;
        std::vector<FrameJob> files = pictureFiles(catalogue);
        // One slot per picture lets threads report without a lock; an empty string means success.
        std::vector<std::string> failures(files.size());
        parallelFor(files.size(), threads, [&](size_t i) {
            fs::path p = out / files[i].name;
            // A name may contain subdirectories, so the parent is made here; one that already
            // exists is no error.
            fs::create_directories(p.parent_path());
            Surface s = files[i].draw();
            if (cairo_surface_write_to_png(s.get(), p.c_str()) != CAIRO_STATUS_SUCCESS) {
                failures[i] = "cannot write " + p.string();
            }
        });
        std::vector<SoundJob> sounds = soundJobs();
        std::vector<std::string> soundFailures(sounds.size());
        parallelFor(sounds.size(), threads, [&](size_t i) {
            fs::path p = out / sounds[i].file;
            if (!writeWav(p.string(), sounds[i].synthesise())) {
                soundFailures[i] = "cannot write " + p.string();
            }
        });
        // Joined in job order, pictures before sounds, so which failure is reported first does not
        // depend on thread timing.
        failures.insert(failures.end(), soundFailures.begin(), soundFailures.end());
        for (const FrameJob& f : files) {
            fileList += f.name + "\n";
        }
        for (const SoundJob& s : sounds) {
            fileList += s.file + "\n";
        }
        for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            // Overwriting lets a run repeat into the same directory. A successful copy clears ec,
            // so the test below concerns this font alone.
            fs::copy_file(fs::path(fontDirectory()) / font, out / "fonts" / font,
                          fs::copy_options::overwrite_existing, ec);
            if (ec) {
                failures.push_back("cannot copy font " + std::string(font));
            }
            fileList += std::string("fonts/") + font + "\n";
        }
        if (!writeText(out / "res" / "frames.txt", frameList) ||
            !writeText(out / "res" / "files.txt", fileList) ||
            !writeText(out / "res" / "picture_offsets.txt", offsetHints(catalogue, sizes))) {
            failures.push_back("cannot write the name lists");
        }
        // Successful jobs left empty strings, which are skipped; only the first real failure is
        // printed.
        for (const std::string& f : failures) {
            if (!f.empty()) {
                std::fprintf(stderr, "artgen: %s\n", f.c_str());
                return 1;
            }
        }
        std::printf("artgen: %zu frames in %zu atlases (", names.size(), layout.sizes.size());
        for (size_t a = 0; a < layout.sizes.size(); ++a) {
            std::printf("%s%dx%d", a ? ", " : "", layout.sizes[a].first, layout.sizes[a].second);
        }
        std::printf("), %zu pictures, %zu sounds\n", files.size(), sounds.size());
    }
    if (!opt.sheet.empty()) {
        // These pointers are borrowed from pictures, which must stay alive and unchanged until the
        // sheet is written. The prefix is tested again because a run with --out has kept every
        // frame; an empty prefix matches all of them.
        std::vector<const cairo_surface_t*> raw;
        std::vector<std::string> shown;
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].rfind(opt.only, 0) == 0) {
                raw.push_back(pictures[i].get());
                shown.push_back(names[i]);
            }
        }
        if (!writeContactSheet(opt.sheet, shown, raw, error, opt.zoom)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
    }
    if (!opt.preview.empty()) {
        // Also borrowed pointers, keyed by name so the preview can look pictures up. Without
        // --out, the map holds only frames that passed --only.
        std::map<std::string, cairo_surface_t*> byName;
        for (size_t i = 0; i < names.size(); ++i) {
            byName[names[i]] = pictures[i].get();
        }
        if (!writePreview(opt.preview, byName, catalogue, opt.level, error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
    }
    // Both times count from before the catalogue was read, so the second includes the first.
    std::printf("artgen: drawn in %.1f s, done in %.1f s with %d threads\n", drawn,
                secondsSince(t0), threads);
    return 0;
}
