#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "packages/hudnav/HudNavigationElement.h"

namespace packages {

// The HUD's navigation markers: every enabled HudNavigationElement, measured against the
// player and the player camera after each frame's movement. The game re-points the
// camera and the player whenever the player changes body.
class HudNavigationSystem : public engine::Behaviour {
public:
    static inline engine::Ref<HudNavigationSystem> Instance;

    engine::Ref<engine::Camera> PlayerCamera;
    engine::Ref<engine::Transform> PlayerController;

    // Stopping the system hides every marker until it is enabled again.
    void EnableSystem(bool enable);
    bool isEnabled() const { return enabled_; }

    void AddElement(HudNavigationElement* element);
    void RemoveElement(HudNavigationElement* element);
    // The live elements, in the order they joined.
    std::vector<HudNavigationElement*> elements() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Measure(HudNavigationElement& element) const;

    std::vector<engine::Ref<HudNavigationElement>> elements_;
    bool enabled_ = true;
};

}  // namespace packages
