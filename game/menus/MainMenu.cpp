/*
 * Runs the menu's buttons and keeps the saved settings, the engine and the widgets in step.
 * OnEnable reads the saved values and applies them each time the menu is shown; the click handlers
 * then change one value, save it and update its widget. Vehicle display and level lists belong to
 * PlayerSelection, which this class reaches through its static instance and does without when
 * there is none. Daily claims arrive through a listener that OnEnable registers once and OnDestroy
 * removes.
 */
#include "game/menus/MainMenu.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/gameplay/Logger.h"
#include "game/menus/PlayerSelection.h"
#include "game/menus/SoundManager.h"
#include "game/progress/Coins.h"
#include "game/progress/PrefsManager.h"
#include "packages/dailyrewards/DailyRewards.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* object = go) object->SetActive(shown);
}

// Three choices, 0 to 2, stepping round in either direction.
int Wrap(int value) {
    // Good for single steps: 2 + 1 gives 0 and 0 - 1 gives 2. It is no modulo, so a bigger jump
    // such as 1 + 4 lands on 0 rather than 2.
    if (value < 0) return 2;
    if (value >= 3) return 0;
    return value;
}

}  // namespace

const char* MainMenu::ControlsName(int choice) {
    switch (choice) {
        case 1:
            return "Steering";
        case 2:
            return "Tilt";
        default:
            return "Arrows";
    }
}

void MainMenu::Awake() {
    instance = this;
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) {
        ads->showBanner1();
        ads->showBanner2();
        ads->hideBigBanner();
        if (PrefsManager::GetInterInt() != InterstitialPattern::kStartupRequestPending)
            ads->loadInterstitialAD();
    }
    StartTask(StartGarage());
}

// The garage is looked up after the delay, not in Awake, so it may wake later than this menu and
// still be found.
engine::Routine MainMenu::StartGarage() {
    auto wait = engine::Delay(kGarageStartDelayMs);
    co_await wait;
    if (PlayerSelection* garage = PlayerSelection::instance) garage->SetstartPont();
}

// Runs on every showing of the menu, so apart from the listener everything here must bear
// repeating.
void MainMenu::OnEnable() {
    // Heard for as long as the menu exists, shown or hidden, so a claim taken while another
    // screen covers the menu is still paid, and once.
    if (!claimListener)
        claimListener = packages::DailyRewards::Subscribe(
            [self = engine::Ref<MainMenu>(this)](int day) {
                if (self) self->Claim(day);
            });
    if (SoundManager* sound = SoundManager::Instance) sound->PlayAudio(sound->menuSound);
    const float volume = PrefsManager::GetSound();
    engine::AudioListener::SetVolume(volume);
    if (engine::Slider* slider = volume_value) slider->SetValueWithoutNotify(volume);
    // Undoes a time scale left behind by whatever ran before the menu.
    engine::Time::SetTimeScale(1);
    isStart = true;
    std::int32_t quality = PrefsManager::GetGameQuality();
    // Brings a stored value outside 0 to 2 back into range: -1 becomes 2 and 3 becomes 0. Without
    // this SetGraphicQuality would return early and leave the marks unset; with it, the corrected
    // value is also saved back.
    if (quality < 0) quality = 2;
    if (quality >= 3) quality = 0;
    currentNumberQuality = quality;
    SetGraphicQuality(quality);
    currentNumber = Wrap(PrefsManager::GetControlls());
    if (engine::Text* text = controlsText) text->text = ControlsName(currentNumber);
    // A one-time request to open on mode selection. It is cleared as soon as it is used, so the
    // next showing starts on the plain menu.
    if (PrefsManager::GetComeForModeSelection() == 1) {
        SetShown(ModeSelection, true);
        PrefsManager::SetComeForModeSelection(0);
    }
}

void MainMenu::OnDestroy() {
    if (claimListener) packages::DailyRewards::Unsubscribe(claimListener);
    // Zero is what OnEnable tests for, meaning no listener is registered.
    claimListener = 0;
}

void MainMenu::ClickSound() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayOneShotSounds(sound->click);
}
void MainMenu::PlayOneShot() { ClickSound(); }
void MainMenu::PlayButtonClick() { ClickSound(); }
void MainMenu::ButtonSound() { ClickSound(); }
void MainMenu::ShowModeSelection() { ClickSound(); }

void MainMenu::QuitBtnEvent() {
    ClickSound();
    SetShown(ExitDialog, true);
}

void MainMenu::No() {
    ClickSound();
    SetShown(ExitDialog, false);
}

void MainMenu::Yes() {
    engine::Application::Quit();
}

void MainMenu::ShowSettingsPanel() {
    ClickSound();
    SetShown(settingPannel, true);
}

void MainMenu::BackfromSettingPannel() {
    ClickSound();
    SetShown(settingPannel, false);
}

void MainMenu::CloseAds(engine::GameObject* objectHide) {
    ClickSound();
    if (objectHide) objectHide->SetActive(false);
}

void MainMenu::MoreGamesEvent() {
    ClickSound();
    engine::Application::OpenURL(moreGamesUrl);
}

