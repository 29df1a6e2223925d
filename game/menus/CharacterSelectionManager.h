#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/CharacterCard.h"

namespace game {

// The character selection screen: preview a character by its card, unlock it with coins or
// rewarded videos, and leave to the menu or on to mode selection.
class CharacterSelectionManager : public engine::Behaviour {
public:
    static constexpr int kWatchAdPurpose = 8;
    static constexpr double kCongratsDelaySeconds = 2;
    static constexpr int kCongratsShownMs = 3000;
    static constexpr int kMenuInterDelayMs = 3000;
    static constexpr const char* kMenuScene = "MenuScene";

    std::vector<engine::Ref<CharacterCard>> characterCards;
    std::vector<engine::Ref<engine::GameObject>> characterModels;
    engine::Ref<engine::Button> freeTryButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Text> buyButtonText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> displayText;
    engine::Ref<engine::GameObject> Spesificationhud;
    engine::Ref<engine::GameObject> unloakeffect;
    engine::Ref<engine::GameObject> LOADING;
    engine::Ref<engine::GameObject> CongratesPanel;
    engine::Ref<engine::GameObject> NoCaash;
    engine::Ref<engine::Transform> Firstpos;
    engine::Ref<engine::Transform> All_Chracter_Parent;

    void Start() override;

    void SelectCharacter(int index);
    void BuyCharacter();
    void buyWithAd();
    void BuyCharacterWithAdsNow();
    void BackToMenu();
    void GotoMode();
    void showInterAd(std::string_view Placement);
    void LoadInter();
    // The reward of one video asked for by `card`: the card the player had highlighted when
    // asking, whatever is highlighted when the video pays.
    void SetChrachter(CharacterCard* card);

    int selectedCharacterIndex() const { return selectedCharacterIndex_; }

private:
    CharacterCard* card(int index) const;
    CharacterCard* highlighted() const { return card(selectedCharacterIndex_); }
    int IndexOf(const CharacterCard* target) const;
    void LoadCardStates();
    void UpdateModel();
    void UpdateUI();
    void UpdateHighlight();
    void RefreshCoins();
    void ClickSound();
    void Unlock(int index, const char* how);
    std::string ModelName(int index) const;
    void StartSetFales();
    engine::Routine SetFales();
    engine::Routine BackToMenuRoutine();
    bool StartLoading();

    int selectedCharacterIndex_ = -1;
};

}  // namespace game
