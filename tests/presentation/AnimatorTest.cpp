/*
 * Runs an Animator through a small rider state machine and checks its states, parameters, exit
 * times, behaviours, fades, IK pass and bone lookup. SetUp builds the controller and hands it to
 * the animator; a test then writes parameters or asks for a state, and the next step acts on them,
 * taking one transition per update. A step lasts 0.02 s, so expected normalized times follow from
 * the number of steps and the length of the state. Recorder and HandPinner write to the fixture's
 * one journal, which is where the order of callbacks is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using Mode = AnimatorConditionMode;

// Notes "<state>.<Callback>" and checks that the info it is handed names its state.
class Recorder : public StateMachineBehaviour {
public:
    // The journal is borrowed from the fixture, not owned, and the recorders of different states
    // append to the same one. This keeps the order between states visible.
    Recorder(std::vector<std::string>* journal, std::string state) : journal_(journal), state_(std::move(state)) {}
    void OnStateEnter(Animator*, const AnimatorStateInfo& info, int layer) override { Note("Enter", info, layer); }
    void OnStateUpdate(Animator*, const AnimatorStateInfo& info, int layer) override { Note("Update", info, layer); }
    void OnStateExit(Animator*, const AnimatorStateInfo& info, int layer) override {
        Note("Exit", info, layer);
        lastExitTime = info.normalizedTime;
    }
    // Stays at -1 until the state has been left once, so a missed exit cannot pass for an exit at
    // time 0.
    float lastExitTime = -1;

private:
    void Note(const char* what, const AnimatorStateInfo& info, int layer) {
        EXPECT_TRUE(info.IsName(state_)) << what;
        EXPECT_EQ(layer, 0);
        journal_->push_back(state_ + "." + what);
    }
    std::vector<std::string>* journal_;
    std::string state_;
};

class AnimatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        controller = AnimatorController::Create("Rider");
        controller->AddFloat("Speed");
        controller->AddTrigger("Jump");
        controller->AddTrigger("Wave");
        controller->AddBool("Bored");
        controller->AddInt("Gear");
        auto& base = controller->baseLayer();
        base.AddState("Idle", 1.0f, true);
        base.AddState("Run", 0.5f, true);
        base.AddState("Jump", 0.8f, false).AddBehaviour<Recorder>(&journal, std::string("Jump"));
        base.AddState("Land", 0.4f, false).AddBehaviour<Recorder>(&journal, std::string("Land"));
        base.AddState("Wave", 1.0f, false);
        base.AddState("Fidget", 1.0f, false);
        base.AddAnyStateTransition("Jump").When(Mode::If, "Jump");
        base.AddTransition("Idle", "Run").When(Mode::Greater, "Speed", 0.5f);
        base.AddTransition("Run", "Idle").When(Mode::Less, "Speed", 0.5f);
        base.AddTransition("Idle", "Wave").When(Mode::If, "Wave");
        // Exit times are fractions of the state's length, not seconds: 0.5 of Idle is 0.5 s, while
        // 1.0 of Jump is 0.8 s. This transition needs both the exit time and Bored.
        base.AddTransition("Idle", "Fidget").ExitTime(0.5f).When(Mode::If, "Bored");
        base.AddTransition("Jump", "Land").ExitTime(1.0f);
        base.AddTransition("Land", "Idle").ExitTime(1.0f);
        base.AddTransition("Wave", "Idle").ExitTime(1.0f);

        rider = GameObject::Create("Rider");
        animator = rider->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    std::string state() const { return animator->currentStateName(0); }
    float normalized() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    int count(const std::string& entry) const { return static_cast<int>(std::count(journal.begin(), journal.end(), entry)); }

    std::vector<std::string> journal;
    std::shared_ptr<AnimatorController> controller;
    GameObject* rider = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, NormalizedTimeAdvancesWithScaledTimeSpeedAndLength) {
    EXPECT_EQ(state(), "");  // nothing plays before the first update
    step(25);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_FLOAT_EQ(info.length, 1.f);
    EXPECT_TRUE(info.loop);
    // The first update already advances the starting state, so 25 updates of 0.02 s give 0.5 of
    // Idle's 1 s.
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-5);

    animator->speed = 2;
    // At double speed the same 25 updates add 1.0 instead of 0.5.
    step(25);
    EXPECT_NEAR(normalized(), 1.5f, 1e-5);  // loops count in the integer part

    animator->speed = 1;
    engine().time().timeScale = 0.5f;
    // Half the time scale halves the gain: 10 * 0.01 = 0.1. A scale of 0 then freezes the state
    // while updates go on.
    step(10);
    EXPECT_NEAR(normalized(), 1.6f, 1e-5);
    engine().time().timeScale = 0;
    step(10);
    EXPECT_NEAR(normalized(), 1.6f, 1e-5);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionThatTestsItFires) {
    step();
    animator->SetFloat("Speed", 1);
    step();
    ASSERT_EQ(state(), "Run");

    animator->SetTrigger("Wave");  // only Idle listens for it
    // Thirty updates pass with no transition out of Run that tests Wave, so the trigger has to
    // wait instead of expiring.
    step(30);
    EXPECT_EQ(state(), "Run");
    EXPECT_TRUE(animator->GetBool("Wave"));

    animator->SetFloat("Speed", 0);
    step();  // one transition per update: back to Idle first
    EXPECT_EQ(state(), "Idle");
    EXPECT_TRUE(animator->GetBool("Wave"));
    step();
    EXPECT_EQ(state(), "Wave");
    EXPECT_FALSE(animator->GetBool("Wave"));

    // An any-state trigger is consumed on the update that sees it.
    animator->SetTrigger("Jump");
    step();
    EXPECT_EQ(state(), "Jump");
    EXPECT_FALSE(animator->GetBool("Jump"));
    step();
    EXPECT_EQ(state(), "Jump");  // not re-entered

    animator->SetTrigger("Wave");
    animator->ResetTrigger("Wave");
    EXPECT_FALSE(animator->GetBool("Wave"));
}

TEST_F(AnimatorTest, DampedFloatFollowsSmoothDampAndSettlesOnItsTarget) {
    step();
    float expected = 0, velocity = 0;
    bool crossed = false;
    for (int frame = 0; frame < 60; ++frame) {
        // The test repeats the damping with a velocity of its own, carried from frame to frame.
        // The values agree only if the animator also keeps a velocity for the parameter between
        // calls; starting each call from zero velocity would lag behind.
        animator->SetFloat("Speed", 1, 0.1f, kDt);
        expected = Mathf::SmoothDamp(expected, 1, velocity, 0.1f, Mathf::Infinity, kDt);
        ASSERT_FLOAT_EQ(animator->GetFloat("Speed"), expected) << frame;
        ASSERT_LE(animator->GetFloat("Speed"), 1.f);
        step();
        // The value is written before the step, so the update that has just run already saw it.
        // That is why Run is expected in this same frame and not in the next.
        if (!crossed && animator->GetFloat("Speed") > 0.5f) {
            crossed = true;
            EXPECT_EQ(state(), "Run") << "the transition fires on the update that sees 0.5 passed";
        } else if (!crossed) {
            EXPECT_EQ(state(), "Idle");
        }
    }
    EXPECT_TRUE(crossed);
    EXPECT_NEAR(animator->GetFloat("Speed"), 1.f, 1e-3);

    // Damping down from there, and an undamped write lands at once.
    for (int frame = 0; frame < 60; ++frame) animator->SetFloat("Speed", 0, 0.1f, kDt);
    // No step ran in that loop: damping advances by the kDt passed to each call, not by updates of
    // the animator. Sixty calls make 1.2 s, twelve times the smoothing time.
    EXPECT_NEAR(animator->GetFloat("Speed"), 0.f, 1e-3);
    animator->SetFloat("Speed", 0.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.75f);
}

TEST_F(AnimatorTest, MissingParameterIsWarnedOnceAndReadsDefault) {
    animator->SetFloat("Steer", 1);
    animator->SetFloat("Steer", 2, 0.1f, kDt);
    // Two writes and a read have now used the missing name, yet the log below must hold a single
    // warning. The writes leave nothing behind, so the read gives 0.
    EXPECT_FLOAT_EQ(animator->GetFloat("Steer"), 0.f);
    EXPECT_EQ(log.Count("Parameter 'Steer' does not exist."), 1);
    animator->SetInteger("Speed", 3);  // a float, not an int
    EXPECT_TRUE(log.Contains("type mismatch"));
    animator->SetInteger("Gear", 3);
    // The value written by name is read back by hash, so both must lead to the same parameter.
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Gear")), 3);
}

TEST_F(AnimatorTest, ExitTimeOfOneLeavesANonLoopingStateWhenItsLengthHasPlayed) {
    step();
    animator->SetTrigger("Jump");
    step();
    ASSERT_EQ(state(), "Jump");
    // A transition enters its target at 0 and adds no time in that update. Forty more updates of
    // 0.02 s are therefore needed to fill the 0.8 s.
    EXPECT_FLOAT_EQ(normalized(), 0.f);
    step(39);  // 0.78 of 0.8 s
    EXPECT_EQ(state(), "Jump");
    EXPECT_NEAR(normalized(), 0.975f, 1e-5);
    step();
    EXPECT_EQ(state(), "Land");
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopIsCheckedAsEachLoopCrossesIt) {
    step(30);  // Idle at 0.6: past this loop's 0.5
    animator->SetBool("Bored", true);
    // Being past 0.5 when Bored is set is not enough, since this loop's crossing is over. From
    // 0.6, 44 updates lead to 1.48 and the 45th to 1.5, where the second loop crosses its half.
    step(44);  // 1.48
    EXPECT_EQ(state(), "Idle");
    step();  // 1.5
    EXPECT_EQ(state(), "Fidget");
    EXPECT_TRUE(animator->GetBool("Bored"));  // bools are not consumed
}

TEST_F(AnimatorTest, StateBehavioursHearEnterUpdateAndExitInOrder) {
    step();
    animator->SetTrigger("Jump");
    // One update enters Jump, 40 play its 0.8 s and 20 play Land's 0.4 s: 61 in all. The last
    // update of each state sends Exit in place of Update, which leaves 39 and 19 Updates.
    step(61);
    EXPECT_EQ(state(), "Idle");
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "Jump.Enter");
    EXPECT_EQ(count("Jump.Update"), 39);
    EXPECT_EQ(count("Land.Update"), 19);
    auto at = [&](const std::string& e) { return std::find(journal.begin(), journal.end(), e) - journal.begin(); };
    // The Exit of the old state is followed directly by the Enter of the new one, with no Update
    // between them.
    EXPECT_EQ(at("Jump.Exit") + 1, at("Land.Enter"));
    EXPECT_EQ(journal.back(), "Land.Exit");
    EXPECT_EQ(count("Jump.Enter"), 1);
    EXPECT_EQ(count("Land.Exit"), 1);
    // Two states carry a Recorder. Both are left at a normalized time of 1, so the check holds
    // whichever one is returned.
    auto* recorder = animator->GetBehaviour<Recorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_NEAR(recorder->lastExitTime, 1.f, 1e-4);
}

TEST_F(AnimatorTest, PlayTakesEffectOnTheNextUpdateAndKeepsTimeUnlessGivenOne) {
    step();
    animator->Play("Wave");
    EXPECT_EQ(state(), "Idle");
    step();
    EXPECT_EQ(state(), "Wave");
    // Unlike a transition, Play advances its target in the update that applies it, so the state
    // shows one step, 0.02, and not 0.
    EXPECT_NEAR(normalized(), 0.02f, 1e-5);
    step(10);
    animator->Play("Wave");  // already playing: no restart
    step();
    // 0.02 after the first update, 0.2 from ten more and 0.02 from this one make 0.24. A restart
    // would have shown 0.02.
    EXPECT_NEAR(normalized(), 0.24f, 1e-5);
    animator->Play("Wave", 0, 0);
    step();
    EXPECT_NEAR(normalized(), 0.02f, 1e-5);
    // The state can also be named by its full path, with -1 for the layer. Starting at 0.5, one
    // update gives 0.52.
    animator->Play("Base Layer.Wave", -1, 0.5f);
    step();
    EXPECT_NEAR(normalized(), 0.52f, 1e-5);

    animator->Play("Backflip");
    EXPECT_TRUE(log.Contains("State could not be found: Backflip"));
    step();
    EXPECT_EQ(state(), "Wave");
}

TEST_F(AnimatorTest, CrossFadeHoldsBothStatesUntilTheFadeEnds) {
    step();
    animator->CrossFadeInFixedTime("Wave", 0.1f);
    // The fade of 0.1 s takes five updates and this is the first. Until the fifth, Idle remains
    // the current state and Wave is reported as the next one.
    step();
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(state(), "Idle");
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Wave"));
    step(3);
    EXPECT_TRUE(animator->IsInTransition(0));
    step();
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(state(), "Wave");
    // Wave has played since the fade began, so it takes over at 5 * 0.02 = 0.1 and does not start
    // again from 0.
    EXPECT_NEAR(normalized(), 0.1f, 1e-5);
}

TEST_F(AnimatorTest, SwappingTheControllerRestartsFromItsDefaults) {
    step();
    animator->SetFloat("Speed", 2);
    step();
    ASSERT_EQ(state(), "Run");

    auto bike = AnimatorController::Create("Bike");
    bike->AddFloat("Steer", 0.25f);
    bike->baseLayer().AddState("Lean", 1, true);
    bike->baseLayer().AddState("Ride", 1, true);
    // Lean was added first, so ending up in Ride shows that the named default decides and not the
    // order of adding.
    bike->baseLayer().defaultState = "Ride";
    animator->SetRuntimeAnimatorController(bike);
    EXPECT_FALSE(animator->HasParameter("Speed"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Steer"), 0.25f);
    step();
    EXPECT_EQ(state(), "Ride");

    animator->SetRuntimeAnimatorController(controller);
    // The earlier value of 2 is not restored. Parameters take their defaults as soon as a
    // controller is set, while the state follows at the next update.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.f);
    step();
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, DisablingResetsStateUnlessAskedToKeepIt) {
    step();
    animator->SetFloat("Speed", 1);
    step(5);
    ASSERT_EQ(state(), "Run");

    animator->keepAnimatorStateOnDisable = true;
    rider->SetActive(false);
    step(10);
    rider->SetActive(true);
    EXPECT_EQ(state(), "Run");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.f);
    // Run was entered at 0 by the first of the five steps, so four updates count: 4 * 0.02 / 0.5 =
    // 0.16.
    EXPECT_NEAR(normalized(), 0.16f, 1e-5);  // 4 updates of Run; none while inactive

    animator->keepAnimatorStateOnDisable = false;
    // No update runs between the two calls, so the reset comes from disabling itself. With Speed
    // back at 0, nothing leads from Idle to Run again.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.f);
    step();
    EXPECT_EQ(state(), "Idle");
}

// Pins its hand to a target in the IK pass, as a seated driver does.
class HandPinner : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    Vector3 target;
    float weight = 1;
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    // Called once for each layer that has its IK pass on. The goal and its weight are written
    // again in every call, so changes to target and weight show at the next step.
    void OnAnimatorIK(int layer) override {
        journal->push_back("IK" + std::to_string(layer));
        auto* a = GetComponent<Animator>();
        a->SetIKPosition(AvatarIKGoal::LeftHand, target);
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, weight);
    }
};

TEST_F(AnimatorTest, IKPassRunsAfterLateUpdateForLayersWithIKAndMovesTheBone) {
    controller->AddLayer("Upper", 1).ikPass = false;
    controller->AddLayer("Arms", 1);
    // The layers were added after the animator had received the controller, so it has to bind
    // again to take them in.
    animator->Rebind();
    auto* hand = GameObject::Create("LeftHand", rider->transform());
    hand->transform()->SetLocalPosition({0, 1, 0});
    animator->SetBoneTransform(HumanBodyBones::LeftHand, hand->transform());
    auto* pinner = rider->AddComponent<HandPinner>();
    pinner->journal = &journal;
    pinner->target = {1, 1, 0};

    step();
    // Index 1 is missing because Upper turned its pass off. Base and Arms never set the flag, so
    // the pass is on by default.
    EXPECT_EQ(journal, (std::vector<std::string>{"LateUpdate", "IK0", "IK2"}));
    EXPECT_EQ(hand->transform()->position(), (Vector3{1, 1, 0}));
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), (Vector3{1, 1, 0}));

    pinner->weight = 0.5f;
    pinner->target = {3, 1, 0};
    step();
    // The blend starts from where the hand stands, x = 1 after the previous step, and goes halfway
    // to 3, giving 2. Starting from the original x = 0 would give 1.5. The two IK callbacks still
    // move the bone once, as a second blend would give 2.5.
    EXPECT_EQ(hand->transform()->position(), (Vector3{2, 1, 0}));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.5f);

    journal.clear();
    pinner->SetEnabled(false);
    step();
    EXPECT_EQ(journal, std::vector<std::string>{});
}

TEST_F(AnimatorTest, BonesComeFromTheAvatarPathsElseFromTheSetBones) {
    auto* armature = GameObject::Create("Armature", rider->transform());
    auto* hips = GameObject::Create("Hips", armature->transform());
    auto* head = GameObject::Create("Head", hips->transform());
    auto* otherHead = GameObject::Create("Head2", armature->transform());
    auto* hand = GameObject::Create("Hand", rider->transform());

    animator->SetBoneTransform(HumanBodyBones::RightHand, hand->transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightHand), hand->transform());
    // Head has neither an avatar path nor a bone set by hand, so the lookup ends in null.
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr);

    auto avatar = Avatar::Create("Boy");
    avatar->SetBonePath(HumanBodyBones::Head, "Armature/Hips/Head");
    animator->SetAvatar(avatar);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), head->transform());
    // The avatar has no path for the right hand, so the bone set earlier still answers for it.
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightHand), hand->transform());

    auto girl = Avatar::Create("Girl");
    girl->SetBonePath(HumanBodyBones::Head, "Armature/Head2");
    animator->SetAvatar(girl);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), otherHead->transform());

    // The avatar is changed in place, without another SetAvatar, and the next lookup must already
    // notice. A bone remembered from the earlier call would still return Head2.
    girl->isHuman = false;
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LastBone), nullptr);
    EXPECT_STREQ(HumanBodyBoneName(HumanBodyBones::UpperChest), "UpperChest");
    EXPECT_EQ(kHumanBoneCount, 55);
}

}  // namespace
