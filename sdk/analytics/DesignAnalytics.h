#pragma once
#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "sdk/analytics/EventRecorder.h"

namespace sdk::analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };
enum class AdAction { Show, RewardReceived };
enum class AdType { RewardedVideo, Playable, Interstitial };

const char* ProgressionStatusName(ProgressionStatus status);
const char* ErrorSeverityName(ErrorSeverity severity);
const char* AdActionName(AdAction action);
const char* AdTypeName(AdType type);

// The game's keys for the design analytics service. They come from configuration, never
// from code, and are never logged or recorded; error texts name fields, not values.
struct DesignAnalyticsKeys {
    std::string gameKey;
    std::string secretKey;

    // {"gameKey": "...", "secretKey": "..."}; null with `problem` set when a key is
    // missing or not a non-empty text.
    static std::optional<DesignAnalyticsKeys> FromJson(const nlohmann::json& json,
                                                       std::string& problem);
    static std::optional<DesignAnalyticsKeys> FromText(std::string_view text,
                                                       const std::string& origin,
                                                       std::string& problem);
    static std::optional<DesignAnalyticsKeys> FromFile(const std::string& path,
                                                       std::string& problem);
};

// Design and progression analytics: design events, progressions, errors and ad events.
// Events before initialisation are dropped with a warning, as the real service does; every
// event is recorded either way, marked with what the real service would do.
class DesignAnalytics final : public engine::EngineService {
public:
    explicit DesignAnalytics(engine::Engine& engine) : recorder_(engine, "design") {}
    static DesignAnalytics& Instance();

    // The keys are checked and forgotten. False (with an error log line) for an empty key;
    // a second initialisation is ignored with a warning.
    bool Initialize(const DesignAnalyticsKeys& keys);
    bool initialized() const { return initialized_.load(); }
    // The keys the game's own initialisation uses, as the build's configuration gives them.
    void Configure(DesignAnalyticsKeys keys) { configured_ = std::move(keys); }
    bool configured() const { return configured_.has_value(); }
    // Initialises with the configured keys; false (with an error log line) when none are set.
    bool InitializeFromConfiguration();

    void AddDesignEvent(std::string_view eventId);
    void AddDesignEvent(std::string_view eventId, double value);
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression,
                             std::optional<int> score = std::nullopt);
    void AddErrorEvent(ErrorSeverity severity, std::string_view message);
    void AddAdEvent(AdAction action, AdType adType, std::string_view sdkName,
                    std::string_view placement);

    const EventRecorder& recorder() const { return recorder_; }
    EventRecorder& recorder() { return recorder_; }
    void WriteJsonLines(std::ostream& out) const { recorder_.WriteJsonLines(out); }

private:
    void Add(std::string type, nlohmann::ordered_json fields, std::string invalid);

    EventRecorder recorder_;
    std::atomic<bool> initialized_{false};
    std::optional<DesignAnalyticsKeys> configured_;
};

}  // namespace sdk::analytics
