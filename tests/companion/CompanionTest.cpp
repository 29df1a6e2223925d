/*
 * Runs the companion animal in a loaded level: following the player, switching species for a
 * rewarded video, and fetching a thrown item. Most tests move the player or press the dog button,
 * run frames, and then read the companion, the species copies and the button. In the first fixture
 * the scene's ad objects are removed, so a test either adds a recording one, whose reward it fires
 * by hand, or has none. The last fixture keeps the scene's own mediation to time the throw around
 * an interstitial.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ad_mediation/Tallowby_Admob.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/companion/AnimalController.h"
#include "game/companion/DogTextureChange.h"
#include "game/companion/PlayerThrow.h"
#include "game/gameplay/DestroyAfter.h"
#include "game/gameplay/TpsTriger.h"
#include "game/shared/AnimalNames.h"
#include "gameplay/GamePlayFixture.h"
#include "packages/tps/ThirdPersonController.h"
#include "sdk/analytics/DesignAnalytics.h"
#include "sdk/analytics/EventRecorder.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AnimalController;

constexpr float kDt = 1.f / 60;

class CompanionTest : public gameplaytest::GamePlayTest {
protected:
    // The game mode is stored before the level loads, so that it is there for the loading code to
    // read. Destroyed ad objects live until the end of the frame, hence the step before a test may
    // add its own.
    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        engine::PlayerPrefs::SetString("GameMode", "free");
        LoadAndSettle();
        // These tests choose their ad object (a recording one, or none at all).
        for (game::Tw_AdsCall* ads : engine::FindObjectsOfType<game::Tw_AdsCall>(true)) engine::Destroy(ads);
        step();
    }

    AnimalController& companion() { return *level().AnimalParentObject->GetComponent<AnimalController>(); }
    GameObject& walker() { return *level().TpsPlayer; }
    engine::Rigidbody& walkerBody() { return *walker().GetComponent<engine::Rigidbody>(); }
    float Speed() { return companion().Main_Animator->GetFloat("Speed"); }
    GameObject* Copy(const std::string& species) {
        // The enum value doubles as the index into the clone table. An unknown name gives null,
        // which the callers here do not check, so they must pass a valid species.
        const auto id = game::EnumFromName<game::AnimalNames>(species);
        return id ? companion().AllDogs.All_Animal_Clones[static_cast<std::size_t>(*id)].get() : nullptr;
    }

    // The player stands at the copy of `species` for a few physics steps, as a walk there would.
    void StandAt(const std::string& species) {
        walker().transform()->SetPosition(Copy(species)->transform()->position());
        step(5, kDt);
    }
    // Requests the switch and then plays the video's end by firing the stored reward. The callback
    // is moved out first, so that a new request made while it runs could not overwrite it. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    void SwitchWith(gameplaytest::RecordingAds& ads) {
        companion().SetAnimal();
        ASSERT_TRUE(ads.pendingReward);
        auto reward = std::move(ads.pendingReward);
        reward();
        advance(0.1);
    }
    int FetchItems() {
        int n = 0;
        // Only active items are found. The name check is needed because other objects may carry
        // DestroyAfter too.
        for (auto* item : engine::FindObjectsOfType<game::DestroyAfter>())
            if (item->gameObject()->name().find("FetchItem_") != std::string::npos) ++n;
        return n;
    }
    engine::Button& DogButton() { return *HudWidget("Panels/TpsControls/DogBtn")->GetComponent<engine::Button>(); }
};

// The player's own controller is switched off and its body driven at a fixed velocity, so
// each row sees one speed.
TEST_F(CompanionTest, PaceAndSpeedFollowThePlayersHorizontalSpeed) {
    // With gravity or the controller left on, the velocity set for a row would change before the
    // companion reads it.
    walker().GetComponent<packages::ThirdPersonController>()->SetEnabled(false);
    walkerBody().SetUseGravity(false);
    struct Row {
        Vector3 velocity;
        float speed;
        float pace;
    };
    // Speed 3 still walks and 3.1 runs, which pins the border just above 3. The falling row has a
    // high total speed but no horizontal one, so it must count as standing.
    const Row rows[] = {
        {{0.5f, 0, 0}, 0, 3}, {{0, 0, 2}, 1, 3}, {{3, 0, 0}, 1, 3}, {{0, 0, 3.1f}, 2, 6},
        // Falling or jumping is no reason to run.
        {{0, -12, 0}, 0, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.velocity.x + row.velocity.y + row.velocity.z);
        walker().transform()->SetPosition({0, 0, 0});
        walkerBody().SetVelocity(Vector3::zero());
        companion().transform()->SetPosition({0, 0, -10});
        // This step at rest settles the new positions, so that the measured step starts from a
        // known distance.
        step(1, kDt);
        walkerBody().SetVelocity(row.velocity);
        const Vector3 before = companion().transform()->position();
        // The companion's place is 0.8 to the player's left. It is taken before the step, so both
        // distances below refer to the same point.
        const Vector3 target = walker().transform()->position() + walker().transform()->right() * -0.8f;
        step(1, kDt);
        walkerBody().SetVelocity(Vector3::zero());
        EXPECT_FLOAT_EQ(Speed(), row.speed);
        // One frame closes exactly pace x frame time of the distance.
        const float closed = Vector3::Distance(before, target) -
                             Vector3::Distance(companion().transform()->position(), target);
        // Pace 6 closes 0.1 in a frame and pace 3 closes 0.05, so a tolerance of 0.02 still tells
        // them apart.
        EXPECT_NEAR(closed, row.pace * kDt, 0.02f);
    }
}

TEST_F(CompanionTest, StaysOnTheGroundAndCatchesUpFarBehind) {
    // Beside the player it stands on the ground, not at the player's height in the air.
    walker().transform()->SetPosition({0, 30, 0});
    companion().transform()->SetPosition({-0.8f, 0, 0});
    step(1, kDt);
    EXPECT_NEAR(companion().transform()->position().y, 0, 0.01f);
    // Far behind, it jumps to its place in one step.
    walker().transform()->SetPosition({60, 0, 60});
    // The first step may have let the player start falling, so its velocity is cleared again.
    walkerBody().SetVelocity(Vector3::zero());
    step(1, kDt);
    const Vector3 place = walker().transform()->position() + walker().transform()->right() * -0.8f;
    // The gap is about 85 units, and running would close only 0.1 of it in one frame, so being
    // this near proves a jump.
    EXPECT_LT(Vector3::Distance(companion().transform()->position(), place), 0.6f);
}

TEST_F(CompanionTest, ABirdKeepsItsOwnOffsetOnTheBirdPoint) {
    auto& ads = AddAds();
    StandAt("Penguin");
    EXPECT_EQ(companion().CurrentAnimal, 9);
    SwitchWith(ads);
    EXPECT_EQ(companion().ownedAnimal(), 9);
    // The penguin's offset is -0.5, unlike the -0.8 that the following tests use for the starting
    // species.
    EXPECT_FLOAT_EQ(companion().rightSideOffset, -0.5f);
    auto* throwing = walker().GetComponent<game::PlayerThrow>();
    // Placed there at the setup; it rides with the companion since.
    EXPECT_LT(Vector3::Distance(companion().CuurentAnimalObject->transform()->position(), throwing->Birdpoint->position()),
              0.2f);
}

TEST_F(CompanionTest, SwitchRideAndSwitchBackShowTheRightCopies) {
    auto& ads = AddAds();
    // This is a copy of the table, compared at the end to show that switching hides and shows the
    // copies without moving them to other slots.
    const auto clones = companion().AllDogs.All_Animal_Clones;
    StandAt("Fox");
    EXPECT_TRUE(Shown("Buttons/AnimalSwitchBtn"));
    SwitchWith(ads);
    EXPECT_EQ(ads.Count("showRewardVideo"), 1);
    EXPECT_TRUE(companion().AllDogs.All_Dogs[1]->activeSelf());
    // The species given up becomes available again, so its copy appears while the copy of the new
    // one is hidden.
    EXPECT_TRUE(Copy("German_Shepherd")->activeSelf());
    EXPECT_FALSE(Copy("Fox")->activeSelf());

    // Into a car and out again while standing at the wolf: no exit reached the copy's offer,
    // yet the companion comes back as the fox, and no video was watched for the wolf.
    StandAt("Wolf");
    // CurrentAnimal follows the copy the player stands at; ownedAnimal changes only when a reward
    // is paid.
    EXPECT_EQ(companion().CurrentAnimal, 2);
    level().AnimalParentObject->SetActive(false);
    step(1, kDt);
    level().AnimalParentObject->SetActive(true);
    advance(0.1);
    EXPECT_EQ(companion().ownedAnimal(), 1);
    EXPECT_TRUE(companion().AllDogs.All_Dogs[1]->activeSelf());
    EXPECT_FALSE(companion().AllDogs.All_Dogs[2]->activeSelf());
    EXPECT_TRUE(Copy("Wolf")->activeSelf());
    EXPECT_EQ(DogButton().GetComponent<game::DogTextureChange>()->DogMat->mainTexture(), "Icon_Fox");

    StandAt("German_Shepherd");
    SwitchWith(ads);
    EXPECT_EQ(companion().ownedAnimal(), 0);
    EXPECT_EQ(DogButton().GetComponent<game::DogTextureChange>()->DogMat->mainTexture(), "Icon_German_Shepherd");
    EXPECT_FALSE(Copy("German_Shepherd")->activeSelf());
    EXPECT_TRUE(Copy("Fox")->activeSelf());
    EXPECT_TRUE(Copy("Wolf")->activeSelf());
    // Each species keeps its own copy in the table.
    EXPECT_EQ(companion().AllDogs.All_Animal_Clones, clones);
}

TEST_F(CompanionTest, TheRewardPaysForTheCopyOfferedAtTheRequest) {
    auto& ads = AddAds();
    StandAt("Bear");
    companion().SetAnimal();
    // The ad request is already marked when the button is pressed, before any reward arrives.
    EXPECT_EQ(game::StaticVeriables::RewardNum, 7);
    // Walked on to the hyena before the video ended.
    StandAt("Hyena");
    // The reward is fired directly, not through SwitchWith, because the walk has to come between
    // request and reward. The bear, species 3, must win over the hyena now on offer.
    ads.pendingReward();
    advance(0.1);
    EXPECT_EQ(companion().ownedAnimal(), 3);
    EXPECT_FALSE(Copy("Bear")->activeSelf());
    EXPECT_TRUE(Copy("Hyena")->activeSelf());
}

TEST_F(CompanionTest, WithoutAnAdObjectTheSwitchButtonDoesNothing) {
    StandAt("Fox");
    // SetUp removed the ad objects and none was added, so no reward can come and the switch must
    // not be given for free.
    companion().SetAnimal();
    advance(0.1);
    EXPECT_EQ(companion().ownedAnimal(), 0);
    EXPECT_TRUE(Copy("Fox")->activeSelf());
}

TEST_F(CompanionTest, LeavingACopyRestoresTheOwnSpecies) {
    StandAt("Fox");
    EXPECT_EQ(companion().CurrentAnimal, 1);
    // Moving away makes the player leave the copy's range, which must take the offer back.
    walker().transform()->SetPosition({0, 0, -30});
    step(5, kDt);
    EXPECT_EQ(companion().CurrentAnimal, 0);
}

TEST_F(CompanionTest, ADoublePressThrowsOneItemThatIsFetchedBack) {
    DogButton().onClick.Invoke();
    advance(1);
    // One second in, the first throw is still waiting to release its item, which happens about two
    // seconds after the press. The second press must therefore be ignored.
    DogButton().onClick.Invoke();
    advance(1.2);
    EXPECT_EQ(FetchItems(), 1);
    advance(1);
    // At 3.2 s the fetch is running, and the button stays hidden until it ends.
    EXPECT_TRUE(companion().isFetchingBall);
    EXPECT_FALSE(DogButton().gameObject()->activeSelf());
    advance(8);
    EXPECT_FALSE(companion().isFetchingBall);
    EXPECT_EQ(FetchItems(), 0);
    EXPECT_TRUE(DogButton().gameObject()->activeSelf());
    // The mouth point must be hidden once the item has been handed back.
    EXPECT_FALSE(companion().AllDogs.All_Mouthpoints[0]->gameObject()->activeSelf());
}

TEST_F(CompanionTest, AFetchWhoseItemIsOutOfReachEndsAfterTenSeconds) {
    DogButton().onClick.Invoke();
    advance(3.1);
    ASSERT_TRUE(companion().isFetchingBall);
    engine::Transform* item = companion().AllDogs.All_FatchThings;
    ASSERT_TRUE(item);
    // A kinematic body is not moved by physics, so the item stays where the loop puts it.
    item->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // Always a few metres ahead of the companion.
    double waited = 0;
    // The limit of 12 s ends the loop even if the fetch never does; the check on the waited time
    // then fails.
    while (companion().isFetchingBall && waited < 12) {
        item->SetPosition(companion().transform()->position() + Vector3(0, 0.1f, 3));
        step(1, kDt);
        waited += kDt;
    }
    // Ten seconds from the start of the fetch, which began 0.1 s before this loop.
    EXPECT_NEAR(waited, 9.9, 0.05);
    EXPECT_TRUE(DogButton().gameObject()->activeSelf());
}

TEST_F(CompanionTest, ADestroyedItemEndsTheFetchAtOnce) {
    DogButton().onClick.Invoke();
    advance(3.1);
    ASSERT_TRUE(companion().isFetchingBall);
    engine::Destroy(companion().AllDogs.All_FatchThings->gameObject());
    // The first frame ends with the item being destroyed, and the second lets the companion notice
    // the empty reference.
    step(2, kDt);
    EXPECT_FALSE(companion().isFetchingBall);
    EXPECT_TRUE(DogButton().gameObject()->activeSelf());
}

TEST_F(CompanionTest, GettingIntoACarEndsTheFetchAndRemovesTheItem) {
    DogButton().onClick.Invoke();
    advance(3.1);
    ASSERT_EQ(FetchItems(), 1);
    // Hiding the companion stands for entering a car. The fetch must be cleaned up on being
    // disabled, since a hidden companion gets no further updates; the button stays hidden as there
    // is nobody to fetch.
    level().AnimalParentObject->SetActive(false);
    step(1, kDt);
    EXPECT_FALSE(companion().isFetchingBall);
    EXPECT_EQ(FetchItems(), 0);
    EXPECT_FALSE(DogButton().gameObject()->activeSelf());
}

TEST_F(CompanionTest, ASpeciesOutsideTheTablesIsRefusedWithAWarning) {
    // Three entries leave only species 0 to 2, so the hyena, number 11, has no model. The switch
    // must then keep the owned species even though the reward was paid.
    companion().AllDogs.All_Dogs.resize(3);
    StandAt("Hyena");
    auto& ads = AddAds();
    SwitchWith(ads);
    EXPECT_EQ(companion().ownedAnimal(), 0);
    EXPECT_TRUE(log.Contains("No companion species 11"));
    // Throwing for a species with no item launches nothing.
    walker().GetComponent<game::PlayerThrow>()->fetchItemTemplates.clear();
    DogButton().onClick.Invoke();
    // 2.5 s is past the normal release at about two seconds, so an item would have appeared by
    // now.
    advance(2.5);
    EXPECT_EQ(FetchItems(), 0);
    EXPECT_TRUE(log.Contains("No fetch item for species 0"));
}

TEST_F(CompanionTest, TheThrowPlaysTheCharactersThrowAndReportsTheFetch) {
    auto& design = sdk::analytics::DesignAnalytics::Instance().recorder();
    // The recorder is shared through a singleton, so events from loading the level must be dropped
    // before counting.
    design.Clear();
    DogButton().onClick.Invoke();
    EXPECT_TRUE(walker().GetComponent<engine::Animator>()->GetBool("Throw"));
    // No frame has run since the press, so the event must be sent by the press itself and not when
    // the item flies.
    ASSERT_EQ(design.count(), 1u);
    const auto record = design.records().front();
    EXPECT_EQ(record.fields.value("action", ""), "RewardReceived");
    EXPECT_EQ(record.fields.value("sdkName", ""), "Admob");
    EXPECT_EQ(record.fields.value("placement", ""), "Dog_Going_For_Ball");
}

}  // namespace

namespace {

// The scene's own ad mediation.
class CompanionWithAdsTest : public gameplaytest::GamePlayTest {};

// Each row checks just before and just after the expected launch: 1.9 s and 2.1 s without an ad,
// 3.9 s and 4.1 s with one.
TEST_F(CompanionWithAdsTest, ADueInterstitialDelaysTheThrowByTwoSeconds) {
    FreshInstall();
    engine::PlayerPrefs::SetString("GameMode", "free");
    LoadAndSettle();
    auto* mediation = game::Tallowby_Mediation::Tallowby_Admob::instance.get();
    ASSERT_TRUE(mediation);
    auto* thrower = level().TpsPlayer->GetComponent<game::PlayerThrow>();
    auto* companion = level().AnimalParentObject->GetComponent<AnimalController>();
    for (const bool due : {false, true}) {
        SCOPED_TRACE(due);
        // Setting the timer to the full interval makes an interstitial due; zero makes sure that
        // none is.
        mediation->CurrentTime = due ? mediation->AdFrequency : 0;
        thrower->Throwball();
        advance(due ? 3.9 : 1.9);
        EXPECT_FALSE(companion->AllDogs.All_FatchThings);
        advance(0.2);
        EXPECT_TRUE(companion->AllDogs.All_FatchThings);
        // Let this fetch end before the next row.
        advance(12);
        ASSERT_FALSE(companion->isFetchingBall);
        ASSERT_FALSE(thrower->isThrowing());
    }
}

}  // namespace
