#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/gameplay/GamePlayScene.h"
#include "content/gameplay/HudTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/menus/Data.h"
#include "game/missions/MissionManger.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/StaticVeriables.h"
#include "gameplay/RecordingAds.h"
#include "support/EngineFixture.h"

namespace gameplaytest {

// The real gameplay scene, loaded on demand after the test has written the saved choices.
class GamePlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        game::StaticVeriables::Reset();
        game::Data::AdType = 0;
        content::RegisterGamePlay(engine());
    }

    // Forgets every saved entry; the next Load starts as on a new installation.
    void FreshInstall() { engine::PlayerPrefs::DeleteAll(); }

    // Loads the scene and runs its first frame (the bootstrap, before its 200 ms continuation).
    void Load() {
        ASSERT_TRUE(engine().LoadScene(content::kGamePlayScene));
        step();
        ASSERT_TRUE(game::LevelManager::Instance);
        ASSERT_TRUE(game::UiManagerObject::instance);
    }
    // Loads and lets the bootstrap finish.
    void LoadAndSettle() {
        Load();
        advance(0.3);
    }

    // A façade that stays across scene loads, as the real one does, in place of the real one.
    RecordingAds& AddAds() {
        RemoveAds();
        engine::GameObject* go = engine::GameObject::Create("Ads");
        engine().DontDestroyOnLoad(go);
        return *go->AddComponent<RecordingAds>();
    }

    // No ad component from now on (the scene's real one goes at once).
    void RemoveAds() {
        for (auto* ads : engine().FindObjectsOfType<game::Tw_AdsCall>(true)) {
            ads->gameObject()->SetActive(false);
            engine().Destroy(ads->gameObject());
        }
    }

    game::LevelManager& level() { return *game::LevelManager::Instance; }
    game::UiManagerObject& hud() { return *game::UiManagerObject::instance; }
    game::GameManager& manager() { return *game::GameManager::Instance; }
    game::MissionManger& missions() { return *game::MissionManger::Instance; }

    engine::GameObject* HudWidget(std::string_view path) {
        engine::Transform* t = hud().transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Clicks the HUD button at `hudPath`, shown or not, as its bound handler receives it.
    void TapButton(std::string_view hudPath) {
        engine::GameObject* go = HudWidget(hudPath);
        ASSERT_TRUE(go) << hudPath;
        auto* button = go->GetComponent<engine::Button>();
        ASSERT_TRUE(button) << hudPath;
        button->onClick.Invoke();
    }
    bool Shown(std::string_view hudPath) {
        engine::GameObject* go = HudWidget(hudPath);
        return go && go->activeSelf();
    }
    int ActiveCharacter() {
        int found = -1;
        for (std::size_t i = 0; i < level().Characters.size(); ++i)
            if (level().Characters[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
};

}  // namespace gameplaytest
