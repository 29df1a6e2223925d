/*
 * Drives a car's drift scoring frame by frame and checks the points, the coins paid out and the
 * drift display against each other. SetUp seats the player in the city car with its DriftDetector
 * switched off, so the slide reports passed to UpdateDriftStatus come from the test alone. Reports
 * are followed by a step or an advance that lets the engine act on them, and the outcome is read
 * from DriftPhysics, the saved coin balance and the canvas texts. The final test needs no scene
 * and looks only at coin formatting.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/DriftCanvasManager.h"
#include "game/vehicles/DriftDetector.h"
#include "game/vehicles/DriftPhysics.h"
#include "gameplay/GamePlayFixture.h"
#include "packages/car/CarController.h"

namespace {

using engine::GameObject;

// Drift scoring on the GamePlay scene's city car and the car panel's drift HUD, with the
// drift reports made by the test in place of the car's slide detector.
class DriftTest : public gameplaytest::GamePlayTest {
protected:
    // The mode is set before the scene loads, and CurrentCar before GetInVehicle, which takes no
    // car as an argument. A failed ASSERT here makes gtest skip the test body, so the bodies use
    // car, drift and ui without checking them.
    void SetUp() override {
        GamePlayTest::SetUp();
        FreshInstall();
        game::PrefsManager::SetGameMode("free");
        LoadAndSettle();
        car = engine().Find("AllCars/CityCar");
        ASSERT_TRUE(car);
        drift = car->GetComponent<game::DriftPhysics>();
        ASSERT_TRUE(drift);
        car->GetComponent<game::DriftDetector>()->SetEnabled(false);
        manager().CurrentCar = car;
        manager().GetInVehicle();
        advance(0.6);
        // Settling from its parked box onto its wheels touched the road, which is no crash.
        ASSERT_LE(drift->waitDriftFailed, 0);
        ui = drift->driftCanvasManager.get();
        ASSERT_TRUE(ui);
        ASSERT_FALSE(ui->textPointEnd->gameObject()->activeSelf());
    }

    // Reports a slide for `seconds`, then none until the drift has ended (or 10 s).
    void DriftFor(double seconds) {
        // With `seconds` at 0 this loop never runs, so DriftFor(0) only lets a running drift end.
        // Any value up to one kDt gives exactly one report.
        for (double t = 0; t < seconds; t += kDt) {
            drift->UpdateDriftStatus(true);
            step();
        }
        // Stops in the very frame the drift ends, so callers see the end state before later frames
        // change it. The cap keeps a drift that never ends from hanging the test.
        for (int i = 0; i < 500 && drift->isDrifting; ++i) {
            drift->UpdateDriftStatus(false);
            step();
        }
    }
    // Makes a crash without driving: the box is 1 deep and centred 2.7 ahead, so its near face
    // stands 2.2 in front of the car's origin. It exists for one step and is then removed. A null
    // `tag` leaves the object with the tag it was created with.
    void CrashInto(const char* tag) {
        GameObject* wall = GameObject::Create("Crash");
        if (tag) wall->SetTag(tag);
        engine::Transform* t = car->transform();
        wall->transform()->SetPositionAndRotation(t->position() + t->forward() * 2.7f, t->rotation());
        wall->AddComponent<engine::BoxCollider>()->SetSize({6, 3, 1});
        step();
        engine::Destroy(wall);
        step();
    }
    // Without an Animator this gives an empty string, so a comparison with a state name fails
    // instead of crashing the test.
    std::string EndState() {
        auto* end = ui->textPointEnd->GetComponent<engine::Animator>();
        return end ? end->currentStateName() : "";
    }

    // Borrowed from the loaded scene and never freed here; SetUp looks them up again for each
    // test.
    GameObject* car = nullptr;
    game::DriftPhysics* drift = nullptr;
    game::DriftCanvasManager* ui = nullptr;
};

TEST_F(DriftTest, AFullGaugeScoresWithTheMultiplierAndTheCleanEndPaysATenthInCoins) {
    drift->UpdateDriftStatus(true);
    step();
    EXPECT_TRUE(drift->isDrifting);
    EXPECT_TRUE(ui->canvasWheelAll->activeSelf());
    // About a third of a second to fill the gauge, then 100 points a second at x1.
    advance(0.45);
    drift->UpdateDriftStatus(true);
    EXPECT_TRUE(drift->isDriftScoring);
    EXPECT_EQ(drift->driftFactor, 1);
    // 150 steps are 3 s of unbroken sliding, reported every frame, enough for the multiplier to
    // climb to at least 2.
    for (int i = 0; i < 150; ++i) {
        drift->UpdateDriftStatus(true);
        step();
    }
    EXPECT_GE(drift->driftFactor, 2);
    // rfind with position 0 is a starts-with check: at factor 2 the text must begin with "x2.",
    // whatever digit follows.
    EXPECT_EQ(ui->textFactor->text.rfind("x" + std::to_string(drift->driftFactor) + ".", 0), 0u);
    EXPECT_FALSE(ui->textPoint->text.empty());
    DriftFor(0);
    EXPECT_FALSE(drift->isDrifting);
    EXPECT_TRUE(drift->lastDriftOk());
    // Integer division drops the remainder, so 437 points would pay 43 coins. The balance started
    // at 0, so the payout is also the whole balance.
    const int coins = drift->lastDriftPoints() / 10;
    EXPECT_GT(coins, 0);
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), coins);
    // Right after the drift the old balance, 0, is still shown with the gain beside it; the sum
    // appears only after the delay.
    EXPECT_EQ(ui->totalCoins->text, "0 <color=yellow><size=24>+" + std::to_string(coins) + "</size></color>");
    EXPECT_EQ(EndState(), "PointGood");
    EXPECT_FALSE(ui->canvasWheelAll->activeSelf());
    EXPECT_EQ(ui->textPoint->text, "");
    // The total counts up to the new balance 1.3 s later and stays there.
    advance(3);
    EXPECT_EQ(ui->totalCoins->text, std::to_string(coins));
    EXPECT_EQ(ui->countStep(), 0);
}

// Starts from a balance other than 0, so that both a wrong payout and a stray "+0" behind the
// total would show.
TEST_F(DriftTest, ADriftThatNeverFillsTheGaugePaysNothingAndLeavesNoPlusZero) {
    game::PrefsManager::SetCoinsValue(12345);
    // One report: the charge runs out short of a full gauge, which then drains.
    DriftFor(0.01);
    EXPECT_TRUE(drift->lastDriftOk());
    EXPECT_EQ(drift->lastDriftPoints(), 0);
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 12345);
    EXPECT_EQ(ui->totalCoins->text, "12 345");
    EXPECT_EQ(ui->countStep(), 0);
    // Long enough for a delayed count-up to have changed the text, had one been started.
    advance(3);
    EXPECT_EQ(ui->totalCoins->text, "12 345");
}

// 1999.5 lies halfway between 1999 and 2000, and the even neighbour is 2000, which pays 200.
// Cutting the fraction off first would give 1999 points and only 199 coins.
TEST_F(DriftTest, HalfAPointRoundsToEvenBeforeTheTenthIsPaid) {
    drift->UpdateDriftStatus(true);
    step();
    // The last frame of a drift whose gauge is about to run dry.
    drift->driftPoint = 1999.5f;
    // A nearly empty gauge with a falling speed makes the single report of no slide below end the
    // drift, with the points just set.
    drift->delayDrift = 0.001f;
    drift->speedDelayDrift = -0.0264f;
    drift->UpdateDriftStatus(false);
    step();
    EXPECT_FALSE(drift->isDrifting);
    EXPECT_EQ(drift->lastDriftPoints(), 2000);
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 200);
}

TEST_F(DriftTest, ACrashEndsTheDriftUnpaidAndLocksDriftingOutForASecond) {
    drift->UpdateDriftStatus(true);
    advance(1);
    drift->UpdateDriftStatus(true);
    ASSERT_TRUE(drift->isDriftScoring);
    CrashInto(nullptr);
    EXPECT_FALSE(drift->isDrifting);
    EXPECT_FALSE(drift->lastDriftOk());
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), 0);
    EXPECT_EQ(EndState(), "PointBad");
    // This report falls inside the lockout and must be ignored; the same report after another
    // second starts a drift.
    drift->UpdateDriftStatus(true);
    step();
    EXPECT_FALSE(drift->isDrifting);
    advance(1);
    drift->UpdateDriftStatus(true);
    step();
    EXPECT_TRUE(drift->isDrifting);
    // A new drift charges from an empty gauge.
    EXPECT_LT(drift->delayDrift, 0.2f);
}

TEST_F(DriftTest, LoosePropsAndDriftOkObjectsDoNotBreakADrift) {
    drift->UpdateDriftStatus(true);
    step();
    for (const char* tag : {"RigidKine", "DriftOK"}) {
        CrashInto(tag);
        EXPECT_TRUE(drift->isDrifting) << tag;
        // CrashInto runs two frames without a report, so the slide is reported again to keep the
        // drift alive for the next tag.
        drift->UpdateDriftStatus(true);
    }
}

TEST_F(DriftTest, GettingOutMidDriftEndsItAndStopsThePoints) {
    drift->UpdateDriftStatus(true);
    advance(1.5);
    drift->UpdateDriftStatus(true);
    ASSERT_TRUE(drift->isDriftScoring);
    manager().GetOutVehicle();
    step();
    EXPECT_FALSE(drift->isDrifting);
    EXPECT_TRUE(drift->lastDriftOk());
    const int paid = game::PrefsManager::GetCoinsValue();
    EXPECT_EQ(paid, drift->lastDriftPoints() / 10);
    // The drift was scoring when the player left, so these two seconds would reveal points still
    // being added or a second payout.
    advance(2);
    EXPECT_EQ(drift->driftPoint, 0);
    EXPECT_EQ(game::PrefsManager::GetCoinsValue(), paid);
}

TEST_F(DriftTest, TheFanfarePlaysOnceOnReachingTimesFour) {
    ui->UpdateFactor(3, 9);
    EXPECT_FALSE(ui->audio4x->isPlaying());
    ui->UpdateFactor(4, 1);
    EXPECT_TRUE(ui->audio4x->isPlaying());
    // Moves the playback position away from the start. Had the second call at factor 4 restarted
    // the sound, the time would have jumped back from `at`.
    ui->audio4x->SetTime(1);
    const float at = ui->audio4x->time();
    ui->UpdateFactor(4, 2);
    EXPECT_FLOAT_EQ(ui->audio4x->time(), at);
    EXPECT_EQ(ui->textFactor->text, "x4.2");
}

TEST_F(DriftTest, TheSetUpSoftensTheAntiRollBarsOnceAndAShortTableLeavesTheSubStepAtZero) {
    auto* controller = car->GetComponent<packages::CarController>();
    // Read after the scene's own set-up has run, so two more calls must leave it alone. A set-up
    // that scaled the value on every call would change it twice more.
    const float front = controller->antiRollFrontHorizontal;
    drift->Awakewhenicall();
    drift->Awakewhenicall();
    EXPECT_FLOAT_EQ(controller->antiRollFrontHorizontal, front);
    EXPECT_TRUE(controller->useCounterSteering);

    // A table of one entry, too short for the higher multipliers, must leave the digit after the
    // dot at 0 while points are scored.
    drift->TargetValuesDevided = {1};
    drift->isWrongWay = true;
    drift->UpdateDriftStatus(true);
    advance(1);
    drift->UpdateDriftStatus(true);
    // Wrong way: the gauge fills, no points.
    EXPECT_TRUE(drift->isDriftScoring);
    EXPECT_EQ(drift->driftPoint, 0);
    drift->isWrongWay = false;
    for (int i = 0; i < 60; ++i) {
        drift->UpdateDriftStatus(true);
        step();
    }
    // Compares the dot and what follows it, whatever whole multiplier has been reached by then.
    EXPECT_EQ(ui->textFactor->text.substr(ui->textFactor->text.find('.')), ".0");
}

TEST(DriftCoinsFormat, ThousandsAreSeparatedByBlanks) {
    struct Case {
        long long coins;
        const char* text;
    };
    // Covers both sides of the first separator (999 and 1000), two separators in one number, and a
    // minus sign that must not count as a digit when grouping.
    for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1 000"}, Case{1234567, "1 234 567"},
                         Case{-4500, "-4 500"}})
        EXPECT_EQ(game::DriftCanvasManager::FormatCoins(c.coins), c.text);
}

}  // namespace
