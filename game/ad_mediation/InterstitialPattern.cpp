/*
 * Forwards a reload request to the façade, doing nothing when none is found.
 */
#include "game/ad_mediation/InterstitialPattern.h"

namespace game::InterstitialPattern {

void Load() {
    Tw_AdsCall* ads = Tw_AdsCall::Find();
    if (ads && PrefsManager::GetInterInt() != kStartupRequestPending) ads->loadInterstitialAD();
}

}  // namespace game::InterstitialPattern
