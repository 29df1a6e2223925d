#include "content/Scenes.h"

#include <string>

#include "content/ads/AdsContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/progress/PrefsManager.h"

namespace content {

namespace {

using engine::GameObject;

GameObject* MakeCanvas(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::Canvas>();
    return go;
}

engine::Text* MakeText(const std::string& name, GameObject* parent, const std::string& text) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    return label;
}

engine::Button* MakeButton(const std::string& name, GameObject* parent, const std::string& label) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* button = go->AddComponent<engine::Button>();
    MakeText("Text", go, label);
    return button;
}

void LoadOnClick(engine::Button* button, std::string scene) {
    button->onClick.AddListener(
        [scene = std::move(scene)] { engine::Engine::current().LoadScene(scene); });
}

}  // namespace

void BuildCharacterSelection() {
    BuildAdsObject();
    GameObject* canvas = MakeCanvas("SelectionCanvas");
    MakeText("Title", canvas, "Character selection");
    LoadOnClick(MakeButton("BackButton", canvas, "Back"), "MenuScene");
    // Continue to play: the menu opens on the level list.
    engine::Button* next = MakeButton("ContinueButton", canvas, "Continue");
    next->onClick.AddListener([] { game::PrefsManager::SetMoveFromChracterSlection(2); });
    LoadOnClick(next, "MenuScene");
}

}  // namespace content
