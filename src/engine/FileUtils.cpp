/*
 * Resolves asset names to paths on disk and reads files whole, through one shared object. Results
 * are not cached: a lookup walks the stored roots and search paths afresh, so a relative name can
 * be found only after setAssetRoots has run. readFile uses the same lookup.
 */
#include "engine/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoots(const std::vector<std::string>& roots) {
    roots_ = roots;
}
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
}
void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = dir;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty())
        return "";
    fs::path given(name);
    if (given.is_absolute())
        return isRegularFile(given) ? name : "";
    // The root outranks the search path: with roots A, B and search path res, "x.png" is tried as
    // A/x.png, A/res/x.png, B/x.png, then B/res/x.png.
    for (const std::string& root : roots_) {
        fs::path direct = fs::path(root) / given;
        if (isRegularFile(direct))
            return direct.string();
        for (const std::string& sub : searchPaths_) {
            fs::path p = fs::path(root) / sub / given;
            if (isRegularFile(p))
                return p.string();
        }
    }
    return "";
}

bool FileUtils::readFile(const std::string& name, std::string& out) const {
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    // Copying an empty file sets failbit on text, but str() still gives "" and the read counts as
    // a success.
    text << in.rdbuf();
    out = text.str();
    return true;
}

} // namespace eng
