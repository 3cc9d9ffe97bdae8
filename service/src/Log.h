// The service's log: one JSON object per line on stderr. Lines never carry passwords,
// digests, tokens, e-mail addresses, query strings or request bodies.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace service {

// A field of a log line: a name and either a text or a number.
struct LogField {
    std::string name;
    std::string text;
    double number = 0;
    bool isNumber = false;

    LogField(std::string n, std::string t) : name(std::move(n)), text(std::move(t)) {}
    LogField(std::string n, double v) : name(std::move(n)), number(v), isNumber(true) {}
};

// Writes {"time":"...Z","event":event,...fields} as one line, in one write.
void logLine(std::string_view event, const std::vector<LogField>& fields);

// Printable ASCII, at most `limit` bytes: for outside text in the log, such as a path.
std::string logSafe(std::string_view text, size_t limit = 200);

} // namespace service
