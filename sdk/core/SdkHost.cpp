#include "sdk/core/SdkHost.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/app/ApplicationState.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace sdk {

namespace {

// Owns the host for the engine's lifetime and gives it its turn at the start of each frame.
class HostService final : public engine::EngineService, public engine::EngineSystem {
public:
    explicit HostService(engine::Engine& engine)
        : engine_(engine), host_(std::make_shared<SdkHost>(engine)) {
        engine_.AddSystem(this);
    }
    // Unregisters before host_ is destroyed, since members go after this body.
    ~HostService() override { engine_.RemoveSystem(this); }

    void OnFrameBegin() override { host_->Release(engine_.time().unscaled); }
    const std::shared_ptr<SdkHost>& host() const { return host_; }

private:
    engine::Engine& engine_;
    std::shared_ptr<SdkHost> host_;
};

}  // namespace

SdkHost::SdkHost(engine::Engine& engine) : engine_(engine) {}

SdkHost::~SdkHost() {
    // Declared before the locks, so it is destroyed after them: a destructor of something a
    // callback captured can call the host without meeting a held mutex.
    decltype(queue_) dropped;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    dropped.swap(queue_);
}

std::shared_ptr<SdkHost> SdkHost::Of(engine::Engine& engine) {
    // The SDK thread reads the device clock from it; it must exist before that thread runs.
    engine.Service<engine::ApplicationState>();
    return engine.Service<HostService>().host();
}

std::shared_ptr<SdkHost> SdkHost::Current() {
    return Of(engine::Engine::current());
}

void SdkHost::Schedule(double delaySeconds, std::function<void()> work) {
    // Callers check their configuration; this only keeps a stray value from wrapping.
    if (!(delaySeconds >= 0)) delaySeconds = 0;
    delaySeconds = std::min(delaySeconds, engine::kMaxInputSeconds);
    ScheduleAt(now() + engine::SecondsToTicks(delaySeconds), std::move(work));
}

void SdkHost::ScheduleAt(engine::Ticks due, std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    if (stop_) return;
    // The growing sequence number keeps keys unique and runs equal due ticks in scheduling order:
    // (100, 1) comes before (100, 2).
    queue_.emplace(std::make_pair(due, ++sequence_), std::move(work));
}

void SdkHost::PostToMain(std::function<void()> work) {
    engine_.Post(std::move(work));
}

engine::Ticks SdkHost::now() const {
    // This branch locks the mutex, so callers must not hold it; Schedule therefore reads the time
    // before ScheduleAt locks.
    if (onSdkThread()) {
        std::lock_guard lock(mutex_);
        return releaseNow_;
    }
    return engine_.time().unscaled;
}

bool SdkHost::onSdkThread() const {
    return workerId_.load() == std::this_thread::get_id();
}

std::size_t SdkHost::pendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool SdkHost::threadStarted() const {
    std::lock_guard lock(mutex_);
    return worker_.joinable();
}

void SdkHost::SetNetworkAvailable(bool available) {
    network_.store(available);
    auto apply = [engine = &engine_, available] {
        engine->Service<engine::ApplicationState>().internetReachability =
            available ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                      : engine::NetworkReachability::NotReachable;
    };
    // The application state belongs to the main thread.
    if (onSdkThread())
        PostToMain(apply);
    else
        apply();
}

UtcTime SdkHost::utcNow() const {
    // Read while the main thread waits (SDK thread) or on the main thread itself; the
    // application state is created by the main thread before any SDK call (see Of).
    const auto* state = engine_.FindService<engine::ApplicationState>();
    const auto unscaled = std::chrono::nanoseconds{now()};
    std::chrono::system_clock::time_point at =
        state ? state->wallClockStart +
                    std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        unscaled + state->wallClockSkip)
              : std::chrono::system_clock::time_point{
                    std::chrono::duration_cast<std::chrono::system_clock::duration>(unscaled)};
    return UtcTime{
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count()};
}

void SdkHost::SetClockStart(UtcTime start) {
    engine_.Service<engine::ApplicationState>().wallClockStart =
        std::chrono::system_clock::time_point{std::chrono::milliseconds{start.millis}};
}

void SdkHost::Release(engine::Ticks now) {
    std::unique_lock lock(mutex_);
    releaseNow_ = now;
    if (stop_ || queue_.empty() || queue_.begin()->first.first > now) return;
    // Started on first need, so engines that never use an SDK never get a thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    releasing_ = true;
    wake_.notify_one();
    // Waiting frees the mutex for the worker. The flag, not the notification, ends the wait, so a
    // spurious wake-up does no harm.
    done_.wait(lock, [this] { return !releasing_; });
}

void SdkHost::WorkerLoop() {
    workerId_.store(std::this_thread::get_id());
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return releasing_ || stop_; });
        if (stop_) break;
        // Looking at the front again after each callback also finds zero-delay work it scheduled,
        // which is due at releaseNow_.
        while (!queue_.empty() && queue_.begin()->first.first <= releaseNow_) {
            {
                // The extracted node belongs to this thread alone; the inner block destroys it,
                // captures included, before the mutex is taken again.
                auto node = queue_.extract(queue_.begin());
                lock.unlock();
                RunOne(node.mapped());
            }
            lock.lock();
        }
        releasing_ = false;
        done_.notify_all();
    }
}

void SdkHost::RunOne(std::function<void()>& work) {
    // A throwing callback must not take the SDK thread (and the waiting frame) down with it.
    try {
        work();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("sdk: a callback threw: ") + e.what());
    } catch (...) {
        engine::Log::Error("sdk: a callback threw an unknown exception");
    }
}

}  // namespace sdk
