#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// One card of the character selection: which character it stands for, its price and how
// many rewarded videos it still needs.
class CharacterCard : public engine::Behaviour {
public:
    static constexpr int kDefaultTargetAd = 2;

    int characterID = 0;
    int price = 0;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::GameObject> highlightBorder;
    // Videos watched toward the unlock. Kept per character for the whole run, so leaving
    // the screen after one video does not throw it away.
    int currentAd = 0;
    int TargetAd = kDefaultTargetAd;

    // Takes up the progress this run already made toward the character.
    void RestoreRunProgress();

    void SetLocked(bool isLocked);
    void SetSelected(bool isSelected);
    // Counts one more video (kept for the run); true when that reaches the target.
    bool AddAd();
    void ResetAds();
    // A target of zero or less would never be met by counting up: one video then does.
    int target() const { return TargetAd > 0 ? TargetAd : 1; }

    // Forgets the progress of every character (a new run).
    static void ClearRunProgress();
};

}  // namespace game
