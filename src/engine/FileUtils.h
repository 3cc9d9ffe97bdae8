// Finds packaged assets and the writable data directory. Assets are looked up in each asset
// root in turn (the source tree's assets/, then the build's generated/); within a root the name
// is tried as given and then under each search path ("res_core", "res", ...).
#pragma once

#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();

    void setAssetRoots(const std::vector<std::string>& roots);
    const std::vector<std::string>& assetRoots() const { return roots_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writable_; }

    // Path of the first existing file for the name, "" when there is none. An absolute name
    // is returned as it stands when it exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // Whole file as text; false (and empty text) when it cannot be read.
    bool readFile(const std::string& name, std::string& out) const;

private:
    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

} // namespace eng
