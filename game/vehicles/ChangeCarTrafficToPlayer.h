#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The two forms of a road-traffic car: the light one the traffic package drives and the
// full drivable one the player takes over. Only the forms' objects are switched here; the
// traffic components themselves are VehicleProperties' business.
class ChangeCarTrafficToPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TrafficCarCol;
    engine::Ref<engine::GameObject> VehicleCarCol;
    engine::Ref<engine::GameObject> VehicleCarWheel;
    engine::Ref<engine::GameObject> TrafficAiBody;
    engine::Ref<engine::GameObject> VehicleCarBody;
    engine::AudioClipPtr Horn;
    engine::AudioClipPtr EngeinSound;

    static constexpr double kEngineAfterHornSeconds = 2;

    void ChangeToPlayer();
    void ChangeToTrafficAi();
    void playHorn();
    void PlyaengeinSound();

private:
    void SetForm(bool traffic);
};

}  // namespace game
