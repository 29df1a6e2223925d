/*
 * Checks the character screen: which cards count as owned, how watched videos add up to an unlock,
 * and how coins buy one. LoadSelection() opens the scene and puts in an ad object that keeps the
 * reward callback instead of paying it, and AskVideo() hands that callback to the test. The test
 * thus chooses the moment of payment, for example after another card was picked or the scene was
 * left.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/menus/CharacterCard.h"
#include "game/menus/CharacterSelectionManager.h"
#include "game/menus/Data.h"
#include "game/progress/PrefsManager.h"
#include "gameplay/RecordingAds.h"
#include "menus/MenuFixture.h"

namespace {

using game::CharacterSelectionManager;
using game::PrefsManager;

class CharacterSelectionTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Video progress lasts as long as the run, so without this it would carry over from one
        // test to the next.
        game::CharacterCard::ClearRunProgress();
    }
    // A failing ASSERT leaves only this helper, not the test that called it. On a second visit a
    // recording ad object that is still alive is kept; otherwise a new one is made.
    void LoadSelection() {
        ASSERT_TRUE(engine().LoadScene("TW_CharacterSelection"));
        step();
        advance(0.2);
        screen_ = engine().FindObjectOfType<CharacterSelectionManager>();
        ASSERT_TRUE(screen_);
        // The scene's own ad object stands aside for one whose rewards the test pays.
        while (auto* real = engine().FindObjectOfType<game::Tw_AdsCall>()) {
            // The search can return the recording object itself, left from an earlier load, and
            // that one must stay active. Switching a found object off takes it out of the search,
            // which is what lets the loop end.
            if (real == ads_.get()) break;
            real->gameObject()->SetActive(false);
        }
        if (ads_) return;
        ads_ = engine::GameObject::Create("Ads")->AddComponent<gameplaytest::RecordingAds>();
    }
    std::string Progress() { return Find("SelectionCanvas/AdProgress")->GetComponent<engine::Text>()->text; }
    // The video asked for now, paid later.
    game::RewardUserDelegate AskVideo() {
        // Cleared first, so a callback left from an earlier video cannot pass for the new one.
        ads_->pendingReward = nullptr;
        Tap("SelectionCanvas/WatchAd");
        EXPECT_TRUE(ads_->pendingReward);
        return ads_->pendingReward;
    }

    engine::Ref<CharacterSelectionManager> screen_;
    engine::Ref<gameplaytest::RecordingAds> ads_;
};

TEST_F(CharacterSelectionTest, TheFirstCharacterIsWrittenOwnedOnEveryVisitAndASavedStrangerHighlightsNothing) {
    PrefsManager::SetCharacter(0, 0);
    // 7 matches no card, so the selected index becomes -1 and no border is shown.
    PrefsManager::SetSelectedCharacter(7);
    LoadSelection();
    EXPECT_EQ(PrefsManager::GetCharacter(0), 1);
    EXPECT_FALSE(Shown("SelectionCanvas/Cards/Card0/Lock"));
    EXPECT_TRUE(Shown("SelectionCanvas/Cards/Card1/Lock"));
    EXPECT_EQ(screen_->selectedCharacterIndex(), -1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Shown("SelectionCanvas/Cards/Card" + std::to_string(i) + "/Border"));
    // With nothing highlighted the buy and video buttons do nothing.
    PrefsManager::SetCoinsValue(100000);
    screen_->BuyCharacter();
    screen_->buyWithAd();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 100000);
    EXPECT_FALSE(ads_->pendingReward);
}

TEST_F(CharacterSelectionTest, AVideoPaysTheCardItWasAskedForAndItsProgressLastsTheRun) {
    LoadSelection();
    Tap("SelectionCanvas/Cards/Card2");
    game::RewardUserDelegate first = AskVideo();
    EXPECT_EQ(game::Data::AdType, CharacterSelectionManager::kWatchAdPurpose);
    // The player moves on to another card before the video pays.
    Tap("SelectionCanvas/Cards/Card3");
    // Pays card 2, for which it was asked, although card 3 is now selected. The label shows card
    // 3's own count, still 0 of 2.
    first();
    EXPECT_EQ(Progress(), "0/2");
    EXPECT_EQ(PrefsManager::GetCharacter(3), 0);

    // Back later in the same run, the third card remembers its video.
    LoadSelection();
    Tap("SelectionCanvas/Cards/Card2");
    EXPECT_EQ(Progress(), "1/2");
    // Asks and pays at once. This is card 2's second video, so the count reaches its target of 2
    // and the character is unlocked.
    AskVideo()();
    EXPECT_EQ(PrefsManager::GetCharacter(2), 1);
    EXPECT_EQ(PrefsManager::GetCharacter(3), 0);
    EXPECT_TRUE(Shown("SelectionCanvas/Select"));
    // The counter starts again after the unlock.
    LoadSelection();
    Tap("SelectionCanvas/Cards/Card3");
    EXPECT_EQ(Progress(), "0/2");
}

TEST_F(CharacterSelectionTest, AVideoThatPaysAfterItsScreenIsGoneIsDropped) {
    LoadSelection();
    Tap("SelectionCanvas/Cards/Card1");
    game::RewardUserDelegate late = AskVideo();
    ASSERT_TRUE(engine().LoadScene("MenuScene"));
    step();
    // The callback outlives the scene that issued it, so it has to notice this, log the drop and
    // unlock nothing.
    late();
    EXPECT_TRUE(log.Contains("Character video reward dropped"));
    EXPECT_EQ(PrefsManager::GetCharacter(1), 0);
}

TEST_F(CharacterSelectionTest, ATargetOfZeroVideosUnlocksOnTheFirst) {
    LoadSelection();
    Tap("SelectionCanvas/Cards/Card1");
    Find("SelectionCanvas/Cards/Card1")->GetComponent<game::CharacterCard>()->TargetAd = 0;
    AskVideo()();
    EXPECT_EQ(PrefsManager::GetCharacter(1), 1);
}

TEST_F(CharacterSelectionTest, BuyingTakesExactlyThePriceAndAShortBalanceShowsThePanel) {
    LoadSelection();
    Tap("SelectionCanvas/Cards/Card3");
    const int price = Find("SelectionCanvas/Cards/Card3")->GetComponent<game::CharacterCard>()->price;
    ASSERT_GT(price, 0);
    PrefsManager::SetCoinsValue(price - 1);
    Tap("SelectionCanvas/Buy");
    EXPECT_TRUE(Shown("SelectionCanvas/NoCash"));
    EXPECT_EQ(PrefsManager::GetCharacter(3), 0);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), price - 1);
    PrefsManager::SetCoinsValue(price);
    Tap("SelectionCanvas/Buy");
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    EXPECT_EQ(PrefsManager::GetCharacter(3), 1);
    EXPECT_FALSE(Shown("SelectionCanvas/Buy"));
    EXPECT_FALSE(Shown("SelectionCanvas/Congratulations"));
    // The coins and the unlock are immediate, but the panel appears only within the next 2.1
    // seconds and is gone 3.1 seconds later.
    advance(2.1);
    EXPECT_TRUE(Shown("SelectionCanvas/Congratulations"));
    advance(3.1);
    EXPECT_FALSE(Shown("SelectionCanvas/Congratulations"));
}

}  // namespace
