#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/FrameProfile.h"
#include "app/Scenario.h"
#include "app/Trace.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "sdk/ads/AdsSimulator.h"

namespace engine {
class GameObject;
}

namespace app {

enum ExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,
    kExitBadInput = 2,
    kExitSaveFailed = 3,   // progress could not be saved (a save failed or was refused)
    kExitTraceFailed = 4,  // the trace file could not be written whole
};

struct RunOptions {
    enum class Save {
        Default,    // the engine's save directory
        Directory,  // saveDirectory, kept
        Fresh,      // an empty temporary directory, removed at the end
        Memory,     // nothing on disk
    };
    Save save = Save::Default;
    std::string saveDirectory;
    std::optional<std::uint64_t> seed;
    std::string tracePath;
    std::string adsConfigPath;
    std::string remoteConfigPath;
    // Replaces the design analytics keys the content ships.
    std::string analyticsKeysPath;
    double dt = 1.0 / 60.0;
    // Simulated seconds after which the run stops as failed.
    double maxSeconds = 600;
    // A live run ends when the player closes it: maxSeconds does not apply.
    bool noTimeLimit = false;
    bool profile = false;
    // Print the trace's hash in the summary (see Trace::EnableHash).
    bool traceHash = false;
    // Only failures and the summary on standard output.
    bool quiet = false;
    // Global heap allocations so far; set where the executable counts them.
    std::uint64_t (*allocationCount)() = nullptr;
    // Called after every frame, once the runner has looked at it (a live front end paces
    // the run and applies its input there).
    std::function<void()> afterFrame;
};

// Plays scenario commands on one engine built from the game's game, and reports what
// happened: a timeline on `out`, scenario errors on `err`, the trace file and the profile.
class Runner {
public:
    enum class Outcome {
        Done,
        Failed,       // an expectation did not hold; the scenario goes on
        Stopped,      // the game did not get where the scenario needs it; the rest cannot run
        BadScenario,  // the scenario is wrong (file:line on err)
        Ended,        // the game quit the application; the rest cannot run, nothing failed
    };

    Runner(const content::GameContent& game, RunOptions options, std::ostream& out, std::ostream& err);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Builds the engine and applies the options; false (said on err) for bad input.
    bool Start();
    Outcome Execute(const Command& command, std::string_view file);
    // Every command until one stops the run; then the summary. Returns the exit code.
    int Run(const Scenario& scenario);
    // The summary and the profile; closes the trace. Returns the exit code.
    int Finish();
    // One frame with no command (a live player has the controls).
    void Advance() { StepFrame(); }

    engine::Engine& engine() { return *engine_; }
    int failures() const { return failures_; }
    int passed() const { return passed_; }
    bool badInput() const { return badInput_; }
    const std::string& saveDirectory() const { return saveDirectory_; }
    // The player's mode as last observed; empty without a game manager.
    const std::optional<std::string>& mode() const { return mode_; }

private:
    struct Observation {
        bool holds = false;
        std::string observed;
    };
    struct LogLine {
        engine::LogLevel level;
        std::string text;
    };

    void StepFrame();
    // The engine with the game and the options on it (at start and for a restart).
    bool MakeEngine();
    // Quits the game and starts it again on the same save.
    void Restart();
    void Pointer(const Command& command);
    void Drag(const Command& command);
    // Collects what happened since the last look: log lines, scenes, events, mode, panels,
    // coins and saves.
    void Observe();
    void ObserveEvents();
    Observation Evaluate(const Condition& condition);
    Observation EvaluateEvent(const Condition& condition);
    Observation EvaluatePref(const Condition& condition);
    Observation EvaluateAnimator(const Condition& condition);
    engine::GameObject& Resolve(const std::string& path);
    void Touch(const Command& command);
    // The lowest pointer id that no finger holds down now.
    int FreeFinger() const;
    void Load(const Command& command);
    void Steer(const Command& command, bool driving);
    void Expect(const Command& command, std::string_view file);
    nlohmann::json ReadJsonFile(const std::string& name, const char* what);
    std::string ServerFilePath();
    void SetAdsField(const Command& command);

    double now() const;
    std::uint64_t frame() const;
    void Line(const std::string& text, bool always = false);
    void Note(std::string_view kind, const std::string& text, nlohmann::ordered_json fields,
              bool timeline = true);

    const content::GameContent& content_;
    RunOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::string saveDirectory_;
    bool removeSaveDirectory_ = false;
    std::unique_ptr<engine::Engine> engine_;
    engine::EngineOptions engineOptions_;
    sdk::ads::AdsConfig adsConfig_;
    bool configureAds_ = false;
    std::unique_ptr<content::GameProbe> probe_;
    Trace trace_;
    FrameProfile profile_;
    std::chrono::steady_clock::time_point startWall_;

    engine::Log::Sink previousSink_;
    bool sinkInstalled_ = false;
    std::mutex logMutex_;
    std::vector<LogLine> incomingLogs_;  // from any thread, until Observe
    std::vector<sdk::ads::AdsSimulator::AdCall> incomingAds_;  // likewise
    int adsShown_ = 0;
    std::map<std::string, int> adsShownByFormat_;
    std::vector<std::string> scenesVisited_;
    long long coinsEarned_ = 0, coinsSpent_ = 0;
    int rewardsPaid_ = 0;
    // Rewards paid in the runs before a restart.
    int rewardsBase_ = 0;
    std::size_t toastsSeen_ = 0;
    // The remote-config server file a scenario wrote, removed at the end.
    std::string serverFile_;
    std::vector<std::string> logs_;      // every line of the run
    std::size_t logMark_ = 0;

    std::vector<engine::SceneRecord> loadedScenes_;
    std::vector<engine::SceneRecord> requestedScenes_;
    int quality_ = 0;
    std::size_t urlsSeen_ = 0;
    bool quitNoted_ = false;
    std::array<std::size_t, 3> eventsSeen_{};
    std::array<std::uint64_t, 3> eventMark_{};
    std::optional<std::string> mode_;
    std::optional<long long> coins_;
    // Each watched panel's last state and the object its path named, so the scene's roots are
    // walked only when a panel has not been found yet or its object went.
    struct PanelWatch {
        bool shown = false;
        engine::Ref<engine::GameObject> object;
    };
    std::map<std::string, PanelWatch> panels_;
    // The buttons `press` holds, each on its own finger (pointer id), until `release`.
    struct HeldFinger {
        engine::Ref<engine::GameObject> button;
        int pointerId = 0;
    };
    std::vector<HeldFinger> fingers_;
    bool wasDirty_ = false;
    std::uint64_t saveFailuresSeen_ = 0;
    bool saveFailed_ = false;

    int failures_ = 0;
    int passed_ = 0;
    bool badInput_ = false;
    std::vector<std::string> failureLines_;
};

}  // namespace app
