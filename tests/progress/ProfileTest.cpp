/*
 * Follows the player's name between the input field, the stored preference and the labels that
 * show it. On the first step the Profile component loads a saved name into the field and the
 * labels; SaveName goes the other way, stores the field's text, updates the labels and sets the
 * profile flag. The tests vary what is stored or assigned before that first step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/Profile.h"
#include "game/menus/PlayerSelection.h"
#include "support/EngineFixture.h"

namespace {

namespace Prefs = engine::PlayerPrefs;

class ProfileTest : public testsupport::EngineTest {
protected:
    // The panel: an input field and two name labels, one of them left unassigned.
    game::Profile* MakeProfile() {
        auto* go = engine::GameObject::Create("ProfilePanel");
        field = go->AddComponent<engine::InputField>();
        label = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
        label->text = "Player";
        auto* profile = go->AddComponent<game::Profile>();
        profile->nameInputField = field;
        // The null entry stands for a label slot left empty; each update of the labels has to skip
        // it.
        profile->textsToUpdate = {label, nullptr};
        return profile;
    }
    engine::InputField* field = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(ProfileTest, StartShowsTheSavedName) {
    Prefs::SetString("ENTER YOUR NAME ......", "Ada");
    auto* profile = MakeProfile();
    step();
    EXPECT_EQ(profile->savedName, "Ada");
    EXPECT_EQ(field->text(), "Ada");
    EXPECT_EQ(label->text, "Ada");
}

TEST_F(ProfileTest, StartWithoutASavedNameKeepsTheDefaults) {
    auto* profile = MakeProfile();
    step();
    EXPECT_EQ(profile->savedName, "");
    // A missing name must not blank the label, whereas saving an empty name on purpose does, as a
    // later test shows.
    EXPECT_EQ(label->text, "Player");
}

TEST_F(ProfileTest, SavingStoresTheNameAndMarksTheProfile) {
    auto* profile = MakeProfile();
    step();
    // SaveName is given no reference to the garage, so it has to find this component itself.
    auto* garage = engine::GameObject::Create("Garage")->AddComponent<game::PlayerSelection>();
    garage->Profile = engine::GameObject::Create("NamePanel");
    field->SetText("Grace");
    profile->SaveName();
    EXPECT_FALSE(garage->Profile->activeSelf()) << "the garage's name panel closes";
    EXPECT_EQ(Prefs::GetString("ENTER YOUR NAME ......"), "Grace");
    EXPECT_EQ(label->text, "Grace");
    EXPECT_EQ(game::PrefsManager::GetProfile(), 1);
}

TEST_F(ProfileTest, AnEmptyNameIsSavedToo) {
    auto* profile = MakeProfile();
    step();
    profile->SaveName();
    EXPECT_TRUE(Prefs::HasKey("ENTER YOUR NAME ......"));
    // The fallback text tells a stored empty string from a missing entry, which would read as
    // unset.
    EXPECT_EQ(Prefs::GetString("ENTER YOUR NAME ......", "unset"), "");
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(game::PrefsManager::GetProfile(), 1);
}

TEST_F(ProfileTest, WithoutAnInputFieldNothingIsSaved) {
    auto* profile = MakeProfile();
    // Cleared before the step, so both the start and the save have to cope with the null field.
    profile->nameInputField = nullptr;
    step();
    profile->SaveName();
    EXPECT_FALSE(Prefs::HasKey("ENTER YOUR NAME ......"));
    EXPECT_EQ(game::PrefsManager::GetProfile(), 0);
}

}  // namespace
