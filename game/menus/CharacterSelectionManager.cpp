/*
 * Runs the character selection screen. One selected index drives the highlighted card, the visible
 * model and the buttons, while ownership and the chosen character are stored through PrefsManager.
 * Start turns the saved character ID into an index, loads the lock states and draws the screen;
 * each new selection draws it again. Buying with coins, earning by video and the direct unlock all
 * end in Unlock, which stores ownership and starts the congratulation panel. Cards and models are
 * paired by position, so both lists must keep the same order.
 */
#include "game/menus/CharacterSelectionManager.h"

#include <string>

#include "engine/animation/Animator.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/Logger.h"
#include "game/menus/Data.h"
#include "game/menus/SoundManager.h"
#include "game/progress/Coins.h"
#include "game/progress/PlayerId.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/StaticVeriables.h"
#include "game/shared/EnumNames.h"
#include "packages/sceneloader/SceneLoader.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* object = go) object->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button) b->gameObject()->SetActive(shown);
}

}  // namespace

void CharacterSelectionManager::Start() {
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) {
        ads->hideBigBanner();
        ads->showBanner1();
        ads->showBanner2();
        InterstitialPattern::Load();
    }
    RefreshCoins();
    const int saved = PrefsManager::GetSelectedCharacter();
    // Stays -1 when no card carries the saved ID; UpdateModel then shows no model.
    selectedCharacterIndex_ = -1;
    for (std::size_t i = 0; i < characterCards.size(); ++i) {
        if (CharacterCard* c = characterCards[i]; c && c->characterID == saved) {
            selectedCharacterIndex_ = static_cast<int>(i);
            break;
        }
    }
    // Has to come before UpdateUI, which reads the ownership and video counts set here. Otherwise
    // a first visit could draw the first character as still for sale.
    LoadCardStates();
    UpdateModel();
    UpdateUI();
    UpdateHighlight();
}

// Gives null for an index out of range, and callers must also expect null from an empty slot.
CharacterCard* CharacterSelectionManager::card(int index) const {
    if (index < 0 || index >= static_cast<int>(characterCards.size())) return nullptr;
    return characterCards[static_cast<std::size_t>(index)];
}

// Matches the card object itself, not its characterID. A null target gives -1, like a card that is
// not in the list.
int CharacterSelectionManager::IndexOf(const CharacterCard* target) const {
    for (std::size_t i = 0; i < characterCards.size(); ++i)
        if (target && characterCards[i].get() == target) return static_cast<int>(i);
    return -1;
}

void CharacterSelectionManager::LoadCardStates() {
    for (std::size_t i = 0; i < characterCards.size(); ++i) {
        CharacterCard* c = characterCards[i];
        if (!c) continue;
        c->RestoreRunProgress();
        // The first character is everyone's: its unlock is written again on every visit.
        if (i == 0) PrefsManager::SetCharacter(c->characterID, 1);
        // Only the stored value 1 means owned; anything else shows the lock.
        c->SetLocked(PrefsManager::GetCharacter(c->characterID) != 1);
    }
}

void CharacterSelectionManager::UpdateModel() {
    for (const auto& model : characterModels) SetShown(model, false);
    // Going off and on again within one call gives the panel a fresh activation for each
    // selection.
    SetShown(Spesificationhud, false);
    if (selectedCharacterIndex_ >= 0 &&
        selectedCharacterIndex_ < static_cast<int>(characterModels.size()))
        SetShown(characterModels[static_cast<std::size_t>(selectedCharacterIndex_)], true);
    SetShown(Spesificationhud, true);
}

void CharacterSelectionManager::UpdateUI() {
    CharacterCard* c = highlighted();
    if (!c) return;
    const bool unlocked = PrefsManager::GetCharacter(c->characterID) == 1;
    SetShown(freeTryButton, !unlocked);
    SetShown(buyButton, !unlocked);
    SetShown(selectButton, unlocked);
    // Keeps the card's lock icon in step with the buttons, also right after an unlock.
    c->SetLocked(!unlocked);
    if (!unlocked) {
        if (engine::Text* t = buyButtonText) t->text = " " + std::to_string(c->price);
        // Shows videos watched against videos needed, such as 1/2 after one video with the default
        // target.
        if (engine::Text* t = displayText)
            t->text = std::to_string(c->currentAd) + "/" + std::to_string(c->target());
    }
    RefreshCoins();
}

