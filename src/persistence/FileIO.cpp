// File access for the model. Paths are joined as text ("area/name"); names are checked before
// any file is touched. Writes go through a temporary file created with mkstemp (a fresh,
// exclusively created name) that is fsynced and renamed; the directory is fsynced after the
// rename so the new name survives a power loss.
#include "persistence/FileIO.h"

#include "persistence/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Areas {
    std::vector<std::string> searchPaths; // asset roots, in search order
    std::string writablePath;             // data directory; empty until set or first used
};

// Built on the first call, so code that runs before main can use FileIO whatever order the source
// files are initialised in.
Areas& areas() {
    static Areas instance;
    return instance;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A directory or a device of that name does not count. The error-code overload makes a missing
// path give false instead of throwing.
bool isReadableFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), R_OK) == 0;
}

std::string readWholeFile(const std::string& path) {
    if (!isReadableFile(path)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string inWritableArea(const std::string& name) {
    return FileIO::getWritablePath() + "/" + name;
}

// True means the caller must stop. The logged name is cut at its first NUL byte; without one, find
// gives npos and the whole name is logged.
bool refuse(const std::string& name) {
    if (FileIO::isSafeName(name)) {
        return false;
    }
    Log::write("file name refused: " + name.substr(0, name.find('\0')));
    return true;
}

// write may take only part of the text: of 100 bytes a first call may take 60, so done becomes 60
// and the next call sends the last 40. A call interrupted by a signal is repeated. Empty text
// succeeds without a write.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// The file a chain of links ends at (relative links resolve against their own directory); the
// path itself when it is no link. A loop of links gives up after a bounded number of steps and
// leaves the path as it is.
std::string linkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path at = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(at, error))) {
            return at.string();
        }
        fs::path next = fs::read_symlink(at, error);
        if (error) {
            return path;
        }
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return path;
}

// Best effort: the new file is already in place when this runs, so a failure here does not make
// writeToFile report one.
void syncDirectory(const std::string& directory) {
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    fsync(fd);
    close(fd);
}

} // namespace

void FileIO::setSearchPaths(std::vector<std::string> paths) {
    areas().searchPaths = std::move(paths);
}

const std::vector<std::string>& FileIO::getSearchPaths() {
    return areas().searchPaths;
}

std::vector<std::string> FileIO::buildSearchPaths(const std::string& sourceDir,
                                                  const std::string& buildDir) {
    return {sourceDir + "/assets", buildDir + "/generated"};
}

std::string FileIO::chooseWritablePath(const std::string& commandLineValue) {
    if (!commandLineValue.empty()) {
        return commandLineValue;
    }
    std::string fromEnvironment = environment("ORVALIS_DATA_DIR");
    if (!fromEnvironment.empty()) {
        return fromEnvironment;
    }
    // The XDG rules ignore a relative $XDG_DATA_HOME.
    std::string dataHome = environment("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome.front() == '/') {
        return dataHome + "/orvalis";
    }
    std::string home = environment("HOME");
    if (home.empty()) {
        return "orvalis-data"; // no home: the current directory is all there is
    }
    return home + "/.local/share/orvalis";
}

bool FileIO::setWritablePath(const std::string& directory) {
    areas().writablePath = directory;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // Asks whether the directory is there, because create_directories also returns false for one
    // that already existed.
    if (std::filesystem::is_directory(directory, error)) {
        return true;
    }
    Log::write("cannot create the data directory " + directory);
    return false;
}

const std::string& FileIO::getWritablePath() {
    // chooseWritablePath never gives empty text, so the choice is made once and kept. The returned
    // reference shows a later setWritablePath too.
    if (areas().writablePath.empty()) {
        setWritablePath(chooseWritablePath(""));
    }
    return areas().writablePath;
}

std::string FileIO::readStringFromInternalFile(const std::string& name) {
    if (refuse(name)) {
        return {};
    }
    for (const std::string& root : areas().searchPaths) {
        std::string path = root + "/" + name;
        if (isReadableFile(path)) {
            return readWholeFile(path);
        }
    }
    return {};
}

std::string FileIO::readFromFile(const std::string& name) {
    if (refuse(name)) {
        return {};
    }
    std::string path = inWritableArea(name);
    if (!isReadableFile(path)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string joined;
    std::string line;
    // Nothing takes the place of a line break, and a '\r' before it goes as well: "ab\r\ncd" gives
    // "abcd". Text whose line breaks carry meaning does not come back as it was written.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        joined += line;
    }
    return joined;
}

bool FileIO::writeToFile(const std::string& name, const std::string& text) {
    if (refuse(name)) {
        return false;
    }
    std::string path = inWritableArea(name);
    std::error_code error;
    std::filesystem::create_directories(path.substr(0, path.rfind('/')), error);
    // A save kept behind a link (on another disk, in a synced folder) is written to the file the
    // link names: the temporary file goes beside that file and is renamed there, so the link
    // stays and keeps receiving the saves.
    path = linkTarget(path);
    std::string directory = path.substr(0, path.rfind('/'));

    std::string temporary = path + ".tmp-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        Log::write("cannot write file " + name);
        return false;
    }
    struct stat old;
    if (stat(path.c_str(), &old) == 0) {
        fchmod(fd, old.st_mode & 07777); // the file keeps its mode
    }
    bool written = writeAll(fd, text) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        Log::write("cannot write file " + name);
        return false;
    }
    syncDirectory(directory);
    return true;
}

namespace {

// "NAME.tmp-XXXXXX" with six letters or digits, as writeToFile's mkstemp names them.
bool isLeftoverName(const std::string& name) {
    const std::string mark = ".tmp-";
    const size_t suffix = mark.size() + 6;
    if (name.size() <= suffix || name.compare(name.size() - suffix, mark.size(), mark) != 0) {
        return false;
    }
    for (size_t i = name.size() - 6; i < name.size(); ++i) {
        if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

int FileIO::removeLeftoverTemporaryFiles() {
    std::error_code error;
    int removed = 0;
    std::filesystem::directory_iterator entries(getWritablePath(), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::directory_entry& entry = *entries;
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && isLeftoverName(entry.path().filename().string()) &&
            std::filesystem::remove(entry.path(), ignored)) {
            ++removed;
        }
    }
    if (removed > 0) {
        Log::write("removed " + std::to_string(removed) + " unfinished temporary file(s)");
    }
    return removed;
}

bool FileIO::fileExist(const std::string& name, bool /*flag*/) {
    return isSafeName(name) && isReadableFile(inWritableArea(name));
}

bool FileIO::isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // Each part between slashes is compared as a whole, so "a..b" passes while "a/../b" and "a/.."
    // are refused. After the last part start is name.size() + 1, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}
