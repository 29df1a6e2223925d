#pragma once
#include <atomic>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "sdk/analytics/EventRecorder.h"

namespace sdk::analytics {

// The custom-event analytics service: initialised once, then events made of a name and
// text parameters. Events sent before initialisation would be lost; they are recorded
// with that mark and a warning.
class CustomEvents final : public engine::EngineService {
public:
    explicit CustomEvents(engine::Engine& engine) : recorder_(engine, "custom") {}
    static CustomEvents& Instance();

    // A second call is ignored with a warning.
    void Initialize();
    bool initialized() const { return initialized_.load(); }

    void SendEvent(std::string_view name,
                   const std::map<std::string, std::string>& parameters = {});

    const EventRecorder& recorder() const { return recorder_; }
    EventRecorder& recorder() { return recorder_; }
    void WriteJsonLines(std::ostream& out) const { recorder_.WriteJsonLines(out); }

private:
    EventRecorder recorder_;
    std::atomic<bool> initialized_{false};
};

}  // namespace sdk::analytics
