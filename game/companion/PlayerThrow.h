#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace game {

class AnimalController;

// The walking character's throw for the companion's fetch game: the throw animation, the
// species' own item launched from the hand, and the hand-over to the companion a second
// later. One throw at a time: a press while an item is on its way or being fetched is
// refused, so no item is left behind in the world.
class PlayerThrow : public engine::Behaviour {
public:
    static constexpr double kAdWaitSeconds = 2;
    static constexpr double kHandOverSeconds = 1;

    // One fetch item template per species, by the species' id.
    std::vector<std::string> fetchItemTemplates;
    float throwForce = 15;
    float throwDelay = 2;
    engine::Ref<engine::Transform> throwPoint;
    // Where a bird companion sits.
    engine::Ref<engine::Transform> Birdpoint;
    engine::Ref<AnimalController> DogController;
    // The character's number; the driver rig picks the matching driver model with it.
    std::int32_t PlayerNum = 0;

    void Start() override;
    void OnDisable() override;

    // The fetch button.
    void Throwball();
    void StopProccessOfThrow();
    void PlayThrowAnimation();
    void callFacteh();

    // A throw is under way: from the press until the companion sets off.
    bool isThrowing() const { return throwing_; }

private:
    engine::Routine ThrowBallWithDelay();
    AnimalController* Companion() const;
    void Launch();

    engine::Ref<engine::Animator> _animator;
    engine::RoutineHandle routine_;
    bool throwing_ = false;
};

}  // namespace game
