/*
 * On enable, finds the companion through the game manager and sets its species' texture; with no
 * manager, root or companion the material stays as it was.
 */
#include "game/companion/DogTextureChange.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/companion/AnimalController.h"
#include "game/gameplay/GameManager.h"

namespace game {

void DogTextureChange::OnEnable() {
    GameManager* manager = GameManager::Instance;
    engine::GameObject* root = manager ? manager->AnimalPerant.get() : nullptr;
    AnimalController* companion = root ? root->GetComponent<AnimalController>() : nullptr;
    if (!companion) return;
    // This is CurrentAnimal, not the owned species, so while a copy is on offer the offered
    // species' texture is chosen.
    CuurentAnimal = companion->CurrentAnimal;
    if (CuurentAnimal < 0 || CuurentAnimal >= static_cast<int>(DogteTextures.size())) {
        engine::Log::Warning("No texture for companion species " + std::to_string(CuurentAnimal));
        return;
    }
    if (DogMat) DogMat->SetMainTexture(DogteTextures[static_cast<std::size_t>(CuurentAnimal)]);
}

}  // namespace game
