/*
 * Gates custom events on a one-time initialisation and passes every one to the recorder, with a
 * drop reason when it would be lost. Initialize sets the flag that SendEvent reads.
 */
#include "sdk/analytics/CustomEvents.h"

#include "engine/log/Log.h"

namespace sdk::analytics {

CustomEvents& CustomEvents::Instance() {
    return engine::Engine::current().Service<CustomEvents>();
}

void CustomEvents::Initialize() {
    // exchange sets and tests the flag in one atomic step, so of several racing callers just one
    // records "initialize".
    if (initialized_.exchange(true)) {
        engine::Log::Warning("custom events: already initialised; ignored");
        return;
    }
    recorder_.Record("initialize", nlohmann::ordered_json::object(), {});
}

void CustomEvents::SendEvent(std::string_view name,
                             const std::map<std::string, std::string>& parameters) {
    std::string why;
    // Tested before the name, so an empty name sent too early is recorded as "not initialised".
    if (!initialized()) {
        why = "not initialised";
        engine::Log::Warning("custom events: event \"" + std::string(name) +
                             "\" dropped: the service is not initialised");
    } else if (name.empty()) {
        why = "event name is empty";
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [k, v] : parameters) params[k] = v;
    recorder_.Record("custom", {{"name", name}, {"parameters", std::move(params)}}, std::move(why));
}

}  // namespace sdk::analytics
