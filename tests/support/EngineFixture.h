#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace testsupport {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

// Captures every log line while alive and restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    engine::Log::Sink previous_;
};

// A fresh engine per test: fixed clock, fixed seed, settings in memory, captured log.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(engine::EngineOptions options = DefaultOptions());
    static engine::EngineOptions DefaultOptions();
    // The engine goes before the test's own members, which its last callbacks may touch.
    void TearDown() override { engine_.reset(); }

    // Runs `frames` frames of `dt` seconds each.
    void step(int frames = 1, float dt = kDt);
    // Runs frames of `dt` until at least `seconds` of unscaled time have passed.
    void advance(double seconds, float dt = kDt);

    static constexpr float kDt = 0.02f;
    LogCapture log;
    std::unique_ptr<engine::Engine> engine_;
    engine::Engine& engine() { return *engine_; }
};

}  // namespace testsupport
