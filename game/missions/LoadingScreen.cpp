#include "game/missions/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/progress/PrefsManager.h"

namespace game {

void LoadingScreen::OnEnable() {
    if (engine::Slider* slider = loadingSlider) slider->SetValue(0);
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) {
        ads->showBigBannerAD(sdk::ads::AdPosition::BottomLeft);
        ads->hideBanner1();
    }
    oneTime = false;
    Single = false;
}

// Cut short before its 65 % step (the player went on through the screen underneath, which
// hides the bar with it), the bar would leave its big banner over the next screens for good.
void LoadingScreen::OnDisable() {
    if (oneTime) return;
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) {
        ads->hideBigBanner();
        ads->showBanner1();
    }
}

void LoadingScreen::Update() {
    engine::Slider* slider = loadingSlider;
    if (!slider) return;
    if (slider->value() < 1) {
        slider->SetValue(slider->value() + kFillPerSecond * engine::Time::deltaTime());
        if (!oneTime && slider->value() >= kAdAt) {
            oneTime = true;
            if (Tw_AdsCall* ads = Tw_AdsCall::Find()) {
                ads->hideBigBanner();
                ads->showBanner1();
                ads->showInterstitialAD("MenuFakeLoading");
                PrefsManager::SetInterInt(1);
            }
            Invoke(&LoadingScreen::LoadInter, InterstitialPattern::kReloadDelaySeconds);
        }
    }
    if (slider->value() >= 1 && !Single) {
        Single = true;
        if (Tw_AdsCall* ads = Tw_AdsCall::Find()) ads->hideBigBanner();
        gameObject()->SetActive(false);
    }
}

void LoadingScreen::LoadInter() {
    InterstitialPattern::Load();
}

}  // namespace game
