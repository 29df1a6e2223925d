#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace game {

// One mission of the open world: objectives, reward, time limit and opening. Its object
// stays inactive until the player accepts the mission. The objective flow comes with the
// missions; other screens read these fields already.
class MissionProperty : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> TpsPlayer;
    // Start point of the mission car; a car reset during the mission goes back here.
    engine::Ref<engine::Transform> Carposition;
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
    bool TrafficOff = false;
    bool IsSetposition = false;
    bool isCutScene = false;
    engine::Ref<engine::GameObject> TimeLine;
    engine::Ref<engine::GameObject> AirePlae;
    bool CounDown = true;
    bool IsMegaRanmp = true;
    bool IsplaneMission = true;
    bool freemode = false;
    bool IsCheckPoint = false;
    bool IsFirstLevel = false;
    std::int32_t CurrentCheckPValue = 0;
    std::int32_t TotalCheckPValue = 0;
    bool IsShootingLvl = false;
    std::int32_t CurrnetKill = 0;
    std::int32_t TotalKill = 0;

private:
    bool isTyping = false;
};

}  // namespace game
