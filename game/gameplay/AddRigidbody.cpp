/*
 * Gives a prop a temporary rigid body when something with a matching tag touches it, then restores
 * the pose saved in Awake. Both trigger callbacks lead to Knock, which starts ResetCheck to undo
 * the fall.
 */
#include "game/gameplay/AddRigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void AddRigidbody::Awake() {
    pos = transform()->position();
    rot = transform()->rotation();
    rend = GetComponent<engine::Renderer>();
    if (!rend) rend = GetComponentInChildren<engine::Renderer>(true);
}

void AddRigidbody::OnTriggerEnter(engine::Collider* other) { Knock(other); }

void AddRigidbody::OnTriggerStay(engine::Collider* other) { Knock(other); }

void AddRigidbody::Knock(engine::Collider* other) {
    // The body doubles as the "already falling" mark, so repeated stay callbacks do not start a
    // second fall.
    if (!other || GetComponent<engine::Rigidbody>()) return;
    const engine::GameObject* by = other->gameObject();
    if (!by->CompareTag("Player") && !by->CompareTag("Vehicle") && !by->CompareTag("AiCar")) return;
    auto* body = gameObject()->AddComponent<engine::Rigidbody>();
    body->SetMass(kMass);
    engine::Destroy(body, kFallSeconds);
    StartCoroutine(ResetCheck());
    trig = true;
}

engine::Routine AddRigidbody::ResetCheck() {
    for (;;) {
        // Checks come at about 3, 6 and 9 seconds until the prop is out of view; a prop without a
        // renderer resets at the first.
        auto wait = engine::WaitForSeconds(kCheckSeconds);
        co_await wait;
        // Never snap back in front of the player.
        if (rend && rend->isVisible()) continue;
        // At the 3 second check the 5 second removal is still pending, so the body is removed
        // here.
        if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body);
        transform()->SetPositionAndRotation(pos, rot);
        trig = false;
        co_return;
    }
}

}  // namespace game
