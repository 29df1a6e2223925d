/*
 * Each frame eases the camera's rotation towards the target's, then turns the target about the up
 * axis: by a drag, or at a steady speed when no button is held or isMainMenu is set.
 */
#include "game/cameras/CameraRotation.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"

namespace game {

void CameraRotation::Update() {
    engine::Transform* spun = target;
    if (engine::Transform* camera = camObj; camera && spun)
        camera->SetRotation(
            engine::Quaternion::Slerp(camera->rotation(), spun->rotation(), engine::Time::deltaTime() * 10));
    if (!spun) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0) && !isMainMenu) {
        // The press frame only records the pointer, so the first drag step measures from here and
        // not from an old position.
        prevPos = pointer;
    } else if (engine::Input::GetMouseButton(0) && !isMainMenu) {
        // At 5 pixels per degree, a 50 pixel move turns the target by 10 degrees.
        spun->Rotate(engine::Vector3::up(), dragDirection * (pointer.x - prevPos.x) / kPixelsPerDegree);
        prevPos = pointer;
    } else {
        spun->Rotate(engine::Vector3::up(), speed * engine::Time::deltaTime());
    }
}

void CameraRotation::ExitMainMenu(bool value) {
    isMainMenu = value;
}

}  // namespace game
