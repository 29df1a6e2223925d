/*
 * Switches a road vehicle between its driven and parked states by setting its effects, physics
 * body, controller and traffic components. VehicleReadyForDrive does its work in one call, while
 * GetOutVehicle starts the Park coroutine, which treats taken-over traffic, a car on the ground
 * and a car in the air differently. Update refreshes Grounded, which Park and CheckisGrounded rely
 * on, so an airborne car keeps this component enabled until it has landed. Trigger contacts pay
 * coins or fail the mission while the component is enabled.
 */
#include "game/vehicles/VehicleProperties.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/MissionManger.h"
#include "game/missions/MissionProperty.h"
#include "game/progress/GameConstant.h"
#include "game/progress/PlayerId.h"
#include "game/progress/Coins.h"
#include "game/progress/PrefsManager.h"
#include "game/shared/EnumNames.h"
#include "game/vehicles/CarControllerLink.h"
#include "game/vehicles/CarShadow.h"
#include "game/vehicles/ChangeCarTrafficToPlayer.h"
#include "game/vehicles/DriveReport.h"
#include "packages/traffic/TrafficAI.h"
#include "packages/traffic/TrafficAntiRollBar.h"
#include "packages/traffic/TrafficCar.h"

namespace game {

namespace {

// Null is ignored, so optional references can be passed in without a test.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

template <class T>
void SetEnabledOn(engine::GameObject* go, bool on) {
    if (!go) return;
    if (T* c = go->GetComponent<T>()) c->SetEnabled(on);
}

}  // namespace

void VehicleProperties::Awake() { StartCoroutine(Creation()); }

// Fills only references that are still empty, so assigned ones are kept.
engine::Routine VehicleProperties::Creation() {
    if (!Rb) Rb = GetComponent<engine::Rigidbody>();
    if (!_WeaponLauncher) {
        _WeaponLauncher = GetComponentInChildren<packages::WeaponLauncher>(true);
        if (_WeaponLauncher) _WeaponLauncher->SetEnabled(false);
    }
    SetActive(Lights.get(), false);
    if (!TrafficVehicle && !AllAudioSource) {
        auto wait = engine::Delay(10);
        co_await wait;
        // The child is found by this exact name. If there is none, AllAudioSource stays null and
        // the later SetActive calls skip it.
        if (engine::Transform* sounds = transform()->Find("All Audio Sources"))
            AllAudioSource = sounds->gameObject();
    }
}

void VehicleProperties::Update() { TestGround(); }

void VehicleProperties::TestGround() {
    engine::Transform* t = transform();
    // The ray follows the vehicle's own down axis, not the world's, so a car lying on its roof
    // casts it upwards. Trigger colliders do not count as ground.
    Grounded = engine::Physics::Raycast(t->position(), -t->up(), groundCheckDistance, LayerMask.value,
                                        engine::QueryTriggerInteraction::Ignore);
}

bool VehicleProperties::IsTakenOverTraffic() const {
    // What counts is that the component exists, not that it is enabled: SetTrafficForm(false)
    // disables it while the player drives, and Park must still recognise the car.
    return GetComponent<packages::TrafficCar>() != nullptr;
}

void VehicleProperties::SetTrafficForm(bool traffic) {
    engine::GameObject* go = gameObject();
    SetEnabledOn<packages::TrafficCar>(go, traffic);
    SetEnabledOn<packages::TrafficAI>(go, traffic);
    SetEnabledOn<packages::TrafficAntiRollBar>(go, traffic);
}

void VehicleProperties::VehicleReadyForDrive() {
    engine::GameObject* go = gameObject();
    if (IsDriver && Driver) Driver->SetActive(true);
    CarShadow* shadow = GetComponent<CarShadow>();
    if (shadow && shadow->ombrePlane) shadow->ombrePlane->gameObject()->SetActive(true);
    if (EmissionController) EmissionController->SetEnabled(true);
    SetActive(ConeEffect.get(), false);
    CarControllerLink::SetChassisEnabled(go, true);
    if (!TrafficVehicle) CarControllerLink::SetMapMarkerActive(go, false);
    SetActive(Lights.get(), true);
    CarControllerLink::SetEnabled(go, true);
    CarControllerLink::StartEngine(go);
    // Park can leave the body with a drag of 5 or 50, or kinematic after a landing. Both are
    // undone here so that the car can move again.
    if (Rb) {
        Rb->SetDrag(0.2f);
        Rb->SetConstraints(engine::RigidbodyConstraints::None);
        Rb->SetIsKinematic(false);
        Rb->SetUseGravity(true);
    }
    SetActive(AllAudioSource.get(), true);
    CarControllerLink::SetCameraConfigEnabled(go, true);
    // A car taken from traffic also has its traffic components disabled and changes to its player
    // form. The engine, already started above, is started once more through Starteni after a
    // delay.
    if (IsTakenOverTraffic()) {
        CarControllerLink::SetColliderParentActive(go, true);
        SetTrafficForm(false);
        if (auto* forms = GetComponent<ChangeCarTrafficToPlayer>()) forms->ChangeToPlayer();
        Invoke(&VehicleProperties::Starteni, 1.5);
    }
    CarControllerLink::ApplyCameraSettingsNow(go);
    CarControllerLink::SetWheels(go, true, 0, true);
    if (shadow) shadow->SetEnabled(true);
    if (IsOnInterSitail) ShowInter("GetInCar");
    ReportDrive();
}

void VehicleProperties::Starteni() { CarControllerLink::StartEngine(gameObject()); }

void VehicleProperties::ReportDrive() {
    // A vehicle without a PlayerId sends no report.
    if (PlayerId* id = GetComponent<PlayerId>()) SendDriveReport(*id, true, true);
}

void VehicleProperties::GetOutVehicle() { StartCoroutine(Park()); }

// The steps up to the ground test are shared by all vehicles; the branches after it decide how the
// body comes to rest and when this component goes off.
engine::Routine VehicleProperties::Park() {
    engine::GameObject* go = gameObject();
    if (IsDriver && Driver) Driver->SetActive(false);
    SetActive(AllAudioSource.get(), false);
    if (EmissionController) EmissionController->SetEnabled(false);
    SetActive(ConeEffect.get(), true);
    CarControllerLink::SetChassisEnabled(go, false);
    if (!TrafficVehicle) CarControllerLink::SetMapMarkerActive(go, true);
    CarControllerLink::KillEngine(go);
    HighForceBrake();
    CarControllerLink::SetWheels(go, false, -1, true);
    CarControllerLink::SetEnabled(go, false);
    SetActive(Lights.get(), false);
    CarControllerLink::SetCameraConfigEnabled(go, false);
    CarShadow* shadow = GetComponent<CarShadow>();
    if (shadow) shadow->SetEnabled(false);
    auto hidePlane = [&] {
        if (shadow && shadow->ombrePlane) shadow->ombrePlane->gameObject()->SetActive(false);
    };

    // The parked state may be entered while the hub has already switched the component
    // off, so the ground flag is taken fresh rather than from the last frame's test.
    TestGround();
    if (IsTakenOverTraffic()) {
        CarControllerLink::SetColliderParentActive(go, false);
        SetTrafficForm(true);
        if (auto* forms = GetComponent<ChangeCarTrafficToPlayer>()) forms->ChangeToTrafficAi();
        SetEnabled(false);
    } else if (!TrafficVehicle && Grounded) {
        hidePlane();
        if (Rb) {
            Rb->SetAngularDrag(0);
            Rb->SetDrag(50);
        }
        SetEnabled(false);
    } else if (!TrafficVehicle) {
        hidePlane();
        if (Rb) Rb->SetIsKinematic(true);
        auto wait = engine::Delay(500);
        co_await wait;
        if (Rb) {
            Rb->SetIsKinematic(false);
            const engine::Vector3 e = transform()->eulerAngles();
            // Only the roll is removed: angles of (10, 90, 45) become (10, 90, 0), so pitch and
            // heading survive.
            transform()->SetRotation(engine::Quaternion::Euler(e.x, e.y, 0));
            // The body gets the same rotation as the transform, so the two agree when physics
            // takes over again.
            Rb->SetRotation(transform()->rotation());
            Rb->SetAngularDrag(0.05f);
            Rb->SetDrag(5);
        }
        StartCoroutine(CheckisGrounded());
    }
    if (IsOnInterSitail) ShowInter("GetOutCar");
    // For an airborne car this runs after the delay and the release, so the fall starts without
    // leftover speed or spin.
    if (Rb) {
        Rb->SetVelocity({});
        Rb->SetAngularVelocity({});
    }
    CarControllerLink::HideWheelModels(go);
}

engine::Routine VehicleProperties::CheckisGrounded() {
    Logger::ShowLog("Grounded StartDebugging....");
    // Grounded changes through Update, so switching the component off during this wait would leave
    // the flag stale and the car unparked.
    auto landed = engine::WaitUntil([this] { return Grounded; });
    co_await landed;
    Logger::ShowLog(std::string("Grounded is true ") + (Grounded ? "True" : "False"));
    // The pause lets the car settle after first contact before it is frozen in place and the
    // ground tests stop.
    auto settle = engine::WaitForSeconds(1);
    co_await settle;
    if (Rb) Rb->SetIsKinematic(true);
    SetEnabled(false);
}

// One call takes off only a thousandth, so a speed of 20 becomes 19.98. Park brings the car to
// rest later by setting both velocities to zero.
void VehicleProperties::HighForceBrake() {
    if (!Rb) return;
    Rb->SetVelocity(Rb->velocity() * 0.999f);
    Rb->SetAngularVelocity(Rb->angularVelocity() * 0.999f);
}

void VehicleProperties::ShowInter(std::string_view Placement) {
    InterstitialPattern::Show(*this, Placement);
}

void VehicleProperties::LoadInter() { InterstitialPattern::Load(); }

void VehicleProperties::OnTriggerEnter(engine::Collider* other) {
    // Parked, the component is off but still hears contacts: only the driven vehicle takes
    // coins and falls from ramps.
    if (!other || !enabled()) return;
    engine::GameObject* hit = other->gameObject();
    if (hit->CompareTag(GameConstant::Tag_Coin)) {
        StartCoroutine(CollectCoin(hit));
    } else if (hit->CompareTag(GameConstant::Tag_Fail)) {
        FallFromRamp(*other);
    }
}

// Pays first, then hides the coin for 5 seconds so that it cannot be hit again meanwhile, and
// finally shows it for another pickup. The reference is tested again after the wait because the
// coin may be gone by then.
engine::Routine VehicleProperties::CollectCoin(engine::Ref<engine::GameObject> coin) {
    Coins::Add(kCoinReward);
    if (coin) coin->SetActive(false);
    auto wait = engine::WaitForSeconds(kCoinReturnSeconds);
    co_await wait;
    if (coin) coin->SetActive(true);
}

void VehicleProperties::FallFromRamp(engine::Collider& other) {
    UiManagerObject* hud = UiManagerObject::instance;
    // IsActivate works as a latch: it is set before the failure is reported, so further contacts
    // return here for as long as it stays set.
    if (!hud || hud->IsActivate) return;
    hud->IsActivate = true;
    Logger::ShowLog(" fail with " + other.gameObject()->name());
    hud->MissionWasted();
    MissionManger* missions = MissionManger::Instance;
    MissionProperty* mission = missions ? missions->currentProperty.get() : nullptr;
    // With no current mission the event is still sent, under an empty name.
    const std::string missionName = mission ? mission->ToString() : std::string();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance)
        analytics->MissionEvent(missionName, {}, {}, "FallFromRam");
    Logger::ShowLog((mission ? mission->gameObject()->name() : std::string()) + " :FailByFallingFromRamp",
                    true);
}

}  // namespace game
