/*
 * Swaps two banners through the façade: enabling shows the medium one and hides the first,
 * disabling reverses it, and without a façade nothing happens.
 */
#include "game/ad_mediation/ShowBanner.h"

#include "game/ad_mediation/Tw_AdsCall.h"

namespace game {

void ShowBanner::SwapToMedium(bool medium) {
    Tw_AdsCall* ads = Tw_AdsCall::Find();
    if (!ads) return;
    if (medium) {
        ads->showBigBannerAD(sdk::ads::AdPosition::BottomLeft);
        ads->hideBanner1();
    } else {
        ads->hideBigBanner();
        ads->showBanner1();
    }
}

void ShowBanner::OnEnable() {
    SwapToMedium(true);
}

void ShowBanner::OnDisable() {
    SwapToMedium(false);
}

}  // namespace game
