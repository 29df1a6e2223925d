#include <gtest/gtest.h>

#include "game/gameplay/GameControl.h"
#include "motorbike/MotorbikeFixture.h"

namespace motorbiketest {
namespace {

using game::GameControl;

class SharedButtonsTest : public RideTest {};

// Every bike rides on the HUD's one set of bike buttons when the scene has them, whatever
// buttons the bike was built with.
TEST_F(SharedButtonsTest, AMountedBikeTakesTheHudsBikeButtons) {
    const Buttons shared = Buttons::Create();
    auto* control = GameObject::Create("GetIn")->AddComponent<GameControl>();
    auto& in = control->bikeInput;
    in.AccelerateButton = shared.accelerate;
    in.ReverseButton = shared.reverse;
    in.HandBrakeButton = shared.handBrake;
    in.SteeringLeftButton = shared.left;
    in.SteeringRightButton = shared.right;
    in.WheelieButton = shared.wheelie;
    in.BackWheelieButton = shared.backWheelie;
    ASSERT_EQ(GameControl::Instance.get(), control);

    Mount();  // assigns the fixture's own buttons, then enables the controller
    const auto& taken = bike().bikeInput;
    EXPECT_EQ(taken.AccelerateButton.get(), shared.accelerate.get());
    EXPECT_EQ(taken.ReverseButton.get(), shared.reverse.get());
    EXPECT_EQ(taken.HandBrakeButton.get(), shared.handBrake.get());
    EXPECT_EQ(taken.SteeringLeftButton.get(), shared.left.get());
    EXPECT_EQ(taken.SteeringRightButton.get(), shared.right.get());
    EXPECT_EQ(taken.WheelieButton.get(), shared.wheelie.get());
    EXPECT_EQ(taken.BackWheelieButton.get(), shared.backWheelie.get());
}

TEST_F(SharedButtonsTest, WithoutTheHudABikeKeepsItsOwnButtons) {
    ASSERT_FALSE(GameControl::Instance);
    Mount();
    EXPECT_EQ(bike().bikeInput.AccelerateButton.get(), buttons.accelerate.get());
}

}  // namespace
}  // namespace motorbiketest
