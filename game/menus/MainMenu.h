#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu: music, the saved sound and graphics settings, the settings panel, the exit
// dialog, the store links, the daily claims, and the way into free or challenge play.
class MainMenu : public engine::Behaviour {
public:
    static constexpr int kGarageStartDelayMs = 20;
    static constexpr int kDay7Vehicle = 3;
    // Day 7 gives vehicle 3; a player who owns it already gets coins instead.
    static constexpr int kDay7CoinsWhenOwned = 25000;
    static constexpr int kRewardedCoins = 50;

    engine::Ref<engine::GameObject> soundOn;
    engine::Ref<engine::GameObject> soundOff;
    engine::Ref<engine::GameObject> ExitDialog;
    engine::Ref<engine::GameObject> settingPannel;
    engine::Ref<engine::Slider> volume_value;
    static inline engine::Ref<MainMenu> instance;
    engine::Ref<engine::GameObject> lMark;
    engine::Ref<engine::GameObject> MMark;
    engine::Ref<engine::GameObject> HMark;
    engine::Ref<engine::GameObject> ModeSelection;
    // The controls choice on the settings panel.
    engine::Ref<engine::Text> controlsText;
    // Store pages: the developer's list of games, and the details page that the
    // application's identifier completes.
    std::string moreGamesUrl;
    std::string storeDetailsUrl;

private:
    bool isStart = false;
    std::int32_t currentNumberQuality = 2;
    std::int32_t currentNumber = 0;
    std::uint32_t claimListener = 0;

public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void QuitBtnEvent();
    void Yes();
    void No();
    void MoreGamesEvent();
    void RateUsButtonEvent();
    void MuteEvent();
    void UnMuteEvent();
    void ShowSettingsPanel();
    void BackfromSettingPannel();
    void ShowModeSelection();
    void SettingVolume();
    void QualityClick(int number);
    void ControlClick(int number);
    void SetGraphicQuality(int value);
    void CloseAds(engine::GameObject* objectHide);
    void RewardedToUser();
    void FreeMode(int number);
    void ChallangeMode(int modselect);
    void ModeSelected(int modselect);
    void PlayOneShot();
    void PlayButtonClick();
    void ClickSound();
    void ButtonSound();
    void ShowInter(std::string_view Placement);
    void LoadInter();
    void Claim(int Day);
    void offitagain();

    int quality() const { return currentNumberQuality; }
    int controls() const { return currentNumber; }
    static const char* ControlsName(int choice);

private:
    engine::Routine StartGarage();
    void SetVolume(float volume);
    void EnableSounds(bool enabled);
};

}  // namespace game
