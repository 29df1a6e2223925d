/*
 * Starts rewarded ads and hands interstitial callbacks on. ShowRewardVideo goes through
 * showRewardADsBoth, which alternates two kinds of ad by the field `a` and then records the
 * reward's name in StaticVeriables. ShowInt only parks its callback in LoadingAds.
 */
#include "game/ad_mediation/Tw_AdsCall.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/ad_mediation/LoadingAds.h"
#include "game/progress/StaticVeriables.h"

namespace game {

void Tw_AdsCall::ShowInt(AfterLoading afterLoading) {
    // Notify is one static slot, so a second call replaces a callback still waiting there.
    Tallowby_Mediation::LoadingAds::Notify = std::move(afterLoading);
}

void Tw_AdsCall::showRewardADsBoth(RewardUserDelegate _delegate) {
    // From 0 the video is shown and `a` becomes 1; the next call shows the other kind and resets
    // it to 0. Other values show nothing and record no name.
    if (a == 1) {
        showRewardInt(std::move(_delegate));
        a = 0;
    } else if (a == 0) {
        showRewardVideo(std::move(_delegate));
        a = 1;
    } else {
        return;
    }
    // Runs once the show call returns, whether or not the delegate has been called by then.
    RewardEventSend(StaticVeriables::RewardNum);
}

void Tw_AdsCall::RewardEventSend(int AdType) {
    const char* name = nullptr;
    switch (AdType) {
        case 0:
            name = "Get_500_Coins";
            break;
        case 2:
            name = "Get_1000_Coins";
            break;
        case 3:
            name = "Get_Double_Coins_From_MoneyCounterAd";
            break;
        case 4:
            name = "Fill_FuelTank";
            break;
        case 5:
            name = "Get_TestDrive";
            break;
        case 6:
            name = "Get_Store_Reward";
            break;
        case 7:
            name = "Switch_Animal";
            break;
        case 8:
            name = "Character_Purchase_From_Selection";
            break;
        case 9:
            name = "Switch_Character";
            break;
        case 10:
            name = "Fill_Nos_With_Video";
            break;
        case 14:
            name = "Get_Double_Reward_From_DailyReward";
            break;
        case 15:
            name = "Get_In_Car";
            break;
        // Shares its name with type 0, so the recorded name alone does not tell the two apart.
        case 16:
            name = "Get_500_Coins";
            break;
        case 17:
            name = "Get_2000_Coins";
            break;
        default:
            // An unlisted type, such as 1, leaves the previously recorded name in place.
            return;
    }
    StaticVeriables::RewardedVariable = name;
}

void Tw_AdsCall::ShowRewardVideo() {
    showRewardADsBoth([self = engine::Ref<Tw_AdsCall>(this)] {
        if (self) self->GiveReward();
    });
}

void Tw_AdsCall::GiveReward() {
    engine::Log::Info("RewardGiven");
}

Tw_AdsCall* Tw_AdsCall::Find() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    // Null means either no current engine or no such object in it, so callers test the result.
    return engine ? engine->FindObjectOfType<Tw_AdsCall>() : nullptr;
}

void Tw_AdsCall::ResetStatus() {
    rewardADs_Status = rewardInterstitial_Status = interstitial_Status =
        AdsLoadingStatus::NotLoaded;
    smallBanner_Status = small2ndBanner_Status = bigBanner_Status = AdsLoadingStatus::NotLoaded;
}

}  // namespace game
