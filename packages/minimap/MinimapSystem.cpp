/*
 * Moves the minimap camera in LateUpdate, after the Update pass, so it follows where the player
 * ended up in this frame.
 */
#include "packages/minimap/MinimapSystem.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

namespace packages {

void MinimapSystem::Awake() {
    Instance = this;
    if (!minimapCamera) minimapCamera = GetComponentInChildren<engine::Camera>();
}

void MinimapSystem::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void MinimapSystem::LateUpdate() {
    if (!playerTransform || !minimapCamera) return;
    engine::Transform* view = minimapCamera->transform();
    const engine::Vector3 player = playerTransform->position();
    // The 90 degree pitch points the view down, and only the player's yaw is passed on, so a
    // leaning player does not tilt the map.
    view->SetPositionAndRotation(
        {player.x, view->position().y, player.z},
        engine::Quaternion::Euler(90, playerTransform->eulerAngles().y, 0));
}

}  // namespace packages
