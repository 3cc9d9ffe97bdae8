/*
 * Counts events per key in one-minute windows held in one locked map; wait() adds nothing to a
 * count, so the caller must also call note() for each event.
 */
#include "RateLimit.h"

namespace service {

int64_t RateLimiter::wait(const std::string& key) {
    std::lock_guard lock(mutex);
    auto found = windows.find(key);
    if (found == windows.end() || found->second.count < limit) {
        return 0;
    }
    auto left = found->second.start + windowLength - Clock::now();
    if (left <= Clock::duration::zero()) {
        windows.erase(found);
        return 0;
    }
    // Rounded up: 0.2 s left gives 1, since 0 would mean "now".
    return std::chrono::ceil<std::chrono::seconds>(left).count();
}

void RateLimiter::note(const std::string& key) {
    std::lock_guard lock(mutex);
    Clock::time_point now = Clock::now();
    if (windows.size() >= sweepAt) {
        std::erase_if(windows, [&](const auto& w) { return w.second.start + windowLength <= now; });
    }
    Window& w = windows[key];
    // A count of 0 marks an entry that [] has just made.
    if (w.count == 0 || w.start + windowLength <= now) {
        w = {now, 0};
    }
    ++w.count;
}

void RateLimiter::clear(const std::string& key) {
    std::lock_guard lock(mutex);
    windows.erase(key);
}

} // namespace service
