#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

// The scene calls game code makes, on the current engine. Build order of this game:
// Splash 0, MenuScene 1, GamePlay 2, TW_CharacterSelection 3.
namespace SceneManager {
inline bool LoadScene(std::string_view name) { return Engine::current().LoadScene(name); }
inline bool LoadScene(int buildIndex) { return Engine::current().LoadScene(buildIndex); }
inline std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
    return Engine::current().LoadSceneAsync(name);
}
inline std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
    return Engine::current().LoadSceneAsync(buildIndex);
}
inline const SceneRecord& GetActiveScene() { return Engine::current().activeScene(); }
inline int sceneCountInBuildSettings() { return Engine::current().sceneCountInBuildSettings(); }
}  // namespace SceneManager

}  // namespace engine
