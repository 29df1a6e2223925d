/*
 * Checks that enabling the component shows the model at the index saved as the selected character
 * and hides the others. The fixture builds three models and an inactive holder. Each test saves an
 * id first and then switches the holder on, because the selection is read at the moment of
 * enabling.
 */
#include "engine/core/GameObject.h"
#include "game/analytics/Check_CurrentMan.h"
#include "game/progress/PrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using game::Check_CurrentMan;

class Check_CurrentManTest : public testsupport::EngineTest {
protected:
    Check_CurrentManTest() {
        for (int i = 0; i < 3; ++i)
            models.push_back(engine::GameObject::Create("Man" + std::to_string(i)));
        holder = engine::GameObject::Create("CurrentMan");
        // Switched off before the component is added, so that it is not enabled while its list is
        // still empty and no id has been saved.
        holder->SetActive(false);
        check = holder->AddComponent<Check_CurrentMan>();
        for (auto* m : models) check->Characters.push_back(m);
        check->Characters.push_back(nullptr);  // a slot left unset in the scene
    }

    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto* m : models) out.push_back(m->activeSelf());
        return out;
    }

    std::vector<engine::GameObject*> models;
    engine::GameObject* holder = nullptr;
    Check_CurrentMan* check = nullptr;
};

TEST_F(Check_CurrentManTest, ShowsOnlyTheSelectedCharacterEachTimeItIsEnabled) {
    game::PrefsManager::SetSelectedCharacter(1);
    holder->SetActive(true);
    EXPECT_EQ(check->CurrentChracterNum, 1);
    EXPECT_EQ(check->CurrentcloneChracter.get(), models[1]);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));

    game::PrefsManager::SetSelectedCharacter(2);
    // Going off and on again is what triggers a new reading; saving the id alone leaves the shown
    // model as it was.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(check->CurrentcloneChracter.get(), models[2]);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(Check_CurrentManTest, AnIdWithoutAModelHidesAllAndIsLogged) {
    // Three ways to have no model: 3 is the unset slot, 4 is just past the four entries, and -1
    // lies before the first.
    for (int id : {3, 4, -1}) {
        // Starts each round with a model showing, so the checks below prove that the earlier
        // choice is cleared and hidden, not merely that nothing was ever shown.
        game::PrefsManager::SetSelectedCharacter(0);
        holder->SetActive(true);
        ASSERT_EQ(check->CurrentcloneChracter.get(), models[0]);
        holder->SetActive(false);

        game::PrefsManager::SetSelectedCharacter(id);
        // Keeps a message from an earlier round from satisfying the log check.
        log.Clear();
        holder->SetActive(true);
        EXPECT_EQ(check->CurrentChracterNum, id);
        EXPECT_EQ(check->CurrentcloneChracter.get(), nullptr) << id;
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false})) << id;
        EXPECT_TRUE(
            log.Contains("TW >>Check_CurrentMan: no model for character " + std::to_string(id)));
        holder->SetActive(false);
    }
}

}  // namespace
