/*
 * Turns design, progression, error and ad calls into a type, JSON fields and a drop reason, and
 * passes them through Add to one recorder. Validity is judged before Add, which then lets a
 * missing initialisation outrank that verdict. Keys take a separate path: file to text to JSON
 * object to struct, each stage stopping at its first problem. Initialize has to succeed before the
 * events for them to count as accepted.
 */
#include "sdk/analytics/DesignAnalytics.h"
#include "engine/io/JsonInput.h"

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "sdk/analytics/Validation.h"

namespace sdk::analytics {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators. With no default label, compilers that check
    // enum switches can flag a newly added status.
    return "Start";
}

const char* ErrorSeverityName(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Debug:
            return "Debug";
        case ErrorSeverity::Info:
            return "Info";
        case ErrorSeverity::Warning:
            return "Warning";
        case ErrorSeverity::Error:
            return "Error";
        case ErrorSeverity::Critical:
            return "Critical";
    }
    return "Error";
}

const char* AdActionName(AdAction action) {
    // Every value other than Show maps to RewardReceived, so a third action would need its own
    // branch.
    return action == AdAction::Show ? "Show" : "RewardReceived";
}

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Playable:
            return "Playable";
        case AdType::Interstitial:
            return "Interstitial";
    }
    return "Interstitial";
}

std::optional<DesignAnalyticsKeys> DesignAnalyticsKeys::FromJson(const nlohmann::json& json,
                                                                 std::string& problem) {
    if (!json.is_object()) {
        problem = "design analytics keys must be a JSON object";
        return std::nullopt;
    }
    DesignAnalyticsKeys keys;
    // Pairs each JSON name with the member it fills. The game key is tested first, so when both
    // are bad the problem names only "gameKey"; other fields in the object are ignored.
    for (auto [name, out] :
         {std::pair{"gameKey", &keys.gameKey}, std::pair{"secretKey", &keys.secretKey}}) {
        auto it = json.find(name);
        // The order matters: get_ref throws on a value that is not a string, so is_string has to
        // be tested first.
        if (it == json.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            problem =
                std::string("design analytics keys: \"") + name + "\" must be a non-empty text";
            return std::nullopt;
        }
        *out = it->get<std::string>();
    }
    return keys;
}

std::optional<DesignAnalyticsKeys> DesignAnalyticsKeys::FromFile(const std::string& path,
                                                                 std::string& problem) {
    std::ifstream in(path);
    if (!in) {
        problem = "design analytics keys: " + path + " cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path, problem);
}

std::optional<DesignAnalyticsKeys> DesignAnalyticsKeys::FromText(std::string_view text,
                                                                 const std::string& origin,
                                                                 std::string& problem) {
    nlohmann::json json;
    std::string parseError;
    if (!engine::JsonInput::Parse(text, json, parseError)) {
        // The parser's message quotes the text around the error, which may be a key.
        const bool tooDeep = engine::JsonInput::Depth(text) > engine::JsonInput::kMaxDepth;
        // A plain syntax error in keys.json yields just "design analytics keys: keys.json is not
        // valid JSON"; only text nested beyond kMaxDepth adds the parser's message.
        problem = "design analytics keys: " + origin + " is not valid JSON" +
                  (tooDeep ? " (" + parseError + ")" : std::string());
        return std::nullopt;
    }
    return FromJson(json, problem);
}

DesignAnalytics& DesignAnalytics::Instance() {
    return engine::Engine::current().Service<DesignAnalytics>();
}

bool DesignAnalytics::Initialize(const DesignAnalyticsKeys& keys) {
    // Tested before the keys, so a repeated call returns true even with empty ones and adds no
    // second record.
    if (initialized()) {
        engine::Log::Warning("design analytics: already initialised; ignored");
        return true;
    }
    if (keys.gameKey.empty() || keys.secretKey.empty()) {
        engine::Log::Error(std::string("design analytics: not initialised: the ") +
                           (keys.gameKey.empty() ? "game key" : "secret key") + " is empty");
        return false;
    }
    initialized_.store(true);
    // Recorded directly with no fields and no drop reason, so the log shows when initialisation
    // happened but nothing of the keys.
    recorder_.Record("initialize", nlohmann::ordered_json::object(), {});
    return true;
}

bool DesignAnalytics::InitializeFromConfiguration() {
    if (!configured_) {
        engine::Log::Error("design analytics: not initialised: no keys are configured");
        return false;
    }
    return Initialize(*configured_);
}

// Common end of all the Add methods. `invalid` is the check's verdict, empty when the values
// passed. Before initialisation it is replaced: a malformed event id sent too early is recorded as
// "not initialised", not with its format error.
void DesignAnalytics::Add(std::string type, nlohmann::ordered_json fields, std::string invalid) {
    std::string reason = std::move(invalid);
    if (!initialized()) {
        reason = "not initialised";
        engine::Log::Warning("design analytics: " + type +
                             " event dropped: the service is not initialised");
    }
    // Runs for dropped events too. It moves `type` away, so the warning above has to be built
    // first.
    recorder_.Record(std::move(type), std::move(fields), std::move(reason));
}

void DesignAnalytics::AddDesignEvent(std::string_view eventId) {
    Add("design", {{"eventId", eventId}}, CheckDesignEventId(eventId));
}

void DesignAnalytics::AddDesignEvent(std::string_view eventId, double value) {
    Add("design", {{"eventId", eventId}, {"value", value}}, CheckDesignEventId(eventId));
}

void DesignAnalytics::AddProgressionEvent(ProgressionStatus status, std::string_view progression,
                                          std::optional<int> score) {
    nlohmann::ordered_json fields{{"status", ProgressionStatusName(status)},
                                  {"progression", progression}};
    // Tests presence, not value: a score of 0 is written, while an omitted score leaves the field
    // out.
    if (score) fields["score"] = *score;
    Add("progression", std::move(fields), CheckProgression(progression));
}

void DesignAnalytics::AddErrorEvent(ErrorSeverity severity, std::string_view message) {
    // The message is not checked, so an error event is dropped only for lack of initialisation.
    Add("error", {{"severity", ErrorSeverityName(severity)}, {"message", message}}, {});
}

void DesignAnalytics::AddAdEvent(AdAction action, AdType adType, std::string_view sdkName,
                                 std::string_view placement) {
    std::string why = CheckAdSdkName(sdkName);
    // The placement is checked only once the SDK name has passed, so a record carries one reason
    // even when both are bad.
    if (why.empty()) why = CheckAdPlacement(placement);
    Add("ad",
        {{"action", AdActionName(action)},
         {"adType", AdTypeName(adType)},
         {"sdkName", sdkName},
         {"placement", placement}},
        std::move(why));
}

}  // namespace sdk::analytics
