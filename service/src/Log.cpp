/*
 * Turns an event name and its fields into one line of JSON on stderr, stamped with the UTC time.
 * The object is built in memory with RapidJSON, which escapes the texts, and then goes out with
 * its newline in a single write. Text from outside can first be cut and reduced to printable ASCII
 * by a separate helper, which logLine does not call itself.
 */
#include "Log.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

namespace service {

namespace {

std::string utcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // The part of a second that gmtime_r cannot give: 1700000000123 ms leaves 123.
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(millis));
    return text;
}

} // namespace

void logLine(std::string_view event, const std::vector<LogField>& fields) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("time");
    w.String(utcNow().c_str());
    w.Key("event");
    w.String(event.data(), static_cast<rapidjson::SizeType>(event.size()));
    for (const LogField& f : fields) {
        w.Key(f.name.c_str());
        if (!f.isNumber) {
            w.String(f.text.c_str(), static_cast<rapidjson::SizeType>(f.text.size()));
        } else if (std::floor(f.number) == f.number && std::fabs(f.number) < 1e15) {
            // Whole numbers print without a fraction, so 200.0 becomes 200.
            w.Int64(static_cast<int64_t>(f.number));
        } else {
            // Three decimals are kept: 12.34567 becomes 12.346.
            w.Double(std::round(f.number * 1000) / 1000);
        }
    }
    w.EndObject();
    std::string line(buffer.GetString(), buffer.GetSize());
    line += '\n';
    // One write per line keeps lines whole when threads log at once.
    ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    (void)written;
}

std::string logSafe(std::string_view text, size_t limit) {
    std::string out;
    for (char c : text.substr(0, limit)) {
        out += c >= 32 && c < 127 ? c : '?';
    }
    return out;
}

} // namespace service
