#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace content {

// Shows the saved coins and game mode on the stand-in HUD, as the progress store holds them.
class HudPresenter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> modeText;

    void Start() override;
    void Update() override;

private:
    void Refresh();
    std::optional<int> shownCoins_;
};

}  // namespace content
