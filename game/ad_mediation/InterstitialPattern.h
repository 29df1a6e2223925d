#pragma once
#include <string>
#include <string_view>

#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/progress/PrefsManager.h"

namespace game {

// The one way every screen shows and reloads interstitials. Each screen keeps its own
// ShowInter and LoadInter and forwards here, so the delayed reload is that screen's call.
//
// "LoadInt" holds 5 while the interstitial requested at start-up has not been shown: until
// some screen shows one (and writes 1), reload requests would only duplicate it.
namespace InterstitialPattern {

inline constexpr double kReloadDelaySeconds = 2.0;
inline constexpr int kStartupRequestPending = 5;

// Shows through the façade, marks the start-up request as used, and has `screen` call its
// LoadInter two seconds later (with or without a façade).
template <class T>
void Show(T& screen, std::string_view Placement) {
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) {
        ads->showInterstitialAD(Placement);
        PrefsManager::SetInterInt(1);
    }
    screen.Invoke(&T::LoadInter, kReloadDelaySeconds);
}

// Requests the next interstitial unless the start-up one is still pending.
void Load();

// The same show, with its reload, `delayMs` from now, on a task no scene object owns: a
// screen that loads a scene asks for its interstitial this way, as the load destroys the
// screen and everything it started. Restores the time scale after the show.
void ShowLater(int delayMs, std::string Placement);

}  // namespace InterstitialPattern
}  // namespace game
