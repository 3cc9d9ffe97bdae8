// The process-wide log sink.
#include "persistence/Log.h"

#include <cstdio>

namespace {

// The sink is built empty on first use, so logging works even from another file's static
// initialisers.
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

} // namespace

void Log::write(const std::string& line) {
    const Sink& sink = currentSink();
    if (sink) {
        sink(line);
        // Without this return, a line the sink has handled would also go to stderr.
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::setSink(Sink sink) {
    currentSink() = std::move(sink);
}
