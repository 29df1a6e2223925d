#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "packages/timeline/LookAtConstraint.h"

namespace game {

// Aims the cut-scene camera at the mission car.
class LookAtTargetSetter : public engine::Behaviour {
public:
    // The first checkpoint mission lets the aim go once its opening shot is over.
    static constexpr int kFirstLevelReleaseMs = 4600;

    engine::Ref<packages::LookAtConstraint> lookAtConstraint;

    void Awake() override;
    void OnEnable() override;
    void SetTarget(engine::GameObject* newTarget);

private:
    engine::Routine ReleaseOnFirstLevel();
};

}  // namespace game
