#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace game {

// On enemies: drops cash when killed and, for the pooled AI, puts the enemy back on its
// first spot alive when it is switched off, ready to be reused.
class DesrotyAfter : public engine::Behaviour {
public:
    static constexpr double kHideSeconds = 5;

    int time = 5;
    bool useAuto = true;
    // Template of the dropped cash.
    std::string Cash;
    engine::Ref<engine::Transform> FirstTransform;
    engine::Vector3 cashOffset{0, 2, 0};
    bool isMeele = false;
    bool ISSHooter = false;
    bool isuseforai = false;

    void OnEnable() override;
    void OnDisable() override;
    void GiveCash();

private:
    void Hide();
    void Revive();
};

}  // namespace game
