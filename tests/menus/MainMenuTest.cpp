/*
 * Checks the main menu's settings and the payout of daily rewards. Settings are changed through
 * the panel's buttons and then looked up in both the saved preferences and the engine's current
 * state, and a second LoadMenu() stands in for a restart. Daily rewards are claimed both by
 * calling Claim() directly and through the reward screen while the menu is switched off.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/app/QualitySettings.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "game/menus/SoundManager.h"
#include "game/progress/PrefsManager.h"
#include "menus/MenuFixture.h"
#include "packages/dailyrewards/DailyRewards.h"

namespace {

using game::PrefsManager;

class MainMenuTest : public menutest::MenuTest {};

TEST_F(MainMenuTest, TheSavedQualityIsShownAndAppliedAtStart) {
    // A row without a saved value gives High, level 2, and so does the negative -3.
    struct Case {
        std::optional<int> saved;
        int level;
        const char* mark;
    };
    // 7 is out of range: read as the menu reads it, 3 and above mean 0.
    for (const Case c : {Case{1, 1, "Medium"}, Case{std::nullopt, 2, "High"}, Case{7, 0, "Low"},
                         Case{-3, 2, "High"}}) {
        SCOPED_TRACE(c.level);
        // Clears the value saved by the previous round, without which the row with no saved value
        // would not be tested.
        engine::PlayerPrefs::DeleteAll();
        if (c.saved) PrefsManager::SetGameQuality(*c.saved);
        LoadMenu();
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(PrefsManager::GetGameQuality(), c.level);
        for (const char* mark : {"Low", "Medium", "High"})
            EXPECT_EQ(Find(std::string("MenuCanvas/SettingPanel/Quality/") + mark)->activeSelf(),
                      std::string(mark) == c.mark)
                << mark;
    }
}

TEST_F(MainMenuTest, TheQualityArrowsGoRoundBothWays) {
    PrefsManager::SetGameQuality(0);
    LoadMenu();
    Tap("MenuCanvas/Settings");
    std::vector<int> up, down;
    for (int i = 0; i < 3; ++i) {
        Tap("MenuCanvas/SettingPanel/Quality/Right");
        // Right is checked on the applied level and Left on the saved one, so the two together
        // cover both. From 0 the steps are 1, 2, 0 and then back 2, 1, 0.
        up.push_back(engine::QualitySettings::GetQualityLevel());
    }
    for (int i = 0; i < 3; ++i) {
        Tap("MenuCanvas/SettingPanel/Quality/Left");
        down.push_back(PrefsManager::GetGameQuality());
    }
    EXPECT_EQ(up, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(down, (std::vector<int>{2, 1, 0}));
}

TEST_F(MainMenuTest, MuteSurvivesARestartAndUnmuteBringsTheSoundBack) {
    LoadMenu();
    Tap("MenuCanvas/Settings");
    Tap("MenuCanvas/SettingPanel/Mute");
    // Muting is saved as a volume of 0, which is why the reload brings back a silent menu with its
    // slider at 0.
    EXPECT_EQ(PrefsManager::GetSound(), 0.f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    LoadMenu();  // the next start restores the saved volume
    auto* slider = Find("MenuCanvas/SettingPanel/Volume")->GetComponent<engine::Slider>();
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    EXPECT_EQ(slider->value(), 0.f);
    Tap("MenuCanvas/Settings");
    Tap("MenuCanvas/SettingPanel/UnMute");
    EXPECT_EQ(PrefsManager::GetSound(), 1.f);
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    EXPECT_EQ(slider->value(), 1.f);
    ASSERT_TRUE(game::SoundManager::Instance);
    EXPECT_TRUE(game::SoundManager::Instance->musicSource()->enabled());
    EXPECT_TRUE(game::SoundManager::Instance->effectsSource()->enabled());
}

TEST_F(MainMenuTest, DailyClaimsPayByDay) {
    LoadMenu();
    struct Case {
        int day;
        int coins;
    };
    for (const Case c : {Case{1, 1000}, Case{3, 5000}, Case{6, 25000}}) {
        PrefsManager::SetCoinsValue(0);
        // Called directly, so a day can be claimed without the ones before it.
        menu().Claim(c.day);
        EXPECT_EQ(PrefsManager::GetCoinsValue(), c.coins) << c.day;
        EXPECT_TRUE(log.Contains("Day=" + std::to_string(c.day)));
    }
    PrefsManager::SetCoinsValue(0);
    menu().Claim(7);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    // Day 7 grants vehicle 3 instead of coins, so the balance stays at 0.
    EXPECT_EQ(PrefsManager::GetPlayerState(3), 1);
    EXPECT_EQ(PrefsManager::GetLastJeepUnlock(), 3);
    // Owning vehicle 3 already, day 7 pays coins instead.
    menu().Claim(7);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), game::MainMenu::kDay7CoinsWhenOwned);
}

TEST_F(MainMenuTest, AClaimTakenWhileTheMenuIsHiddenIsPaidOnce) {
    LoadMenu();
    Tap("MenuCanvas/Play");
    Tap("MenuCanvas/ModeSelection/Free");  // the garage covers the menu
    ASSERT_FALSE(Shown("MenuCanvas"));
    // Even with the menu's own object switched off, the claim is heard.
    Find("MainMenu")->SetActive(false);
    PrefsManager::SetCoinsValue(0);
    Find("DailyRewardCanvas")->GetComponent<packages::DailyRewards>()->Open();
    // The menu object is off, yet the first day's 1000 coins must arrive now, not when it is
    // switched on again.
    Tap("DailyRewardCanvas/DailyReward/Claim");
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 1000);
    // Switching the menu on must not pay again: a reward also held back for this moment would make
    // the balance 2000.
    Find("MainMenu")->SetActive(true);
    step();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 1000);
    EXPECT_EQ(log.Count("Day=1"), 1);
}

}  // namespace
