#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/gameplay/GamePlayData.h"
#include "content/motorbike/MotorbikeTuning.h"
#include "engine/io/JsonInput.h"
#include "engine/log/Log.h"
#include "fuzz/FuzzTarget.h"
#include "sdk/ads/AdsConfig.h"
#include "sdk/analytics/DesignAnalytics.h"
#include "sdk/remoteconfig/RemoteConfig.h"

// Every reader of JSON configuration and data, on the same text: the ads stand-in's
// configuration, the design analytics keys, the remote-config server file, the GamePlay
// world data and the motorbike tuning. Each must refuse bad text with a message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    nlohmann::json json;
    std::string error;
    if (engine::JsonInput::Parse(text, json, error)) {
        // What error messages do with a value must hold for anything that was accepted.
        (void)json.dump();
    }
    std::vector<std::string> problems;
    (void)sdk::ads::AdsConfig::FromText(text, "fuzz", problems);
    std::string problem;
    (void)sdk::analytics::DesignAnalyticsKeys::FromText(text, "fuzz", problem);
    (void)sdk::remoteconfig::RemoteConfig::ServerTextProblem(text);
    (void)content::ParseGamePlayData(text, "fuzz");
    (void)content::ParseMotorbikeTuning(text);
    return 0;
}
