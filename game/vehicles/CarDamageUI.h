#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Image.h"
#include "packages/car/CarChassis.h"
#include "packages/car/CarController.h"

namespace game {

// The driven car's health: hits at speed wear it down, low health sets the car on fire, and
// at zero the car blows up into a wreck and the HUD's damage panel offers a repair 2 s
// later. The hub enables it only while the player drives this car, so parked cars keep
// what they had. Health is saved per car model, under the model's name followed by
// "FuelCapacity".
//
// A hit is the start of a contact while the car was going at least 40 km/h in the physics
// step before it (a scrape along a wall is one hit, not one per step). A wrecked car keeps
// at most one damage panel pending; repairing or leaving the car drops it, and leaving
// closes a panel that is open, since only a driver can close it.
class CarDamageUI : public engine::Behaviour {
public:
    static constexpr float kHitDamage = 1.5f;
    static constexpr float kHitSpeedKmh = 40;
    static constexpr float kFireBelow = 20;
    static constexpr int kPanelDelayMs = 2000;

    engine::Ref<engine::Image> damageFillBar;
    float maxHealth = 100;
    float currentHealth = 100;
    // The car's model name, which keys its saved health.
    std::string VehicleName;
    std::vector<engine::Ref<engine::GameObject>> Carbodyparts;
    // Blown up since last enabled or repaired.
    bool isonetime = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The damage panel's close: back to full health, the body shown and the engine running.
    void HealthReset();
    void OnCar();
    void OffCar();

    bool panelPending() const { return panelPending_; }

private:
    void ApplyDamage(float damage);
    void UpdateDamageUI();
    void Blast();
    void SchedulePanel();
    void CancelPanel();
    void SetFire(bool on);
    void CollectBodyParts();
    // Road-traffic cars of one model are many cars under one name: each keeps its own health,
    // full when first driven, and saves none.
    bool SavesHealth() const;
    void SaveHealth();
    engine::Routine Creation();
    engine::Routine Enabled();
    engine::Routine PanelLater(std::uint64_t ticket);
    engine::Routine RestoreHudOnFoot();

    engine::Ref<packages::CarController> carController;
    engine::Ref<packages::CarChassis> chassis;
    // The controller's speed as the last physics step began, before any impact slowed it.
    float stepSpeedKmh_ = 0;
    bool panelPending_ = false;
    bool healthKnown_ = false;
    std::uint64_t panelTicket_ = 0;
    std::uint64_t enableTicket_ = 0;
    // This car's wreck, while it stands in the scene.
    engine::Ref<engine::GameObject> wreck_;
};

}  // namespace game
