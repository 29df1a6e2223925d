#include "content/GameplayProbe.h"

#include "content/gameplay/HudTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/progress/PrefsManager.h"
#include "game/shared/EnumNames.h"
#include "game/shared/PlayerStatus.h"
#include "packages/tps/ThirdPersonController.h"

namespace content {

namespace {

packages::ThirdPersonController* WalkingController() {
    game::LevelManager* level = game::LevelManager::Instance;
    if (!level) return nullptr;
    engine::GameObject* player = level->TpsPlayer;
    if (!player || !player->activeInHierarchy()) return nullptr;
    return player->GetComponent<packages::ThirdPersonController>();
}

}  // namespace

std::optional<std::string> GameplayProbe::currentMode() {
    game::GameManager* manager = game::GameManager::Instance;
    if (!manager) return std::nullopt;
    return std::string(game::NameOf(manager->TpsStatus));
}

std::vector<std::string> GameplayProbe::modeNames() {
    const auto& names = game::EnumNames<game::PlayerStatus>::names;
    return {names.begin(), names.end()};
}

engine::Transform* GameplayProbe::walker() {
    game::GameManager* manager = game::GameManager::Instance;
    if (manager && manager->TpsStatus != game::PlayerStatus::ThirdPerson) return nullptr;
    packages::ThirdPersonController* controller = WalkingController();
    return controller ? controller->transform() : nullptr;
}

void GameplayProbe::WalkTowards(const engine::Vector3& target) {
    packages::ThirdPersonController* controller = WalkingController();
    if (!controller) return;
    engine::Vector3 along = target - controller->transform()->position();
    along.y = 0;
    // The controller reads its stick relative to the camera's heading, as a thumb would.
    if (engine::Transform* camera = controller->cameraTransform) {
        const float yaw = camera->eulerAngles().y;
        along = engine::Quaternion::Inverse(engine::Quaternion::Euler(0, yaw, 0)) * along;
    }
    const engine::Vector3 direction = along.normalized();
    controller->SetMoveInput(engine::Vector2(direction.x, direction.z));
}

void GameplayProbe::StopWalking() {
    if (packages::ThirdPersonController* controller = WalkingController()) controller->ClearMoveInput();
}

std::optional<long long> GameplayProbe::coins() { return game::PrefsManager::GetCoinsValue(); }

std::vector<std::string> GameplayProbe::panels() {
    const char* const widgets[] = {hudpath::TpsControls,    hudpath::CarControle, hudpath::BikeControles,
                                   hudpath::BoatControles,  hudpath::HeliCanvas,  hudpath::TrainControles,
                                   hudpath::WheelControles, hudpath::Phone,       hudpath::BlankImage};
    std::vector<std::string> paths;
    for (const char* widget : widgets) paths.push_back(std::string(kHudTemplate) + "/" + widget);
    return paths;
}

}  // namespace content
