#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderer.h"
#include "packages/car/CarController.h"

namespace game {

// The tank: its tracks scroll and its road wheels turn with the speed while it is driven,
// and it crushes what it rams. Enabled by the hub only while the tank is driven.
class ItsTank : public engine::Behaviour {
public:
    // Rams above this relative speed kill a "Player"-tagged object.
    static constexpr float kPlayerRamSpeed = 2;
    // Degrees the road wheels turn per unit of speed per second.
    static constexpr float kWheelTurn = 5;

    std::vector<engine::Ref<engine::Renderer>> ChangeMaterialRenderers;
    std::vector<engine::Ref<engine::Transform>> AllTires;
    engine::Ref<packages::CarController> carController;

    float trackOffset() const { return offset; }

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    float offset = 0;
};

}  // namespace game
