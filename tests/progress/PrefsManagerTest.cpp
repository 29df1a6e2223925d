/*
 * Fixes the contract between the PrefsManager accessors and the key-value store beneath them:
 * which key and type each value uses, what an unset entry reads as, and which setters save at
 * once. The first fixture calls an accessor and then looks at the raw entry through PlayerPrefs,
 * so key names are checked apart from the getters. The second fixture gives the engine a save
 * directory of its own and opens a second store on it, which sees only what was really written to
 * disk. Renaming a key or changing a default would alter how existing saves read, and these tests
 * would fail.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/InputField.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/Profile.h"
#include "game/progress/StaticVeriables.h"
#include "support/EngineFixture.h"

namespace {

using game::PrefsManager;
namespace Prefs = engine::PlayerPrefs;

class PrefsManagerTest : public testsupport::EngineTest {};

TEST_F(PrefsManagerTest, FreshInstallationReadsTheDefaults) {
    struct IntCase {
        const char* entry;
        // A std::function takes both the plain static getters and the lambdas that fix an index
        // for getters needing one.
        std::function<int()> get;
        int expected;
    };
    const IntCase ints[] = {
        {"SelectedCharacter", PrefsManager::GetSelectedCharacter, 0},
        {"Character_3", [] { return PrefsManager::GetCharacter(3); }, 0},
        {"SELECTEDPlayer", PrefsManager::GetSelectedPlayerValue, 0},
        {"player2", [] { return PrefsManager::GetPlayerState(2); }, 0},
        {"UnlockLastjeep", PrefsManager::GetLastJeepUnlock, 0},
        {"selectMode", PrefsManager::GetLevelMode, 1},
        {"CURRENT_LEVEL", PrefsManager::GetCurrentLevel, 0},
        {"ComeSplash", PrefsManager::GetComeFromSplash, 0},
        {"ComeForModeSelection", PrefsManager::GetComeForModeSelection, 0},
        {"COINSEARNED", PrefsManager::GetCoinsValue, 0},
        {"UNLOCKED_LEVEL", PrefsManager::GetLevelLocking, 1},
        {"UNLOCKLEVELSNOW", PrefsManager::GetSnowLevelLocking, 1},
        {"UNLOCKLEVELDESERT", PrefsManager::GetDesertLevelLocking, 1},
        {"CurrentMegaRampMission", PrefsManager::GetCurrentMegaRampMission, 0},
        {"CurrentCheckPointMission", PrefsManager::GetCurrentCheckPointMission, 0},
        {"CarMobile", PrefsManager::GetMobileCar, 1},
        {"NosCounter", PrefsManager::GetNosCounter, 2},
        {"Quality", PrefsManager::GetGameQuality, 2},
        {"Controls", PrefsManager::GetControlls, 0},
        {"LoadInt", PrefsManager::GetInterInt, 1},
        {"Profile", PrefsManager::GetProfile, 0},
    };
    for (const auto& c : ints) EXPECT_EQ(c.get(), c.expected) << c.entry;

    EXPECT_EQ(PrefsManager::GetMoveFromChracterSlection(), 0.f);
    EXPECT_EQ(PrefsManager::GetComeForGamePlay(), 0.f);
    EXPECT_EQ(PrefsManager::GetSound(), 1.f);
    EXPECT_EQ(PrefsManager::GetFuel("Car7"), 100.f);
    EXPECT_EQ(PrefsManager::GetFuel("MonsterCar"), 100.f);
    EXPECT_EQ(PrefsManager::GetGameMode(), "Free");
    EXPECT_EQ(game::StaticVeriables::RewardedVariable, "Dafault");
    // Checked after the getters above have run, so a getter that wrote its default back into the
    // store would be caught here.
    EXPECT_EQ(engine().prefs().count(), 0u) << "reading never writes";
}

// Each setter lands under its own key with its own type, and its getter reads it back.
TEST_F(PrefsManagerTest, SettersWriteTheirKeysWithTheirTypes) {
    struct Case {
        std::function<void()> set;
        const char* key;
        int expected;
    };
    // Each value differs from the default its getter gives on a fresh store. For CarMobile,
    // NosCounter and Quality that makes it 0, which also shows that a stored zero is kept and not
    // taken for unset.
    const Case ints[] = {
        {[] { PrefsManager::SetSelectedCharacter(5); }, "SelectedCharacter", 5},
        {[] { PrefsManager::SetCharacter(12, 1); }, "Character_12", 1},
        {[] { PrefsManager::SetSelectedPlayerValue(6); }, "SELECTEDPlayer", 6},
        {[] { PrefsManager::SetLevelMode(2); }, "selectMode", 2},
        {[] { PrefsManager::SetCurrentLevel(9); }, "CURRENT_LEVEL", 9},
        {[] { PrefsManager::SetComeFromSplash(1); }, "ComeSplash", 1},
        {[] { PrefsManager::SetComeForModeSelection(1); }, "ComeForModeSelection", 1},
        {[] { PrefsManager::SetCoinsValue(1234); }, "COINSEARNED", 1234},
        {[] { PrefsManager::SetLevelLocking(4); }, "UNLOCKED_LEVEL", 4},
        {[] { PrefsManager::SetSnowLevelLocking(5); }, "UNLOCKLEVELSNOW", 5},
        {[] { PrefsManager::SetDesertLevelLocking(6); }, "UNLOCKLEVELDESERT", 6},
        {[] { PrefsManager::SetCurrentMegaRampMission(3); }, "CurrentMegaRampMission", 3},
        {[] { PrefsManager::SetCurrentCheckPointMission(7); }, "CurrentCheckPointMission", 7},
        {[] { PrefsManager::SetMobileCar(0); }, "CarMobile", 0},
        {[] { PrefsManager::SetNosCounter(0); }, "NosCounter", 0},
        {[] { PrefsManager::SetGameQuality(0); }, "Quality", 0},
        {[] { PrefsManager::SetControlls(1); }, "Controls", 1},
        {[] { PrefsManager::SetInterInt(5); }, "LoadInt", 5},
        {[] { PrefsManager::SetProfile(1); }, "Profile", 1},
    };
    for (const auto& c : ints) {
        c.set();
        // The fallback of -1 is not expected by any case, so a setter that used another key or
        // another type shows up as -1 instead of passing by luck.
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.expected) << c.key;
    }

    PrefsManager::SetMoveFromChracterSlection(2.f);
    PrefsManager::SetComeForGamePlay(1.f);
    // 0.25 and 42.5 have exact binary forms, so the floats can be compared with plain equality
    // after the round trip.
    PrefsManager::SetSound(0.25f);
    PrefsManager::SetFuel("Jeep", 42.5f);
    EXPECT_EQ(Prefs::GetFloat("slectionValue", -1.f), 2.f);
    EXPECT_EQ(Prefs::GetFloat("ComeForGamePlay", -1.f), 1.f);
    EXPECT_EQ(Prefs::GetFloat("sounds", -1.f), 0.25f);
    // The key is the vehicle's name followed by FuelCapacity, so each name has a fuel level of its
    // own.
    EXPECT_EQ(Prefs::GetFloat("JeepFuelCapacity", -1.f), 42.5f);
    EXPECT_EQ(PrefsManager::GetFuel("Jeep"), 42.5f);
    EXPECT_EQ(PrefsManager::GetFuel("Jeep2"), 100.f) << "names are whole keys, not prefixes";

    EXPECT_EQ(PrefsManager::GetCharacter(12), 1);
    // Character_1 is the beginning of Character_12, which was set above, yet it must still read as
    // unset.
    EXPECT_EQ(PrefsManager::GetCharacter(1), 0);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 1234);
}

TEST_F(PrefsManagerTest, UnlockingAVehicleRecordsItAsTheLastUnlocked) {
    // One call writes two entries: the state under player4 and the index 4 under UnlockLastjeep.
    // The second call below overwrites the last index with 0 while giving vehicle 0 its own entry.
    PrefsManager::SetPlayerState(4, 1);
    EXPECT_EQ(Prefs::GetInt("player4", -1), 1);
    EXPECT_EQ(Prefs::GetInt("UnlockLastjeep", -1), 4);
    EXPECT_EQ(PrefsManager::GetPlayerState(4), 1);
    EXPECT_EQ(PrefsManager::GetLastJeepUnlock(), 4);

    PrefsManager::SetPlayerState(0, 1);
    EXPECT_EQ(Prefs::GetInt("player0", -1), 1);
    EXPECT_EQ(PrefsManager::GetLastJeepUnlock(), 0);
    // Vehicle keys have no underscore before the index, unlike the Character_ keys.
    EXPECT_FALSE(Prefs::HasKey("player_4"));
}

TEST_F(PrefsManagerTest, OnlyLowerCaseFreeIsOpenWorld) {
    EXPECT_NE(PrefsManager::GetGameMode(), "free") << "the default is not open world";
    PrefsManager::SetGameMode("Free");
    EXPECT_EQ(PrefsManager::GetGameMode(), "Free");
    EXPECT_NE(PrefsManager::GetGameMode(), "free");
    PrefsManager::SetGameMode("free");
    EXPECT_EQ(PrefsManager::GetGameMode(), "free");
    PrefsManager::SetGameMode("challange");
    EXPECT_EQ(Prefs::GetString("GameMode"), "challange");
}

TEST_F(PrefsManagerTest, AnEntryOfAnotherTypeReadsAsTheDefault) {
    Prefs::SetString("COINSEARNED", "lots");
    // There is no conversion between number types: an integer 0 under sounds does not mute the
    // game, the float getter falls back to 1.
    Prefs::SetInt("sounds", 0);
    Prefs::SetFloat("GameMode", 3.f);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    EXPECT_EQ(PrefsManager::GetSound(), 1.f);
    EXPECT_EQ(PrefsManager::GetGameMode(), "Free");
}

// A store persisted to a directory of its own, so a second store can read what reached disk.
class PrefsFlushTest : public testsupport::EngineTest {
protected:
    // Options runs while the base class is still waiting for its argument, so it may touch only
    // static members of this class.
    PrefsFlushTest() : EngineTest(Options(MakeDir())) {}
    ~PrefsFlushTest() override {
        // The engine is destroyed before the directory is removed, so that nothing it still has
        // open or writes can get in the way of the removal.
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    static std::string MakeDir() {
        // A writable array is needed because mkdtemp replaces the six X characters in place with a
        // unique suffix.
        char pattern[] = "/tmp/citydrive-progress-XXXXXX";
        if (!mkdtemp(pattern)) return "/tmp/citydrive-progress-fallback";
        return pattern;
    }
    static engine::EngineOptions Options(const std::string& dir) {
        dir_ = dir;
        // Starts from the fixture's usual options, so only the directory and the persistence
        // differ from the other tests.
        engine::EngineOptions o = DefaultOptions();
        o.saveDirectory = dir;
        o.persistSettings = true;
        return o;
    }
    // What a later run would read, once the saves requested so far are done.
    engine::SettingsStore OnDisk() {
        // Flush completes saves that were already requested but does not request one itself. The
        // test of the coin setter relies on this: its value must stay off the disk even after this
        // call.
        engine().prefs().Flush();
        return engine::SettingsStore(dir_);
    }
    // Static because it is filled before the object's own members exist. Each test overwrites it,
    // and the destructor reads it to know what to remove.
    static inline std::string dir_;
};

TEST_F(PrefsFlushTest, CharacterSettersReachTheDiskAtOnce) {
    PrefsManager::SetSelectedCharacter(3);
    {
        // The inner scope closes this second store before the next setter runs; the later check
        // opens a new one.
        auto disk = OnDisk();
        EXPECT_EQ(disk.GetInt("SelectedCharacter", -1), 3);
    }
    PrefsManager::SetCharacter(12, 1);
    auto disk = OnDisk();
    EXPECT_EQ(disk.GetInt("Character_12", -1), 1);
}

TEST_F(PrefsFlushTest, OtherSettersLeaveSavingToTheStore) {
    PrefsManager::SetCoinsValue(500);
    PrefsManager::SetPlayerState(2, 1);
    EXPECT_FALSE(OnDisk().HasKey("COINSEARNED"));
    // The value is not lost, only pending: the store still knows that it has unsaved changes.
    EXPECT_TRUE(engine().prefs().dirty());

    // The next flush takes everything written before it along.
    PrefsManager::SetCharacter(1, 1);
    // Saving works on the whole store, so one character setter carries the coins and both vehicle
    // entries with it.
    auto disk = OnDisk();
    EXPECT_EQ(disk.GetInt("COINSEARNED", -1), 500);
    EXPECT_EQ(disk.GetInt("player2", -1), 1);
    EXPECT_EQ(disk.GetInt("UnlockLastjeep", -1), 2);
}

TEST_F(PrefsFlushTest, ASavedNameReachesTheDiskAtOnce) {
    auto* go = engine::GameObject::Create("ProfilePanel");
    auto* field = go->AddComponent<engine::InputField>();
    auto* profile = go->AddComponent<game::Profile>();
    profile->nameInputField = field;
    field->SetText("Ada");
    // No frame is stepped in this test, so SaveName has to work from the assigned field alone.
    profile->SaveName();
    EXPECT_EQ(OnDisk().GetString("ENTER YOUR NAME ......"), "Ada");
}

}  // namespace