void MainMenu::RateUsButtonEvent() {
    ClickSound();
    // The identifier is appended as it is, so the configured address must end exactly where the
    // identifier belongs.
    engine::Application::OpenURL(storeDetailsUrl + engine::Application::identifier());
}

void MainMenu::SetVolume(float volume) {
    engine::AudioListener::SetVolume(volume);
    PrefsManager::SetSound(volume);
    // Set without notifying, because a slider whose change event calls SettingVolume would lead
    // straight back into this method.
    if (engine::Slider* slider = volume_value) slider->SetValueWithoutNotify(volume);
}

void MainMenu::SettingVolume() {
    if (engine::Slider* slider = volume_value) SetVolume(slider->value());
}

// Covers two audio sources: the one on the tagged object and the one on its first child. The child
// is found by position, so reordering the children changes which source is muted.
void MainMenu::EnableSounds(bool enabled) {
    engine::Engine& engine = engine::Engine::current();
    engine::GameObject* sound = engine.FindWithTag("SoundManager");
    if (!sound) return;
    if (auto* source = sound->GetComponent<engine::AudioSource>()) source->SetEnabled(enabled);
    if (sound->transform()->childCount() > 0)
        if (auto* source = sound->transform()->GetChild(0)->gameObject()->GetComponent<engine::AudioSource>())
            source->SetEnabled(enabled);
}

// Muting also sets the saved volume, the listener and the slider: silencing the sources
// alone left a restart at volume 0 that unmuting never lifted.
void MainMenu::MuteEvent() {
    EnableSounds(false);
    SetVolume(0);
}

void MainMenu::UnMuteEvent() {
    EnableSounds(true);
    ClickSound();
    SetVolume(1);
}

void MainMenu::QualityClick(int number) {
    currentNumberQuality = Wrap(currentNumberQuality + number);
    SetGraphicQuality(currentNumberQuality);
}

void MainMenu::ControlClick(int number) {
    currentNumber = Wrap(currentNumber + number);
    PrefsManager::SetControlls(currentNumber);
    if (engine::Text* text = controlsText) text->text = ControlsName(currentNumber);
}

// Refuses values outside 0 to 2 before saving, which keeps the stored choice, the marks and the
// engine level equal. One mark is shown at a time: 2 shows lMark, 1 shows MMark and 0 shows HMark.
void MainMenu::SetGraphicQuality(int value) {
    if (value < 0 || value > 2) return;
    PrefsManager::SetGameQuality(value);
    SetShown(lMark, value == 2);
    SetShown(MMark, value == 1);
    SetShown(HMark, value == 0);
    engine::QualitySettings::SetQualityLevel(value);
    if (!isStart) ClickSound();
}

void MainMenu::RewardedToUser() {
    Coins::Add(kRewardedCoins);
    Invoke(&MainMenu::offitagain, 2);
}

void MainMenu::offitagain() {}

// Called by the daily rewards listener with the claimed day. Day 4, for example, adds 10000 coins;
// a day outside 1 to 7 pays nothing.
void MainMenu::Claim(int Day) {
    Logger::ShowLog("Day=" + std::to_string(Day));
    switch (Day) {
        case 1:
            Coins::Add(1000);
            break;
        case 2:
            Coins::Add(2000);
            break;
        case 3:
            Coins::Add(5000);
            break;
        case 4:
            Coins::Add(10000);
            break;
        case 5:
            Coins::Add(15000);
            break;
        case 6:
            Coins::Add(25000);
            break;
        case 7:
            // A nonzero state counts as owned. At state 0 the vehicle is unlocked and no coins are
            // added; otherwise the coins stand in for it.
            if (PrefsManager::GetPlayerState(kDay7Vehicle) != 0)
                Coins::Add(kDay7CoinsWhenOwned);
            else
                PrefsManager::SetPlayerState(kDay7Vehicle, 1);
            break;
        default:
            break;
    }
}

void MainMenu::FreeMode(int) {
    PrefsManager::SetGameMode("Free");
    if (PlayerSelection* garage = PlayerSelection::instance) garage->RedirectToDogSelection();
}

void MainMenu::ChallangeMode(int modselect) {
    ClickSound();
    ModeSelected(modselect);
}

// The mode and level set are saved before the garage is looked up, so the choice holds even when
// there is no garage to open.
void MainMenu::ModeSelected(int modselect) {
    PrefsManager::SetGameMode("challange");
    PrefsManager::SetLevelMode(modselect);
    PlayerSelection* garage = PlayerSelection::instance;
    if (!garage) return;
    // Level set 1 skips the vehicle choice: SelectDogPlay closes the garage canvas again and opens
    // the level list, leaving the saved vehicle in place. The other sets pass through the garage
    // first.
    if (modselect == 1) {
        SetShown(garage->dogSelectionCanvas, true);
        SetShown(garage->menuCanvas, false);
        garage->SelectDogPlay();
    } else {
        garage->RedirectToDogSelection();
    }
}

void MainMenu::ShowInter(std::string_view Placement) {
    InterstitialPattern::Show(*this, Placement);
}

void MainMenu::LoadInter() {
    InterstitialPattern::Load();
}

}  // namespace game
