// Diagnostics of the model: fixed texts that carry no behaviour, handed to one sink that the
// program installs at start-up (the engine's log in the game). Until then they go to stderr.
#pragma once

#include <functional>
#include <string>

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void write(const std::string& line);
    // Replaces the sink; an empty function restores the default (stderr).
    static void setSink(Sink sink);
};
