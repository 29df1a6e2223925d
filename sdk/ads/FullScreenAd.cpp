/*
 * Shows a full-screen ad once by scheduling the steps of the simulator's plan on the SDK host.
 * Each callback checks for destruction when it runs, so Destroy also stops steps already
 * scheduled.
 */
#include "sdk/ads/FullScreenAd.h"

#include "sdk/ads/ViewerEvents.h"

namespace sdk::ads {

void FullScreenAd::ShowAd(bool rewarded, std::function<void(Reward)> onReward) {
    auto simulator = simulator_.lock();
    if (!simulator) return;
    simulator->Report({"show", format_, adUnitId_, {}});
    // The show is reported above even when refused here. The exchange lets one caller win, and a
    // failed show uses up the ad too.
    if (destroyed_.load() || shown_.exchange(true)) return;
    AdsSimulator::ShowPlan plan = simulator->PlanShow(format_, rewarded, adUnitId_);
    // The SDK keeps a showing ad alive even if the game lets go of it.
    auto self = shared_from_this();
    SdkHost& host = simulator->host();
    if (plan.failure) {
        host.Schedule(plan.failureDelaySeconds, [self, error = *plan.failure] {
            if (!self->destroyed()) self->failedToShow.Raise(error);
        });
        return;
    }
    // Shared so that the scheduled steps use one callback object instead of copying it.
    auto reward = std::make_shared<std::function<void(Reward)>>(std::move(onReward));
    for (const auto& timed : plan.steps) {
        host.Schedule(timed.delaySeconds,
                      [self, step = timed.step, value = plan.value, r = plan.reward, reward] {
                          self->Raise(step, value, r, *reward);
                      });
    }
}

void FullScreenAd::Raise(ViewerStep step, const AdValue& value, const Reward& reward,
                         const std::function<void(Reward)>& onReward) {
    if (destroyed()) return;
    // The reward goes to the show's callback, not to an event; a doubled reward step runs it
    // twice.
    if (step == ViewerStep::Reward) {
        if (onReward) onReward(reward);
        return;
    }
    RaiseViewerEvent(*this, step, value);
}

}  // namespace sdk::ads
