// Waits for something that another thread or process does.
#pragma once

#include <chrono>
#include <thread>

// False if `condition` does not hold within a limit that only a broken test reaches.
bool Eventually(auto condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
