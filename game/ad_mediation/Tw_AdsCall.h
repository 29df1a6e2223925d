#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/shared/AdsLoadingStatus.h"
#include "sdk/ads/AdTypes.h"

namespace game {

// The caller's action that gives the reward of a rewarded advertisement.
using RewardUserDelegate = std::function<void()>;
// Run once the interstitial loading overlay has done its work.
using AfterLoading = std::function<void()>;

// The ad component game screens find in the scene and call. One implementation drives the
// ads SDK; tests put a recording double in its place. With none in the scene, every ad call
// of the game is skipped and rewarded actions give nothing.
class Tw_AdsCall : public engine::Behaviour {
public:
    Tw_AdsCall() { disbaleLogMode = true; }

    bool testingMode = false;
    // True keeps the mediation's own log lines out of the engine log.
    bool disbaleLogMode = true;

    static inline AdsLoadingStatus rewardADs_Status = AdsLoadingStatus::NotLoaded;
    static inline AdsLoadingStatus rewardInterstitial_Status = AdsLoadingStatus::NotLoaded;
    static inline AdsLoadingStatus interstitial_Status = AdsLoadingStatus::NotLoaded;
    static inline AdsLoadingStatus smallBanner_Status = AdsLoadingStatus::NotLoaded;
    static inline AdsLoadingStatus small2ndBanner_Status = AdsLoadingStatus::NotLoaded;
    static inline AdsLoadingStatus bigBanner_Status = AdsLoadingStatus::NotLoaded;

    virtual bool checkSmallFirstBannerAD() = 0;
    virtual void loadBanner1() = 0;
    virtual void showBanner1() = 0;
    virtual void hideBanner1() = 0;
    virtual bool checkSmallSecondBannedAD() = 0;
    virtual void loadBanner2() = 0;
    virtual void showBanner2() = 0;
    virtual void hideBanner2() = 0;
    virtual bool checkInterstitialAD() = 0;
    virtual void showInterstitialAD(std::string_view Placement) = 0;
    virtual void loadInterstitialAD() = 0;
    virtual bool checkRewardAD() = 0;
    virtual void loadRewardVideoAD() = 0;
    virtual void showRewardVideo(RewardUserDelegate _delegate) = 0;
    virtual void showRewardednterstitialAD(RewardUserDelegate _delegate) = 0;
    virtual bool checkRewardIntAD() = 0;
    virtual void loadRewardInt() = 0;
    virtual void showRewardInt(RewardUserDelegate _delegate) = 0;
    virtual bool checkBigBannerAD() = 0;
    virtual void loadBigBannerAD() = 0;
    virtual void showBigBannerAD(sdk::ads::AdPosition pos) = 0;
    virtual void hideBigBanner() = 0;

    // Hands `afterLoading` to the interstitial loading overlay, which calls it when done.
    void ShowInt(AfterLoading afterLoading);
    // Rewarded video and rewarded interstitial take turns, starting with the video.
    void showRewardADsBoth(RewardUserDelegate _delegate);
    // Names the reward of purpose `AdType` for the monetization report; unknown purposes
    // keep the previous name.
    static void RewardEventSend(int AdType);
    void ShowRewardVideo();
    void GiveReward();

    // The ad component of the running scenes, if there is one.
    static Tw_AdsCall* Find();

    // Resets the class-wide slot states (a new engine run in the same process).
    static void ResetStatus();

private:
    int a = 0;
};

}  // namespace game
