// Runs body(i) for every i below count on a few threads; each index runs once, in no set order.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace artgen {

template <typename F>
void parallelFor(size_t count, int threads, F body) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++) {
                body(i);
            }
        });
    }
    for (auto& t : pool) {
        t.join();
    }
}

} // namespace artgen
