#pragma once
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace sdk::analytics {

// One event as an analytics service received it, with what the real service would do
// with it.
struct AnalyticsRecord {
    std::uint64_t sequence = 0;
    std::uint64_t frame = 0;
    double time = 0;  // unscaled engine seconds
    std::string type;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // Empty when the real service would accept the event; otherwise why it would drop it.
    std::string dropReason;
    // Whether the game sent it from the engine's main thread (a check for tests).
    bool onMainThread = true;
    bool accepted() const { return dropReason.empty(); }
};

// Every event a service receives, in order, from any thread.
class EventRecorder {
public:
    EventRecorder(engine::Engine& engine, std::string service)
        : engine_(engine), service_(std::move(service)) {}

    AnalyticsRecord Record(std::string type, nlohmann::ordered_json fields, std::string dropReason);
    std::vector<AnalyticsRecord> records() const;
    std::size_t count() const;
    void Clear();

    const std::string& service() const { return service_; }
    // {"seq":..,"frame":..,"time":..,"service":..,"type":..,<fields>,"accepted":..[,"dropReason":..]}
    nlohmann::ordered_json ToJson(const AnalyticsRecord& record) const;
    // One JSON object per line, in the order received.
    void WriteJsonLines(std::ostream& out) const;

private:
    engine::Engine& engine_;
    std::string service_;
    mutable std::mutex mutex_;
    std::vector<AnalyticsRecord> records_;
};

}  // namespace sdk::analytics
