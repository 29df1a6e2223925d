#pragma once
#include <ostream>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/Validation.h"

namespace sdk::analytics {

// Event analytics: named events with optional typed parameters. Every event is recorded,
// marked with what the real service would drop.
class EventAnalytics final : public engine::EngineService {
public:
    explicit EventAnalytics(engine::Engine& engine) : recorder_(engine, "events") {}
    static EventAnalytics& Instance();

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameterName, ParameterValue value);
    void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters);

    const EventRecorder& recorder() const { return recorder_; }
    EventRecorder& recorder() { return recorder_; }
    void WriteJsonLines(std::ostream& out) const { recorder_.WriteJsonLines(out); }

private:
    EventRecorder recorder_;
};

}  // namespace sdk::analytics
