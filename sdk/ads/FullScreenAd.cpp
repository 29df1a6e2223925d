/*
 * Plays one show of a full-screen ad from the plan the simulator draws up. ShowAd schedules a
 * timer per step; each timer goes through Step to Play, which covers or uncovers the game and
 * raises the event, and Finish closes the run. EndShow can cut in and take over the remaining
 * steps. ShowRun carries the shared progress, and its mutex is released before events are raised,
 * so handlers may call showing().
 */
#include "sdk/ads/FullScreenAd.h"

#include "sdk/ads/ViewerEvents.h"

namespace sdk::ads {

// One show as the viewer lives it: the planned steps, how far they got, and whether the
// viewer has left (all steps after that are dropped).
struct FullScreenAd::ShowRun {
    std::mutex mutex;
    AdsSimulator::ShowPlan plan;
    std::function<void(Reward)> onReward;
    // Index of the first step not yet claimed; Step and EndShow advance it under the mutex, so a
    // step is played at most once.
    std::size_t next = 0;
    bool ended = false;
    bool covering = false;
    bool uncovered = false;
};

void FullScreenAd::ShowAd(bool rewarded, std::function<void(Reward)> onReward) {
    auto simulator = simulator_.lock();
    if (!simulator) return;
    simulator->Report({"show", format_, adUnitId_, {}});
    if (destroyed_.load()) return;
    auto self = shared_from_this();
    SdkHost& host = simulator->host();
    // The exchange lets a single call through even when threads race. The flag is set before the
    // plan is drawn, so a show that fails uses up the ad too.
    if (shown_.exchange(true)) {
        if (simulator->config().format(format_).reusedShowFails)
            host.Schedule(simulator->config().format(format_).viewer.openDelaySeconds, [self] {
                if (!self->destroyed()) self->failedToShow.Raise(AdError::Show(ShowErrorCode::AdReused));
            });
        return;
    }
    AdsSimulator::ShowPlan plan = simulator->PlanShow(format_, rewarded, adUnitId_);
    // The SDK keeps a showing ad alive even if the game lets go of it.
    if (plan.failure) {
        host.Schedule(plan.failureDelaySeconds, [self, error = *plan.failure] {
            if (!self->destroyed()) self->failedToShow.Raise(error);
        });
        return;
    }
    auto run = std::make_shared<ShowRun>();
    run->onReward = std::move(onReward);
    for (std::size_t i = 0; i < plan.steps.size(); ++i)
        host.Schedule(plan.steps[i].delaySeconds, [self, run, i] { self->Step(*run, i); });
    run->plan = std::move(plan);
    {
        std::lock_guard lock(runMutex_);
        run_ = run;
    }
    simulator->SetCurrentAd(weak_from_this());
}

bool FullScreenAd::showing() const {
    std::lock_guard lock(runMutex_);
    if (!run_) return false;
    std::lock_guard runLock(run_->mutex);
    return !run_->ended;
}

void FullScreenAd::EndShow(bool watched) {
    std::shared_ptr<ShowRun> run;
    {
        std::lock_guard lock(runMutex_);
        run = run_;
    }
    auto simulator = simulator_.lock();
    if (!run || !simulator) return;
    auto self = shared_from_this();
    // Queued rather than run here, so the events come from the host like those of the timers.
    simulator->host().Schedule(0, [self, run, watched] {
        std::size_t from;
        std::size_t to;
        {
            std::lock_guard lock(run->mutex);
            if (run->ended) return;
            from = run->next;
            to = run->plan.steps.size();
            // Claims all remaining steps at once; their timers find a higher `next`, or an ended
            // run, and do nothing.
            run->next = to;
        }
        // In a default rewarded show ended after the paid step, `from` is 3: leaving early skips
        // the reward at 3 and plays the close at 4.
        for (std::size_t i = from; i < to; ++i) {
            const auto& timed = run->plan.steps[i];
            // Leaving early skips what the viewer would still have seen, but not the close.
            if (watched || timed.step == ViewerStep::Closed) self->Play(*run, timed);
        }
        self->Finish(*run);
    });
}

void FullScreenAd::Step(ShowRun& run, std::size_t index) {
    {
        std::lock_guard lock(run.mutex);
        if (run.ended || index < run.next) return;
        run.next = index + 1;
    }
    Play(run, run.plan.steps[index]);
    bool last;
    {
        std::lock_guard lock(run.mutex);
        last = run.next >= run.plan.steps.size();
    }
    if (last) Finish(run);
}

void FullScreenAd::Play(ShowRun& run, const AdsSimulator::TimedStep& timed) {
    if (destroyed()) return;
    auto simulator = simulator_.lock();
    bool cover = false;
    bool uncover = false;
    {
        std::lock_guard lock(run.mutex);
        // The covering and uncovered flags make each change happen once per run, so a doubled open
        // or close can't upset the simulator's cover count.
        if (timed.step == ViewerStep::Opened && run.plan.covers && !run.covering) {
            cover = run.covering = true;
        }
        if (timed.step == ViewerStep::Closed && run.covering && !run.uncovered) {
            uncover = run.uncovered = true;
        }
    }
    if (simulator) {
        if (cover) simulator->Cover(true);
        if (uncover) simulator->Cover(false);
        if (!timed.silent)
            simulator->Report({ViewerStepName(timed.step), format_, adUnitId_, {}});
    }
    if (timed.silent) return;
    if (timed.step == ViewerStep::Reward) {
        if (run.onReward) run.onReward(run.plan.reward);
        return;
    }
    RaiseViewerEvent(*this, timed.step, run.plan.value);
}

void FullScreenAd::Finish(ShowRun& run) {
    bool uncover = false;
    {
        std::lock_guard lock(run.mutex);
        run.ended = true;
        // Lifts the cover when no close did so, as with an order that has no closed step or an ad
        // destroyed mid-show, where Play returns early. Otherwise the game would stay paused.
        if (run.covering && !run.uncovered) uncover = run.uncovered = true;
    }
    if (uncover)
        if (auto simulator = simulator_.lock()) simulator->Cover(false);
}

}  // namespace sdk::ads
