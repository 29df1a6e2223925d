#include <gtest/gtest.h>

#include "game/progress/PrefsManager.h"
#include "game/progress/VehicleChoice.h"
#include "support/EngineFixture.h"

namespace {

using game::PrefsManager;
namespace VehicleChoice = game::VehicleChoice;

class VehicleChoiceTest : public testsupport::EngineTest {
protected:
    void SetUp() override { VehicleChoice::ClearTestDrive(); }
    void TearDown() override {
        VehicleChoice::ClearTestDrive();
        EngineTest::TearDown();
    }
};

TEST_F(VehicleChoiceTest, ALockedSelectionFallsBackToTheLastUnlockedVehicle) {
    PrefsManager::SetPlayerState(2, 1);  // also the last unlocked
    struct Case {
        int selected;
        int expected;
        bool warns;
    };
    for (const Case c : {Case{0, 0, false}, Case{2, 2, false}, Case{4, 2, false}, Case{-1, 2, true},
                         Case{6, 2, true}}) {
        SCOPED_TRACE(c.selected);
        log.Clear();
        PrefsManager::SetSelectedPlayerValue(c.selected);
        EXPECT_EQ(VehicleChoice::Playable(6), c.expected);
        EXPECT_EQ(log.Contains("is not in the garage"), c.warns);
    }
}

TEST_F(VehicleChoiceTest, ATestDriveLetsTheShownLockedVehicleOnceOnly) {
    PrefsManager::SetSelectedPlayerValue(4);
    VehicleChoice::SetTestDrive(4);
    EXPECT_EQ(VehicleChoice::Playable(6), 4);
    // Restart or Next load the scene again: the drive is used up.
    EXPECT_EQ(VehicleChoice::Playable(6), 0);
    // A test drive of another vehicle does not open this one.
    VehicleChoice::SetTestDrive(3);
    EXPECT_EQ(VehicleChoice::Playable(6), 0);
}

TEST_F(VehicleChoiceTest, ASavedLastUnlockedOutsideTheGarageMeansVehicleZero) {
    PrefsManager::SetLastJeepUnlock(9);
    PrefsManager::SetSelectedPlayerValue(3);
    EXPECT_EQ(VehicleChoice::Playable(6), 0);
    EXPECT_TRUE(log.Contains("UnlockLastjeep 9"));
    // A last unlocked vehicle whose own entry is not set is not owned.
    PrefsManager::SetLastJeepUnlock(5);
    EXPECT_EQ(VehicleChoice::LastUnlocked(6), 0);
}

}  // namespace
