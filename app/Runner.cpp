/*
 * Plays scenario commands against a headless engine and records what the game did. Start checks
 * the options and builds the engine, Execute carries out one command and turns exceptions into an
 * Outcome, and Finish saves, prints the summary and picks the exit code. Commands that need time
 * go through StepFrame, which steps the engine and then calls Observe; Observe compares the game
 * with what was last seen and writes the differences to the trace and the timeline. Log lines and
 * ad calls arrive through callbacks into queues guarded by logMutex_. Restart replaces the engine,
 * while the totals stay in the Runner.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/RenderSettings.h"
#include "app/Runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <limits>
#include <stdexcept>
#include <unistd.h>

#include "app/ObjectPaths.h"
#include "app/TextUtil.h"
#include "content/EmbeddedFiles.h"
#include "engine/app/ApplicationState.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdsSimulator.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/analytics/CustomEvents.h"
#include "sdk/analytics/DesignAnalytics.h"
#include "sdk/analytics/EventAnalytics.h"
#include "sdk/core/SdkHost.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace app {

namespace {

// The scenario asks for something that is not there: exit 2.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A path that names nothing (yet: wait-until gives it until its timeout to appear).
struct MissingObject : ScenarioError {
    using ScenarioError::ScenarioError;
};
// The game did not get where the scenario needs it; the rest of the scenario cannot run.
struct FlowFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Thrown by StepFrame when the simulated time limit is reached. It carries no text, since Execute
// words the message with the command's place, and it is no std::exception, so it cannot be
// mistaken for one thrown by the game.
struct RunLimit {};
// The game quit the application: no frame runs after it, and the run ends without a failure.
struct AppQuit {};

// Why a player could not work the widget at `go` now; empty when they could.
std::string WhyNotOperable(engine::GameObject& go) {
    // The checks go from the outside in, and the first obstacle is the one reported. An object
    // that is active itself but not in the hierarchy has an inactive ancestor, which tells the
    // reader to look further up.
    if (!go.activeInHierarchy()) return go.activeSelf() ? "it is hidden (a parent is inactive)" : "it is hidden";
    if (!engine::EventSystem::ReachableByPointer(&go))
        return "pointer input cannot reach it (disabled canvas or blocking group)";
    // An object without a Selectable passes here; whether something on it takes the pointer shows
    // when the event is sent.
    if (auto* widget = go.GetComponent<engine::Selectable>()) {
        if (!widget->enabled()) return "it is disabled (locked)";
        if (!widget->IsInteractable()) return "it is not interactable (locked)";
    }
    return {};
}

// Longest a drive-to brakes for after reaching its radius.
constexpr double kBrakeSeconds = 6;

// This order is also the order in which the services are observed each time and listed in the
// summary.
constexpr std::array<AnalyticsService, 3> kServices{AnalyticsService::Custom, AnalyticsService::Ga,
                                                    AnalyticsService::Firebase};

// The enum value is the index into eventsSeen_ and eventMark_, so the values must run from 0 and
// stay below the size of those arrays.
std::size_t ServiceIndex(AnalyticsService s) {
    return static_cast<std::size_t>(s);
}

// The recorder belongs to a service of the given engine, so a reference to it must not be kept
// across Restart.
sdk::analytics::EventRecorder& RecorderOf(engine::Engine& engine, AnalyticsService s) {
    switch (s) {
        case AnalyticsService::Custom:
            return engine.Service<sdk::analytics::CustomEvents>().recorder();
        case AnalyticsService::Ga:
            return engine.Service<sdk::analytics::DesignAnalytics>().recorder();
        case AnalyticsService::Firebase:
            return engine.Service<sdk::analytics::EventAnalytics>().recorder();
    }
    return engine.Service<sdk::analytics::CustomEvents>().recorder();
}

// Strings come without their JSON quotes, other values as JSON text: the number 5 gives "5". A
// missing key gives an empty string, which EventName takes as having no name.
std::string FieldText(const nlohmann::ordered_json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// The name `event SERVICE NAME` matches: the event's name, for the design service its id
// (a progression reads "Status:progression"), and the type for the services' own records.
std::string EventName(AnalyticsService s, const sdk::analytics::AnalyticsRecord& r) {
    // A progression record with status "Complete" and progression "m1" is named "Complete:m1"; a
    // record of another type goes by its type.
    if (s == AnalyticsService::Ga) {
        if (r.type == "design") return FieldText(r.fields, "eventId");
        if (r.type == "progression")
            return FieldText(r.fields, "status") + ":" + FieldText(r.fields, "progression");
        return r.type;
    }
    std::string name = FieldText(r.fields, "name");
    return name.empty() ? r.type : name;
}

// A KEY of `event ... KEY=VALUE`: a parameter, else a field of the record.
std::optional<nlohmann::ordered_json> FieldOf(const sdk::analytics::AnalyticsRecord& r,
                                              const std::string& key) {
    // These two are answered first, so a game parameter called "accepted" or "type" cannot hide
    // the record's own state. After them parameters win over the fields of the record.
    if (key == "accepted") return nlohmann::ordered_json(r.accepted());
    if (key == "type") return nlohmann::ordered_json(r.type);
    auto params = r.fields.find("parameters");
    if (params != r.fields.end() && params->is_object()) {
        auto it = params->find(key);
        if (it != params->end()) return *it;
    }
    auto it = r.fields.find(key);
    if (it != r.fields.end()) return *it;
    return std::nullopt;
}

// The type of the recorded value decides the comparison. A recorded number is compared as a
// number, so both "1" and "1.0" match 1, while a recorded string "1" does not match "1.0".
bool ValueMatches(const nlohmann::ordered_json& v, const std::string& want) {
    if (v.is_string()) return v.get<std::string>() == want;
    if (v.is_boolean()) return want == (v.get<bool>() ? "true" : "false");
    if (v.is_number()) {
        auto number = ParseNumber(want);
        return number && v.get<double>() == *number;
    }
    return v.dump() == want;
}

// Compares exactly, without a tolerance; the camera, alpha and fill conditions apply their own
// before they get here.
template <class T>
bool Compare(CompareOp op, T a, T b) {
    switch (op) {
        case CompareOp::Equal:
            return a == b;
        case CompareOp::NotEqual:
            return a != b;
        case CompareOp::Less:
            return a < b;
        case CompareOp::LessEqual:
            return a <= b;
        case CompareOp::Greater:
            return a > b;
        case CompareOp::GreaterEqual:
            return a >= b;
    }
    return false;
}

std::string FormatSeconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}

// Six significant digits: a frame time of 1/60 shows as 0.0166667. Conditions are tested on the
// full value, so an observed number can look equal to the wanted one and still differ.
std::string FormatFloat(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// mkdtemp replaces the X characters in place, which is why it needs the writable buffer of
// pattern. An empty result means failure, with the reason in error.
std::string MakeFreshDirectory(std::string& error) {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "citydrive-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a fresh save directory under " + base.string();
        return {};
    }
    return pattern;
}

}  // namespace

nlohmann::json Runner::ReadJsonFile(const std::string& name, const char* what) {
    // A content file (compiled in, so scenarios play from anywhere), else a file on disk.
    std::string text;
    if (auto embedded = content::EmbeddedFile(name)) {
        text = std::string(*embedded);
    } else {
        std::ifstream in(name);
        if (!in)
            throw ScenarioError(std::string(what) + ": " + Quote(name) +
                                " is neither a content file nor a readable file");
        std::stringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    // Exceptions are switched off, so broken JSON comes back as a discarded value and can be
    // reported as a fault of the scenario. A thrown parse error would end up in the last handler
    // of Execute and be blamed on the game.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        throw ScenarioError(std::string(what) + ": " + Quote(name) + " is not valid JSON");
    return json;
}

// The file is made at the first call and reused, so a second remote-config command overwrites the
// same one; the destructor removes it. mkstemp both picks a unique name and creates the file, and
// its descriptor is closed because later writes go by name.
std::string Runner::ServerFilePath() {
    if (serverFile_.empty()) {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "citydrive-remote-XXXXXX").string();
        int fd = mkstemp(pattern.data());
        if (fd < 0) throw ScenarioError("remote-config: cannot create the server file");
        ::close(fd);
        serverFile_ = pattern;
    }
    return serverFile_;
}

// Changes one field without touching the others: the text is given a JSON type, wrapped in one
// object per part of the dotted key, and read on top of the simulator's present configuration.
void Runner::SetAdsField(const Command& command) {
    // "viewer.doubleReward" true -> {"formats": {FORMAT: {"viewer": {"doubleReward": true}}}}
    nlohmann::json value;
    const std::string& text = command.value.text;
    // Quotes in the scenario force a string, so "true" in quotes stays text. Unquoted, the order
    // is boolean, number, comma list; a lone word for a key ending in "script" becomes a list of
    // one.
    if (!command.value.quoted && (text == "true" || text == "false"))
        value = text == "true";
    else if (auto number = ParseNumber(text); number && !command.value.quoted)
        value = *number;
    else if (!command.value.quoted && text.find(',') != std::string::npos) {
        // Splits at each comma and keeps empty parts: "a,,b" gives "a", "" and "b". The loop runs
        // while start <= size so that a trailing comma yields a last empty part. Elements stay
        // strings even when they look like numbers.
        value = nlohmann::json::array();
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size();
            value.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
    } else if (!command.value.quoted && command.key.ends_with("script"))
        value = nlohmann::json::array({text});
    else
        value = text;
    nlohmann::json patch = value;
    std::string key = command.key;
    // Wraps from the last part of the key outwards. For "viewer.doubleReward" the first pass makes
    // {"doubleReward": value} and shortens the key to "viewer"; the second finds no dot, adds the
    // "viewer" level and stops.
    while (true) {
        const std::size_t dot = key.rfind('.');
        patch = nlohmann::json{{key.substr(dot == std::string::npos ? 0 : dot + 1), patch}};
        if (dot == std::string::npos) break;
        key = key.substr(0, dot);
    }
    patch = nlohmann::json{{"formats", {{command.target, patch}}}};
    auto simulator = sdk::ads::AdsSimulator::Of(*engine_);
    std::vector<std::string> problems;
    // The present configuration is the base, so fields the patch does not name keep their values.
    // A problem throws before the simulator is touched.
    sdk::ads::AdsConfig changed = sdk::ads::AdsConfig::FromJson(patch, problems, simulator->config());
    if (!problems.empty()) throw ScenarioError("ads: " + problems.front());
    // Copies back the one format that was changed. Dereferencing the result of AdFormatNamed
    // relies on command.target being the name of a known format.
    simulator->Update([&](sdk::ads::AdsConfig& config) {
        config.format(*sdk::ads::AdFormatNamed(command.target)) =
            changed.format(*sdk::ads::AdFormatNamed(command.target));
    });
}

// Stores the arguments and does no work that can fail; that is left to Start, which reports by
// return value. The two streams are held by reference and must outlive the Runner.
Runner::Runner(const content::GameContent& game, RunOptions options, std::ostream& out, std::ostream& err)
    : content_(game), options_(std::move(options)), out_(out), err_(err) {}

// The order matters. The ad observer captures this and is cut first; the probe reads the engine
// and goes before it; the log sink is put back after the engine is gone, so its last lines still
// have somewhere to go; the temporary save directory is deleted when no engine can write to it any
// more.
Runner::~Runner() {
    // engine_ is null when Start gave up before building one.
    if (engine_) sdk::ads::AdsSimulator::Of(*engine_)->SetCallObserver(nullptr);
    if (!serverFile_.empty()) std::remove(serverFile_.c_str());
    probe_.reset();
    engine_.reset();
    if (sinkInstalled_) engine::Log::SetSink(std::move(previousSink_));
    if (removeSaveDirectory_) {
        std::error_code ec;
        std::filesystem::remove_all(saveDirectory_, ec);
    }
}

// Must have returned true before a command is executed or Finish is called, because those use the
// engine without testing for it. On failure the reason is on err, and the destructor cleans up
// what had been set up by then.
bool Runner::Start() {
    startWall_ = std::chrono::steady_clock::now();
    // Written as a negated range so that NaN, for which both comparisons are false, is rejected
    // too.
    if (!(options_.dt > 0 && options_.dt <= 1)) {
        err_ << "citydrive: --dt must be above 0 and at most 1 second\n";
        return false;
    }
    // The limit must be positive and also fit the engine's tick count; an infinite or huge value
    // fails the conversion.
    if (!(options_.maxSeconds > 0) || !engine::CheckedSecondsToTicks(options_.maxSeconds)) {
        err_ << "citydrive: --max-seconds must be above 0 and at most 1e9, not "
             << FormatFloat(options_.maxSeconds) << "\n";
        return false;
    }
    engine::EngineOptions engineOptions;
    // A fixed default, so two runs without --seed draw the same random numbers.
    engineOptions.seed = options_.seed.value_or(1);
    std::string error;
    switch (options_.save) {
        case RunOptions::Save::Default:
            break;
        case RunOptions::Save::Directory: {
            std::error_code ec;
            // A directory that exists already is no error, so a save from an earlier run is picked
            // up again. The second test turns away a path that names something other than a
            // directory.
            std::filesystem::create_directories(options_.saveDirectory, ec);
            if (ec || !std::filesystem::is_directory(options_.saveDirectory)) {
                err_ << "citydrive: cannot use the save directory \"" << options_.saveDirectory
                     << "\"\n";
                return false;
            }
            engineOptions.saveDirectory = options_.saveDirectory;
            break;
        }
        case RunOptions::Save::Fresh:
            engineOptions.saveDirectory = MakeFreshDirectory(error);
            if (engineOptions.saveDirectory.empty()) {
                err_ << "citydrive: " << error << "\n";
                return false;
            }
            // Set as soon as the directory exists, so it is removed even if a later step of Start
            // fails. A directory the user named does not get this flag and is kept.
            removeSaveDirectory_ = true;
            saveDirectory_ = engineOptions.saveDirectory;
            break;
        case RunOptions::Save::Memory:
            engineOptions.persistSettings = false;
            engineOptions.saveDirectory = "/citydrive-in-memory";
            break;
    }
    if (!options_.tracePath.empty() && !trace_.Open(options_.tracePath, error)) {
        err_ << "citydrive: " << error << "\n";
        return false;
    }
    // Read and checked before the engine is built, so a bad file ends the start early. The result
    // is kept in a member because Restart has to apply it again.
    sdk::ads::AdsConfig adsConfig;
    bool configureAds = false;
    if (!options_.adsConfigPath.empty()) {
        std::vector<std::string> problems;
        adsConfig = sdk::ads::AdsConfig::FromFile(options_.adsConfigPath, problems);
        if (!problems.empty()) {
            for (const auto& p : problems)
                err_ << "citydrive: --ads-config " << options_.adsConfigPath << ": " << p << "\n";
            return false;
        }
        configureAds = true;
    }

    // Before the engine, so its own first lines are caught too.
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        // The callback does nothing but queue the line under the lock. Trace and timeline are
        // written later by Observe, so whoever logs does not write into them halfway through a
        // frame.
        std::lock_guard lock(logMutex_);
        incomingLogs_.push_back({level, std::string(text)});
    });
    sinkInstalled_ = true;

    // Members rather than locals, since Restart builds another engine from the same settings.
    engineOptions_ = engineOptions;
    adsConfig_ = adsConfig;
    configureAds_ = configureAds;
    if (!MakeEngine()) return false;

    // Comes after MakeEngine because with the default save the directory is known once the engine
    // has chosen it, and before the first Note so that the start record is hashed as well. The
    // directory is handed over because its name can differ between otherwise equal runs.
    if (options_.traceHash) trace_.EnableHash(saveDirectory_);
    std::string saveText = options_.save == RunOptions::Save::Memory  ? "in memory"
                           : options_.save == RunOptions::Save::Fresh ? "fresh in " + saveDirectory_
                                                                      : saveDirectory_;
    Note("start",
         "start: seed " + std::to_string(engineOptions.seed) + ", frames of " +
             FormatFloat(options_.dt) + " s, save " + saveText,
         {{"seed", engineOptions.seed}, {"dt", options_.dt}, {"save", saveText}});
    // The starting point for the save check in Observe, which reports a save when the flag goes
    // from set to clear.
    wasDirty_ = engine_->prefs().dirty();
    Observe();
    return true;
}

// Builds an engine and attaches the game to it, for Start and for Restart alike. It reads settings
// from members and leaves the run's totals alone. False means that the analytics keys could not be
// read, with the reason on err.
bool Runner::MakeEngine() {
    engine_ = std::make_unique<engine::Engine>(engineOptions_);
    // Filled once, when the engine picked the directory itself; an engine made by Restart must not
    // change it.
    if (saveDirectory_.empty()) saveDirectory_ = engine_->prefs().directory();
    for (const auto& scene : content_.scenes)
        engine_->RegisterScene(scene.name, scene.buildIndex, scene.build);
    // Both scene callbacks collect and leave the writing to Observe, so the records of a frame
    // come in one fixed order whatever moment of the frame they arose in.
    engine_->sceneLoaded.push_back(
        [this](const engine::SceneRecord& scene) { loadedScenes_.push_back(scene); });
    engine_->sceneRequested.push_back(
        [this](const engine::SceneRecord& scene) { requestedScenes_.push_back(scene); });
    // The first reading, so that the initial level is not reported as a change.
    quality_ = engine_->Service<engine::ApplicationState>().qualityLevel;
    // Stamped with the frame that observes them, like the log lines.
    sdk::ads::AdsSimulator::Of(*engine_)->SetCallObserver(
        [this](const sdk::ads::AdsSimulator::AdCall& call) {
            std::lock_guard lock(logMutex_);
            incomingAds_.push_back(call);
        });
    // The callbacks are in place by now, so a scene that the content requests during its set-up is
    // recorded. Both set-up and probe are optional, hence the tests on probe_ elsewhere.
    if (content_.setUp) content_.setUp(*engine_);
    if (content_.makeProbe) probe_ = content_.makeProbe(*engine_);

    // Done after the content's set-up, so the command line has the last word. With --seed alone
    // the simulator's configuration is kept except for its seed; with --ads-config as well, --seed
    // replaces the seed from the file.
    if (configureAds_ || options_.seed) {
        auto ads = sdk::ads::AdsSimulator::Of(*engine_);
        sdk::ads::AdsConfig config = configureAds_ ? adsConfig_ : ads->config();
        if (options_.seed) config.seed = *options_.seed;
        ads->Configure(config);
    }
    if (!options_.analyticsKeysPath.empty()) {
        std::string problem;
        auto keys = sdk::analytics::DesignAnalyticsKeys::FromFile(options_.analyticsKeysPath, problem);
        if (!keys) {
            err_ << "citydrive: --analytics-keys " << options_.analyticsKeysPath << ": " << problem << "\n";
            return false;
        }
        engine_->Service<sdk::analytics::DesignAnalytics>().Configure(std::move(*keys));
    }
    if (!options_.remoteConfigPath.empty()) {
        sdk::remoteconfig::RemoteConfigSettings settings;
        settings.serverFile = options_.remoteConfigPath;
        engine_->Service<sdk::remoteconfig::RemoteConfig>().Configure(settings);
    }

    return true;
}

// Ends the engine and builds a new one on the same save directory, as if the player had closed and
// reopened the game. Counts of expectations, failures, ads and coins belong to the whole run and
// carry on.
void Runner::Restart() {
    if (options_.save == RunOptions::Save::Memory)
        throw ScenarioError("restart: the save is in memory, so a second run would start from nothing");
    // As the game leaves: what is pending is written; the held fingers come up with it.
    fingers_.clear();
    engine_->prefs().Flush();
    if (engine_->prefs().dirty()) engine_->prefs().Save();
    // Observed while the old engine still exists, so the save, or its failure, is recorded with
    // that engine's time and frame.
    Observe();
    // The same order as in the destructor: observer, then probe, then engine.
    sdk::ads::AdsSimulator::Of(*engine_)->SetCallObserver(nullptr);
    probe_.reset();
    engine_.reset();
    // The total so far becomes the base to which the new probe's count is added: 3 rewards before
    // the restart and 1 after it make 4.
    rewardsBase_ = rewardsPaid_;
    // These are positions in the recorders of the engine that has just gone; kept, they would skip
    // the first events of the new one.
    eventsSeen_ = {};
    eventMark_ = {};
    // Forgotten so that the first mode and panel states of the new game are taken as a starting
    // point, not as a change from the old one.
    mode_.reset();
    panels_.clear();
    if (!MakeEngine()) throw ScenarioError("restart: the game could not start again");
    Note("restart", "restart: the game starts again on the same save (the clock starts again at 0)",
         {{"save", saveDirectory_}});
    wasDirty_ = engine_->prefs().dirty();
    Observe();
}

// The simulated clock, in seconds, behind the time stamps, the timeouts and --max-seconds. It is
// read from the engine and so begins anew after Restart.
double Runner::now() const {
    return engine::TicksToSeconds(engine_->time().unscaled);
}
std::uint64_t Runner::frame() const {
    return engine_->time().frameCount;
}

// Under --quiet a line is printed if always is set, which failures do. The time is padded to nine
// characters and the frame to six, so lines align: 12.5 seconds at frame 750 starts with "
// 12.500s    750  ".
void Runner::Line(const std::string& text, bool always) {
    if (options_.quiet && !always) return;
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%9.3fs %6llu  ", now(),
                  static_cast<unsigned long long>(frame()));
    out_ << stamp << text << '\n';
}

// The trace gets the record in each case; timeline set to false keeps it off the screen, and so
// does --quiet.
void Runner::Note(std::string_view kind, const std::string& text, nlohmann::ordered_json fields,
                  bool timeline) {
    trace_.Write(now(), frame(), kind, fields);
    if (timeline) Line(text);
}

// Runs one frame and looks at the result. Waits, drags, steering and scene loads go through here,
// which is what makes the quit check, the profile and the time limit apply to them alike.
void Runner::StepFrame() {
    // Tested before the step: the frame in which the game quits is completed and observed, and the
    // next request for a frame ends the run.
    if (engine_->quitRequested()) throw AppQuit{};
    const std::uint64_t allocationsBefore =
        options_.allocationCount ? options_.allocationCount() : 0;
    // A scene load may make the world during the frame; it starts from nothing then.
    const engine::PhysicsWorld* worldBefore = engine_->FindService<engine::PhysicsWorld>();
    const std::int64_t physicsBefore = worldBefore ? worldBefore->stepNanoseconds() : 0;
    // The clock encloses the engine step alone, so the cost of tracing and of Observe stays out of
    // the profile.
    const auto wallBefore = std::chrono::steady_clock::now();
    engine_->Step(static_cast<float>(options_.dt));
    const auto wallAfter = std::chrono::steady_clock::now();
    if (options_.profile) {
        std::optional<std::uint64_t> allocations;
        if (options_.allocationCount) allocations = options_.allocationCount() - allocationsBefore;
        // Stays empty without a physics world, which keeps such a frame apart from one whose
        // physics took no time. The counter is in nanoseconds: 2500000 more than before means
        // 0.0025 seconds.
        std::optional<double> physics;
        if (const auto* world = engine_->FindService<engine::PhysicsWorld>())
            physics = static_cast<double>(world->stepNanoseconds() - physicsBefore) * 1e-9;
        profile_.AddFrame(std::chrono::duration<double>(wallAfter - wallBefore).count(),
                          allocations, physics);
    }
    Observe();
    if (options_.afterFrame) options_.afterFrame();
    // Comes last, so the frame that reaches the limit is still recorded. noTimeLimit lifts the
    // limit for sessions that have no planned end.
    if (!options_.noTimeLimit && now() >= options_.maxSeconds) throw RunLimit{};
}

// Finds out what changed since the last call by comparing the engine and the probe with remembered
// values. It runs after each frame and again after each completed command, since a tap or a
// setting can change things without a frame; with nothing new it writes nothing. The order of the
// sections is the order of records in the trace, so moving one changes the trace and its hash.
void Runner::Observe() {
    std::vector<LogLine> lines;
    {
        // The lock covers the swap alone. Lines logged while these are being written go into the
        // emptied queue and are picked up by the next call, instead of waiting on a lock held
        // here.
        std::lock_guard lock(logMutex_);
        lines.swap(incomingLogs_);
    }
    for (auto& line : lines) {
        trace_.Write(now(), frame(), "log",
                     {{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
        if (line.level == engine::LogLevel::Error) Line("log error: " + line.text);
        // Moved last, after the trace and the timeline have used the text. logs_ is what the log
        // condition searches.
        logs_.push_back(std::move(line.text));
    }

    std::vector<sdk::ads::AdsSimulator::AdCall> ads;
    {
        std::lock_guard lock(logMutex_);
        ads.swap(incomingAds_);
    }
    for (const auto& ad : ads) {
        const char* format = sdk::ads::AdFormatName(ad.format);
        // Ad units are configuration and are never written out.
        nlohmann::ordered_json fields{{"call", ad.call}, {"format", format}};
        if (!ad.detail.empty()) fields["detail"] = ad.detail;
        // Counted in total and per format for the summary; the other calls are recorded but not
        // counted.
        const bool shown = ad.call == "shown";
        if (shown) {
            ++adsShown_;
            ++adsShownByFormat_[format];
        }
        // The timeline keeps what the player sees; requests and their answers stay in the trace.
        const bool viewer = ad.call == "opened" || ad.call == "closed" || ad.call == "reward";
        std::string text = std::string("ad ") + format + " " +
                           (ad.call == "show-failed" ? "show failed: " + ad.detail : ad.call);
        Note("ad", text, std::move(fields), shown || viewer || ad.call == "show-failed");
    }

    std::vector<engine::SceneRecord> requested;
    requested.swap(requestedScenes_);
    for (const auto& scene : requested)
        Note("scene-requested", "scene " + scene.name + " requested",
             {{"name", scene.name}, {"buildIndex", scene.buildIndex}});

    auto& application = engine_->Service<engine::ApplicationState>();
    if (application.qualityLevel != quality_) {
        Note("quality", "quality " + std::to_string(quality_) + " -> " + std::to_string(application.qualityLevel),
             {{"level", application.qualityLevel}});
        quality_ = application.qualityLevel;
    }
    for (; urlsSeen_ < application.openedUrls.size(); ++urlsSeen_)
        Note("url", "url opened " + Quote(application.openedUrls[urlsSeen_]),
             {{"url", application.openedUrls[urlsSeen_]}});
    if (engine_->quitRequested() && !quitNoted_) {
        quitNoted_ = true;
        Note("quit", "application quit", nlohmann::ordered_json::object());
    }

    std::vector<engine::SceneRecord> scenes;
    scenes.swap(loadedScenes_);
    for (const auto& scene : scenes) {
        // Keeps each scene name once, in order of the first visit, for the summary.
        if (std::find(scenesVisited_.begin(), scenesVisited_.end(), scene.name) == scenesVisited_.end())
            scenesVisited_.push_back(scene.name);
        Note("scene", "scene " + scene.name + " loaded",
             {{"name", scene.name}, {"buildIndex", scene.buildIndex}});
        // Panels of the scene before say nothing about this one. After clearing, the next look at
        // a panel sets its starting state without a note.
        panels_.clear();
    }

    ObserveEvents();

    if (probe_) {
        probe_->AfterFrame();
        auto mode = probe_->currentMode();
        // Also true when the mode becomes unknown, for instance without a game manager; then
        // nothing is written, but the old value is dropped and the next mode is reported without
        // an arrow.
        if (mode != mode_) {
            if (mode)
                Note("mode", "mode " + (mode_ ? *mode_ + " -> " : std::string{}) + *mode,
                     {{"mode", *mode}});
            mode_ = std::move(mode);
        }
        auto coins = probe_->coins();
        if (coins != coins_) {
            if (coins)
                Note("coins",
                     "coins " + (coins_ ? std::to_string(*coins_) + " -> " : std::string{}) +
                         std::to_string(*coins),
                     {{"coins", *coins}});
            // The first reading is the save's balance, not a change.
            if (coins && coins_) {
                // Works on the balance between two observations: 500 to 350 adds 150 to the coins
                // spent. A gain of 100 and a payment of 30 between the same two observations count
                // as 70 earned.
                if (*coins > *coins_) coinsEarned_ += *coins - *coins_;
                else coinsSpent_ += *coins_ - *coins;
            }
            // Stored even when empty, so the first balance after a gap counts as a first reading
            // again and adds to neither total.
            coins_ = coins;
        }
        const int rewards = rewardsBase_ + probe_->rewardsPaid();
        if (rewards != rewardsPaid_) {
            if (rewards > rewardsPaid_)
                Note("reward", "reward paid (" + std::to_string(rewards) + " in all)",
                     {{"rewardsPaid", rewards}});
            rewardsPaid_ = rewards;
        }
        auto toasts = probe_->toasts();
        // A list shorter than before has been emptied since, so its entries are all new and
        // reading starts from the front.
        if (toasts.size() < toastsSeen_) toastsSeen_ = 0;
        for (std::size_t i = toastsSeen_; i < toasts.size(); ++i)
            Note("toast", "toast " + Quote(toasts[i]), {{"text", toasts[i]}});
        toastsSeen_ = toasts.size();
        for (auto& note : probe_->TakeNotes()) Note(note.kind, note.text, {{"text", note.text}});
        // Listing the roots walks every object, so it is put off until a panel has to be looked up
        // and is then done once for the remaining panels of this call.
        std::optional<std::vector<engine::GameObject*>> roots;
        for (const auto& path : probe_->panels()) {
            // first is true when the path had no entry yet; its state is then stored without a
            // note. Later calls reuse the remembered object and search by path again when it is
            // gone or about to be destroyed.
            auto [it, first] = panels_.try_emplace(path);
            PanelWatch& watch = it->second;
            engine::GameObject* go = watch.object.get();
            if (!go || go->destroyPending()) {
                if (!roots) roots = ObjectPaths::Roots(*engine_);
                go = ObjectPaths::Find(*roots, path);
                watch.object = go;
            }
            const bool shown = go && go->activeInHierarchy();
            if (first) watch.shown = shown;
            else if (watch.shown != shown) {
                watch.shown = shown;
                Note("panel", "panel " + path + (shown ? " shown" : " hidden"),
                     {{"path", path}, {"shown", shown}});
            }
        }
    }

    // A change from dirty to clean between two observations means that the settings were written.
    // Memory saves are left out, since no file is involved.
    bool dirty = engine_->prefs().dirty();
    if (wasDirty_ && !dirty && options_.save != RunOptions::Save::Memory)
        Note("save", "", {{"path", engine_->prefs().path()}}, false);
    wasDirty_ = dirty;
    const engine::SettingsStore& prefs = engine_->prefs();
    // Follows the number of failure streaks, not of attempts, so a disk that stays full is
    // reported once and not at each try.
    if (prefs.saveFailureStreaks() != saveFailuresSeen_) {
        saveFailuresSeen_ = prefs.saveFailureStreaks();
        // Not cleared by a later successful save: a run that lost a save on the way still ends
        // with kExitSaveFailed, unless bad input or a failure takes precedence.
        saveFailed_ = true;
        trace_.Write(now(), frame(), "save-failed",
                     {{"path", prefs.path()}, {"error", prefs.lastSaveError()}});
        Line("save FAILED: " + prefs.lastSaveError(), true);
        err_ << "citydrive: cannot save progress: " << prefs.lastSaveError() << "\n";
    }
}

// Writes the analytics records added since the last call, one service after the other. Records the
// service dropped are written too, with the reason.
void Runner::ObserveEvents() {
    for (AnalyticsService service : kServices) {
        auto& recorder = RecorderOf(*engine_, service);
        std::size_t& seen = eventsSeen_[ServiceIndex(service)];
        std::size_t count = recorder.count();
        if (count < seen) seen = 0;  // the recorder was cleared
        // Leaves before the records are fetched, since in many frames a service has nothing new.
        if (count == seen) continue;
        auto records = recorder.records();
        for (std::size_t i = seen; i < records.size(); ++i) {
            const auto& r = records[i];
            std::string name = EventName(service, r);
            std::string text = std::string("event ") + AnalyticsServiceName(service) + " ";
            // Only the design service has several kinds of record worth telling apart.
            if (service == AnalyticsService::Ga && name != r.type) text += r.type + " ";
            text += Quote(name);
            auto params = r.fields.find("parameters");
            if (params != r.fields.end() && !params->empty()) text += " " + params->dump();
            if (!r.accepted()) text += " (dropped: " + r.dropReason + ")";
            nlohmann::ordered_json fields{{"service", AnalyticsServiceName(service)},
                                          {"name", name}};
            fields["record"] = recorder.ToJson(r);
            Note("event", text, std::move(fields));
        }
        seen = records.size();
    }
}

// Returns the lowest number that is neither in fingers_ nor down in the event system: with 0 and 2
// held it gives 1. Both are asked because a pointer can be down without an entry in fingers_, such
// as the one Drag uses. A finite number of fingers is held, so the loop ends.
int Runner::FreeFinger() const {
    const auto& events = engine_->Service<engine::EventSystem>();
    for (int id = 0;; ++id) {
        const bool held = std::any_of(fingers_.begin(), fingers_.end(),
                                      [id](const HeldFinger& f) { return f.pointerId == id; });
        if (!held && !events.IsPointerDown(id)) return id;
    }
}

// Carries out tap, press and release on the object at a path. What a player could not do is thrown
// as a FlowFailure and stops a scenario. fingers_ remembers which pointer holds which button
// between commands, so that release lifts the right one.
void Runner::Touch(const Command& command) {
    engine::GameObject& go = Resolve(command.target);
    const char* verb = command.kind == CommandKind::Tap     ? "tap"
                       : command.kind == CommandKind::Press ? "press"
                                                            : "release";
    auto fail = [&](const std::string& why) {
        return FlowFailure(std::string(verb) + " " + command.target + ": " + why);
    };
    // Fingers on buttons that are gone are lifted with them.
    std::erase_if(fingers_, [](const HeldFinger& f) { return !f.button; });
    // Searched after the clean-up above, which would invalidate an iterator taken earlier.
    auto held = std::find_if(fingers_.begin(), fingers_.end(),
                             [&](const HeldFinger& f) { return f.button.get() == &go; });
    auto& events = engine_->Service<engine::EventSystem>();
    if (command.kind == CommandKind::Release && held != fingers_.end()) {
        // Its own finger comes up, wherever the button is now: the other held buttons stay
        // held.
        const int finger = held->pointerId;
        // The pointer number is copied first because erasing ends the life of the entry. The entry
        // goes before the event is sent, so a refused release does not leave the button counted as
        // held.
        fingers_.erase(held);
        if (!events.PointerUp(&go, finger)) throw fail("nothing there takes it");
        return;
    }
    if (command.kind == CommandKind::Press && held != fingers_.end())
        throw fail("it is held already (release it first)");
    // Placed after the release of a held button on purpose: a button that was hidden or locked
    // while held can still be let go, whereas a new touch needs an operable one.
    if (std::string why = WhyNotOperable(go); !why.empty()) throw fail(why);
    const int finger = FreeFinger();
    bool taken = false;
    switch (command.kind) {
        case CommandKind::Tap: taken = events.Click(&go, finger); break;
        case CommandKind::Press:
            taken = events.PointerDown(&go, finger);
            // Remembered when the press was taken; a refused press leaves no held finger behind.
            if (taken) fingers_.push_back({engine::Ref<engine::GameObject>(&go), finger});
            break;
        default: taken = events.PointerUp(&go, finger); break;  // a release with no press
    }
    if (!taken) throw fail("nothing there takes it");
}

// Moves before it presses, so the press begins at the new place and not with a jump from the old
// one. Lifting the pointer leaves its position as it was.
void Runner::Pointer(const Command& command) {
    auto& input = engine_->Service<engine::InputState>();
    if (command.pointerAction == PointerAction::Up) {
        input.ReleaseMouseButton(0);
        return;
    }
    input.SetMousePosition({static_cast<float>(command.x), static_cast<float>(command.y), 0});
    if (command.pointerAction == PointerAction::Down) input.PressMouseButton(0);
}

// Puts a finger down, moves it evenly over whole frames and lifts it. With a target, a pointer of
// the event system presses that widget for the same time, alongside the mouse position and button
// that the input service reports.
void Runner::Drag(const Command& command) {
    auto& input = engine_->Service<engine::InputState>();
    auto& events = engine_->Service<engine::EventSystem>();
    engine::Ref<engine::GameObject> area;
    int finger = 0;
    const engine::Vector2 from{static_cast<float>(command.x), static_cast<float>(command.y)};
    if (!command.target.empty()) {
        engine::GameObject& go = Resolve(command.target);
        if (std::string why = WhyNotOperable(go); !why.empty())
            throw FlowFailure("drag on " + command.target + ": " + why);
        finger = FreeFinger();
        if (!events.PointerDown(&go, finger, from))
            throw FlowFailure("drag on " + command.target + ": nothing there takes it");
        // Held as a reference that can turn empty, since the frames below may destroy the widget;
        // the release at the end tests it.
        area = &go;
    }
    input.SetMousePosition({from.x, from.y, 0});
    input.PressMouseButton(0);
    // One frame with the finger at its start, so the game sees the press before the first
    // movement.
    StepFrame();
    // At least one step, so even a drag of 0 seconds reaches its end point. The default 0.5
    // seconds at 1/60 gives 30 steps, and 32 frames together with the ones after the press and
    // after the release.
    const int steps = std::max(1, static_cast<int>(std::lround(command.number / options_.dt)));
    // Counting from 1 makes t exactly 1 in the last step, so the finger ends on the given point
    // without rounding drift.
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        input.SetMousePosition({static_cast<float>(command.x + (command.x2 - command.x) * t),
                                static_cast<float>(command.y + (command.y2 - command.y) * t), 0});
        StepFrame();
    }
    input.ReleaseMouseButton(0);
    if (engine::GameObject* go = area) events.PointerUp(go, finger, {static_cast<float>(command.x2), static_cast<float>(command.y2)});
    StepFrame();
}

// The returned reference is good until the next frame, which may destroy the object; code that
// runs frames meanwhile keeps an engine::Ref instead. A missing object is reported with the
// nearest existing path, which often shows the typing mistake.
engine::GameObject& Runner::Resolve(const std::string& path) {
    if (engine::GameObject* go = ObjectPaths::Find(*engine_, path)) return *go;
    std::string closest = ObjectPaths::ClosestTo(*engine_, path);
    if (closest.empty())
        throw MissingObject("no object at " + Quote(path) + "; the scene is empty");
    throw MissingObject("no object at " + Quote(path) + "; the closest path is " + Quote(closest));
}

// Answers whether a condition holds now and says in words what was found, without running a frame.
// When the question itself makes no sense, such as the text of an object without one, it throws a
// ScenarioError, so a faulty scenario is not counted as a failed expectation.
Runner::Observation Runner::Evaluate(const Condition& c) {
    using Kind = Condition::Kind;
    switch (c.kind) {
        case Kind::Mode: {
            if (!probe_) throw ScenarioError("mode needs a game manager in the scene");
            // A misspelled mode could never become true, so it is refused with the list of valid
            // names. A probe that gives no names skips this check.
            auto names = probe_->modeNames();
            if (!names.empty() && std::find(names.begin(), names.end(), c.subject) == names.end()) {
                std::string list;
                for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
                throw ScenarioError("mode: " + Quote(c.subject) + " is not a player mode (" + list +
                                    ")");
            }
            auto mode = probe_->currentMode();
            if (!mode) throw ScenarioError("mode needs a game manager in the scene");
            return {*mode == c.subject, *mode};
        }
        case Kind::Active:
        case Kind::Inactive: {
            engine::GameObject& go = Resolve(c.subject);
            bool active = go.activeInHierarchy();
            std::string observed = active            ? "active"
                                   : go.activeSelf() ? "inactive (a parent is inactive)"
                                                     : "inactive";
            // One equality serves both kinds: for inactive the right side is false, so the
            // condition holds when the object is not active.
            return {active == (c.kind == Kind::Active), observed};
        }
        case Kind::Text: {
            engine::GameObject& go = Resolve(c.subject);
            auto* text = go.GetComponent<engine::Text>();
            // The argument true includes inactive children, so text on a hidden panel can be
            // checked as well.
            if (!text) text = go.GetComponentInChildren<engine::Text>(true);
            if (!text) throw ScenarioError("text: " + Quote(c.subject) + " has no Text");
            bool same = text->text == c.value.text;
            return {c.op == CompareOp::Equal ? same : !same, Quote(text->text)};
        }
        case Kind::Pref:
            return EvaluatePref(c);
        case Kind::Event:
        case Kind::NoEvent:
            return EvaluateEvent(c);
        case Kind::Log: {
            for (std::size_t i = logMark_; i < logs_.size(); ++i)
                if (logs_[i].find(c.subject) != std::string::npos) return {true, Quote(logs_[i])};
            // Lines since the mark, or since the start without one: 10 lines and a mark at 7 give
            // 3. logs_.back() below is reached when this is above 0, so logs_ is not empty there.
            std::size_t lines = logs_.size() - logMark_;
            return {false, lines == 0
                               ? "no log lines" + std::string(logMark_ ? " since the mark" : "")
                               : "none of " + std::to_string(lines) + " log lines" +
                                     (logMark_ ? " since the mark" : "") + "; the last is " +
                                     Quote(logs_.back())};
        }
        case Kind::Scene: {
            const std::string& name = engine_->activeScene().name;
            return {name == c.subject, name};
        }
        case Kind::Quality: {
            const int level = engine_->Service<engine::ApplicationState>().qualityLevel;
            // Here and in the numeric cases below the parsed number is used without a test, so the
            // condition must arrive with a value that is a number.
            return {Compare(c.op, static_cast<double>(level), *ParseNumber(c.value.text)),
                    std::to_string(level)};
        }
        case Kind::Volume: {
            const float volume = engine::AudioListener::volume();
            // Both sides are floats: 0.7 as a float is not the same number as 0.7 as a double, so
            // comparing as doubles would make "volume == 0.7" false for a volume set to 0.7.
            return {Compare(c.op, volume, static_cast<float>(*ParseNumber(c.value.text))),
                    FormatFloat(volume)};
        }
        case Kind::Url: {
            const auto& urls = engine_->Service<engine::ApplicationState>().openedUrls;
            for (const auto& url : urls)
                if (url.find(c.subject) != std::string::npos) return {true, Quote(url)};
            return {false, urls.empty() ? "no address opened" : "the last opened is " + Quote(urls.back())};
        }
        case Kind::Quit:
            return {engine_->quitRequested(),
                    engine_->quitRequested() ? "the application quit" : "still running"};
        case Kind::Operable:
        case Kind::Inoperable: {
            const std::string why = WhyNotOperable(Resolve(c.subject));
            return {why.empty() == (c.kind == Kind::Operable), why.empty() ? "operable" : why};
        }
        case Kind::Camera:
        case Kind::Alpha:
        case Kind::Fill: {
            engine::GameObject& go = Resolve(c.subject);
            double value = 0;
            std::string observed;
            if (c.kind == Kind::Camera) {
                auto* camera = go.GetComponent<engine::Camera>();
                if (!camera) camera = go.GetComponentInChildren<engine::Camera>(true);
                if (!camera) throw ScenarioError("camera: " + Quote(c.subject) + " has no Camera");
                if (c.other == "fov") {
                    value = camera->fieldOfView;
                    observed = FormatFloat(value) + " degrees of view";
                } else {
                    // Brings the angle into 0 up to 360: -90 becomes 270, and 450 becomes 90.
                    value = std::fmod(camera->transform()->eulerAngles().y + 360.0, 360.0);
                    observed = "yaw " + FormatFloat(value);
                }
            } else if (c.kind == Kind::Alpha) {
                auto* group = go.GetComponent<engine::CanvasGroup>();
                if (!group) throw ScenarioError("alpha: " + Quote(c.subject) + " has no CanvasGroup");
                value = group->alpha();
                observed = "alpha " + FormatFloat(value);
            } else {
                auto* image = go.GetComponent<engine::Image>();
                if (!image) image = go.GetComponentInChildren<engine::Image>(true);
                if (!image) throw ScenarioError("fill: " + Quote(c.subject) + " has no Image");
                value = image->fillAmount();
                observed = "fill " + FormatFloat(value);
            }
            // Equality within a thousandth: these are floats stepped frame by frame.
            const double want = *ParseNumber(c.value.text);
            // The tolerance applies to == and != alone. A value of 0.9996 passes "== 1" but not
            // ">= 1".
            const bool near = std::abs(value - want) <= 1e-3;
            bool holds = c.op == CompareOp::Equal      ? near
                         : c.op == CompareOp::NotEqual ? !near
                                                       : Compare(c.op, value, want);
            return {holds, observed};
        }
        case Kind::Height: {
            const double y = Resolve(c.subject).transform()->position().y;
            return {Compare(c.op, y, *ParseNumber(c.value.text)), FormatFloat(y) + " m"};
        }
        case Kind::Count: {
            // The vehicle is preferred and the walking character is the fallback, so distances are
            // measured from whichever the player controls.
            engine::Transform* player = probe_ ? probe_->vehicle() : nullptr;
            if (!player && probe_) player = probe_->walker();
            if (!player) throw ScenarioError("count needs the player on foot or driving");
            const engine::Vector3 at = player->position();
            int n = 0;
            for (engine::GameObject* go : engine_->FindGameObjectsWithTag(c.subject)) {
                // A tagged object inside another counts once, as its outermost tagged part.
                engine::Transform* parent = go->transform()->parent();
                if (parent && parent->gameObject()->CompareTag(c.subject)) continue;
                if (!go->activeInHierarchy() || go->transform() == player) continue;
                if (engine::Vector3::Distance(go->transform()->position(), at) <= c.radius) ++n;
            }
            return {Compare(c.op, static_cast<double>(n), *ParseNumber(c.value.text)),
                    std::to_string(n) + " within " + FormatFloat(c.radius) + " m"};
        }
        case Kind::Gone: {
            // Uses Find and not Resolve, because a missing object is the hoped-for answer here and
            // not an error. Objects about to be destroyed count as gone, since Find passes over
            // them.
            engine::GameObject* go = ObjectPaths::Find(*engine_, c.subject);
            return {go == nullptr, go ? "still there" : "gone"};
        }
        case Kind::Ad: {
            if (c.value.text == "showing") {
                auto ad = sdk::ads::AdsSimulator::Of(*engine_)->currentAd();
                const bool up = ad && ad->showing();
                const std::string format = up ? sdk::ads::AdFormatName(ad->format()) : "";
                return {up && format == c.subject,
                        up ? "a " + format + " ad is up" : "no full-screen ad is up"};
            }
            auto loaded = probe_ ? probe_->adLoaded(c.subject) : std::nullopt;
            if (!loaded) throw ScenarioError("ad: the scene has no ad component");
            return {*loaded, *loaded ? "loaded" : "not loaded"};
        }
        case Kind::Banner: {
            auto visible = probe_ ? probe_->bannerVisible(c.subject) : std::nullopt;
            if (!visible) throw ScenarioError("banner: the scene has no ad component");
            return {*visible == (c.value.text == "visible"), *visible ? "visible" : "hidden"};
        }
        case Kind::Rewards: {
            // The probe counts for the present engine, so rewards from before a restart are added.
            const int paid = rewardsBase_ + (probe_ ? probe_->rewardsPaid() : 0);
            return {Compare(c.op, paid, std::stoi(c.value.text)), std::to_string(paid)};
        }
        case Kind::Speed: {
            const auto kmh = probe_ ? probe_->speedKmh() : std::nullopt;
            // Not being in a vehicle is an answer and not an error, so a wait-until on the speed
            // can begin before the player gets in.
            if (!kmh) return {false, "no vehicle driven"};
            return {Compare(c.op, static_cast<double>(*kmh), *ParseNumber(c.value.text)), FormatFloat(*kmh) + " km/h"};
        }
        case Kind::Sound: {
            engine::GameObject& go = Resolve(c.subject);
            auto* source = go.GetComponent<engine::AudioSource>();
            if (!source) throw ScenarioError("sound: " + Quote(c.subject) + " has no sound source");
            const bool playing = source->isPlaying();
            return {playing == (c.value.text == "playing"), playing ? "playing" : "stopped"};
        }
        case Kind::Distance: {
            const engine::Vector3 a = Resolve(c.subject).transform()->position();
            const engine::Vector3 b = Resolve(c.other).transform()->position();
            const double d = engine::Vector3::Distance(a, b);
            return {Compare(c.op, d, *ParseNumber(c.value.text)), FormatFloat(d) + " m"};
        }
        case Kind::Animator:
            return EvaluateAnimator(c);
        case Kind::Skybox: {
            const engine::MaterialPtr sky = engine::RenderSettings::skybox();
            const std::string name = sky ? sky->name : std::string("no skybox");
            // Without a skybox the condition cannot hold, not even for the name "no skybox" that
            // is shown as observed.
            return {sky && sky->name == c.subject, name};
        }
    }
    return {};
}

// Finds the parameter by name in the animator's controller and compares it according to its own
// type. Without a controller there are no parameters, which gives the same error as an unknown
// name.
Runner::Observation Runner::EvaluateAnimator(const Condition& c) {
    engine::GameObject& go = Resolve(c.subject);
    auto* animator = go.GetComponent<engine::Animator>();
    if (!animator) animator = go.GetComponentInChildren<engine::Animator>(true);
    if (!animator) throw ScenarioError("animator: " + Quote(c.subject) + " has no Animator");
    const auto& controller = animator->runtimeAnimatorController();
    const engine::AnimatorControllerParameter* parameter = nullptr;
    if (controller)
        for (const auto& p : controller->parameters)
            if (p.name == c.other) parameter = &p;
    if (!parameter)
        throw ScenarioError("animator: the animator on " + Quote(c.subject) + " has no parameter " +
                            Quote(c.other));
    double value = 0;
    std::string observed;
    using Type = engine::AnimatorControllerParameterType;
    switch (parameter->type) {
        case Type::Float:
            value = animator->GetFloat(c.other);
            observed = FormatFloat(value);
            break;
        case Type::Int:
            value = animator->GetInteger(c.other);
            observed = std::to_string(animator->GetInteger(c.other));
            break;
        // Bools and triggers are turned into 1 and 0, so one numeric comparison serves the four
        // types.
        case Type::Bool:
        case Type::Trigger:
            value = animator->GetBool(c.other) ? 1 : 0;
            observed = value ? "true" : "false";
            break;
    }
    // The words true and false stand for 1 and 0, so "== true" and "== 1" ask the same of a bool.
    const double wanted = c.value.text == "true" ? 1 : c.value.text == "false" ? 0 : *ParseNumber(c.value.text);
    return {Compare(c.op, value, wanted), observed};
}

// Compares a saved setting according to the type it was stored with, trying integer, then float,
// then string. A literal that is no number is unequal to a stored number, so != holds and the
// other operators do not.
Runner::Observation Runner::EvaluatePref(const Condition& c) {
    const engine::SettingsStore& store = engine_->prefs();
    const std::string& key = c.subject;
    // A key that does not exist differs from each value: != holds, and the other operators do not.
    if (!store.HasKey(key)) return {c.op == CompareOp::NotEqual, "no such key"};
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    auto literal = ParseNumber(c.value.text);
    // The type is found by asking twice with different defaults. A stored integer 5 comes back as
    // 5 both times, while a key of another type gives the two defaults, which differ. The float
    // test below works the same way with -1 and 1.
    if (store.GetInt(key, lo) == store.GetInt(key, hi)) {
        std::int32_t v = store.GetInt(key);
        if (!literal) return {c.op == CompareOp::NotEqual, std::to_string(v) + " (an int)"};
        return {Compare(c.op, static_cast<double>(v), *literal), std::to_string(v)};
    }
    if (store.GetFloat(key, -1.f) == store.GetFloat(key, 1.f)) {
        float v = store.GetFloat(key);
        if (!literal) return {c.op == CompareOp::NotEqual, FormatFloat(v) + " (a float)"};
        // The literal is narrowed to a float like the stored value; as doubles, a stored 0.1 would
        // not equal a written 0.1.
        return {Compare(c.op, v, static_cast<float>(*literal)), FormatFloat(v)};
    }
    std::string v = store.GetString(key);
    // Strings have no order here: <, <=, > and >= do not hold, and the observed text says that it
    // is a string.
    if (c.op != CompareOp::Equal && c.op != CompareOp::NotEqual)
        return {false, Quote(v) + " (a string)"};
    return {Compare(c.op, v, c.value.text), Quote(v)};
}

// Counts the records since the mark that have the wanted name and fields. The event condition
// needs at least one and no-event needs none. On failure the observed text quotes what was found,
// to help spot a misspelled name.
Runner::Observation Runner::EvaluateEvent(const Condition& c) {
    const std::size_t index = ServiceIndex(c.service);
    auto records = RecorderOf(*engine_, c.service).records();
    // Limited to the number of records, because a recorder can have been cleared since the mark
    // was set.
    const std::size_t from = std::min<std::size_t>(eventMark_[index], records.size());
    bool acceptedOnly = true;
    // Dropped events are ignored unless the condition itself asks about acceptance; then they take
    // part, and the field comparison decides.
    for (const auto& [key, value] : c.fields)
        if (key == "accepted") acceptedOnly = false;
    int matches = 0;
    const sdk::analytics::AnalyticsRecord* firstMatch = nullptr;
    std::vector<std::string> names;
    for (std::size_t i = from; i < records.size(); ++i) {
        const auto& r = records[i];
        std::string name = EventName(c.service, r);
        names.push_back(name);
        if (name != c.subject || (acceptedOnly && !r.accepted())) continue;
        bool all = true;
        for (const auto& [key, value] : c.fields) {
            auto field = FieldOf(r, key);
            if (!field || !ValueMatches(*field, value)) {
                all = false;
                break;
            }
        }
        // The counter goes up for a full match alone, since && skips the right side otherwise.
        // firstMatch points into the local records, which live until the function returns.
        if (all && matches++ == 0) firstMatch = &r;
    }
    const std::string service = AnalyticsServiceName(c.service);
    const std::string since = eventMark_[index] ? " since the mark" : "";
    if (c.kind == Condition::Kind::NoEvent) {
        if (matches == 0) return {true, "none"};
        return {false, std::to_string(matches) + " matching" + since + ", the first " +
                           RecorderOf(*engine_, c.service).ToJson(*firstMatch).dump()};
    }
    if (matches > 0) return {true, std::to_string(matches) + " matching"};
    if (names.empty()) return {false, "no " + service + " events" + since};
    std::string list;
    // Shows at most the last five names: with 8 events it starts at index 3.
    std::size_t start = names.size() > 5 ? names.size() - 5 : 0;
    for (std::size_t i = start; i < names.size(); ++i)
        list += (list.empty() ? "" : ", ") + Quote(names[i]);
    return {false, "no match among " + std::to_string(names.size()) + " " + service + " events" +
                       since + (start ? "; the last five: " : ": ") + list};
}

// Requests a scene, runs the one frame in which the load takes effect, and checks that the scene
// is really the active one.
void Runner::Load(const Command& command) {
    const std::string& target = command.target;
    int index = 0;
    auto [end, ec] = std::from_chars(target.data(), target.data() + target.size(), index);
    // A target counts as a build index when the whole text is a number: "2" is an index, "2b" is a
    // name.
    const bool byIndex = ec == std::errc{} && end == target.data() + target.size();
    // The engine knows every scene, also those the content registers in its set-up.
    if (!(byIndex ? engine_->LoadScene(index) : engine_->LoadScene(target))) {
        std::string list;
        for (const auto& s : content_.scenes)
            list += (list.empty() ? "" : ", ") + s.name + " (" + std::to_string(s.buildIndex) + ")";
        throw ScenarioError("load: no scene " + Quote(target) +
                            (list.empty() ? "" : "; scenes: " + list));
    }
    StepFrame();
    const engine::SceneRecord& active = engine_->activeScene();
    // The game can go straight on to another scene within that frame. The commands that follow
    // would then run in the wrong place, so this stops the scenario.
    if (byIndex ? active.buildIndex != index : active.name != target)
        throw FlowFailure("load " + target + ": the active scene is " + active.name);
}

// Walks or drives to an object by deciding anew each frame: look where mover and target are,
// finish or give up, else set the controls and run a frame. Arrival is tested before the timeout,
// so getting there in the last allowed frame counts.
void Runner::Steer(const Command& command, bool driving) {
    const std::string what = driving ? "drive-to" : "walk-to";
    // A reference that turns empty if the target is destroyed on the way, which the loop tests
    // before each use.
    engine::Ref<engine::GameObject> target = &Resolve(command.target);
    // Asked again each frame, because the player can leave the vehicle or the character can be
    // replaced during the trip.
    auto mover = [&]() -> engine::Transform* {
        if (!probe_) return nullptr;
        return driving ? probe_->vehicle() : probe_->walker();
    };
    if (!mover())
        throw ScenarioError(driving ? "drive-to needs a car, boat or motorbike that the player drives"
                                    : "walk-to needs a walking character in the scene");
    // Lets go of the controls. It is called before the failures thrown in this loop, so the mover
    // does not keep going with the last input.
    auto stop = [&] { driving ? probe_->StopDriving() : probe_->StopWalking(); };
    const double started = now();
    while (true) {
        engine::Transform* self = mover();
        if (!self) {
            stop();
            throw FlowFailure(what + " " + command.target + ": the " +
                              (driving ? "vehicle" : "walking character") + " is gone");
        }
        if (!target) {
            stop();
            throw FlowFailure(what + ": " + command.target + " was destroyed");
        }
        // Read each frame, so a moving target is followed.
        const engine::Vector3 goal = target->transform()->position();
        const float distance = engine::Vector3::Distance(self->position(), goal);
        if (distance <= command.radius) {
            const double arrived = now() - started;
            // A vehicle brakes to a stop in the radius before the next command takes over.
            double braking = 0;
            // Returns without stop(): the controls stay as they are and the next drive-to takes
            // over at full speed.
            if (driving && command.through) {
                Note(what,
                     what + " " + command.target + ": through at " + FormatFloat(distance) +
                         " m after " + FormatSeconds(arrived) + " s",
                     {{"path", command.target},
                      {"distance", distance},
                      {"seconds", arrived},
                      {"through", true}});
                return;
            }
            if (driving) {
                // Braking ends when Brake returns false or after kBrakeSeconds of simulated time,
                // so a vehicle that cannot come to rest, say on a slope, does not hold up the
                // scenario.
                const double from = now();
                while (probe_->Brake() && now() - from < kBrakeSeconds) StepFrame();
                braking = now() - from;
            }
            stop();
            std::string text = what + " " + command.target + ": within " + FormatFloat(distance) +
                               " m after " + FormatSeconds(arrived) + " s";
            nlohmann::ordered_json fields{
                {"path", command.target}, {"distance", distance}, {"seconds", arrived}};
            if (driving) {
                // The vehicle may have gone during the braking frames; then the distance measured
                // on arrival is reported.
                engine::Transform* parked = mover();
                const float left =
                    parked ? engine::Vector3::Distance(parked->position(), goal) : distance;
                text += "; stopped " + FormatFloat(left) + " m away after " +
                        FormatSeconds(braking) + " s of braking";
                fields["stoppedDistance"] = left;
                fields["brakingSeconds"] = braking;
            }
            Note(what, text, std::move(fields));
            return;
        }
        if (now() - started >= command.timeout) {
            stop();
            throw FlowFailure(what + " " + command.target + ": still " + FormatFloat(distance) +
                              " m away after " + FormatFloat(command.timeout) + " s (radius " +
                              FormatFloat(command.radius) + ")");
        }
        // The controls are set first and the frame after them acts on them. holdKmh passes the
        // wanted speed on to the probe.
        if (driving)
            probe_->DriveTowards(goal, static_cast<float>(command.holdKmh));
        else
            probe_->WalkTowards(goal);
        StepFrame();
    }
}

// Records the result of a condition without stopping the scenario. If Evaluate throws, nothing is
// counted as held or failed here, and Execute reports the error.
void Runner::Expect(const Command& command, std::string_view file) {
    const Condition& c = *command.condition;
    Observation o = Evaluate(c);
    const std::string where = std::string(file) + ":" + std::to_string(command.line);
    nlohmann::ordered_json fields{{"file", file},
                                  {"line", command.line},
                                  {"condition", c.source},
                                  {"ok", o.holds},
                                  {"observed", o.observed}};
    trace_.Write(now(), frame(), "expect", fields);
    if (o.holds) {
        ++passed_;
        Line("ok    " + where + "  " + c.source);
        return;
    }
    ++failures_;
    std::string message = where + ": expected " + c.source + "; observed " + o.observed;
    // Kept so that Finish can repeat the failures together at the end of a long timeline.
    failureLines_.push_back(message);
    Line("FAIL  " + message, true);
}

// Runs one command and turns what it throws into an Outcome. Failed means a failed expectation,
// after which a scenario goes on; Stopped, BadScenario and Ended make Run leave its loop. The
// handlers go from special to general: ScenarioError and FlowFailure are runtime errors and have
// to stand before std::exception, and MissingObject is caught as a ScenarioError.
Runner::Outcome Runner::Execute(const Command& command, std::string_view file) {
    const std::string where = std::string(file) + ":" + std::to_string(command.line);
    trace_.Write(now(), frame(), "command",
                 {{"file", file}, {"line", command.line}, {"text", command.source}});
    // A failed expectation does not throw, so it is recognised afterwards by the higher count.
    const int failuresBefore = failures_;
    try {
        // Expect and wait-until write a line with their result, so an echo would show them twice.
        bool echo = command.kind != CommandKind::Expect && command.kind != CommandKind::WaitUntil;
        if (echo) Line("> " + command.source);
        switch (command.kind) {
            case CommandKind::Seed: {
                engine_->random().Seed(command.count);
                auto ads = sdk::ads::AdsSimulator::Of(*engine_);
                auto config = ads->config();
                config.seed = command.count;
                // The configuration carries a network flag of its own. Taking over the present
                // state keeps an earlier "network off" in force.
                config.network = ads->host().networkAvailable();
                ads->Configure(config);
                break;
            }
            case CommandKind::Pref: {
                auto& prefs = engine_->prefs();
                if (command.prefType == PrefType::Int)
                    prefs.SetInt(command.target,
                                 static_cast<std::int32_t>(std::stol(command.value.text)));
                else if (command.prefType == PrefType::Float)
                    prefs.SetFloat(command.target,
                                   static_cast<float>(*ParseNumber(command.value.text)));
                else
                    prefs.SetString(command.target, command.value.text);
                break;
            }
            case CommandKind::Load:
                Load(command);
                break;
            case CommandKind::Wait: {
                // The end is fixed once in whole ticks, so no rounding builds up over the frames.
                // The wait ends with the first frame at or past it: 0.01 seconds with frames of
                // 0.1 runs one frame.
                const engine::Ticks until =
                    engine_->time().unscaled + engine::SecondsToTicks(command.number);
                while (engine_->time().unscaled < until) StepFrame();
                break;
            }
            case CommandKind::WaitFrames:
                for (std::uint64_t i = 0; i < command.count; ++i) StepFrame();
                break;
            case CommandKind::WaitUntil: {
                const Condition& c = *command.condition;
                const double started = now();
                // The condition is tested before a frame is run, so one that holds already takes
                // no time.
                while (true) {
                    Observation o;
                    try {
                        o = Evaluate(c);
                    } catch (const MissingObject&) {
                        // Until the timeout a missing object counts as not there yet and the loop
                        // goes on. After it the exception is passed on and ends as a scenario
                        // error that names the closest path.
                        if (now() - started >= command.timeout) throw;
                    }
                    if (o.holds) {
                        Note("wait-until",
                             "wait-until " + c.source + ": held after " +
                                 FormatSeconds(now() - started) + " s",
                             {{"condition", c.source}, {"seconds", now() - started}});
                        break;
                    }
                    if (now() - started >= command.timeout)
                        throw FlowFailure("wait-until " + c.source + ": not true after " +
                                          FormatFloat(command.timeout) + " s; observed " +
                                          o.observed);
                    StepFrame();
                }
                break;
            }
            case CommandKind::Mark:
                // Remembers the present ends of the event and log lists; nothing is deleted, so
                // the trace and the summary stay complete.
                for (AnalyticsService s : kServices)
                    eventMark_[ServiceIndex(s)] = RecorderOf(*engine_, s).count();
                logMark_ = logs_.size();
                break;
            case CommandKind::Tap:
            case CommandKind::Press:
            case CommandKind::Release:
                Touch(command);
                break;
            case CommandKind::Key: {
                auto& input = engine_->Service<engine::InputState>();
                if (command.keyAction == KeyAction::Down)
                    input.PressKey(std::string_view(command.target));
                else if (command.keyAction == KeyAction::Up)
                    input.ReleaseKey(std::string_view(command.target));
                else
                    input.TapKey(std::string_view(command.target));
                break;
            }
            case CommandKind::Axis: {
                auto& input = engine_->Service<engine::InputState>();
                if (command.on)
                    // Clamped before the narrowing: 1e308 has no float.
                    input.SetAxis(command.target,
                                  static_cast<float>(std::clamp(command.number, -1.0, 1.0)));
                else
                    input.ClearAxis(command.target);
                break;
            }
            case CommandKind::WalkTo:
                Steer(command, false);
                break;
            case CommandKind::DriveTo:
                Steer(command, true);
                break;
            case CommandKind::Network:
                // One switch: the SDKs' network and the device's reachability.
                sdk::SdkHost::Of(*engine_)->SetNetworkAvailable(command.on);
                break;
            case CommandKind::AdsConfig: {
                std::vector<std::string> problems;
                auto json = ReadJsonFile(command.target, "ads-config");
                // Read without a base, unlike the single-field ads command, so fields the file
                // leaves out do not keep values set earlier.
                auto config = sdk::ads::AdsConfig::FromJson(json, problems);
                if (!problems.empty()) throw ScenarioError("ads-config: " + problems.front());
                sdk::ads::AdsSimulator::Of(*engine_)->Configure(config);
                break;
            }
            case CommandKind::AdsSet:
                SetAdsField(command);
                break;
            case CommandKind::RemoteConfig: {
                // Parsed before the server file is touched, so a broken file leaves the one in use
                // as it was.
                auto json = ReadJsonFile(command.target, "remote-config");
                // The stand-in's server reads a file at each fetch.
                const std::string path = ServerFilePath();
                // The temporary stream is closed at the end of this statement, so the file is
                // complete before the service is pointed at it.
                std::ofstream(path) << json.dump();
                sdk::remoteconfig::RemoteConfigSettings settings;
                settings.serverFile = path;
                engine_->Service<sdk::remoteconfig::RemoteConfig>().Configure(settings);
                break;
            }
            case CommandKind::AdControl:
                if (!sdk::ads::AdsSimulator::Of(*engine_)->EndCurrentAd(command.on))
                    throw FlowFailure(std::string("ad ") + (command.on ? "watch" : "close") +
                                      ": no full-screen ad is up");
                // The viewer's steps arrive at the next frame.
                StepFrame();
                break;
            case CommandKind::ClockSkip:
                // Skips add up: two of 10 seconds move the device clock by 20. The value is kept
                // in milliseconds, so 1.5 seconds become 1500. The simulated time of the run is
                // not changed.
                engine_->Service<engine::ApplicationState>().wallClockSkip +=
                    std::chrono::milliseconds(static_cast<std::int64_t>(command.number * 1000));
                break;
            case CommandKind::Pause:
                engine_->Service<engine::ApplicationState>().SetPaused(true);
                break;
            case CommandKind::Resume:
                engine_->Service<engine::ApplicationState>().SetPaused(false);
                break;
            case CommandKind::Expect:
                Expect(command, file);
                break;
            case CommandKind::Slider: {
                engine::GameObject& go = Resolve(command.target);
                auto* slider = go.GetComponent<engine::Slider>();
                if (!slider) throw ScenarioError("slider: " + Quote(command.target) + " has no Slider");
                // The same test as for a tap, so a scenario cannot move a slider that a player
                // could not reach.
                if (std::string why = WhyNotOperable(go); !why.empty())
                    throw FlowFailure("slider " + command.target + ": " + why);
                slider->SetValue(static_cast<float>(command.number));
                break;
            }
            case CommandKind::Pointer:
                Pointer(command);
                break;
            case CommandKind::Drag:
                Drag(command);
                break;
            case CommandKind::Restart:
                Restart();
                break;
            case CommandKind::DeviceMemory:
                engine_->Service<engine::ApplicationState>().systemMemorySize =
                    static_cast<int>(command.number);
                break;
        }
        // Picks up what a command changed without running a frame, so it is noted before the next
        // command is echoed.
        Observe();
        return failures_ > failuresBefore ? Outcome::Failed : Outcome::Done;
    } catch (const ScenarioError& e) {
        // Remembered for Finish, where it outweighs failed expectations in the exit code.
        badInput_ = true;
        err_ << where << ": " << e.what() << '\n';
        trace_.Write(now(), frame(), "error",
                     {{"file", file}, {"line", command.line}, {"message", e.what()}});
        return Outcome::BadScenario;
    } catch (const FlowFailure& e) {
        ++failures_;
        std::string message = where + ": " + e.what();
        failureLines_.push_back(message);
        trace_.Write(now(), frame(), "failure",
                     {{"file", file}, {"line", command.line}, {"message", e.what()}});
        Line("FAIL  " + message, true);
        return Outcome::Stopped;
    } catch (const AppQuit&) {
        // The game closing itself is a normal end: the trace gets a record, and no failure is
        // counted.
        trace_.Write(now(), frame(), "quit", {{"file", file}, {"line", command.line}});
        return Outcome::Ended;
    } catch (const RunLimit&) {
        ++failures_;
        std::string message =
            where + ": the run reached --max-seconds " + FormatFloat(options_.maxSeconds);
        failureLines_.push_back(message);
        trace_.Write(now(), frame(), "failure",
                     {{"file", file}, {"line", command.line}, {"message", message}});
        Line("FAIL  " + message, true);
        return Outcome::Stopped;
    } catch (const std::exception& e) {
        // An exception from the game's own code is a failed run, not a faulty scenario.
        ++failures_;
        std::string message = where + ": the game threw: " + e.what();
        failureLines_.push_back(message);
        trace_.Write(now(), frame(), "failure",
                     {{"file", file}, {"line", command.line}, {"message", message}});
        Line("FAIL  " + message, true);
        return Outcome::Stopped;
    }
}

// Goes on after a failed expectation and leaves the loop on the other unhappy outcomes, because
// later commands depend on the step that went wrong. Finish runs either way, so progress is saved
// and a summary printed.
int Runner::Run(const Scenario& scenario) {
    for (const auto& command : scenario.commands) {
        Outcome outcome = Execute(command, scenario.file);
        if (outcome == Outcome::Stopped || outcome == Outcome::BadScenario || outcome == Outcome::Ended)
            break;
    }
    return Finish();
}

// Ends the run: saves, prints the summary, writes the last trace record and returns the exit code.
// Nothing may be recorded after it, because it closes the trace.
int Runner::Finish() {
    if (options_.save != RunOptions::Save::Memory) {
        engine_->prefs().Flush();
        if (engine_->prefs().dirty()) engine_->prefs().Save();
    }
    // Has to follow the save and come before the exit code is chosen, since this is where a
    // failure of that last save is noticed.
    Observe();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall_).count();

    std::string events;
    nlohmann::ordered_json perService = nlohmann::ordered_json::object();
    for (AnalyticsService s : kServices) {
        std::size_t n = RecorderOf(*engine_, s).count();
        events += (events.empty() ? "" : ", ") + std::string(AnalyticsServiceName(s)) + " " +
                  std::to_string(n);
        perService[AnalyticsServiceName(s)] = n;
    }
    std::string coins = coins_ ? std::to_string(*coins_) : "n/a";
    int missions = probe_ ? probe_->missionsPassed() : 0;
    // Bad input comes before failures, and failures before a lost save. A run with a failed
    // expectation and a failed save therefore returns kExitFailed, while the save problem is still
    // on err.
    int code = badInput_      ? kExitBadInput
               : failures_ > 0 ? kExitFailed
               : saveFailed_   ? kExitSaveFailed
                               : kExitOk;
    const char* result = code == kExitOk           ? "ok"
                         : code == kExitFailed     ? "FAILED"
                         : code == kExitBadInput   ? "scenario error"
                                                   : "progress not saved";

    char head[160];
    std::snprintf(head, sizeof head, "summary: %.3f s simulated in %llu frames (%.2f s wall)",
                  now(), static_cast<unsigned long long>(frame()), wall);
    out_ << head << "\n";
    const int levels = probe_ ? probe_->levelsPassed() : 0;
    std::string visited;
    for (const auto& scene : scenesVisited_) visited += (visited.empty() ? "" : ", ") + scene;
    std::string byFormat;
    nlohmann::ordered_json adsPerFormat = nlohmann::ordered_json::object();
    for (const auto& [format, n] : adsShownByFormat_) {
        byFormat += (byFormat.empty() ? "" : ", ") + format + " " + std::to_string(n);
        adsPerFormat[format] = n;
    }
    out_ << "summary: events " << events << "; coins " << coins << "; missions passed " << missions
         << "; ads shown " << adsShown_ << "; rewards paid " << rewardsPaid_ << "\n";
    out_ << "summary: scenes visited " << scenesVisited_.size()
         << (visited.empty() ? "" : " (" + visited + ")") << "; levels passed " << levels
         << "; coins earned " << coinsEarned_ << ", spent " << coinsSpent_ << "; ads shown by format "
         << (byFormat.empty() ? "none" : byFormat) << "\n";
    out_ << "summary: expectations " << passed_ << " held, " << failures_ << " failed; " << result
         << "\n";
    for (const auto& f : failureLines_) out_ << "failed: " << f << "\n";
    if (options_.profile) profile_.Report(out_, now(), wall);

    // The wall time is printed above but left out of this record, since it would make the hash of
    // equal runs differ.
    trace_.Write(now(), frame(), "summary",
                 {{"frames", frame()},
                  {"events", perService},
                  {"coins", coins_ ? nlohmann::ordered_json(*coins_) : nullptr},
                  {"missionsPassed", missions},
                  {"adsShown", adsShown_},
                  {"rewardsPaid", rewardsPaid_},
                  {"levelsPassed", levels},
                  {"scenesVisited", scenesVisited_},
                  {"coinsEarned", coinsEarned_},
                  {"coinsSpent", coinsSpent_},
                  {"adsShownByFormat", adsPerFormat},
                  {"passed", passed_},
                  {"failed", failures_},
                  {"exit", code}});
    // Read after the summary record was written, so the totals and the exit code are part of the
    // hash.
    if (options_.traceHash) {
        char hash[40];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(trace_.hash()));
        out_ << "summary: trace hash " << hash << "\n";
    }
    // Write errors may show up as late as closing, after the summary is out. They change the exit
    // code of an otherwise good run alone; the code in the trace record was fixed before.
    if (trace_.enabled() && !trace_.Close()) {
        err_ << "citydrive: cannot write the trace file \"" << trace_.path() << "\"\n";
        out_ << "summary: the trace file is incomplete\n";
        if (code == kExitOk) code = kExitTraceFailed;
    }
    out_.flush();
    return code;
}

}  // namespace app
