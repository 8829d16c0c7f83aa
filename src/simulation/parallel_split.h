#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

// Runs work(begin, end) over `count` items split into one contiguous part per
// processor core (at most `maxThreads`), the first part on the calling thread.
// Small jobs (fewer than `minPerThread` items a part) stay on the calling thread.
inline void ParallelSplit(size_t count, size_t minPerThread, const std::function<void(size_t, size_t)>& work,
                          unsigned maxThreads = 8) {
    const unsigned cores = std::max(1u, std::min(maxThreads, std::thread::hardware_concurrency()));
    const size_t parts = std::max<size_t>(1, std::min<size_t>(cores, count / std::max<size_t>(1, minPerThread)));
    if (parts <= 1) {
        work(0, count);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);
    for (size_t p = 1; p < parts; ++p)
        threads.emplace_back([&work, count, parts, p] { work(count * p / parts, count * (p + 1) / parts); });
    work(0, count / parts);
    for (auto& t : threads) t.join();
}
