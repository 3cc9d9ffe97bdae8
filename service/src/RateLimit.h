// Limits on costly requests per key (a client address, an account): at most `limit` events in
// a one-minute window that starts with the first of them. Checked before the work, so that a
// flood of refused attempts costs no password hash.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace service {

class RateLimiter {
public:
    explicit RateLimiter(int perMinute) : limit(perMinute) {}

    // Whole seconds until `key` may try again; 0 when it may now.
    int64_t wait(const std::string& key);
    // Counts one event for `key`.
    void note(const std::string& key);
    // Forgets `key` (an account that logged in successfully).
    void clear(const std::string& key);

private:
    using Clock = std::chrono::steady_clock;
    struct Window {
        Clock::time_point start; // the first event of the window
        int count = 0;
    };
    static constexpr auto windowLength = std::chrono::minutes(1);
    static constexpr size_t sweepAt = 100000; // keys kept before the ended windows are dropped

    int limit;
    std::mutex mutex;
    std::unordered_map<std::string, Window> windows; // guarded by mutex
};

} // namespace service
