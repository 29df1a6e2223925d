/*
 * Switches the under-water camera controller and effect together from one flag, which the water
 * triggers set and Update applies again each frame. Despite its name, IsOnGround means being in
 * water.
 */
#include "game/gameplay/checkWater.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/progress/GameConstant.h"
#include "packages/water/WaterSurface.h"

namespace game {

void checkWater::Update() {
    if (auto* controller = cameraController.get()) controller->SetEnabled(IsOnGround);
    if (auto* effect = waterCamera.get()) effect->SetEnabled(IsOnGround);
}

void checkWater::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(GameConstant::Tag_Water)) return;
    IsOnGround = true;
    // The height is set before Update enables the controller; a volume without a WaterSurface
    // keeps the previous height.
    if (auto* controller = cameraController.get())
        if (auto* surface = other->GetComponent<packages::WaterSurface>())
            controller->minimumHeight = surface->underwaterHeight;
    Update();
}

void checkWater::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(GameConstant::Tag_Water)) return;
    IsOnGround = false;
    // Applies the change at once instead of waiting for the next frame.
    Update();
}

void checkWater::OnParchuse() {
    if (UiManagerObject* hud = UiManagerObject::instance)
        if (hud->ParaShutButton) hud->ParaShutButton->SetActive(true);
}

}  // namespace game
