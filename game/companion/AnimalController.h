#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/companion/PlayerThrow.h"
#include "packages/tps/ThirdPersonController.h"

namespace game {

// The companion animal that walks beside the player. Following, switching species and the
// fetch game come with the companion; the bootstrap hooks it up to the active character.
class AnimalController : public engine::Behaviour {
public:
    std::int32_t CurrentAnimal = 0;
    engine::Ref<engine::GameObject> CuurentAnimalObject;
    // The walking player it follows.
    engine::Ref<engine::Transform> player;
    engine::Ref<PlayerThrow> playerthrow;
    float rightSideOffset = 1;
    float followSpeed = 3;
    float runSpeed = 6;
    float playerWalkSpeed = 1;
    float playerRunSpeed = 3;
    // Its rigid body's velocity is the player's speed.
    engine::Ref<packages::ThirdPersonController> playerController;
    static inline engine::Ref<AnimalController> Instance;
    engine::Ref<engine::GameObject> ClonePlayer;
    engine::Ref<engine::GameObject> PrevousPlayer;
    float cooldownTime = 1;
    // The fetch button of the walking HUD.
    engine::Ref<engine::Button> DogButton;

    void Awake() override { Instance = this; }
};

}  // namespace game
