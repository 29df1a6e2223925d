/*
 * Runs as a timed chain from each enable: the ad after 0.2 s, then Notify 0.1 s later.
 */
#include "game/ad_mediation/LoadingAds.h"

#include "engine/core/GameObject.h"

namespace game::Tallowby_Mediation {

void LoadingAds::OnEnable() {
    Invoke(&LoadingAds::ShowInt, 0.2);
}

void LoadingAds::ShowInt() {
    if (Tw_AdsCall* ads = handler.get()) ads->showInterstitialAD("Deafault");
    Invoke(&LoadingAds::ShowNextScreen, 0.1);
}

void LoadingAds::ShowNextScreen() {
    if (IsTimeScaled)
        gameObject()->SetActive(false);
    else
        Invoke(&LoadingAds::DisableLoading, 0.1);
    // With IsTimeScaled the overlay is already inactive here; otherwise it stays 0.1 s longer.
    if (Notify) Notify();
}

void LoadingAds::DisableLoading() {
    gameObject()->SetActive(false);
}

}  // namespace game::Tallowby_Mediation
