#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

// Shows random character statistics; refreshed whenever its panel opens.
class StatsUpdater : public engine::Behaviour {
public:
    engine::Ref<engine::Text> maxHpText;
    engine::Ref<engine::Text> atkText;
    engine::Ref<engine::Text> defText;
    engine::Ref<engine::Text> elementMasterText;
    engine::Ref<engine::Text> maxStaminaText;

    void OnEnable() override { UpdateStats(); }
    void UpdateStats();
};

}  // namespace game
