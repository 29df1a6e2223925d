#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Clock.h"
#include "sdk/core/UtcTime.h"

namespace engine {
class Engine;
}

namespace sdk {

// What every SDK stand-in of one engine shares: the SDK thread on which callbacks and
// events run, the simulated network switch and the simulated wall clock.
//
// Callbacks never run on the main thread. Each is due at a tick of the engine's unscaled
// clock; at the beginning of every frame (before the main-thread queue drains) the due ones
// are handed to the SDK thread in order of due time, then of scheduling, and the frame
// waits until the SDK thread has run them all. A callback that posts to the main thread
// therefore lands in that same frame's drain, and a run repeats exactly.
//
// The main thread and the SDK thread never run SDK code at the same time: between frames
// the main thread owns the stand-ins, during a release the SDK thread does, and the
// hand-over goes through a mutex.
class SdkHost {
public:
    explicit SdkHost(engine::Engine& engine);
    ~SdkHost();
    SdkHost(const SdkHost&) = delete;
    SdkHost& operator=(const SdkHost&) = delete;

    // The host of `engine`, created (and registered with its frame loop) on first use. It
    // lives as long as the engine; stand-in objects handed to the game keep weak references.
    static std::shared_ptr<SdkHost> Of(engine::Engine& engine);
    static std::shared_ptr<SdkHost> Current();

    // Runs `work` on the SDK thread at the first frame whose unscaled clock has reached
    // now() + delay. Work scheduled during a release with a delay of zero runs in the
    // same release.
    void Schedule(double delaySeconds, std::function<void()> work);
    void ScheduleAt(engine::Ticks due, std::function<void()> work);
    // Queues `work` for the main thread (the engine's queue); from a release it runs in
    // the same frame.
    void PostToMain(std::function<void()> work);

    // The unscaled clock as the caller sees it: the release time on the SDK thread, the
    // engine's clock elsewhere.
    engine::Ticks now() const;
    bool onSdkThread() const;
    std::size_t pendingCount() const;
    bool threadStarted() const;

    // One switch for the whole device: the SDKs' network and the engine's reachability.
    bool networkAvailable() const { return network_.load(); }
    void SetNetworkAvailable(bool available);

    // The device's wall clock, the one the engine's application state keeps (its start,
    // the unscaled time as the caller sees it, and what tests skip ahead).
    UtcTime utcNow() const;
    void SetClockStart(UtcTime start);

    // Hands the callbacks due at `now` to the SDK thread and waits until they have run.
    void Release(engine::Ticks now);

private:
    void WorkerLoop();
    void RunOne(std::function<void()>& work);

    engine::Engine& engine_;
    std::atomic<bool> network_{true};

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::map<std::pair<engine::Ticks, std::uint64_t>, std::function<void()>> queue_;
    std::uint64_t sequence_ = 0;
    engine::Ticks releaseNow_ = 0;
    bool releasing_ = false;
    bool stop_ = false;
    std::thread worker_;
    std::atomic<std::thread::id> workerId_{};
};

}  // namespace sdk
