/*
 * Moves the player between walking and a car, boat, helicopter, motorbike, train or ferris wheel.
 * Each switch runs in two halves: the button's method swaps bodies, cameras and controls at once
 * behind a cover image, then Finish starts a task that waits, records the new status and runs the
 * matching second half, which mostly repoints the HUD and map. CurrentCar is read at the start of
 * a switch and handed on as an argument. Per-frame work fires a held rocket launcher and keeps the
 * weather and traffic with the rig in use.
 */
#include "game/gameplay/GameManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/TpsTriger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/gameplay/WheelController.h"
#include "game/missions/MissionManger.h"
#include "game/motorbike/RagdollActivator.h"
#include "game/motorbike/VelomarkBikeController.h"
#include "game/progress/PlayerId.h"
#include "game/progress/PrefsManager.h"
#include "game/shared/EnumNames.h"
#include "game/vehicles/BikeProperties.h"
#include "game/vehicles/CarControllerLink.h"
#include "game/vehicles/CarDamageUI.h"
#include "game/vehicles/DriveReport.h"
#include "game/vehicles/DriverPositionHandler.h"
#include "game/vehicles/HeliTrigger.h"
#include "game/vehicles/ItsTank.h"
#include "game/vehicles/VehicleProperties.h"
#include "sdk/analytics/DesignAnalytics.h"
#include "packages/chasecam/ChaseCamera.h"
#include "packages/helicopter/HelicopterController.h"
#include "packages/helicopter/HelicopterDamageManager.h"
#include "packages/helicopter/HelicopterRotor.h"
#include "packages/tps/ThirdPersonCamera.h"
#include "packages/train/TrainCarManager.h"
#include "packages/train/TrainManager.h"

