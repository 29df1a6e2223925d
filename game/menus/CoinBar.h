#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

// The coin balance on a label, refreshed every 10 s rather than every frame.
class CoinBar : public engine::Behaviour {
public:
    static constexpr float kRefreshSeconds = 10;

    engine::Ref<engine::Text> cointext;
    float timeCheck = kRefreshSeconds;

    void Awake() override;
    void LateUpdate() override;

private:
    void Show();
};

}  // namespace game
