/*
 * Writes prefixed lines to standard error behind a single process-wide switch, with logOnce
 * filtering repeats before they reach log.
 */
#include "engine/Log.h"

#include <cstdio>
#include <set>

namespace eng {

namespace {
bool enabled = true;
} // namespace

void log(const std::string& message) {
    if (enabled)
        std::fprintf(stderr, "orvalis: %s\n", message.c_str());
}

void logOnce(const std::string& message) {
    static std::set<std::string> seen;
    // The text is remembered even while logging is off, so it is not printed later either.
    if (seen.insert(message).second)
        log(message);
}

void setLogEnabled(bool on) {
    enabled = on;
}

} // namespace eng
