#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// The coin counter of a result panel: counts the earned amount, then the balance, up in
// steps with a sound, then pauses the game behind the panel. The earned amount is the
// reward of the mission just finished (nothing for a failure panel).
class MoneyCounterAdd : public engine::Behaviour {
public:
    static constexpr int kFirstSteps = 3;
    static constexpr int kLaterSteps = 30;
    static constexpr std::int32_t kFailPenalty = 800;

    std::int32_t numOfiteration = 0;
    float rate = 0.05f;
    engine::Ref<engine::AudioSource> coinsSource;
    std::vector<engine::Ref<engine::Text>> rewradMoneyText;
    std::vector<std::int32_t> addCointList;
    engine::Ref<engine::GameObject> startsObj;
    engine::Ref<engine::GameObject> AllButton;
    engine::Ref<engine::GameObject> DoubleRewardBtn;
    engine::AudioClipPtr coinsCountSound;
    bool isFail = false;

    void OnEnable() override;
    void StartOn();
    void ScoreCounter();
    // Pays the earned amount once more; false (nothing paid) when there is nothing to double
    // or this panel's reward was doubled already.
    bool DoubleReward();

    std::int32_t earned() const { return reward; }
    // What the panel counts as earned when it is not a mission's reward (a level's), told
    // as the panel opens, before the count starts.
    void SetEarned(std::int32_t amount);

private:
    engine::Routine AddCoins();
    void Show(std::size_t index, std::int32_t value);

    std::int32_t tempMoney = 0;
    std::int32_t reward = 0;
    bool doubled_ = false;
};

}  // namespace game
