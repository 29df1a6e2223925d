/*
 * Animates a tank's tracks and road wheels from its controller's speed and pedals, and kills
 * damageable objects that it hits. Update needs an enabled controller, while the collision handler
 * checks its own enabled flag and the hub's status before it acts.
 */
#include "game/vehicles/ItsTank.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/gameplay/GameManager.h"
#include "game/progress/GameConstant.h"
#include "packages/weapons/DamageHandler.h"

namespace game {

void ItsTank::Update() {
    packages::CarController* car = carController.get();
    if (!car || !car->enabled()) return;
    const float s = car->speed();
    const float dt = engine::Time::deltaTime();
    float direction = 0;
    // Throttle wins when both inputs are pressed; with neither, the method returns and nothing is
    // turned.
    if (car->throttleInput() > 0)
        direction = -1;
    else if (car->brakeInput() > 0)
        direction = 1;
    else
        return;
    // The offset accumulates over frames. At speed 10 under throttle, a 0.02 s frame adds -0.2
    // here and turns each wheel by -1 degree.
    offset += direction * s * dt;
    for (const auto& tire : AllTires)
        if (tire) tire->Rotate(engine::Vector3(direction, 0, 0) * (s * kWheelTurn * dt));
    for (const auto& renderer : ChangeMaterialRenderers)
        if (renderer)
            if (engine::MaterialPtr material = renderer->material()) material->SetMainTextureOffset({0, offset});
}

void ItsTank::OnCollisionEnter(const engine::Collision& collision) {
    GameManager* hub = GameManager::Instance;
    if (!enabled() || !hub || hub->TpsStatus == PlayerStatus::ThirdPerson) return;
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    // The search includes parents, so a hit on a child part still finds the damage handler above
    // it.
    auto* damage = other->GetComponentInParent<packages::DamageHandler>();
    if (!damage) return;
    // Traffic cars are killed at any impact speed. A player-tagged object also needs an enabled
    // controller here and a relative speed above 2.
    if (other->CompareTag("TrafficCar")) {
        damage->Kill();
    } else if (other->CompareTag(GameConstant::Tag_Player)) {
        packages::CarController* car = carController.get();
        if (car && car->enabled() && collision.relativeVelocity.magnitude() > kPlayerRamSpeed) damage->Kill();
    }
}

}  // namespace game
