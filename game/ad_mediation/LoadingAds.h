#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/ad_mediation/Tw_AdsCall.h"

namespace game::Tallowby_Mediation {

// The short overlay that shows an interstitial and then runs `Notify`. Its show sequence
// comes with the app-open and façade work; the façade already hands it the callback.
class LoadingAds : public engine::Behaviour {
public:
    engine::Ref<Tw_AdsCall> handler;
    // Stays set until the façade's ShowInt replaces it.
    static inline AfterLoading Notify;
    bool IsTimeScaled = false;
};

}  // namespace game::Tallowby_Mediation
