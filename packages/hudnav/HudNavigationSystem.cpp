/*
 * Keeps a list of HUD elements and, in LateUpdate, writes distance, viewport position and
 * visibility straight into their fields. Elements join through AddElement, which Awake also uses
 * for those already enabled, so the duplicate check covers both ways in. The list holds Ref
 * handles that can go null: elements() filters those out, while RemoveElement erases them along
 * with the element it was given.
 */
#include "packages/hudnav/HudNavigationSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace packages {

using engine::Vector3;

void HudNavigationSystem::Awake() {
    Instance = this;
    // Elements enabled before the system existed had nobody to join.
    for (HudNavigationElement* element : engine::FindObjectsOfType<HudNavigationElement>())
        if (element->isActiveAndEnabled()) AddElement(element);
}

void HudNavigationSystem::OnDestroy() {
    // Another system may have taken over Instance since; the check leaves that one registered.
    if (Instance.get() == this) Instance = nullptr;
}

void HudNavigationSystem::AddElement(HudNavigationElement* element) {
    if (!element) return;
    for (const auto& e : elements_)
        if (e.get() == element) return;
    elements_.push_back(element);
}

void HudNavigationSystem::RemoveElement(HudNavigationElement* element) {
    std::erase_if(elements_, [&](const engine::Ref<HudNavigationElement>& e) {
        return !e || e.get() == element;
    });
}

std::vector<HudNavigationElement*> HudNavigationSystem::elements() const {
    std::vector<HudNavigationElement*> live;
    for (const auto& e : elements_)
        if (e) live.push_back(e.get());
    return live;
}

void HudNavigationSystem::EnableSystem(bool enable) {
    enabled_ = enable;
    if (enable) return;
    // LateUpdate returns early while disabled, so the flags have to be cleared here or the last
    // measured markers would stay visible.
    for (HudNavigationElement* element : elements()) element->visible_ = false;
}

void HudNavigationSystem::Measure(HudNavigationElement& element) const {
    const Vector3 position = element.transform()->position();
    // With neither a player nor a camera, distance_ keeps its previous value.
    if (PlayerController)
        element.distance_ = Vector3::Distance(position, PlayerController->position());
    else if (PlayerCamera)
        element.distance_ = Vector3::Distance(position, PlayerCamera->transform()->position());
    if (PlayerCamera && PlayerCamera->isActiveAndEnabled()) {
        const Vector3 vp = PlayerCamera->WorldToViewportPoint(position);
        element.viewport_ = vp;
        // The view covers 0 to 1 on both axes, but a point behind the camera can project into that
        // square too, hence the depth test: (0.5, 0.5, -3) is off screen.
        element.onScreen_ = vp.z > 0 && vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1;
    } else {
        element.onScreen_ = false;
    }
    element.visible_ = enabled_ && element.showIndicator && element.onScreen_;
}

void HudNavigationSystem::LateUpdate() {
    if (!enabled_) return;
    for (HudNavigationElement* element : elements()) Measure(*element);
}

}  // namespace packages
