// The engine's log: one line per message on standard error. Diagnostics only.
#pragma once

#include <string>

namespace eng {

void log(const std::string& message);
// Logs a message only the first time this exact text is seen in the process.
void logOnce(const std::string& message);
// Turns the log off (benchmarks) or on again.
void setLogEnabled(bool enabled);

} // namespace eng
