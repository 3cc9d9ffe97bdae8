// FileIO: the game's two file areas. Packaged assets are read-only and found through an ordered
// list of search paths, the first that holds a name winning. The writable data directory holds
// the saves and the settings. All names are relative; a name that could leave its area (absolute,
// with a ".." part, with a NUL byte) is refused, since names also come from saves, the catalogue
// and the service.
#pragma once

#include <string>
#include <vector>

class FileIO {
public:
    // --- Set-up, called once at start-up by the programs (and by tests) ---

    static void setSearchPaths(std::vector<std::string> paths);
    static const std::vector<std::string>& getSearchPaths();
    // The asset search paths of a build tree: sourceDir/assets, then buildDir/generated.
    static std::vector<std::string> buildSearchPaths(const std::string& sourceDir,
                                                     const std::string& buildDir);

    // The writable data directory to use: commandLineValue (from --data-dir) when not empty,
    // else $ORVALIS_DATA_DIR, else $XDG_DATA_HOME/orvalis, else $HOME/.local/share/orvalis.
    static std::string chooseWritablePath(const std::string& commandLineValue);
    // Sets the writable data directory, creating it and its parents when missing; false when it
    // cannot be created (the directory is set all the same, and writes then fail).
    static bool setWritablePath(const std::string& directory);
    // The writable data directory; chooseWritablePath("") when none was set.
    static const std::string& getWritablePath();

    // --- Packaged assets ---

    // The whole file of that name under the first search path that holds it; empty text when
    // none does.
    static std::string readStringFromInternalFile(const std::string& name);

    // --- Writable data directory ---

    // The file's lines joined with their line breaks removed; empty text when it cannot be read.
    static std::string readFromFile(const std::string& name);
    // Replaces the file with the text, atomically: the text goes to a temporary file in the same
    // directory, is flushed to disk and renamed over the old file, so a crash or a failed write
    // leaves the old file whole. False when the text could not be written in full.
    static bool writeToFile(const std::string& name, const std::string& text);
    // Removes the temporary files a write left in the data directory when the process died
    // before its rename ("game.data.tmp-XXXXXX"); only the directory's own level is looked at.
    // Returns how many were removed. The programs call it at start-up.
    static int removeLeftoverTemporaryFiles();
    // Whether the file exists and can be read. The flag has no effect.
    static bool fileExist(const std::string& name, bool flag = false);

    // Whether the name is relative and stays inside its area.
    static bool isSafeName(const std::string& name);
};
