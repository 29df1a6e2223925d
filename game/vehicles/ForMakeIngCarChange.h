#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "packages/car/CarController.h"

namespace game {

// A stretch of road where the player's car rides on wheels cambered to 90 degrees: set on
// entering, cleared on leaving, when the zone is switched off and when the player gets
// out inside it (no car leaves the zone then, so the zone itself notices).
class ForMakeIngCarChange : public engine::Behaviour {
public:
    static constexpr float kCamber = 90;

    // The last car adjusted.
    engine::Ref<packages::CarController> carController;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override;
    void Update() override;

private:
    static void SetCamber(packages::CarController& car, float camber);
};

}  // namespace game
