#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace game {

// The third-person package's destroy-after-delay component on enemies (not the cash-dropping
// game::DesrotyAfter of the walking world): removes the enemy a set time after it dies (after it
// starts, on an object without health), raising its destroy event first, and counts its kill
// for a shooting mission. A player's vehicle running it over fast kills it.
class DestroyAfterDelay : public engine::Behaviour {
public:
    static constexpr float kCarRunOverSpeed = 30;
    static constexpr float kBikeRunOverSpeed = 20;

    // Seconds from death (from start without a Health) to removal; 0 or less keeps the enemy.
    float delay = 0;
    // Scene bindings; the shooting missions bind AddKillCount here.
    std::function<void()> onDestroy;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void AddKillCount();
    void DestroyNow();

private:
    void ScheduleRemoval();

    bool scheduled = false;
};

}  // namespace game
