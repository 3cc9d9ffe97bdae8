// AnalyticsLog: the local stand-in of the analytics plug-in. Each logged event is one JSON line
// {"category", "action", "label", "value"} appended to "analytics.log" in the data directory;
// nothing about the player is written and nothing leaves the machine. The file is kept under
// MAX_BYTES: a line that would pass the limit first moves the file to "analytics.log.1"
// (replacing the older generation), so at most two files exist.
#pragma once

#include <string>

class AnalyticsLog {
public:
    static constexpr const char* FILE_NAME = "analytics.log";
    static constexpr const char* OLD_FILE_NAME = "analytics.log.1";
    static constexpr long MAX_BYTES = 1024 * 1024;

    // Writes into `directory`; empty: the data directory (FileIO::getWritablePath).
    explicit AnalyticsLog(std::string directory = {}, long maxBytes = MAX_BYTES);

    // Appends one event; false when the file could not be written (the event is dropped).
    bool logEvent(const std::string& category, const std::string& action, const std::string& label,
                  int value);

    std::string path() const;
    std::string oldPath() const;

private:
    std::string directory; // empty: the data directory at the time of each write
    long maxBytes;
};
