/*
 * Stands in for a remote configuration service whose answers come from a JSON file. An
 * asynchronous call gathers its input on the calling thread, schedules a callback on the SdkHost,
 * and that callback changes the shared State under its mutex before finishing the task. Values
 * pass through three stages: a successful fetch parks them in `fetched`, ActivateAsync moves them
 * to `active`, and GetValue looks in `active` before `defaults`. Callbacks hold the State weakly,
 * so pending work does not keep it alive once the RemoteConfig is gone.
 */
#include "sdk/remoteconfig/RemoteConfig.h"
#include "engine/io/JsonInput.h"

#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/log/Log.h"

namespace sdk::remoteconfig {

namespace {

enum class Outcome { Success, Failure, Throttled, Pending };

// The initial values stand for fields the file leaves out, except that AskServer first replaces
// the latency with the configured one. A non-empty `broken` outranks `outcome`, which may still
// say Success at that point.
struct ServerAnswer {
    Outcome outcome = Outcome::Success;
    double latencySeconds = 0.3;
    double throttleSeconds = 60;
    std::map<std::string, std::string> parameters;
    // Why the server could not be asked; logged as an error when the answer arrives.
    std::string broken;
};

// Returns false only for a value of the wrong type or below zero, and then fills `broken`. A
// missing field and one beyond the clock's range both return true and leave `out` as the caller
// set it, so an oversized throttle falls back to 60 seconds instead of failing the fetch.
bool ReadSeconds(const nlohmann::json& server, const char* key, double& out, std::string& broken) {
    auto it = server.find(key);
    if (it == server.end()) return true;
    if (!it->is_number() || it->get<double>() < 0) {
        broken = std::string("field \"") + key + "\" must be a number of seconds (got " +
                 it->dump() + ")";
        return false;
    }
    const double seconds = it->get<double>();
    if (!engine::CheckedSecondsToTicks(seconds)) {
        // Past the clock's range a latency would wrap to "at once" and a throttle to "none".
        engine::Log::Warning(std::string("remote config: field \"") + key + "\" is out of range (" +
                             it->dump() + ", at most 1e9 seconds); using " +
                             std::to_string(out));
        return true;
    }
    out = seconds;
    return true;
}

// Declared ahead because AskServer and ServerTextProblem use it before its definition. Both
// unnamed namespace blocks of one source file are the same namespace, so this names the function
// defined further down.
void ReadAnswer(std::string_view text, const std::string& where, ServerAnswer& answer);

// The configured latency goes in before anything can fail, so even an unreadable file is reported
// after that delay, and a latency in the file overrides it.
ServerAnswer AskServer(const RemoteConfigSettings& settings) {
    ServerAnswer answer;
    answer.latencySeconds = settings.latencySeconds;
    const std::string where = "server file '" + settings.serverFile + "'";
    if (settings.serverFile.empty()) {
        answer.broken = "no server file is configured";
        return answer;
    }
    std::ifstream in(settings.serverFile);
    if (!in) {
        answer.broken = where + " cannot be read";
        return answer;
    }
    std::stringstream text;
    text << in.rdbuf();
    ReadAnswer(text.str(), where, answer);
    return answer;
}

}  // namespace

// Runs the same parser as a fetch and keeps just the complaint, so both accept the same texts. The
// message starts with "server text" where a fetch names the file.
std::string RemoteConfig::ServerTextProblem(std::string_view text) {
    ServerAnswer answer;
    ReadAnswer(text, "server text", answer);
    return answer.broken;
}

namespace {

// Stops at the first problem and leaves the fields read so far in `answer`. FetchAsync uses the
// latency even of a broken answer: a file with latencySeconds 2 and an unknown outcome fails after
// 2 seconds, not after the configured delay.
void ReadAnswer(std::string_view text, const std::string& where, ServerAnswer& answer) {
    nlohmann::json server;
    std::string parseError;
    if (!engine::JsonInput::Parse(text, server, parseError)) {
        answer.broken = where + " is not a JSON object (" + parseError + ")";
        return;
    }
    if (!server.is_object()) {
        answer.broken = where + " is not a JSON object";
        return;
    }
    std::string broken;
    if (!ReadSeconds(server, "latencySeconds", answer.latencySeconds, broken) ||
        !ReadSeconds(server, "throttleSeconds", answer.throttleSeconds, broken)) {
        answer.broken = where + ": " + broken;
        return;
    }
    if (auto it = server.find("outcome"); it != server.end()) {
        // An outcome that is not a string becomes empty text, matches no name and ends in the
        // error branch, where dump() shows the original value. A file without the field keeps
        // Success.
        const std::string outcome = it->is_string() ? it->get<std::string>() : std::string();
        if (outcome == "success")
            answer.outcome = Outcome::Success;
        else if (outcome == "failure")
            answer.outcome = Outcome::Failure;
        else if (outcome == "throttled")
            answer.outcome = Outcome::Throttled;
        else if (outcome == "pending")
            answer.outcome = Outcome::Pending;
        else {
            answer.broken = where +
                            ": field \"outcome\" must be \"success\", \"failure\", \"throttled\" "
                            "or \"pending\" (got " +
                            it->dump() + ")";
            return;
        }
    }
    if (auto it = server.find("parameters"); it != server.end()) {
        if (!it->is_object()) {
            answer.broken =
                where + ": field \"parameters\" must be an object (got " + it->dump() + ")";
            return;
        }
        // Parameters are flattened to text here, so 45 is stored as "45" and false as "false"; the
        // type is chosen again when a ConfigValue is read.
        for (auto p = it->begin(); p != it->end(); ++p)
            answer.parameters[p.key()] = ConfigValue::TextOf(p.value());
    }
    return;
}

}  // namespace

RemoteConfig::RemoteConfig(engine::Engine& engine)
    : host_(SdkHost::Of(engine)), state_(std::make_shared<State>()) {}

RemoteConfig& RemoteConfig::DefaultInstance() {
    return engine::Engine::current().Service<RemoteConfig>();
}

// Applies from the next fetch on. A fetch already under way has copied its settings and read its
// answer.
void RemoteConfig::Configure(RemoteConfigSettings settings) {
    std::lock_guard lock(state_->mutex);
    state_->settings = std::move(settings);
}

// Converts the JSON before returning, so `defaults` need not outlive the call. Null counts as an
// empty object and clears the earlier defaults, while any other non-object fails the task and
// leaves them as they were.
Task<> RemoteConfig::SetDefaultsAsync(const nlohmann::json& defaults) {
    TaskSource<> source(host_);
    std::weak_ptr<State> weak = state_;
    if (!defaults.is_object() && !defaults.is_null()) {
        engine::Log::Error("remote config: defaults must be a JSON object (got " + defaults.dump() +
                           ")");
        host_->Schedule(0, [source] { source.SetError("defaults must be a JSON object"); });
        return source.task();
    }
    std::map<std::string, std::string> values;
    if (defaults.is_object())
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            values[it.key()] = ConfigValue::TextOf(it.value());
    host_->Schedule(0, [weak, source, values = std::move(values)]() mutable {
        if (auto state = weak.lock()) {
            std::lock_guard lock(state->mutex);
            state->defaults = std::move(values);
        }
        source.SetResult();
    });
    return source.task();
}

Task<> RemoteConfig::FetchAsync() {
    double interval;
    {
        // The lock ends with this block because the overload called below takes the same mutex,
        // which is not recursive.
        std::lock_guard lock(state_->mutex);
        interval = state_->settings.minimumFetchIntervalSeconds;
    }
    return FetchAsync(interval);
}

// Cache, throttle and server file are all examined at the time of the call; the network switch and
// the resulting state change belong to the callback, one latency later. Editing the file after the
// call therefore does not alter this fetch, but losing the network before the answer arrives does.
Task<> RemoteConfig::FetchAsync(double cacheExpirationSeconds) {
    TaskSource<> source(host_);
    std::weak_ptr<State> weak = state_;
    SdkHost* host = host_.get();
    const UtcTime now = host->utcNow();
    RemoteConfigSettings settings;
    bool cached;
    bool throttled;
    {
        std::lock_guard lock(state_->mutex);
        settings = state_->settings;
        // The age must be strictly below the expiration: with 10 seconds, an age of 9999 ms is
        // served from the cache and 10000 ms fetches again. `fetchedOnce` is needed because a zero
        // fetchTime is no real fetch.
        cached = cacheExpirationSeconds > 0 && state_->fetchedOnce &&
                 static_cast<double>(now.millis - state_->info.fetchTime.millis) <
                     cacheExpirationSeconds * 1000;
        throttled = now < state_->info.throttledEndTime;
    }
    // Checked before the throttle, so a fresh cache succeeds even while one is running. fetchTime
    // stays untouched, otherwise repeated calls would keep the cache young for ever.
    if (cached) {
        host->Schedule(0, [weak, source] {
            if (auto state = weak.lock()) {
                std::lock_guard lock(state->mutex);
                state->info.lastFetchStatus = LastFetchStatus::Success;
                state->info.lastFetchFailureReason = FetchFailureReason::None;
            }
            source.SetResult();
        });
        return source.task();
    }

    ServerAnswer answer;
    // During a throttle the file is not read at all, so neither new parameters nor a broken file
    // show up until it ends.
    if (throttled) {
        answer.outcome = Outcome::Throttled;
        answer.latencySeconds = settings.latencySeconds;
    } else {
        answer = AskServer(settings);
    }
    host->Schedule(answer.latencySeconds, [weak, source, host, throttled,
                                           answer = std::move(answer)]() mutable {
        auto state = weak.lock();
        if (!state) return;
        const UtcTime at = host->utcNow();
        std::string fault;
        {
            std::lock_guard lock(state->mutex);
            ConfigInfo& info = state->info;
            // Records the failure and keeps its text for after the lock, where a non-empty `fault`
            // decides between SetError and SetResult.
            auto fail = [&](FetchFailureReason reason, std::string why) {
                info.lastFetchStatus = LastFetchStatus::Failure;
                info.lastFetchFailureReason = reason;
                fault = std::move(why);
            };
            // Comes first, so an unreachable network hides whatever is wrong with the file.
            if (!host->networkAvailable()) {
                fail(FetchFailureReason::Error, "the network is unreachable");
                engine::Log::Warning("remote config: fetch failed: the network is unreachable");
            } else if (!answer.broken.empty()) {
                fail(FetchFailureReason::Error, answer.broken);
                engine::Log::Error("remote config: fetch failed: " + answer.broken);
            } else {
                switch (answer.outcome) {
                    case Outcome::Success:
                        info.lastFetchStatus = LastFetchStatus::Success;
                        info.lastFetchFailureReason = FetchFailureReason::None;
                        info.throttledEndTime = UtcTime{};
                        info.fetchTime = at;
                        // Replaces a fetched set that was never activated; the two are not merged.
                        state->fetched = std::move(answer.parameters);
                        state->fetchedOnce = true;
                        break;
                    case Outcome::Failure:
                        fail(FetchFailureReason::Error, "the server answered with an error");
                        engine::Log::Warning(
                            "remote config: fetch failed: the server answered with an error");
                        break;
                    case Outcome::Throttled:
                        // A call refused by a running throttle must not extend it. If the answer
                        // at 10:00:00 throttles for 60 seconds, a call at 10:00:30 fails too, but
                        // the end stays 10:01:00.
                        if (!throttled)
                            info.throttledEndTime =
                                UtcTime{at.millis +
                                        static_cast<std::int64_t>(answer.throttleSeconds * 1000)};
                        fail(FetchFailureReason::Throttled,
                             "fetch throttled until " + info.throttledEndTime.ToString());
                        break;
                    case Outcome::Pending:
                        info.lastFetchStatus = LastFetchStatus::Pending;
                        info.lastFetchFailureReason = FetchFailureReason::None;
                        break;
                }
            }
        }
        // Finishes the task after the mutex is released, so code that runs on completion can call
        // info() or GetValue(). A Pending outcome sets no fault and therefore finishes without an
        // error.
        if (fault.empty())
            source.SetResult();
        else
            source.SetError("Fetch failed: " + fault);
    });
    return source.task();
}

Task<bool> RemoteConfig::ActivateAsync() {
    TaskSource<bool> source(host_);
    std::weak_ptr<State> weak = state_;
    host_->Schedule(0, [weak, source] {
        bool changed = false;
        if (auto state = weak.lock()) {
            std::lock_guard lock(state->mutex);
            if (state->fetched) {
                // Must compare before the move empties the fetched map. Equal maps yield false,
                // yet the fetched set is used up all the same.
                changed = *state->fetched != state->active;
                state->active = std::move(*state->fetched);
                // A moved-from optional still holds a value; without the reset a second activation
                // would install the leftover map.
                state->fetched.reset();
            }
        }
        source.SetResult(changed);
    });
    return source.task();
}

// An activated value hides a default of the same key. Activation replaces the whole active map, so
// a key the latest answer dropped falls back to its default here.
ConfigValue RemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(state_->mutex);
    const std::string k(key);
    if (auto it = state_->active.find(k); it != state_->active.end())
        return {it->second, ValueSource::Remote};
    if (auto it = state_->defaults.find(k); it != state_->defaults.end())
        return {it->second, ValueSource::Default};
    return {};
}

std::map<std::string, ConfigValue> RemoteConfig::allValues() const {
    std::lock_guard lock(state_->mutex);
    std::map<std::string, ConfigValue> out;
    // Defaults go in first so that active values overwrite them: a default "1" and an active "2"
    // for one key come out as "2", marked Remote.
    for (const auto& [k, v] : state_->defaults) out[k] = {v, ValueSource::Default};
    for (const auto& [k, v] : state_->active) out[k] = {v, ValueSource::Remote};
    return out;
}

ConfigInfo RemoteConfig::info() const {
    std::lock_guard lock(state_->mutex);
    return state_->info;
}

}  // namespace sdk::remoteconfig
