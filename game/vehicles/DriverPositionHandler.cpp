/*
 * Drives a boat's state from a downward ray and its speed: Update refreshes Grounded, then Spray
 * starts or stops the particles. Amready frees and lifts the boat for driving, and Leveaboat shuts
 * wheels, spray and sound down again. ArrowEffect is hidden while the component is enabled and
 * shown while it is disabled.
 */
#include "game/vehicles/DriverPositionHandler.h"

#include "engine/physics/Physics.h"
#include "game/vehicles/CarControllerLink.h"

namespace game {

void DriverPositionHandler::Awake() {
    if (!rb) {
        rb = GetComponent<engine::Rigidbody>();
        // A parked boat would drift off on the water.
        if (rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
}

void DriverPositionHandler::Start() {
    if (engine::Transform* sounds = transform()->Find("All Audio Sources"))
        AllAudioSource = sounds->gameObject();
}

void DriverPositionHandler::OnEnable() {
    if (ArrowEffect) ArrowEffect->SetActive(false);
}

void DriverPositionHandler::OnDisable() {
    if (ArrowEffect) ArrowEffect->SetActive(true);
}

void DriverPositionHandler::Update() {
    // With the controller off, Grounded keeps its last reading, and Spray goes on using it.
    if (CarControllerLink::IsEnabled(gameObject())) {
        engine::Transform* t = transform();
        Grounded = engine::Physics::Raycast(t->position(), -t->up(), groundCheckDistance,
                                            LayerMask.value, engine::QueryTriggerInteraction::Collide);
    }
    Spray();
}

void DriverPositionHandler::Spray() {
    const float speed = CarControllerLink::SpeedKmh(gameObject());
    for (const auto& spray : AllParticals) {
        if (!spray) continue;
        if (Grounded && speed >= kSprayOnKmh) {
            if (!spray->isPlaying()) spray->Play();
        } else if (!Grounded || speed <= kSprayOffKmh) {
            if (spray->isPlaying()) spray->Stop();
        }
    }
}

void DriverPositionHandler::Amready() {
    CarControllerLink::SetWheels(gameObject(), true, 2, false);
    if (rb) {
        rb->SetConstraints(engine::RigidbodyConstraints::None);
        rb->SetUseGravity(true);
    }
    for (const auto& spray : AllParticals)
        if (spray) spray->gameObject()->SetActive(true);
    if (AllAudioSource) AllAudioSource->SetActive(true);
    transform()->SetPosition(transform()->position() + engine::Vector3::up() * 3);
    // The body gets the raised position as well, so that it and the transform agree.
    if (rb) rb->SetPosition(transform()->position());
}

void DriverPositionHandler::Leveaboat() {
    CarControllerLink::SetWheels(gameObject(), false, 2, false);
    // A boat left in mid-air is not frozen, so it can come down instead of hanging there.
    if (Grounded && rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    for (const auto& spray : AllParticals)
        if (spray) spray->gameObject()->SetActive(false);
    if (AllAudioSource) AllAudioSource->SetActive(false);
}

}  // namespace game
