#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace packages {

// The minimap: a camera looking straight down that stays over the player, keeps its own
// height and turns with the player so that the player's heading is up on the map. The
// game re-points playerTransform whenever the player changes body.
class MinimapSystem : public engine::Behaviour {
public:
    static inline engine::Ref<MinimapSystem> Instance;

    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Camera> minimapCamera;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace packages
