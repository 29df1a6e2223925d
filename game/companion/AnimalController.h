#pragma once
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "game/companion/DogId.h"
#include "game/companion/Dogs.h"
#include "game/companion/PlayerThrow.h"
#include "packages/tps/ThirdPersonController.h"

namespace game {

// The companion animal that walks beside the player on foot, in the species the player
// owns, and fetches what the player throws. Other species stand in the world as copies; a
// rewarded video at one makes its species the companion.
//
// It keeps to the ground under its follow point with a downward ray, stops at walls, and
// jumps to the follow point when it falls more than kCatchUpDistance behind (a teleport, a
// wall it could not pass, a player falling from the sky).
class AnimalController : public engine::Behaviour {
public:
    static constexpr int kSetupDelayMs = 50;
    static constexpr int kSwitchAnimalReward = 7;
    static constexpr float kCatchUpDistance = 25;
    // A fetch whose item rolled away or vanished gives up after this long.
    static constexpr double kFetchGiveUpSeconds = 10;
    static constexpr float kReachDistance = 0.5f;
    static constexpr double kPickUpSeconds = 0.2;

    engine::Ref<engine::Animator> Main_Animator;
    // The species on offer while the player stands at a copy, else the owned one.
    std::int32_t CurrentAnimal = 0;
    engine::Ref<engine::GameObject> CuurentAnimalObject;
    // The walking player it follows.
    engine::Ref<engine::Transform> player;
    engine::Ref<DogId> _dogId;
    engine::Ref<PlayerThrow> playerthrow;
    Dogs AllDogs;
    float rightSideOffset = 1;
    float followSpeed = 3;
    float runSpeed = 6;
    float playerWalkSpeed = 1;
    float playerRunSpeed = 3;
    // Its rigid body's velocity is the player's speed.
    engine::Ref<packages::ThirdPersonController> playerController;
    static inline engine::Ref<AnimalController> Instance;
    // The world copy of the species on offer, and the one hidden because its species follows.
    engine::Ref<engine::GameObject> ClonePlayer;
    engine::Ref<engine::GameObject> PrevousPlayer;
    float cooldownTime = 1;
    // The fetch button of the walking HUD.
    engine::Ref<engine::Button> DogButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The HUD's animal-switch button: a rewarded video for the species on offer.
    void SetAnimal();
    void CheckForJump();
    void BirdPosition();
    // The fetch button: the player's throw.
    void ThrowBallNow();
    // The thrown item is in the air: go and get it.
    void ThrowBall();

    // The species the companion is, whatever is on offer.
    std::int32_t ownedAnimal() const { return ownedAnimal_; }
    float lastPlayerSpeed() const { return playerSpeed; }

    bool isFetchingBall = false;

private:
    engine::Routine SetAnimalOnStart(bool report);
    void ShowSpecies(bool report);
    void setplayer();
    void trowBall();
    engine::Routine FetchBall();
    void EndFetch();
    // The thrown thing goes, by its own timed removal where it has one.
    void DropFetchThing();
    void Follow(float pace);
    // One step towards `target` of at most `maxStep`, on the ground and short of walls.
    void StepTowards(const engine::Vector3& target, float maxStep);
    engine::Vector3 FollowPoint() const;
    bool IsSpecies(int id) const;
    void ShowMouthItem(bool on);
    void SetSpeed(float value);

    engine::Vector3 ballPosition;
    engine::Ref<engine::AudioSource> audioSource;
    float playerSpeed = 0;
    engine::Vector3 rightSidePosition;
    std::int32_t ownedAnimal_ = 0;
    // What the switch button asked for, kept until the reward comes.
    std::int32_t requestedAnimal_ = -1;
    engine::Ref<engine::GameObject> requestedClone_;
};

}  // namespace game
