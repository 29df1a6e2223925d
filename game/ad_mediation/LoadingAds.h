#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/ad_mediation/Tw_AdsCall.h"

namespace game::Tallowby_Mediation {

// A short overlay that shows an interstitial each time it is enabled, then goes away and
// runs `Notify`.
class LoadingAds : public engine::Behaviour {
public:
    engine::Ref<Tw_AdsCall> handler;
    // Stays set until the façade's ShowInt replaces it.
    static inline AfterLoading Notify;
    bool IsTimeScaled = false;

    void OnEnable() override;
    void ShowInt();
    void ShowNextScreen();
    void DisableLoading();
};

}  // namespace game::Tallowby_Mediation
