#include "sdk/ads/FullScreenAd.h"

#include <algorithm>

#include "sdk/ads/ViewerEvents.h"

namespace sdk::ads {

void FullScreenAd::ShowAd(bool rewarded, std::function<void(Reward)> onReward) {
    auto simulator = simulator_.lock();
    if (!simulator) return;
    simulator->Report({"show", format_, adUnitId_, {}});
    if (destroyed_.load()) return;
    // The SDK keeps a showing ad alive even if the game lets go of it.
    auto self = shared_from_this();
    SdkHost& host = simulator->host();
    if (shown_.exchange(true)) {
        // An ad shows once; the SDK answers a second show, it does not stay silent.
        const AdError reused = AdError::Show(ShowErrorCode::AdReused);
        simulator->Report({"show-failed", format_, adUnitId_, reused.message()});
        host.Schedule(0, [self, reused] {
            if (!self->destroyed()) self->failedToShow.Raise(reused);
        });
        return;
    }
    AdsSimulator::ShowPlan plan = simulator->PlanShow(format_, rewarded, adUnitId_);
    if (plan.failure) {
        host.Schedule(plan.failureDelaySeconds, [self, error = *plan.failure] {
            if (!self->destroyed()) self->failedToShow.Raise(error);
        });
        return;
    }
    auto reward = std::make_shared<std::function<void(Reward)>>(std::move(onReward));
    // On screen from the show until it closes (or, for a viewer that never closes, its last
    // event).
    simulator->BeginFullScreen();
    onScreen_.store(true);
    double lastDelay = 0;
    for (const auto& timed : plan.steps) {
        lastDelay = std::max(lastDelay, timed.delaySeconds);
        host.Schedule(timed.delaySeconds,
                      [self, step = timed.step, value = plan.value, r = plan.reward, reward] {
                          if (step == ViewerStep::Closed) self->LeaveScreen();
                          self->Raise(step, value, r, *reward);
                      });
    }
    host.Schedule(lastDelay, [self] { self->LeaveScreen(); });
}

void FullScreenAd::LeaveScreen() {
    if (!onScreen_.exchange(false)) return;
    if (auto simulator = simulator_.lock()) simulator->EndFullScreen();
}

void FullScreenAd::Raise(ViewerStep step, const AdValue& value, const Reward& reward,
                         const std::function<void(Reward)>& onReward) {
    if (destroyed()) return;
    if (step == ViewerStep::Reward) {
        if (onReward) onReward(reward);
        return;
    }
    RaiseViewerEvent(*this, step, value);
}

}  // namespace sdk::ads