void CharacterSelectionManager::UpdateHighlight() {
    // Clearing every card first means the previous highlight need not be remembered.
    for (const auto& c : characterCards)
        if (CharacterCard* each = c) each->SetSelected(false);
    CharacterCard* c = highlighted();
    if (!c) return;
    c->SetSelected(true);
    engine::Transform* turntable = All_Chracter_Parent;
    engine::Transform* home = Firstpos;
    if (turntable && home) {
        // Puts the turntable back to its starting pose, so each chosen model is first seen from
        // the same side however the last one was turned.
        turntable->SetPositionAndRotation(home->position(), home->rotation());
    }
}

void CharacterSelectionManager::RefreshCoins() {
    if (engine::Text* t = coinText) t->text = std::to_string(PrefsManager::GetCoinsValue());
}

void CharacterSelectionManager::ClickSound() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayOneShotSounds(sound->click);
}

// An index without a model, or a model without a PlayerId, gives an empty name; Unlock still
// reports the event with it.
std::string CharacterSelectionManager::ModelName(int index) const {
    if (index < 0 || index >= static_cast<int>(characterModels.size())) return {};
    engine::GameObject* model = characterModels[static_cast<std::size_t>(index)];
    if (!model) return {};
    if (auto* id = model->GetComponent<PlayerId>()) return std::string(NameOf(id->CarIdByName));
    return {};
}

void CharacterSelectionManager::SelectCharacter(int index) {
    // Choosing the current card again does nothing: no sound, no save and no turntable reset.
    if (index == selectedCharacterIndex_) return;
    CharacterCard* c = card(index);
    if (!c) {
        Logger::ShowLog("No character card " + std::to_string(index), true);
        return;
    }
    // Set before the three updates below, since they draw from this index.
    selectedCharacterIndex_ = index;
    ClickSound();
    // Saved even while locked: the gameplay scene falls back to an unlocked character.
    PrefsManager::SetSelectedCharacter(c->characterID);
    Logger::ShowLog("Character Selected: " + std::to_string(c->characterID));
    UpdateModel();
    UpdateUI();
    UpdateHighlight();
}

// Grants the character without charging, so callers must have settled the payment first. A null
// how leaves out the analytics event and the log line.
void CharacterSelectionManager::Unlock(int index, const char* how) {
    CharacterCard* c = card(index);
    if (!c) return;
    // Stored first, because UpdateUI reads ownership back from PrefsManager.
    PrefsManager::SetCharacter(c->characterID, 1);
    // The buttons belong to the selected card. When a video pays for another card, only that
    // card's lock icon changes.
    if (index == selectedCharacterIndex_) UpdateUI();
    else c->SetLocked(false);
    if (index >= 0 && index < static_cast<int>(characterModels.size())) {
        if (engine::GameObject* model = characterModels[static_cast<std::size_t>(index)]) {
            if (auto* animator = model->GetComponentInChildren<engine::Animator>())
                animator->SetTrigger("Unlock");
        }
    }
    RefreshCoins();
    StartSetFales();
    if (how) {
        const std::string name = ModelName(index);
        if (AnalyticsManager* analytics = AnalyticsManager::Instance)
            analytics->CharacterSelectionEvent(name, how);
        Logger::ShowLog(name + " :" + how, true);
    }
}

void CharacterSelectionManager::BuyCharacter() {
    CharacterCard* c = highlighted();
    if (!c) return;
    ClickSound();
    // Checked before spending, so an owned character is never charged twice.
    if (PrefsManager::GetCharacter(c->characterID) == 1) {
        Logger::ShowLog("Character " + std::to_string(c->characterID) + " is already owned");
        return;
    }
    // On failure nothing is unlocked: the player gets the no-cash panel and a fresh coin count.
    if (!Coins::TrySpend(c->price)) {
        Logger::ShowLog("Not enough currency!");
        SetShown(NoCaash, true);
        RefreshCoins();
        return;
    }
    Unlock(selectedCharacterIndex_, "Coins");
}

