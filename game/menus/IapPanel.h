#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/menus/Data.h"

namespace game {

// The rewarded-video buttons of a screen: each asks for a video toward one reward purpose
// (coins, fuel, nitro, the doubled level reward, ...), which `Data` pays when the video
// does. Also the screen's interstitial and banner calls.
class IapPanel : public engine::Behaviour {
public:
    void ShowRewardedAd(int AdType);
    // The same, leaving the reward name of the monetization report as it is.
    void ShowRewardedAdnew(int no);
    // A video for the sit-in offer, which rewards nothing.
    void ShowInterToSit();
    // The reward callback for the purpose pending now. Bound to no button: it pays
    // without a video.
    void GiverewaredNow();
    void ShowInter(std::string_view Placement);
    void LoadInter();
    void HideMedBanner();
    void SendButtonNameEvent(std::string_view Buttonname);

private:
    void Request(int purpose, bool named);
    void Give(const Data::Reward& reward);
};

}  // namespace game
