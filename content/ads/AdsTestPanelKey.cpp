/*
 * Flips the panel from its own active flag, so no separate open state can drift.
 */
#include "content/ads/AdsTestPanelKey.h"

#include "engine/input/Input.h"

namespace content {

void AdsTestPanelKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F9)) return;
    if (engine::GameObject* p = panel.get()) p->SetActive(!p->activeSelf());
}

}  // namespace content
