#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/missions/LookAtTargetSetter.h"
#include "packages/timeline/PlayableDirector.h"

namespace game {

// A mission's finish trigger: stops the timer and the car and, with its closing cut-scene,
// passes the mission when the cut-scene ends.
class CallMissionPassed : public engine::Behaviour {
public:
    static constexpr double kStopCarSeconds = 2;

    bool isCutScene = true;
    engine::Ref<engine::GameObject> TimeLine;
    engine::Ref<packages::PlayableDirector> Director;
    engine::Ref<LookAtTargetSetter> lookAtCar;

    void OnTriggerEnter(engine::Collider* other) override;
    void StarCutScene();
    void HideTimeline();
    void StopCXar();
};

}  // namespace game
