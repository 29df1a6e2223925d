/*
 * Checks when a looping idle state switches to a bored variation and how the BoredAnimation
 * parameter moves meanwhile. Each test builds a character with a one-second idle loop, runs it at
 * 60 frames a second, and reads the behaviour's state beside the animator's float.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "game/companion/BoredBehaviour.h"
#include "support/EngineFixture.h"

namespace {

class BoredBehaviourTest : public testsupport::EngineTest {
protected:
    // A one-second idle loop with the behaviour on it.
    engine::Animator& Idler(float timeUntilBored, int variations) {
        auto controller = engine::AnimatorController::Create("Idler");
        controller->AddFloat("BoredAnimation");
        controller->baseLayer().AddState("Idle", 1, true).AddBehaviour<game::BoredBehaviour>(timeUntilBored, variations);
        auto* animator = engine::GameObject::Create("Character")->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        return *animator;
    }
};

TEST_F(BoredBehaviourTest, AVariationStartsOnAnEvenValueAndDampsToTheOddOne) {
    engine::Animator& animator = Idler(1.5f, 3);
    auto* bored = animator.GetBehaviour<game::BoredBehaviour>();
    step(60, 1.f / 60);
    EXPECT_FALSE(bored->isBored());
    EXPECT_FLOAT_EQ(animator.GetFloat("BoredAnimation"), 0);
    // Bored only once an idle loop starts after 1.5 s: at 2 s.
    step(65, 1.f / 60);
    ASSERT_TRUE(bored->isBored());
    // Three variations allow the targets 1, 3 and 5; the even value just below each is where its
    // blend begins.
    const int target = bored->boredAnimation();
    EXPECT_TRUE(target == 1 || target == 3 || target == 5) << target;
    const float start = animator.GetFloat("BoredAnimation");
    EXPECT_GE(start, static_cast<float>(target - 1));
    EXPECT_LT(start, static_cast<float>(target));
    // Frame 165, about 2.75 s, is still inside the loop that began at 2 s. The next 30 frames pass
    // its end at 3 s, where a target of 3, for example, becomes 2.
    step(40, 1.f / 60);
    EXPECT_NEAR(animator.GetFloat("BoredAnimation"), static_cast<float>(target), 0.05f);
    // The loop ends: one step down, and idling starts over.
    step(30, 1.f / 60);
    EXPECT_FALSE(bored->isBored());
    EXPECT_EQ(bored->boredAnimation(), target - 1);
}

TEST_F(BoredBehaviourTest, WithNoVariationsTheCharacterNeverGetsBored) {
    engine::Animator& animator = Idler(0.5f, 0);
    // Five seconds is ten times the boredom limit, so only the zero count can hold it back.
    step(300, 1.f / 60);
    EXPECT_FALSE(animator.GetBehaviour<game::BoredBehaviour>()->isBored());
    EXPECT_FLOAT_EQ(animator.GetFloat("BoredAnimation"), 0);
}

}  // namespace
