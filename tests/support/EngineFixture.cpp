/*
 * Implements the log capture and the engine stepping that tests build on. The capture swaps itself
 * in as the log sink and puts the former one back when destroyed, while the stepping helpers
 * advance the engine by whole frames.
 */
#include "support/EngineFixture.h"

#include <cmath>

namespace testsupport {

LogCapture::LogCapture() {
    // The sink holds a pointer to this object, so it must be replaced before the object dies.
    previous_ = engine::Log::SetSink(
        [this](engine::LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { engine::Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

engine::EngineOptions EngineTest::DefaultOptions() {
    engine::EngineOptions options;
    options.persistSettings = false;
    options.saveDirectory = "/nonexistent/citydrive-test";
    options.seed = 12345;
    return options;
}

EngineTest::EngineTest(engine::EngineOptions options) : engine_(std::make_unique<engine::Engine>(std::move(options))) {}

void EngineTest::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void EngineTest::advance(double seconds, float dt) {
    // The target counts from the current time, and whole frames may overshoot it: 0.05 s at 0.02 s
    // takes three.
    const engine::Ticks target = engine_->time().unscaled + engine::SecondsToTicks(seconds);
    while (engine_->time().unscaled < target) engine_->Step(dt);
}

}  // namespace testsupport
