#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "packages/timeline/PlayableDirector.h"

namespace game {

class CheckpointController;
class LookAtTargetSetter;

// One mission of the open world: objectives, reward, time limit and opening. Its object
// stays inactive until the player accepts the mission: activating it starts the mission,
// deactivating it ends it.
class MissionProperty : public engine::Behaviour {
public:
    // The cut-scene ends this long before its timeline does, so the countdown overlaps its tail.
    static constexpr double kTimelineEarlyEnd = 0.9;
    static constexpr double kCameraBackOffSeconds = 3;

    engine::Ref<engine::Transform> TpsPlayer;
    // Start point of the mission car; a car reset during the mission goes back here.
    engine::Ref<engine::Transform> Carposition;
    // In order; each objective's first child is where the minimap path leads.
    std::vector<engine::Ref<engine::GameObject>> LevelObjective;
    std::int32_t currentobjective = 0;
    std::string StatmentForLevel;
    std::string LevelStatment;
    std::int32_t LevelReward = 0;
    std::int32_t OffCountTimer = 5;
    std::int32_t TimeForMission = 180;
    engine::Ref<engine::Text> displayText;
    float typingSpeed = 0.05f;
    engine::Ref<engine::AudioSource> typingSound;
    engine::Ref<LookAtTargetSetter> lookAtCar;
    bool TrafficOff = false;
    bool IsSetposition = false;
    bool isCutScene = false;
    engine::Ref<engine::GameObject> TimeLine;
    engine::Ref<packages::PlayableDirector> Director;
    engine::Ref<engine::GameObject> AirePlae;
    bool CounDown = true;
    bool IsMegaRanmp = true;
    bool IsplaneMission = true;
    bool freemode = false;
    bool IsCheckPoint = false;
    bool IsFirstLevel = false;
    engine::Ref<game::CheckpointController> CheckpointController;
    std::int32_t CurrentCheckPValue = 0;
    std::int32_t TotalCheckPValue = 0;
    bool IsShootingLvl = false;
    std::int32_t CurrnetKill = 0;
    std::int32_t TotalKill = 0;

    void OnEnable() override;
    void OnDisable() override;

    void Nextobjective();
    void StarCutScene();
    void HideTimeline();
    void StartTyping();
    void UpdateCheckPValues();
    void UpdateShootingValues();
    void OffcounDown();
    void offCameraBack();

    bool typing() const { return isTyping; }

private:
    void StartTimer();
    void PointPath();
    engine::Routine TypeStatement();

    bool isTyping = false;
};

}  // namespace game
