#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "sdk/core/SdkHost.h"
#include "sdk/core/Task.h"
#include "sdk/core/UtcTime.h"
#include "sdk/remoteconfig/ConfigValue.h"

namespace sdk::remoteconfig {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct ConfigInfo {
    // Pending until a fetch has finished, and after a fetch the server left pending.
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    // Zero unless a fetch was throttled.
    UtcTime throttledEndTime;
    // Of the last successful fetch; zero before one.
    UtcTime fetchTime;
};

// The "server" is a JSON file, read at each fetch:
//   { "outcome": "success" | "failure" | "throttled" | "pending",
//     "latencySeconds": 0.3, "throttleSeconds": 60, "parameters": { "key": value, ... } }
// Every field is optional. A missing or garbled file is a failed fetch (reason Error) with
// a log line saying why. "pending" finishes the call but leaves the status Pending and
// fetches nothing; "throttled" fails every fetch until the throttle ends.
struct RemoteConfigSettings {
    std::string serverFile;
    double latencySeconds = 0.3;
    // Cache expiration of FetchAsync() without an argument.
    double minimumFetchIntervalSeconds = 12 * 3600;
};

// Remote configuration for one engine. Calls return Tasks that finish on the SDK thread
// at a frame begin; fetched values stay invisible until activated.
class RemoteConfig final : public engine::EngineService {
public:
    explicit RemoteConfig(engine::Engine& engine);
    static RemoteConfig& DefaultInstance();

    void Configure(RemoteConfigSettings settings);

    // Replaces every earlier default once the task finishes; `defaults` is a JSON object.
    Task<> SetDefaultsAsync(const nlohmann::json& defaults);
    // Fetches unless the last successful fetch is younger than the expiration (zero
    // always fetches).
    Task<> FetchAsync(double cacheExpirationSeconds);
    Task<> FetchAsync();
    // True when activating changed the visible values.
    Task<bool> ActivateAsync();

    // Why `text` is not a usable server file, or empty; what a fetch would log.
    static std::string ServerTextProblem(std::string_view text);

    ConfigValue GetValue(std::string_view key) const;
    std::map<std::string, ConfigValue> allValues() const;
    ConfigInfo info() const;

private:
    struct State {
        mutable std::mutex mutex;
        RemoteConfigSettings settings;
        std::map<std::string, std::string> defaults;
        std::map<std::string, std::string> active;
        std::optional<std::map<std::string, std::string>> fetched;
        ConfigInfo info;
        bool fetchedOnce = false;
    };

    std::shared_ptr<SdkHost> host_;
    std::shared_ptr<State> state_;
};

}  // namespace sdk::remoteconfig