void CharacterSelectionManager::buyWithAd() {
    CharacterCard* c = highlighted();
    // Nothing to earn: the video would pay for no card.
    if (!c || PrefsManager::GetCharacter(c->characterID) == 1) return;
    Data::AdType = kWatchAdPurpose;
    StaticVeriables::RewardNum = kWatchAdPurpose;
    Tw_AdsCall* ads = Tw_AdsCall::Find();
    if (!ads) return;
    // The video can outlast this screen, so the callback holds Refs and tests them before use. The
    // card is fixed at the time of asking, so selecting another one during the video does not move
    // the reward.
    const engine::Ref<CharacterSelectionManager> self = this;
    const engine::Ref<CharacterCard> asked = c;
    ads->showRewardVideo([self, asked] {
        CharacterSelectionManager* screen = self;
        CharacterCard* target = asked;
        if (!screen || !target) {
            Logger::ShowLog("Character video reward dropped: its screen is gone", true);
            return;
        }
        screen->SetChrachter(target);
    });
}

// Credits one video to the card that asked for it. With a target of 2, the first video gives 1/2
// and stops at the check below; the second gives 2/2, clears the count and unlocks the card.
void CharacterSelectionManager::SetChrachter(CharacterCard* target) {
    const int index = IndexOf(target);
    if (index < 0) {
        Logger::ShowLog("Character video reward for no card; dropped", true);
        return;
    }
    const bool reached = target->AddAd();
    // Built before ResetAds, which would turn a finished 2/2 into 0/2.
    const std::string progress =
        std::to_string(target->currentAd) + "/" + std::to_string(target->target());
    // The counter text belongs to the selected card, so progress on another card is kept but not
    // displayed.
    if (index == selectedCharacterIndex_)
        if (engine::Text* t = displayText) t->text = progress;
    if (!reached) return;
    target->ResetAds();
    Unlock(index, "WatchAd");
}

// Unlocks the selected card at once, with no coins spent, no video counted and no analytics event.
void CharacterSelectionManager::BuyCharacterWithAdsNow() {
    if (!highlighted()) return;
    ClickSound();
    Unlock(selectedCharacterIndex_, nullptr);
}

void CharacterSelectionManager::StartSetFales() {
    StartCoroutine(SetFales());
}

engine::Routine CharacterSelectionManager::SetFales() {
    // Delay takes whole milliseconds, so the constant in seconds is converted; 1.5 would become
    // 1500.
    auto wait = engine::Delay(static_cast<int>(kCongratsDelaySeconds * 1000));
    co_await wait;
    SetShown(CongratesPanel, true);
    SetShown(unloakeffect, true);
    auto shown = engine::Delay(kCongratsShownMs);
    co_await shown;
    SetShown(CongratesPanel, false);
    SetShown(unloakeffect, false);
}

// Returns false when the loading screen or its loader is missing. The screen is shown before the
// search, so it stays up even then.
bool CharacterSelectionManager::StartLoading() {
    SetShown(LOADING, true);
    engine::GameObject* loading = LOADING;
    auto* loader = loading ? loading->GetComponentInChildren<packages::SceneLoader>(true) : nullptr;
    if (!loader) {
        Logger::ShowLog("No scene loader on the loading screen", true);
        return false;
    }
    return loader->LoadLevel(kMenuScene);
}

void CharacterSelectionManager::BackToMenu() {
    StartTask(BackToMenuRoutine());
}

engine::Routine CharacterSelectionManager::BackToMenuRoutine() {
    // Requested before the scene load starts, so the ad has the whole menu delay to arrive before
    // it is shown.
    LoadInter();
    PrefsManager::SetMoveFromChracterSlection(1);
    PrefsManager::SetComeFromSplash(1);
    StartLoading();
    ClickSound();
    auto wait = engine::Delay(kMenuInterDelayMs);
    co_await wait;
    showInterAd("GotoMenuFrom_CharacterSeletion");
}

void CharacterSelectionManager::GotoMode() {
    LoadInter();
    // Both exits load the same menu scene; the stored value tells them apart, 2 here and 1 from
    // BackToMenu.
    PrefsManager::SetMoveFromChracterSlection(2);
    StartLoading();
    ClickSound();
}

void CharacterSelectionManager::showInterAd(std::string_view Placement) {
    InterstitialPattern::Show(*this, Placement);
}

void CharacterSelectionManager::LoadInter() { InterstitialPattern::Load(); }

}  // namespace game
