#pragma once

#include <chrono>
#include <thread>

/// Sleeps in short steps until `done` holds or `limit` has passed; true if
/// it held. For watching another process, which needs no event loop here.
template <typename Done>
bool PollUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