namespace game {

namespace {

// Null is accepted here and in the transform overload, so the switches can pass optional scene
// references without testing each one.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetActive(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

engine::Camera* CameraUnder(engine::Transform* rig) {
    return rig ? rig->GetComponentInChildren<engine::Camera>(true) : nullptr;
}

UiManagerObject* Hud() { return UiManagerObject::instance; }
LevelManager* Level() { return LevelManager::Instance; }

// The panel is named by a member pointer, so the HUD is looked up only when the call runs. With no
// HUD instance the call does nothing, and callers need no test of their own.
void SetPanel(engine::Ref<engine::GameObject> UiManagerObject::Panels::*panel, bool on) {
    if (UiManagerObject* hud = Hud()) SetActive((hud->panels.*panel).get(), on);
}

// The same scheme as SetPanel, for objects held directly by the HUD instead of in its panels.
void SetHudObject(engine::Ref<engine::GameObject> UiManagerObject::*member, bool on) {
    if (UiManagerObject* hud = Hud()) SetActive((hud->*member).get(), on);
}

// A null target is a valid request: it detaches the camera, as GetOutHeli does. ApplyNow is then
// skipped, since it is called only when there is something to follow.
void SetChaseTarget(engine::Transform* rig, engine::Transform* target) {
    if (!rig) return;
    if (auto* chase = rig->GetComponentInChildren<packages::ChaseCamera>(true)) {
        chase->target = target;
        if (target) chase->ApplyNow();
    }
}

}  // namespace

// --- walking body -------------------------------------------------------------------------

engine::GameObject* GameManager::Character() const {
    LevelManager* level = Level();
    return level ? level->TpsPlayer.get() : nullptr;
}

engine::Transform* GameManager::ThirdPersonRig() const {
    LevelManager* level = Level();
    return level ? level->TpsCamera.get() : nullptr;
}

TpsTriger* GameManager::CharacterTriger() const {
    engine::GameObject* character = Character();
    return character ? character->GetComponent<TpsTriger>() : nullptr;
}

// Covers just the character and its camera rig. The companion, the on-foot controls and the
// rendering camera have their own calls, so a switch that uses this still has to handle those.
void GameManager::SetWalking(bool on) {
    SetActive(Character(), on);
    SetActive(ThirdPersonRig(), on);
}

void GameManager::SetOnFootControls(bool on) {
    LevelManager* level = Level();
    if (level && level->TpsControls) level->TpsControls->gameObject()->SetActive(on);
}

// Only records the rig; it does not switch it on. Update reads DefultCamera each frame to place
// the weather and the traffic spawner, so those follow whichever rig was recorded last.
void GameManager::SetRendering(engine::Transform* rig) {
    if (LevelManager* level = Level()) level->DefultCamera = rig;
}

// Null arguments are stored as they are, which drops the earlier camera or target instead of
// keeping it.
void GameManager::PointHud(engine::Camera* camera, engine::Transform* target) {
    if (!hud) return;
    hud->PlayerCamera = camera;
    hud->PlayerController = target;
}

void GameManager::PointMap(engine::Transform* target) {
    if (MapCanvasController) MapCanvasController->playerTransform = target;
}

// With no character, both the HUD and the map receive a null target, so neither goes on following
// the vehicle just left.
void GameManager::PointToCharacter() {
    engine::GameObject* character = Character();
    engine::Transform* body = character ? character->transform() : nullptr;
    PointHud(CameraUnder(ThirdPersonRig()), body);
    PointMap(body);
}

// Acts only on a phone that is open, so boarding with the phone already closed does not run the
// closing work a second time.
void GameManager::ClosePhone() {
    TpsTriger* triger = CharacterTriger();
    if (triger && triger->Uiphone && triger->Uiphone->activeSelf()) triger->ClosePhone();
}

// Used by the exits to set the character down beside the vehicle. Without an exit point or a
// character nothing is moved, the companion included.
void GameManager::PlaceAt(engine::Transform* exitPoint) {
    engine::GameObject* character = Character();
    if (!exitPoint || !character) return;
    engine::Transform* body = character->transform();
    body->SetPosition(exitPoint->position());
    // Only the heading is taken over, so the character stands upright beside a tilted vehicle:
    // exit point angles of (30, 90, 10) become (0, 90, 0).
    body->SetRotation(engine::Quaternion::Euler(0, exitPoint->eulerAngles().y, 0));
    if (auto* rb = character->GetComponent<engine::Rigidbody>()) {
        // The rigidbody is given the same pose as the transform so that the two agree at once, and
        // its velocity is cleared so that motion from before boarding does not carry the character
        // off the exit point.
        rb->SetPosition(body->position());
        rb->SetRotation(body->rotation());
        rb->SetVelocity({});
    }
    if (AnimalPerant) AnimalPerant->transform()->SetPosition(body->position());
}

// Accepts a null vehicle, and sends nothing for one without a PlayerId on the object itself;
// children are not searched. The helicopter and the bike pass true for withMobile, the boat, train
// and wheel false.
void GameManager::ReportDrive(engine::GameObject* vehicle, bool withMobile) {
    if (PlayerId* id = vehicle ? vehicle->GetComponent<PlayerId>() : nullptr)
        SendDriveReport(*id, false, withMobile);
}

// --- switch shape -------------------------------------------------------------------------

void GameManager::Cover(double coverSeconds) {
    // The cover runs on its own timer, independent of the wait in SecondHalf. To keep the second
    // half hidden, coverSeconds has to be longer than that wait, so raising one means checking the
    // other.
    SetHudObject(&UiManagerObject::blankimage, true);
    Invoke(&GameManager::offimage, coverSeconds);
}

void GameManager::offimage() { SetHudObject(&UiManagerObject::blankimage, false); }

// Listeners are told the new status straight away, while TpsStatus still holds the old one until
// SecondHalf has waited. A listener should therefore use the argument it is given and not read
// TpsStatus.
void GameManager::Finish(PlayerStatus status, int waitMs, Step secondHalf, engine::GameObject* vehicle) {
    if (OnVehicleInteraction.listenerCount() > 0) OnVehicleInteraction.Invoke(status);
    StartTask(SecondHalf(status, waitMs, secondHalf, vehicle));
}

// The vehicle is kept in a Ref across the wait and turned into a plain pointer only at the end.
// Each second half accepts null, and a new one must too, because several switches can start
// without a vehicle.
engine::Routine GameManager::SecondHalf(PlayerStatus status, int waitMs, Step secondHalf,
                                        engine::Ref<engine::GameObject> vehicle) {
    auto wait = engine::Delay(waitMs);
    co_await wait;
    // Set before the step runs, so the step and whatever it calls already see the new mode.
    TpsStatus = status;
    (this->*secondHalf)(vehicle.get());
}

// Second half for exits that have no vehicle work left after the wait; the bike and the train use
// it. The parameter exists to match the Step signature.
void GameManager::ToFoot(engine::GameObject*) { PointToCharacter(); }

// --- car ----------------------------------------------------------------------------------

void GameManager::GetInVehicle() {
    // Without a current car the method stops here: no cover, no listener call and no change of
    // status.
    engine::GameObject* car = CurrentCar;
    if (!car) return;
    engine::Time::SetTimeScale(1);
    SetHudObject(&UiManagerObject::FuelBarObject, true);
    SetHudObject(&UiManagerObject::DamageBarObject, true);
    Cover(1);
    if (auto* rb = car->GetComponent<engine::Rigidbody>()) rb->SetAngularDrag(0.05f);
    VehicleProperties* properties = car->GetComponent<VehicleProperties>();
    if (!properties) return;
    if (auto* damage = car->GetComponent<CarDamageUI>()) damage->SetEnabled(true);
    SetActive(AnimalPerant.get(), false);
    properties->SetEnabled(true);
    properties->VehicleReadyForDrive();
    // Getting out may place the car under AllCars. Taking it out again here means that moving or
    // switching off that parent no longer affects the car being driven.
    car->transform()->SetParent(nullptr);
    SetWalking(false);
    SetActive(VehicleCamera.get(), true);
    SetRendering(VehicleCamera);
    SetPanel(&UiManagerObject::Panels::CarControle, true);
    SetOnFootControls(false);
    if (properties->_WeaponLauncher) {
        // The member is shared by cars and helicopters, and Update fires through it while
        // IsUseUnlimited is set. The launcher gets the camera under the vehicle rig. Skid marks go
        // off for an armed car and come back on in ForcedCrashCategory.
        WeaponLauncher = properties->_WeaponLauncher;
        WeaponLauncher->SetEnabled(true);
        WeaponLauncher->camera = CameraUnder(VehicleCamera);
        CarControllerLink::SetSkidMarksEnabled(false);
        SetHudObject(&UiManagerObject::roaketButton, true);
    } else {
        // Hidden explicitly because ForcedCrashCategory does not hide it: after an armed car, the
        // button would otherwise still be showing in the next unarmed one.
        SetHudObject(&UiManagerObject::roaketButton, false);
    }
    if (auto* tank = car->GetComponentInChildren<ItsTank>(true)) tank->SetEnabled(true);
    ClosePhone();
    Finish(PlayerStatus::CarDriving, kSwitchWaitMs, &GameManager::CarIn, car);
}

// Second half of GetInVehicle. The chase camera gets its target only now and is applied at once,
// and the HUD and map leave the character for the car.
void GameManager::CarIn(engine::GameObject* car) {
    if (!car) return;
    SetChaseTarget(VehicleCamera, car->transform());
    PointHud(CameraUnder(VehicleCamera), car->transform());
    PointMap(car->transform());
    // The box on the car's root stays off while the player drives; ForcedCrashCategory switches it
    // on again.
    if (auto* box = car->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

// Cars and boats share this exit. The status recorded by SecondHalf decides: Boatmode goes to
// GetOutBoat, and every other status is treated as leaving a car. The helicopter, bike, train and
// wheel have exits of their own.
void GameManager::GetOutVehicle() {
    engine::Time::SetTimeScale(1);
    Logger::ShowLog("Here");
    if (TpsStatus == PlayerStatus::Boatmode)
        GetOutBoat();
    else
        ForcedCrashCategory();
}

// The ordinary way out of a car as well, since GetOutVehicle calls it. A null car or one without
// VehicleProperties still gives the player back the character, the controls and the walking
// camera; only the work on the car and the placing at its exit are skipped.
void GameManager::ForcedCrashCategory() {
    engine::GameObject* car = CurrentCar;
    Cover(1);
    SetActive(Character(), true);
    SetActive(AnimalPerant.get(), true);
    SetPanel(&UiManagerObject::Panels::CarControle, false);
    SetOnFootControls(true);
    VehicleProperties* properties = car ? car->GetComponent<VehicleProperties>() : nullptr;
    if (properties && properties->_WeaponLauncher) {
        WeaponLauncher = properties->_WeaponLauncher;
        WeaponLauncher->SetEnabled(false);
        CarControllerLink::SetSkidMarksEnabled(true);
    }
    // The walking rig goes on before the vehicle rig goes off, so there is no step at which both
    // are off.
    SetActive(ThirdPersonRig(), true);
    SetRendering(ThirdPersonRig());
    SetActive(VehicleCamera.get(), false);
    if (car)
        if (auto* damage = car->GetComponent<CarDamageUI>()) damage->SetEnabled(false);
    if (properties) {
        // Called while the component is still enabled; it is disabled only further down, once the
        // car has been handed back.
        properties->GetOutVehicle();
        if (auto* box = car->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
        // Outside a mission the car returns under AllCars; while IsMissionTime is set it is left
        // where it is in the hierarchy. A missing mission manager counts as no mission.
        MissionManger* missions = MissionManger::Instance;
        if (!(missions && missions->IsMissionTime) && AllCars)
            car->transform()->SetParent(AllCars->transform());
        properties->SetEnabled(false);
        PlaceAt(properties->TpsPosition);
    }
    Finish(PlayerStatus::ThirdPerson, kSwitchWaitMs, &GameManager::CarOut, car);
}

// Second half of leaving a car. The tank component was enabled at once on boarding but is disabled
// only here, so it stays on through the wait.
void GameManager::CarOut(engine::GameObject* car) {
    PointToCharacter();
    if (engine::Transform* rig = ThirdPersonRig())
        if (auto* camera = rig->GetComponent<packages::ThirdPersonCamera>()) camera->autoBehindTarget = false;
    if (auto* tank = car ? car->GetComponentInChildren<ItsTank>(true) : nullptr) tank->SetEnabled(false);
}

// --- boat ---------------------------------------------------------------------------------

void GameManager::GetInBoat() {
    // Boats are run through CarControllerLink and DriverPositionHandler instead of
    // VehicleProperties. The handler is optional: without it the boat is still boarded, but no
    // driver model is shown and no Amready call is made.
    engine::GameObject* boat = CurrentCar;
    engine::Time::SetTimeScale(1);
    // Boarding a car shows both bars and leaving it does not hide them, so they are hidden here
    // for a player who was in a car before.
    SetHudObject(&UiManagerObject::FuelBarObject, false);
    SetHudObject(&UiManagerObject::DamageBarObject, false);
    DriverPositionHandler* handler = boat ? boat->GetComponent<DriverPositionHandler>() : nullptr;
    if (handler) handler->SetEnabled(true);
    Cover(3);
    CarControllerLink::SetEnabled(boat, true);
    CarControllerLink::StartEngine(boat);
    if (handler) handler->Amready();
    CarControllerLink::SetCameraConfigEnabled(boat, true);
    // The marker is off while the player is aboard, because BoatIn makes the boat itself the map's
    // player. GetOutBoat brings it back so the empty boat is marked again.
    CarControllerLink::SetMapMarkerActive(boat, false);
    CarControllerLink::ApplyCameraSettingsNow(boat);
    SetPanel(&UiManagerObject::Panels::BoatControles, true);
    SetOnFootControls(false);
    if (handler) SetActive(handler->Driver.get(), true);
    ClosePhone();
    SetWalking(false);
    SetActive(VehicleCamera.get(), true);
    SetRendering(VehicleCamera);
    Finish(PlayerStatus::Boatmode, kSwitchWaitMs, &GameManager::BoatIn, boat);
}

// Second half of GetInBoat. The companion is hidden here, after the wait, whereas GetInVehicle
// hides it in the first half.
void GameManager::BoatIn(engine::GameObject* boat) {
    SetActive(AnimalPerant.get(), false);
    if (boat) {
        SetChaseTarget(VehicleCamera, boat->transform());
        PointHud(CameraUnder(VehicleCamera), boat->transform());
        PointMap(boat->transform());
    }
    // An armed car may have left this button showing, and boats get no launcher here.
    SetHudObject(&UiManagerObject::roaketButton, false);
    ReportDrive(boat, false);
}

// Reverses GetInBoat. The handler is used for the driver model and the exit point now, and is
// disabled only in BoatOut after the wait.
void GameManager::GetOutBoat() {
    engine::GameObject* boat = CurrentCar;
    engine::Time::SetTimeScale(1);
    Cover(3);
    DriverPositionHandler* handler = boat ? boat->GetComponent<DriverPositionHandler>() : nullptr;
    CarControllerLink::SetEnabled(boat, false);
    CarControllerLink::SetCameraConfigEnabled(boat, false);
    if (handler) handler->Leveaboat();
    // Linear and angular motion are both cleared, so the boat does not carry on travelling or
    // turning from its last speed once nobody steers it.
    if (auto* rb = boat ? boat->GetComponent<engine::Rigidbody>() : nullptr) {
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
    }
    CarControllerLink::SetMapMarkerActive(boat, true);
    SetPanel(&UiManagerObject::Panels::BoatControles, false);
    SetOnFootControls(true);
    if (handler) SetActive(handler->Driver.get(), false);
    SetActive(Character(), true);
    SetActive(AnimalPerant.get(), true);
    if (handler) PlaceAt(handler->Tpspos);
    SetActive(ThirdPersonRig(), true);
    SetRendering(ThirdPersonRig());
    SetActive(VehicleCamera.get(), false);
    Finish(PlayerStatus::ThirdPerson, kSwitchWaitMs, &GameManager::BoatOut, boat);
}

// Second half of GetOutBoat. The handler is looked up again from the vehicle passed in, because
// nothing else is carried across the wait.
void GameManager::BoatOut(engine::GameObject* boat) {
    PointToCharacter();
    if (boat)
        if (auto* handler = boat->GetComponent<DriverPositionHandler>()) handler->SetEnabled(false);
}

// --- helicopter ---------------------------------------------------------------------------

void GameManager::GetInHeli() {
    engine::GameObject* heli = CurrentCar;
    Cover(2);
    HeliTrigger* trigger = heli ? heli->GetComponentInChildren<HeliTrigger>(true) : nullptr;
    auto* controller = heli ? heli->GetComponent<packages::HelicopterController>() : nullptr;
    // Forces do not move a kinematic body, so this has to be off before HeliIn enables the flight
    // controller.
    if (auto* rb = heli ? heli->GetComponent<engine::Rigidbody>() : nullptr) rb->SetIsKinematic(false);
    if (trigger) SetActive(trigger->ConeEffectForHeli.get(), false);
    if (controller && controller->engineSound) controller->engineSound->SetEnabled(true);
    CarControllerLink::SetMapMarkerActive(heli, false);
    SetActive(HeliCamera.get(), true);
    SetWalking(false);
    Finish(PlayerStatus::Heli, kSwitchWaitMs, &GameManager::HeliIn, heli);
}

// Second half of GetInHeli. The engine sound and the camera start at once, but the flight
// controller, the rotors and the canvas wait until here, so the player cannot steer during the
// wait.
void GameManager::HeliIn(engine::GameObject* heli) {
    SetPanel(&UiManagerObject::Panels::HeliCanvas, true);
    SetOnFootControls(false);
    if (heli) {
        if (auto* controller = heli->GetComponent<packages::HelicopterController>()) {
            controller->SetEnabled(true);
            if (controller->mainRotor) controller->mainRotor->SetEnabled(true);
            if (controller->tailRotor) controller->tailRotor->SetEnabled(true);
        }
        // A trigger collider reports overlaps without stopping anything. Both shapes are made
        // solid so the helicopter can land on and hit things.
        if (auto* box = heli->GetComponent<engine::BoxCollider>()) box->SetIsTrigger(false);
        if (auto* capsule = heli->GetComponent<engine::CapsuleCollider>()) capsule->SetIsTrigger(false);
        SetChaseTarget(HeliCamera, heli->transform());
        // Held false while the player flies; GetOutHeli sets it back to true.
        if (auto* damage = heli->GetComponentInChildren<packages::HelicopterDamageManager>(true))
            damage->readyToBeDestroyed = false;
        PointMap(heli->transform());
    }
    HeliTrigger* trigger = heli ? heli->GetComponentInChildren<HeliTrigger>(true) : nullptr;
    // The same launcher scheme as for cars, except that the launcher comes from the HeliTrigger,
    // the camera from the helicopter rig, and the button is heliRoket. An unarmed helicopter hides
    // that button.
    if (trigger && trigger->_WeaponLauncher) {
        WeaponLauncher = trigger->_WeaponLauncher;
        WeaponLauncher->SetEnabled(true);
        WeaponLauncher->camera = CameraUnder(HeliCamera);
        CarControllerLink::SetSkidMarksEnabled(false);
        SetHudObject(&UiManagerObject::heliRoket, true);
    } else {
        SetHudObject(&UiManagerObject::heliRoket, false);
    }
    ClosePhone();
    ReportDrive(heli, true);
}

// Shuts the helicopter down and puts the player on foot. The trigger and controller are fetched
// once at the top, so the later steps still work after CurrentCar is cleared.
void GameManager::GetOutHeli() {
    engine::GameObject* heli = CurrentCar;
    Cover(2);
    HeliTrigger* trigger = heli ? heli->GetComponentInChildren<HeliTrigger>(true) : nullptr;
    auto* controller = heli ? heli->GetComponent<packages::HelicopterController>() : nullptr;
    if (controller && controller->engineSound) controller->engineSound->SetEnabled(false);
    if (trigger) SetActive(trigger->ConeEffectForHeli.get(), true);
    // EngineOff runs while the controller is still enabled; the rotors and the controller itself
    // are disabled further down.
    if (controller) controller->EngineOff();
    CarControllerLink::SetMapMarkerActive(heli, true);
    SetActive(HeliCamera.get(), false);
    SetWalking(true);
    SetActive(AnimalPerant.get(), true);
    if (trigger && trigger->_WeaponLauncher) {
        trigger->_WeaponLauncher->SetEnabled(false);
        CarControllerLink::SetSkidMarksEnabled(true);
    }
    SetPanel(&UiManagerObject::Panels::HeliCanvas, false);
    SetOnFootControls(true);
    if (trigger) PlaceAt(trigger->TPSPositionForHeli);
    if (controller) {
        if (controller->mainRotor) controller->mainRotor->SetEnabled(false);
        if (controller->tailRotor) controller->tailRotor->SetEnabled(false);
        controller->SetEnabled(false);
    }
    if (heli)
        if (auto* damage = heli->GetComponentInChildren<packages::HelicopterDamageManager>(true))
            damage->readyToBeDestroyed = true;
    // The other exits here do not clear CurrentCar themselves. From now on Speedup ignores its
    // slider and Update leaves MapPath alone until another vehicle is set. Finish gets the local
    // pointer, which is still valid for the second half.
    CurrentCar = nullptr;
    SetChaseTarget(HeliCamera, nullptr);
    Finish(PlayerStatus::ThirdPerson, kSwitchWaitMs, &GameManager::HeliOut, heli);
}

// Differs from ToFoot in the HUD target: the HUD is given the camera rig's own transform, while
// the map is given the character.
void GameManager::HeliOut(engine::GameObject*) {
    engine::GameObject* character = Character();
    engine::Transform* rig = ThirdPersonRig();
    PointHud(CameraUnder(rig), rig);
    PointMap(character ? character->transform() : nullptr);
}

// --- motorbike ----------------------------------------------------------------------------

void GameManager::SitOnBike() {
    engine::GameObject* bike = CurrentCar;
    engine::Time::SetTimeScale(1);
    Cover(2);
    SetWalking(false);
    SetActive(AnimalPerant.get(), false);
    SetActive(BikeCam.get(), true);
    SetRendering(BikeCam);
    SetOnFootControls(false);
    SetPanel(&UiManagerObject::Panels::BikeControles, true);
    auto* controller = bike ? bike->GetComponentInChildren<Velomark::VelomarkBikeController>(true) : nullptr;
    if (controller) {
        controller->SetEnabled(true);
        controller->BikeSkidMarkOn();
        // Each of the three sources may be absent, so each is tested before it is played.
        // GetoutBike stops the same three.
        for (engine::AudioSource* sound : {controller->bikeAudio.engineSound.get(), controller->bikeAudio.SkidSound.get(),
                                           controller->bikeAudio.gearShiftSound.get()})
            if (sound) sound->Play();
        // The ragdoll first puts the bike back in order and is then enabled, so it is on for the
        // whole ride; GetoutBike disables it again.
        if (Velomark::RagdollActivator* ragdoll = controller->bikeReferences.ragdollActivator.get()) {
            ragdoll->ReEnableBike();
            ragdoll->SetEnabled(true);
        }
    }
    if (auto* rb = bike ? bike->GetComponent<engine::Rigidbody>() : nullptr) rb->SetIsKinematic(false);
    CarControllerLink::SetMapMarkerActive(bike, false);
    BikeProperties* properties = bike ? bike->GetComponent<BikeProperties>() : nullptr;
    if (properties) {
        properties->changeColide();
        SetActive(properties->ConEffect.get(), false);
    }
    ClosePhone();
    Finish(PlayerStatus::BikeDriving, kSwitchWaitMs, &GameManager::BikeIn, bike);
}

// Second half of SitOnBike. The bike is stood up first, so a ride starts upright even if the bike
// was lying on its side.
void GameManager::BikeIn(engine::GameObject* bike) {
    BikeRespawn();
    if (bike) {
        PointHud(CameraUnder(BikeCam), bike->transform());
        PointMap(bike->transform());
    }
    ReportDrive(bike, true);
}

// Works on CurrentCar and not on an argument, so it can also be called on its own during a ride.
// It does nothing without a vehicle.
void GameManager::BikeRespawn() {
    engine::GameObject* bike = CurrentCar;
    if (!bike) return;
    engine::Transform* t = bike->transform();
    // Lifts the bike 3 units and drops all rotation, the heading included: a bike lying at (10, 1,
    // 5) ends up at (10, 4, 5), upright and facing the world's forward direction. The height lets
    // it come down on its wheels instead of overlapping the ground.
    t->SetPositionAndRotation(t->position() + engine::Vector3::up() * 3, engine::Quaternion::identity());
    if (auto* rb = bike->GetComponent<engine::Rigidbody>()) {
        // As in PlaceAt, the rigidbody is given the transform's new pose so that the two do not
        // disagree.
        rb->SetPosition(t->position());
        rb->SetRotation(t->rotation());
    }
}

void GameManager::GetoutBike() {
    engine::GameObject* bike = CurrentCar;
    engine::Time::SetTimeScale(1);
    Cover(2);
    SetRendering(ThirdPersonRig());
    SetWalking(true);
    SetActive(AnimalPerant.get(), true);
    SetActive(BikeCam.get(), false);
    SetOnFootControls(true);
    SetPanel(&UiManagerObject::Panels::BikeControles, false);
    auto* controller = bike ? bike->GetComponentInChildren<Velomark::VelomarkBikeController>(true) : nullptr;
    if (controller) {
        // Smoke and sounds are stopped before the controller is disabled, so neither depends on it
        // still running.
        controller->OffBikeTireSmoke();
        for (engine::AudioSource* sound : {controller->bikeAudio.engineSound.get(), controller->bikeAudio.SkidSound.get(),
                                           controller->bikeAudio.gearShiftSound.get()})
            if (sound) sound->Stop();
        controller->SetEnabled(false);
        if (Velomark::RagdollActivator* ragdoll = controller->bikeReferences.ragdollActivator.get())
            ragdoll->SetEnabled(false);
    }
    // Left under physics on purpose of the same setting as in SitOnBike: a riderless bike can
    // still fall over and be pushed.
    if (auto* rb = bike ? bike->GetComponent<engine::Rigidbody>() : nullptr) rb->SetIsKinematic(false);
    CarControllerLink::SetMapMarkerActive(bike, true);
    BikeProperties* properties = bike ? bike->GetComponent<BikeProperties>() : nullptr;
    if (properties) {
        PlaceAt(properties->bikePos);
        properties->BikeLevave();
        SetActive(properties->ConEffect.get(), true);
    }
    Finish(PlayerStatus::ThirdPerson, kSwitchWaitMs, &GameManager::ToFoot, bike);
}

// --- train --------------------------------------------------------------------------------

void GameManager::GetInTrain() {
    engine::GameObject* train = CurrentCar;
    engine::Time::SetTimeScale(1);
    Cover(2);
    if (train) {
        if (auto* manager = train->GetComponent<packages::TrainManager>()) manager->SetEnabled(true);
        if (auto* cars = train->GetComponentInChildren<packages::TrainCarManager>(true)) cars->SetEnabled(true);
        if (auto* manager = train->GetComponentInChildren<packages::TrainManager>(true)) manager->StartTrain();
    }
    SetPanel(&UiManagerObject::Panels::TrainControles, true);
    SetOnFootControls(false);
    ClosePhone();
    SetActive(Character(), false);
    SetActive(AnimalPerant.get(), false);
    SetActive(ThirdPersonRig(), false);
    SetActive(TrainCamera.get(), true);
    Finish(PlayerStatus::Trainmode, kSwitchWaitMs, &GameManager::TrainIn, train);
}

// Second half of GetInTrain. The HUD follows the object that was boarded, while the map follows
// the separate Train member; if that is not set, the map gets no target.
void GameManager::TrainIn(engine::GameObject* train) {
    PointHud(CameraUnder(TrainCamera), train ? train->transform() : nullptr);
    PointMap(Train ? Train->transform() : nullptr);
    ReportDrive(train, false);
}

// Reverses GetInTrain. The train is stopped before its manager is disabled, and the manager
// pointer is kept because it also supplies the exit point.
void GameManager::GetoutTrain() {
    engine::GameObject* train = CurrentCar;
    engine::Time::SetTimeScale(1);
    Cover(2);
    packages::TrainManager* manager = train ? train->GetComponentInChildren<packages::TrainManager>(true) : nullptr;
    if (manager) {
        manager->StopTrain();
        manager->SetEnabled(false);
    }
    if (train)
        if (auto* cars = train->GetComponentInChildren<packages::TrainCarManager>(true)) cars->SetEnabled(false);
    SetPanel(&UiManagerObject::Panels::TrainControles, false);
    SetOnFootControls(true);
    SetActive(Character(), true);
    SetActive(AnimalPerant.get(), true);
    SetActive(ThirdPersonRig(), true);
    SetRendering(ThirdPersonRig());
    SetActive(TrainCamera.get(), false);
    // Without a manager there is no exit point, and the character reappears without being moved.
    if (manager) PlaceAt(manager->exitPoint);
    Finish(PlayerStatus::ThirdPerson, kSwitchWaitMs, &GameManager::ToFoot, train);
}

// --- ferris wheel -------------------------------------------------------------------------

void GameManager::SitOnwheel() {
    engine::GameObject* ride = CurrentCar;
    Cover(2);
    SetWalking(false);
    // The wheel brings its own camera and its own seated figure, so no rig of this class is
    // switched on. Without a WheelController the player is still taken off foot and given the
    // wheel controls.
    WheelController* wheel = ride ? ride->GetComponentInChildren<WheelController>(true) : nullptr;
    if (wheel) {
        wheel->SetEnabled(true);
        wheel->rotationSpeed = 10;
        SetActive(wheel->Camera.get(), true);
        SetActive(wheel->hudPlayer.get(), true);
    }
    SetOnFootControls(false);
    SetPanel(&UiManagerObject::Panels::WheelControles, true);
    ClosePhone();
    SetActive(AnimalPerant.get(), false);
    // Boarding the wheel uses its own wait, kWheelSwitchWaitMs; leaving it uses the common one.
    Finish(PlayerStatus::WheelMode, kWheelSwitchWaitMs, &GameManager::WheelIn, ride);
}

// Second half of SitOnwheel. The HUD looks through the wheel's camera but keeps the character as
// its target, even though the character is switched off during the ride.
void GameManager::WheelIn(engine::GameObject* ride) {
    WheelController* wheel = ride ? ride->GetComponentInChildren<WheelController>(true) : nullptr;
    engine::GameObject* character = Character();
    PointHud(wheel && wheel->Camera ? wheel->Camera->GetComponentInChildren<engine::Camera>(true) : nullptr,
             character ? character->transform() : nullptr);
    // PlayerId is read from the object that carries the WheelController, which may be a child of
    // the ride; the ride itself is the fallback.
    ReportDrive(wheel ? wheel->gameObject() : ride, false);
}

// There is no exit point for the wheel: the character is switched on again without being moved.
void GameManager::LevaeWheel() {
    engine::GameObject* ride = CurrentCar;
    Cover(2);
    SetActive(Character(), true);
    SetActive(AnimalPerant.get(), true);
    SetActive(ThirdPersonRig(), true);
    SetOnFootControls(true);
    SetPanel(&UiManagerObject::Panels::WheelControles, false);
    WheelController* wheel = ride ? ride->GetComponentInChildren<WheelController>(true) : nullptr;
    if (wheel) {
        // Boarding sets the same speed of 10, and the controller is left enabled, so the wheel
        // goes on turning after the player has left.
        wheel->rotationSpeed = 10;
        SetActive(wheel->Camera.get(), false);
        SetActive(wheel->hudPlayer.get(), false);
    }
    Finish(PlayerStatus::ThirdPerson, kSwitchWaitMs, &GameManager::WheelOut, ride);
}

// The other exits move the companion through PlaceAt. The wheel has no such call, so the companion
// is brought to the character here.
void GameManager::WheelOut(engine::GameObject*) {
    PointToCharacter();
    engine::GameObject* character = Character();
    if (character && AnimalPerant) AnimalPerant->transform()->SetPosition(character->transform()->position());
}

// --- phone, weapon, frame -----------------------------------------------------------------

void GameManager::ForMobileCars(int lValue) {
    // The choice reaches CarMobile through the saved preference, not as an argument, so it has to
    // be stored before that call.
    PrefsManager::SetMobileCar(lValue);
    ShowInter("Get_Car_By_Mobile");
    CarMobile();
    sdk::analytics::DesignAnalytics::Instance().AddAdEvent(sdk::analytics::AdAction::Show,
                                                          sdk::analytics::AdType::Playable, "Max", "Get_Car_By_Mobile");
}

void GameManager::CarMobile() {
    engine::GameObject* character = Character();
    // A vehicle is made only for a player on foot. In any other mode this part is skipped, yet the
    // phone is still closed and the time scale restored below.
    if (TpsStatus == PlayerStatus::ThirdPerson && character) {
        player = character->transform();
        // The spot is ahead of and above the player, and the vehicle looks along the player's
        // right, so its side is towards them. With offsets of 5 forward and 1 up, a player at the
        // origin whose forward is (0, 0, 1) and right is (1, 0, 0) gets it at (0, 1, 5), facing
        // (1, 0, 0).
        const engine::Vector3 at = player->position() + player->forward() * forwardOffset +
                                   engine::Vector3::up() * upwardOffset;
        const engine::Quaternion facing = engine::Quaternion::LookRotation(player->right());
        const int index = PrefsManager::GetMobileCar();
        // The saved choice may come from an older build with more phone vehicles.
        if (index < 0 || index >= static_cast<int>(ForMobileCar.size())) {
            Logger::ShowLog("GetByMobile: no vehicle " + std::to_string(index), true);
        } else if (engine::GameObject* car = engine::Instantiate(ForMobileCar[static_cast<std::size_t>(index)], at, facing)) {
            DefaultRewardedCar = car;
            // It appears above the player's level, so physics has to be on for it to settle onto
            // the ground.
            if (auto* rb = car->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(false);
            if (auto* properties = car->GetComponent<VehicleProperties>()) {
                properties->IsOnInterSitail = false;
                if (properties->ConeEffect) properties->ConeEffect->SetActive(false);
            }
            if (auto* id = car->GetComponent<PlayerId>()) {
                const std::string name = NameOf(id->CarIdByName);
                if (AnalyticsManager* analytics = AnalyticsManager::Instance) analytics->MobileEvent(name);
                Logger::ShowLog("GetByMobile" + name);
            }
        }
    }
    if (TpsTriger* triger = CharacterTriger()) {
        // Opening the phone hid the play controls; closing it here must bring them back, or
        // the player is left with no controls at all.
        const bool wasOpen = triger->Uiphone && triger->Uiphone->activeSelf();
        // This call changes the state that wasOpen records, so the flag has to be read before it.
        triger->ClosePhone();
        if (wasOpen)
            if (UiManagerObject* hud = UiManagerObject::instance) hud->ShowGamePlay();
    }
    engine::Time::SetTimeScale(1);
}

// Only stores whether fire is held. Update calls ShootRocket on every frame until false arrives,
// so a release must be reported as well as a press.
void GameManager::ShootRaoket(bool val) { IsUseUnlimited = val; }

void GameManager::Speedup(engine::Slider* slider) {
    if (!slider || !CurrentCar) return;
    // The slider sets targetValue, while boarding and leaving set rotationSpeed. A current vehicle
    // without a WheelController ignores it.
    if (auto* wheel = CurrentCar->GetComponentInChildren<WheelController>(true)) wheel->targetValue = slider->value();
}

void GameManager::OnAnimalObject() {
    // Shows the companion and brings it to the character. If there is no character, it is still
    // shown but stays where it was.
    if (!AnimalPerant) return;
    AnimalPerant->SetActive(true);
    if (engine::GameObject* character = Character())
        AnimalPerant->transform()->SetPosition(character->transform()->position());
}

void GameManager::ShowInter(std::string_view Placement) { InterstitialPattern::Show(*this, Placement); }

void GameManager::LoadInter() { InterstitialPattern::Load(); }

// Sets up the walking state before the first switch. DefultCamera must have a rig here, because
// Update moves the weather and the traffic spawner only when one is recorded.
void GameManager::Start() {
    LevelManager* level = Level();
    if (!level) return;
    engine::Transform* body = level->TpsPlayer ? level->TpsPlayer->transform() : nullptr;
    PointHud(CameraUnder(level->TpsCamera), body);
    PointMap(body);
    level->DefultCamera = level->TpsCamera;
}

void GameManager::Update() {
    if (IsUseUnlimited && WeaponLauncher) WeaponLauncher->ShootRocket();
    LevelManager* level = Level();
    if (level && level->DefultCamera) {
        engine::Transform* view = level->DefultCamera;
        // The weather takes over only the view's position and keeps its own rotation. The traffic
        // spawner takes both, so it also turns with the view.
        if (Weather) Weather->SetPosition(view->position());
        if (TrafficSpawn) TrafficSpawn->SetPositionAndRotation(view->position(), view->rotation());
    }
    MissionManger* missions = MissionManger::Instance;
    // During a mission the path's origin is kept on the current vehicle, frame by frame.
    if (missions && missions->IsMissionTime && MapPath && CurrentCar)
        MapPath->transform()->SetPosition(CurrentCar->transform()->position());
    if (TrafficCarsParentObject) {
        // Traffic is on unless a mission manager exists and has Trafficoff set; with no manager it
        // stays on.
        const bool on = !(missions && missions->Trafficoff);
        // Compared first, so SetActive runs only on a change and not every frame. Because the
        // check repeats, a state set elsewhere is overridden on the next frame.
        if (TrafficCarsParentObject->gameObject()->activeSelf() != on)
            TrafficCarsParentObject->gameObject()->SetActive(on);
    }
}

}  // namespace game
