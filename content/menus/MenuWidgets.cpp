/*
 * Small factories from which the menu scenes are put together. Each makes a named object through
 * Node, adds the components its kind needs and returns either the object or its main component, so
 * the caller can wire it further.
 */
#include "content/menus/MenuWidgets.h"

#include "engine/ui/Canvas.h"
#include "game/analytics/ScreenEvents.h"
#include "packages/sceneloader/SceneLoader.h"

namespace content::menu {

using engine::GameObject;

// A null parent makes a root object. The active flag is applied before the caller adds components,
// so on an inactive node they are added while it is off.
GameObject* Node(const std::string& name, GameObject* parent, bool active) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->SetActive(active);
    return go;
}

GameObject* Canvas(const std::string& name, bool active) {
    GameObject* go = Node(name, nullptr, active);
    go->AddComponent<engine::Canvas>();
    return go;
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text) {
    auto* label = Node(name, parent)->AddComponent<engine::Text>();
    label->text = text;
    return label;
}

engine::Button* Button(const std::string& name, GameObject* parent, const std::string& label,
                       std::function<void()> onClick, bool active) {
    GameObject* go = Node(name, parent, active);
    auto* button = go->AddComponent<engine::Button>();
    go->AddComponent<engine::Image>();
    // The label becomes the first child, so anything added later lies after it unless its sibling
    // index is changed.
    Label("Text", go, label);
    // An empty handler is not registered, so a button may be built without an action.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Slider* Slider(const std::string& name, GameObject* parent) {
    return Node(name, parent)->AddComponent<engine::Slider>();
}

GameObject* Screen(const std::string& name, GameObject* parent, game::ScenesName screen, bool active) {
    GameObject* go = Node(name, parent, active);
    go->AddComponent<game::ScreenEvents>()->ScreenName = screen;
    return go;
}

GameObject* Overlay(const std::string& name, GameObject* parent, bool active) {
    GameObject* go = Node(name, parent, active);
    go->AddComponent<engine::Image>();
    return go;
}

// The loader lives inside the panel, which starts inactive, so a search for it must include
// inactive objects.
GameObject* LoadingScreen(GameObject* parent, double minimumSeconds) {
    GameObject* loading = Node("Loading", parent, false);
    GameObject* loaderObject = Node("Loader", loading);
    auto* loader = loaderObject->AddComponent<packages::SceneLoader>();
    loader->panel = loading;
    loader->progressBar = Slider("Bar", loaderObject);
    loader->minimumSeconds = minimumSeconds;
    return loading;
}

}  // namespace content::menu
