/*
 * Formats each event as one line, moves a file that would grow too large aside, then appends. The
 * file is opened anew for each event and the paths are worked out on each call, so no handle is
 * held between events.
 */
#include "platform/AnalyticsLog.h"

#include "persistence/FileIO.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// The text as a JSON string literal.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes are negative and would pass for control characters
        // without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

AnalyticsLog::AnalyticsLog(std::string directory, long maxBytes)
    : directory(std::move(directory)), maxBytes(maxBytes) {}

std::string AnalyticsLog::path() const {
    return (directory.empty() ? FileIO::getWritablePath() : directory) + "/" + FILE_NAME;
}

std::string AnalyticsLog::oldPath() const {
    return (directory.empty() ? FileIO::getWritablePath() : directory) + "/" + OLD_FILE_NAME;
}

bool AnalyticsLog::logEvent(const std::string& category, const std::string& action,
                            const std::string& label, int value) {
    const std::string line = "{\"category\":" + quoted(category) + ",\"action\":" + quoted(action) +
                             ",\"label\":" + quoted(label) + ",\"value\":" + std::to_string(value) +
                             "}\n";
    const std::string file = path();
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // With a limit of 100 and a 90-byte file, a 10-byte line still fits and an 11-byte one moves
    // the file. A missing file sets the error and skips this.
    if (!error && static_cast<long long>(size) + static_cast<long long>(line.size()) > maxBytes) {
        std::filesystem::rename(file, oldPath(), error);
        if (error) {
            return false;
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << line;
    // Flushing first lets a failed write show in the returned state.
    out.flush();
    return static_cast<bool>(out);
}
