#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

namespace sdktest {

// A file name in the temporary directory that no other test process uses.
inline std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "citydrive_sdk_" + std::to_string(::getpid()) + "_" + name;
}

// What an SDK callback saw: which event, in which frame, at what time, on which thread.
struct Hit {
    std::string what;
    std::uint64_t frame;
    double time;
    std::thread::id thread;
};

class Probe {
public:
    explicit Probe(engine::Engine& engine) : engine_(engine) {}
    void Add(std::string what) {
        Hit h{std::move(what), engine_.time().frameCount,
              engine::TicksToSeconds(engine_.time().unscaled), std::this_thread::get_id()};
        std::lock_guard lock(mutex_);
        hits_.push_back(std::move(h));
    }
    std::vector<Hit> hits() const {
        std::lock_guard lock(mutex_);
        return hits_;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& h : hits()) out.push_back(h.what);
        return out;
    }
    // Hits whose name is `what`.
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& h : hits()) n += h.what == what;
        return n;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        hits_.clear();
    }

private:
    engine::Engine& engine_;
    mutable std::mutex mutex_;
    std::vector<Hit> hits_;
};

}  // namespace sdktest
