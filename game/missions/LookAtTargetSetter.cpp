/*
 * Points a look-at constraint at a given object and, for the first checkpoint mission, releases it
 * a fixed time after enabling.
 */
#include "game/missions/LookAtTargetSetter.h"

#include "engine/log/Log.h"
#include "game/missions/MissionManger.h"

namespace game {

void LookAtTargetSetter::Awake() {
    // A constraint assigned in the scene wins over the one found on this object.
    if (!lookAtConstraint) lookAtConstraint = GetComponent<packages::LookAtConstraint>();
}

void LookAtTargetSetter::SetTarget(engine::GameObject* newTarget) {
    packages::LookAtConstraint* constraint = lookAtConstraint;
    if (!constraint) {
        engine::Log::Warning("LookAtConstraint component is not assigned.");
        return;
    }
    if (!newTarget) return;
    // The old source goes first, so the new target takes its place instead of sharing the aim with
    // it.
    constraint->RemoveSource(0);
    constraint->AddSource({newTarget->transform(), 1});
    constraint->constraintActive = true;
}

void LookAtTargetSetter::OnEnable() { StartCoroutine(ReleaseOnFirstLevel()); }

engine::Routine LookAtTargetSetter::ReleaseOnFirstLevel() {
    MissionManger* missions = MissionManger::Instance;
    MissionProperty* mission = missions ? missions->currentProperty.get() : nullptr;
    if (!mission || !mission->IsCheckPoint || !mission->IsFirstLevel) co_return;
    co_await engine::Delay(kFirstLevelReleaseMs);
    // Switches the aim off even if SetTarget switched it on during the 4.6 second wait.
    if (packages::LookAtConstraint* constraint = lookAtConstraint) constraint->constraintActive = false;
}

}  // namespace game
