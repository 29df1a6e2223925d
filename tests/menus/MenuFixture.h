#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayerSelection.h"
#include "game/progress/StaticVeriables.h"
#include "game/progress/VehicleChoice.h"
#include "support/EngineFixture.h"

namespace menutest {

// The game's scenes as the runner has them; tests load the menu on the saved entries they
// wrote first.
class MenuTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        game::StaticVeriables::Reset();
        game::VehicleChoice::ClearTestDrive();
        content_ = content::Game();
        for (const auto& scene : content_.scenes) engine().RegisterScene(scene.name, scene.buildIndex, scene.build);
        content_.setUp(engine());
    }

    // Loads the menu and lets its delayed start run.
    void LoadMenu() {
        ASSERT_TRUE(engine().LoadScene("MenuScene"));
        step();
        advance(0.3);
        ASSERT_TRUE(game::MainMenu::instance);
        ASSERT_TRUE(game::PlayerSelection::instance);
    }

    // An object of the active scene by its path from a root, inactive ones included.
    engine::GameObject* Find(std::string_view path) {
        const auto slash = path.find('/');
        const std::string_view root = path.substr(0, slash);
        for (engine::GameObject* go : engine().RootObjects(engine().activeScene().handle)) {
            if (go->name() != root) continue;
            if (slash == std::string_view::npos) return go;
            if (engine::Transform* t = go->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }
    // A finger's tap: nothing happens unless the button is operable.
    void Tap(std::string_view path) {
        engine::GameObject* go = Find(path);
        ASSERT_TRUE(go) << "no object at " << path;
        auto* button = go->GetComponent<engine::Button>();
        ASSERT_TRUE(button) << path;
        ASSERT_TRUE(button->IsOperable()) << path << " cannot be tapped";
        button->Click();
    }
    bool Operable(std::string_view path) {
        engine::GameObject* go = Find(path);
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        return button && button->IsOperable();
    }
    bool Shown(std::string_view path) {
        engine::GameObject* go = Find(path);
        EXPECT_TRUE(go) << "no object at " << path;
        return go && go->activeInHierarchy();
    }

    game::MainMenu& menu() { return *game::MainMenu::instance; }
    game::PlayerSelection& garage() { return *game::PlayerSelection::instance; }

    content::GameContent content_;
};

}  // namespace menutest
