/*
 * Replaces the ad layer in gameplay tests: each override logs its call through one private helper,
 * and the availability checks all answer true so that callers carry on. Reward requests also keep
 * their delegate, which the test runs by hand when the reward should be paid.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/ad_mediation/Tw_AdsCall.h"

namespace gameplaytest {

// An ad façade that shows nothing and remembers every call, in order, as "name" or
// "name:placement". The reward of the last rewarded request waits in `pendingReward`.
class RecordingAds : public game::Tw_AdsCall {
public:
    std::vector<std::string> calls;
    // Holds nothing until a reward is requested. The three kinds of reward request share it, so a
    // later request replaces the one before.
    game::RewardUserDelegate pendingReward;

    // Matches the whole entry, placement included: "showInterstitialAD" does not count
    // "showInterstitialAD:Pause".
    int Count(std::string_view call) const {
        int n = 0;
        for (const auto& c : calls)
            if (c == call) ++n;
        return n;
    }

    // The comma operator logs the call first and then yields true.
    bool checkSmallFirstBannerAD() override { return Note("checkSmallFirstBannerAD"), true; }
    void loadBanner1() override { Note("loadBanner1"); }
    void showBanner1() override { Note("showBanner1"); }
    void hideBanner1() override { Note("hideBanner1"); }
    bool checkSmallSecondBannedAD() override { return Note("checkSmallSecondBannedAD"), true; }
    void loadBanner2() override { Note("loadBanner2"); }
    void showBanner2() override { Note("showBanner2"); }
    void hideBanner2() override { Note("hideBanner2"); }
    bool checkInterstitialAD() override { return Note("checkInterstitialAD"), true; }
    void showInterstitialAD(std::string_view Placement) override {
        // The view is copied into a string, so the log does not depend on the caller's text
        // staying alive.
        Note("showInterstitialAD:" + std::string(Placement));
    }
    void loadInterstitialAD() override { Note("loadInterstitialAD"); }
    bool checkRewardAD() override { return Note("checkRewardAD"), true; }
    void loadRewardVideoAD() override { Note("loadRewardVideoAD"); }
    void showRewardVideo(game::RewardUserDelegate _delegate) override {
        Note("showRewardVideo");
        pendingReward = std::move(_delegate);
    }
    void showRewardednterstitialAD(game::RewardUserDelegate _delegate) override {
        Note("showRewardednterstitialAD");
        pendingReward = std::move(_delegate);
    }
    bool checkRewardIntAD() override { return Note("checkRewardIntAD"), true; }
    void loadRewardInt() override { Note("loadRewardInt"); }
    void showRewardInt(game::RewardUserDelegate _delegate) override {
        Note("showRewardInt");
        pendingReward = std::move(_delegate);
    }
    bool checkBigBannerAD() override { return Note("checkBigBannerAD"), true; }
    void loadBigBannerAD() override { Note("loadBigBannerAD"); }
    // The position is not logged, so calls for different positions look the same.
    void showBigBannerAD(sdk::ads::AdPosition) override { Note("showBigBannerAD"); }
    void hideBigBanner() override { Note("hideBigBanner"); }

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace gameplaytest
