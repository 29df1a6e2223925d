#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"

namespace benchsupport {

// An engine to measure with: log lines go nowhere (writing them would be measured too),
// settings stay in memory, the seed is fixed and layer names start as on a fresh run.
// The log sink is given back when it goes.
class QuietEngine {
public:
    explicit QuietEngine(std::uint64_t seed = 7) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::LayerMask::ResetNames();
        engine::EngineOptions options;
        options.persistSettings = false;
        options.seed = seed;
        engine_ = std::make_unique<engine::Engine>(options);
    }
    ~QuietEngine() {
        engine_.reset();
        engine::Log::SetSink(nullptr);
    }
    QuietEngine(const QuietEngine&) = delete;
    QuietEngine& operator=(const QuietEngine&) = delete;

    engine::Engine* operator->() const { return engine_.get(); }
    engine::Engine& operator*() const { return *engine_; }

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace benchsupport
