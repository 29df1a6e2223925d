/*
 * Turns named events with typed parameters into JSON and records them. The two shorter LogEvent
 * overloads wrap their arguments in a vector and call the third, which does the checking and
 * recording. There is no initialisation step, so only the name and parameter rules decide
 * acceptance.
 */
#include "sdk/analytics/EventAnalytics.h"

namespace sdk::analytics {

EventAnalytics& EventAnalytics::Instance() {
    return engine::Engine::current().Service<EventAnalytics>();
}

void EventAnalytics::LogEvent(std::string_view name) {
    LogEvent(name, std::vector<EventParameter>{});
}

void EventAnalytics::LogEvent(std::string_view name, std::string_view parameterName,
                              ParameterValue value) {
    LogEvent(name, std::vector<EventParameter>{{std::string(parameterName), std::move(value)}});
}

void EventAnalytics::LogEvent(std::string_view name,
                              const std::vector<EventParameter>& parameters) {
    std::string why = CheckEventName(name);
    // A bad event name hides parameter problems, as a single reason is kept.
    if (why.empty()) why = CheckEventParameters(parameters);
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Each value keeps its JSON type, text or number. If a parameter name occurs twice, the later
    // value replaces the earlier one.
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json fields{{"name", name}};
    if (!parameters.empty()) fields["parameters"] = std::move(params);
    recorder_.Record("event", std::move(fields), std::move(why));
}

}  // namespace sdk::analytics
