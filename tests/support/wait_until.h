#pragma once

#include <chrono>
#include <thread>

/// The tests' one bounded wait: checks `done`, and runs `step` between
/// checks, until `done` holds or `limit` has passed; true if it held. The
/// named waits below say what happens between two checks.
template <typename Done, typename Step>
bool WaitUntil(Done&& done, std::chrono::milliseconds limit, Step&& step) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        step();
    }
    return true;
}

/// Sleeps in short steps until `done` holds or `limit` has passed. For
/// watching another process, which needs no event loop here.
template <typename Done>
bool PollUntil(Done&& done, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    return WaitUntil(done, limit,
                     [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
}
