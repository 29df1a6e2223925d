/*
 * Turns a button's purpose number into a request for a video and, once the video pays, into a call
 * on Data. The rewarded buttons meet in Request, which captures the reward and gives the ad layer
 * a callback; that callback reaches Data through Give. GiverewaredNow enters at Give directly,
 * with a reward captured on the spot.
 */
#include "game/menus/IapPanel.h"

#include "game/ad_mediation/InterstitialPattern.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/gameplay/Logger.h"
#include "game/progress/StaticVeriables.h"

namespace game {

void IapPanel::ShowRewardedAd(int AdType) {
    Request(AdType, true);
}

void IapPanel::ShowRewardedAdnew(int no) {
    Request(no, false);
}

void IapPanel::ShowInterToSit() {
    Request(Data::NoReward, false);
}

// `named` decides whether the reward number and event of the monetization report are updated.
// AdType is set before the ads lookup, so it changes even when no video can be asked for.
void IapPanel::Request(int purpose, bool named) {
    Data::AdType = purpose;
    if (named) StaticVeriables::RewardNum = purpose;
    Tw_AdsCall* ads = Tw_AdsCall::Find();
    if (!ads) return;
    if (named) Tw_AdsCall::RewardEventSend(purpose);
    // What the video pays is settled now: the screen may change before it ends.
    const Data::Reward asked = Data::Capture(purpose);
    // `asked` is copied in because the local ends with this call, and the panel is held by Ref
    // because its scene may be gone when the video pays.
    ads->showRewardVideo([self = engine::Ref<IapPanel>(this), asked] {
        if (IapPanel* panel = self) {
            panel->Give(asked);
            return;
        }
        Logger::ShowLog("Video reward of purpose " + std::to_string(asked.purpose) + " dropped: its screen is gone",
                        true);
    });
}

void IapPanel::GiverewaredNow() {
    Give(Data::Capture(Data::AdType));
}

void IapPanel::Give(const Data::Reward& reward) {
    Data* data = Data::Instance;
    if (!data) {
        Logger::ShowLog("Video reward with no reward keeper in the run; dropped", true);
        return;
    }
    if (data->RewardedAdWatched(reward)) Logger::ShowLog("RewardGiven");
}

void IapPanel::ShowInter(std::string_view Placement) {
    InterstitialPattern::Show(*this, Placement);
}

void IapPanel::LoadInter() {
    InterstitialPattern::Load();
}

void IapPanel::HideMedBanner() {
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) ads->hideBigBanner();
}

void IapPanel::SendButtonNameEvent(std::string_view) {}

}  // namespace game
