/*
 * Takes health off the driven car at each hard enough hit and carries it through fire, wreck and
 * repair. OnEnable() settles the health, and half a second later Enabled() gathers the body parts
 * and wrecks the car again if that health is zero. OnCollisionEnter() feeds ApplyDamage(), which
 * calls Blast() and SchedulePanel() once nothing is left; HealthReset() brings the car back.
 * Enabled() and PanelLater() sleep before they act, so each compares a ticket on waking and gives
 * up if a newer event has outdated it.
 */
#include "game/vehicles/CarDamageUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MissionManger.h"
#include "game/progress/PrefsManager.h"
#include "game/shared/EnumNames.h"
#include "game/vehicles/CarControllerLink.h"
#include "game/vehicles/CarShadow.h"
#include "game/vehicles/VehicleProperties.h"

namespace game {

namespace {

engine::Image* HudDamageBar() {
    UiManagerObject* hud = UiManagerObject::instance;
    return hud ? hud->DamageFillImage.get() : nullptr;
}

bool MissionRunning() {
    MissionManger* missions = MissionManger::Instance;
    return missions && missions->IsMissionTime;
}

bool Driving() {
    GameManager* manager = GameManager::Instance;
    return manager && manager->TpsStatus == PlayerStatus::CarDriving;
}

void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void CarDamageUI::Awake() { StartTask(Creation()); }

engine::Routine CarDamageUI::Creation() {
    carController = GetComponent<packages::CarController>();
    if (carController) chassis = carController->chassis;
    auto wait = engine::Delay(1000);
    co_await wait;
    damageFillBar = HudDamageBar();
}

void CarDamageUI::OnEnable() {
    damageFillBar = HudDamageBar();
    const VehicleProperties* properties = GetComponent<VehicleProperties>();
    VehicleName = properties ? NameOf(properties->CurrentcarName) : "";
    if (SavesHealth()) {
        // With maxHealth 100, a saved 130 loads as 100 and a saved -5 as 0, which Enabled() then
        // treats as a wreck. std::clamp needs its upper bound not to be below the lower one, hence
        // the floor of 0 under maxHealth.
        const float saved = PrefsManager::GetFuel(VehicleName);
        // A damaged or foreign entry must not leave the bar and the wreck rules out of range.
        currentHealth = std::isfinite(saved) ? std::clamp(saved, 0.f, std::max(maxHealth, 0.f)) : maxHealth;
    } else if (!healthKnown_) {
        // Reached on the first enable only; healthKnown_ then keeps a non-saving car's health from
        // being refilled each time the player gets in.
        currentHealth = std::max(maxHealth, 0.f);
    }
    healthKnown_ = true;
    UpdateDamageUI();
    StartTask(Enabled());
}

engine::Routine CarDamageUI::Enabled() {
    // OnDisable() raises the counter too, so after a quick exit and re-entry only the newest of
    // the sleeping routines gets past the check below.
    const std::uint64_t ticket = ++enableTicket_;
    auto wait = engine::Delay(500);
    co_await wait;
    if (ticket != enableTicket_ || !enabled()) co_return;
    // Must come before Blast(), because OffCar() hides the body through this list.
    CollectBodyParts();
    if (currentHealth > 0) {
        isonetime = false;
        co_return;
    }
    // Saved as a wreck: getting in made it drivable again, so it is wrecked anew (next to
    // the wreck it left, if that still stands) and the repair is offered.
    Blast();
    SchedulePanel();
}

// Takes the direct children of the chassis. Without a chassis the list stays empty, and OffCar()
// and OnCar() then switch no body parts.
void CarDamageUI::CollectBodyParts() {
    Carbodyparts.clear();
    if (!chassis) return;
    engine::Transform* t = chassis->transform();
    for (int i = 0; i < t->childCount(); ++i) Carbodyparts.emplace_back(t->GetChild(i)->gameObject());
}

bool CarDamageUI::SavesHealth() const {
    const VehicleProperties* properties = GetComponent<VehicleProperties>();
    return !(properties && properties->TrafficVehicle);
}

void CarDamageUI::SaveHealth() {
    if (SavesHealth()) PrefsManager::SetFuel(VehicleName, currentHealth);
}

void CarDamageUI::OnDisable() {
    ++enableTicket_;
    // Read before CancelPanel() clears it; a panel still on its way also means the driving HUD has
    // to be brought back.
    const bool panelWaiting = panelPending_;
    CancelPanel();
    // Switched off with its car or its scene: nothing on the HUD to put right.
    if (!gameObject()->activeInHierarchy()) return;
    UiManagerObject* hud = UiManagerObject::instance;
    engine::GameObject* panel = hud ? hud->DamagePanel.get() : nullptr;
    const bool panelOpen = panel && panel->activeSelf();
    if (!(panelOpen || panelWaiting || isonetime)) return;
    // The wreck took the driving HUD away; only the driver could have closed the panel.
    SetShown(panel, false);
    if (!MissionRunning())
        if (LevelManager* level = LevelManager::Instance) level->isPanelOn = false;
    StartCoroutine(RestoreHudOnFoot());
}

engine::Routine CarDamageUI::RestoreHudOnFoot() {
    auto leftCar = engine::WaitUntil([] { return !Driving(); });
    co_await leftCar;
    UiManagerObject* hud = UiManagerObject::instance;
    // Enabled again by now means the player is back in this car, so the HUD is no longer this
    // routine's to restore.
    if (!hud || enabled()) co_return;
    if (!(hud->DamagePanel && hud->DamagePanel->activeSelf())) hud->ShowGamePlay();
}

void CarDamageUI::FixedUpdate() {
    stepSpeedKmh_ = carController ? carController->speed() : 0.f;
}

void CarDamageUI::OnCollisionEnter(const engine::Collision&) {
    if (!enabled() || !Driving() || !carController || !carController->enabled()) return;
    if (stepSpeedKmh_ < kHitSpeedKmh) return;
    // At 1.5 a hit, a car with 100 health drops below 20 on the 54th hit (19 left) and reaches
    // zero on the 67th, where the clamp swallows the last half point.
    ApplyDamage(kHitDamage);
    SaveHealth();
}

void CarDamageUI::ApplyDamage(float damage) {
    currentHealth = std::clamp(currentHealth - damage, 0.f, std::max(maxHealth, 0.f));
    UpdateDamageUI();
    if (currentHealth <= 0) {
        // Further hits on a wreck skip the blast but still ask for the panel, which
        // SchedulePanel() ignores while one is pending.
        if (!isonetime) Blast();
        SchedulePanel();
        return;
    }
    if (currentHealth < kFireBelow && !isonetime) {
        Logger::ShowLog(" FireEffet On ");
        SetFire(true);
    }
}

// Swaps the live car for a wreck: engine, HUD and body go off first, then the wreck is placed at
// the car's position and rotation. Saving health and offering the repair are left to the callers.
void CarDamageUI::Blast() {
    if (carController) carController->KillEngine();
    if (UiManagerObject* hud = UiManagerObject::instance) hud->HideGamePlay();
    OffCar();
    SetFire(false);
    GameManager* manager = GameManager::Instance;
    // A wreck of this car that still stands is kept instead of stacking a second one on it, and it
    // is handed to the manager again below.
    if (!wreck_ && manager && !manager->BlastCar.empty()) {
        engine::Engine& engine = engine::Engine::current();
        if (engine.HasTemplate(manager->BlastCar))
            wreck_ = engine.Instantiate(manager->BlastCar, transform()->position(), transform()->rotation());
    }
    if (manager && wreck_) manager->InstantiateObject = wreck_;
    // Keeps ApplyDamage() from blasting twice or relighting the fire, and tells OnDisable() that
    // there is a HUD to restore.
    isonetime = true;
}

void CarDamageUI::SchedulePanel() {
    if (panelPending_) return;
    panelPending_ = true;
    StartTask(PanelLater(++panelTicket_));
}

// The sleeping PanelLater() is not stopped; raising the ticket makes it return without effect when
// it wakes. A panel scheduled afterwards carries a newer ticket and is unaffected.
void CarDamageUI::CancelPanel() {
    panelPending_ = false;
    ++panelTicket_;
}

engine::Routine CarDamageUI::PanelLater(std::uint64_t ticket) {
    auto wait = engine::Delay(kPanelDelayMs);
    co_await wait;
    if (ticket != panelTicket_) co_return;
    panelPending_ = false;
    if (UiManagerObject* hud = UiManagerObject::instance) SetShown(hud->DamagePanel.get(), true);
    if (LevelManager* level = LevelManager::Instance) level->isPanelOn = true;
}

void CarDamageUI::UpdateDamageUI() {
    if (!damageFillBar) return;
    // The fill is a fraction, so 98.5 of 100 gives 0.985; a maxHealth of zero shows an empty bar
    // instead of dividing by it.
    damageFillBar->SetFillAmount(maxHealth > 0 ? currentHealth / maxHealth : 0.f);
}

void CarDamageUI::SetFire(bool on) {
    if (VehicleProperties* properties = GetComponent<VehicleProperties>()) SetShown(properties->FireEffect.get(), on);
}

// Freezes the body as kinematic and hides shadow, wheels, colliders and body parts. OnCar()
// reverses each of these, so a change to one needs its counterpart in the other.
void CarDamageUI::OffCar() {
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        rb->SetDrag(50);
        rb->SetIsKinematic(true);
    }
    if (CarShadow* shadow = GetComponent<CarShadow>())
        if (shadow->ombrePlane) shadow->ombrePlane->gameObject()->SetActive(false);
    CarControllerLink::SetWheelModelsShown(gameObject(), false);
    CarControllerLink::SetColliderParentActive(gameObject(), false);
    for (const auto& part : Carbodyparts) SetShown(part.get(), false);
}

void CarDamageUI::OnCar() {
    for (const auto& part : Carbodyparts) SetShown(part.get(), true);
    CarControllerLink::SetWheelModelsShown(gameObject(), true);
    CarControllerLink::SetColliderParentActive(gameObject(), true);
    if (CarShadow* shadow = GetComponent<CarShadow>())
        if (shadow->ombrePlane) shadow->ombrePlane->gameObject()->SetActive(true);
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        rb->SetDrag(0.05f);
        rb->SetIsKinematic(false);
    }
}

void CarDamageUI::HealthReset() {
    // Comes first so that a panel still waiting cannot open over the repaired car.
    CancelPanel();
    OnCar();
    isonetime = false;
    currentHealth = std::max(maxHealth, 0.f);
    // Without this save the stored zero would be loaded at the next OnEnable() and wreck the car
    // again.
    SaveHealth();
    if (carController) carController->StartEngine();
    if (!MissionRunning())
        if (LevelManager* level = LevelManager::Instance) level->isPanelOn = false;
    SetFire(false);
    UpdateDamageUI();
}

}  // namespace game
