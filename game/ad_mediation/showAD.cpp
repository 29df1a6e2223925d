/*
 * Forwards each test button to the ad component, looked up anew on every press, and does nothing
 * when the scene has none. A reward comes back later through a callback, which switches the reward
 * object on.
 */
#include "game/ad_mediation/showAD.h"

#include "game/ad_mediation/Tw_AdsCall.h"

namespace game {

void showAD::showBanner() {
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) {
        ads->showBanner1();
        ads->showBanner2();
    }
}

void showAD::loadInter() {
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) ads->loadInterstitialAD();
}

void showAD::showInt() {
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) ads->showInterstitialAD("Default");
}

void showAD::showReward() {
    if (Tw_AdsCall* ads = Tw_AdsCall::Find())
        ads->showRewardADsBoth([self = engine::Ref<showAD>(this)] {
            // The panel may be destroyed before the reward arrives.
            if (self) self->rewardDone();
        });
}

void showAD::bigBanner() {
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) ads->showBigBannerAD(sdk::ads::AdPosition::Center);
}

void showAD::rewardDone() {
    if (engine::GameObject* go = reward.get()) go->SetActive(true);
}

}  // namespace game
