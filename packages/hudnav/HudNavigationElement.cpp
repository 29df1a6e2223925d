/*
 * Registers the element with the navigation system while it is enabled; without a system, enabling
 * does nothing and disabling just clears the flags.
 */
#include "packages/hudnav/HudNavigationElement.h"

#include "packages/hudnav/HudNavigationSystem.h"

namespace packages {

void HudNavigationElement::OnEnable() {
    if (HudNavigationSystem* system = HudNavigationSystem::Instance) system->AddElement(this);
}

void HudNavigationElement::OnDisable() {
    visible_ = false;
    onScreen_ = false;
    if (HudNavigationSystem* system = HudNavigationSystem::Instance) system->RemoveElement(this);
}

}  // namespace packages
