#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "packages/minimap/MinimapPathDrawer.h"
#include "packages/weapons/WeaponLauncher.h"

namespace game {

// What the hub and the walking player's trigger need to know of a helicopter.
class HeliTrigger : public engine::Behaviour {
public:
    // Where the walking player is put (position and heading) on leaving.
    engine::Ref<engine::Transform> TPSPositionForHeli;
    engine::Ref<engine::GameObject> ConeEffectForHeli;
    engine::Ref<packages::MinimapPathDrawer> Agent;
    bool isNotShowRewardedForSit = false;
    // Armed helicopters only; disabled until flown.
    engine::Ref<packages::WeaponLauncher> _WeaponLauncher;

    void Awake() override {
        if (!Agent) Agent = GetComponentInChildren<packages::MinimapPathDrawer>(true);
        if (!_WeaponLauncher) {
            _WeaponLauncher = GetComponentInChildren<packages::WeaponLauncher>(true);
            if (_WeaponLauncher) _WeaponLauncher->SetEnabled(false);
        }
    }
};

}  // namespace game
