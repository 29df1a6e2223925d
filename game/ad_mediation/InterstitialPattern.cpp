/*
 * Shows an interstitial after a delay and requests the next one, looking the façade up anew at
 * each step.
 */
#include "game/ad_mediation/InterstitialPattern.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace game::InterstitialPattern {

namespace {

// Holds no object: the façade is looked up again at each step.
engine::Routine ShowAfter(int delayMs, std::string Placement) {
    auto wait = engine::Delay(delayMs);
    co_await wait;
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) {
        ads->showInterstitialAD(Placement);
        PrefsManager::SetInterInt(1);
    }
    // Runs even when no façade was found, so the time scale is restored either way.
    engine::Time::SetTimeScale(1);
    auto reload = engine::WaitForSeconds(kReloadDelaySeconds);
    co_await reload;
    Load();
}

}  // namespace

void ShowLater(int delayMs, std::string Placement) {
    engine::Engine::current().StartTask(ShowAfter(delayMs, std::move(Placement)));
}

void Load() {
    Tw_AdsCall* ads = Tw_AdsCall::Find();
    // A show writes 1 first, so its reload passes; while the value is 5, nothing is requested.
    if (ads && PrefsManager::GetInterInt() != kStartupRequestPending) ads->loadInterstitialAD();
}

}  // namespace game::InterstitialPattern
