#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "packages/tps/Health.h"

namespace game {

// A HUD slider that mirrors the health component of the car being driven. It looks for the
// component 80 ms after it is shown and listens to it until it is hidden again.
class CarHealthController : public engine::Behaviour {
public:
    engine::Ref<packages::Health> healthController;
    engine::Ref<engine::Slider> healthBar;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void UpdateHealthBar(float currentHealth);

private:
    engine::Routine FindHealth(std::uint64_t ticket);
    void Unsubscribe();

    std::uint64_t ticket_ = 0;
    engine::Ref<packages::Health> subscribed_;
    engine::UIEvent<float>::ListenerId listener_ = 0;
};

}  // namespace game
