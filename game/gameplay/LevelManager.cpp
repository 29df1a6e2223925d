/*
 * Decides which character and vehicle the player starts with, then carries out the switches and
 * repositioning asked for during play. Awake settles the character before the vehicle and both
 * before placement, because the later steps work on whatever TpsPlayer and SelectedPlayer hold by
 * then. A character is replaced in two ways: SwapCharacter at startup, completed after a short
 * wait by FinishSwap, and Setplayer during play, which does it all in one call. Both share
 * CurrentChracterNum as the index, park the camera rig under the old body, hand over the pose,
 * free the new rig and reconnect the companion.
 */
#include "game/gameplay/LevelManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/companion/AnimalController.h"
#include "game/companion/PlayerThrow.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/TpsTriger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/menus/Data.h"
#include "game/progress/PlayerId.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/VehicleChoice.h"
#include "game/progress/StaticVeriables.h"
#include "game/shared/EnumNames.h"
#include "game/vehicles/CarShadow.h"
#include "game/vehicles/VehicleProperties.h"
#include "packages/tps/ThirdPersonCamera.h"
#include "packages/tps/ThirdPersonController.h"

namespace game {

namespace {

constexpr int kCharacterSwitchReward = 9;

TpsTriger* TrigerOf(engine::GameObject* character) {
    return character ? character->GetComponent<TpsTriger>() : nullptr;
}

// Null when the character, its trigger or the trigger's camera is missing, so a non-null rig also
// proves that the character exists.
engine::Transform* RigOf(engine::GameObject* character) {
    TpsTriger* triger = TrigerOf(character);
    return triger && triger->TpsCamera ? triger->TpsCamera->transform() : nullptr;
}

// Does nothing if either end is missing, which lets callers pass optional scene points unchecked.
void CopyPose(engine::Transform* from, engine::Transform* to) {
    if (from && to) to->SetPositionAndRotation(from->position(), from->rotation());
}

AnimalController* CompanionOn(engine::GameObject* root) {
    return root ? root->GetComponent<AnimalController>() : nullptr;
}

// Stops the vehicle and returns its body to the physics simulation. The vehicle itself must not be
// null; a missing body is fine.
void Still(engine::GameObject* vehicle) {
    if (auto* body = vehicle->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
        body->SetIsKinematic(false);
    }
}

void ShowShadow(engine::GameObject* vehicle) {
    if (auto* shadow = vehicle->GetComponent<CarShadow>()) {
        shadow->SetEnabled(true);
        if (shadow->ombrePlane) shadow->ombrePlane->gameObject()->SetActive(true);
    }
}

}  // namespace

// ---- bootstrap ----------------------------------------------------------------------

void LevelManager::Awake() {
    Instance = this;
    ChooseCharacter();
    // Fails when Characters is empty or when an owned saved id lies beyond the array. The scene's
    // default character then stays in TpsPlayer and is activated further down.
    if (IsCharacterIndex(CurrentChracterNum))
        SwapCharacter();
    else
        Logger::ShowLog("No valid purchased character found!");

    if (PrefsManager::GetGameMode() == "free") {
        engine::Time::SetTimeScale(1);
        if (FreeMode) FreeMode->SetActive(true);
        ChooseOwnVehicle();
        // Needs the swap and the vehicle choice done first, since it moves the current TpsPlayer
        // and SelectedPlayer. In other modes nothing is placed here.
        if (currentMissionManger)
            SetTransform(currentMissionManger->PlayerPosition, currentMissionManger->CarPosition);
        if (line) line->gameObject()->SetActive(false);
    }
    ReadyOwnVehicle();

    if (TpsPlayer) TpsPlayer->SetActive(true);
    TakeControls();

    // With an id the character array does not hold there is no mannequin to hide either.
    if (CurrentChracterNum >= 0 &&
        CurrentChracterNum < static_cast<int>(All_Clonecharacters.size())) {
        // Remembered so that the next switch can bring this mannequin back.
        PrevouscloneCharacter = All_Clonecharacters[CurrentChracterNum];
        if (PrevouscloneCharacter) PrevouscloneCharacter->SetActive(false);
    }
}

bool LevelManager::IsCharacterIndex(int id) const {
    return id >= 0 && id < static_cast<int>(Characters.size());
}

// Keeps the saved character if it is owned, otherwise takes the owned one with the highest id, or
// 0 if none is owned. With four characters, 0 and 2 owned and 3 saved, the scan rejects 3 and
// stops at 2. A saved id that is owned is not compared with the array size here, so the caller
// checks it.
void LevelManager::ChooseCharacter() {
    CurrentChracterNum = PrefsManager::GetSelectedCharacter();
    if (PrefsManager::GetCharacter(CurrentChracterNum) == 1) return;
    CurrentChracterNum = 0;
    for (int id = static_cast<int>(Characters.size()) - 1; id >= 0; --id) {
        if (PrefsManager::GetCharacter(id) == 1) {
            CurrentChracterNum = id;
            break;
        }
    }
}

void LevelManager::SwapCharacter() {
    // As a child of the old body, the rig goes inactive together with it.
    if (engine::Transform* rig = RigOf(TpsPlayer)) rig->SetParent(TpsPlayer->transform());
    engine::GameObject* old = TpsPlayer;
    if (old) old->SetActive(false);
    for (auto& character : Characters)
        if (character) character->SetActive(false);

    engine::GameObject* chosen = Characters[CurrentChracterNum];
    // An empty slot leaves TpsPlayer on the old character, which has just been switched off; Awake
    // activates it again.
    if (chosen) {
        if (old) CopyPose(old->transform(), chosen->transform());
        TpsPlayer = chosen;
        chosen->SetActive(true);
        TpsCamera = DefultCamera = RigOf(chosen);
    }
    StartTask(FinishSwap());
}

// The second half of SwapCharacter. It reads the id and TpsPlayer after the wait, so it works on
// whichever character is current by then.
engine::Routine LevelManager::FinishSwap() {
    auto wait = engine::Delay(kContinuationDelayMs);
    co_await wait;
    HookCompanionToPlayer();
    if (IsCharacterIndex(CurrentChracterNum))
        if (engine::GameObject* chosen = Characters[CurrentChracterNum]) chosen->SetActive(true);
    // Detached, the rig no longer inherits the movement and rotation of the body.
    if (engine::Transform* rig = RigOf(TpsPlayer)) rig->SetParent(nullptr);
    HookCompanionExtras();
}

void LevelManager::ChooseOwnVehicle() {
    // Leaves before the indexing below, which has no valid index in an empty list.
    if (Players.empty()) {
        Logger::ShowLog("No garage vehicles in the scene; keeping the scene's own vehicle");
        return;
    }
    // A locked vehicle is played only on this run's test drive of it.
    SelectedPlayer = Players[static_cast<std::size_t>(VehicleChoice::Playable(static_cast<int>(Players.size())))];
}

void LevelManager::ReadyOwnVehicle() {
    engine::GameObject* vehicle = SelectedPlayer;
    if (!vehicle) return;
    vehicle->SetActive(true);
    Still(vehicle);
    if (auto* properties = vehicle->GetComponent<VehicleProperties>()) {
        properties->IsOnInterSitail = false;
        if (properties->ConeEffect) properties->ConeEffect->SetActive(false);
    }
    ShowShadow(vehicle);
}

// Has to run again after each change of TpsPlayer, or the two references keep pointing at the
// previous character's controls. Without a trigger both keep their old values.
void LevelManager::TakeControls() {
    TpsTriger* triger = TrigerOf(TpsPlayer);
    if (!triger) return;
    TpsControls =
        triger->TPSControls ? triger->TPSControls->GetComponent<engine::Canvas>() : nullptr;
    ZipLineBtn = triger->ZiplineBtn;
}

void LevelManager::HookCompanionToPlayer() {
    GameManager* manager = GameManager::Instance;
    AnimalController* companion = manager ? CompanionOn(manager->AnimalPerant) : nullptr;
    if (!companion || !TpsPlayer) return;
    companion->player = TpsPlayer->transform();
    companion->playerController = TpsPlayer->GetComponent<packages::ThirdPersonController>();
}

// Refreshes the controls even when there is no companion, so both kinds of swap rely on it for
// that.
void LevelManager::HookCompanionExtras() {
    AnimalController* companion = CompanionOn(AnimalParentObject);
    if (companion && TpsPlayer) companion->playerthrow = TpsPlayer->GetComponent<PlayerThrow>();
    TakeControls();
    TpsTriger* triger = TrigerOf(TpsPlayer);
    if (companion && triger) companion->DogButton = triger->DogBtn;
}

// Each of the three moves stands alone, so a missing point leaves just its own object where it is.
// The companion takes the player's position but keeps its own rotation.
void LevelManager::SetTransform(engine::Transform* playerposition,
                                engine::Transform* VehiclePosition) {
    if (TpsPlayer) CopyPose(playerposition, TpsPlayer->transform());
    if (SelectedPlayer) CopyPose(VehiclePosition, SelectedPlayer->transform());
    if (AnimalParentObject && playerposition)
        AnimalParentObject->transform()->SetPosition(playerposition->position());
}

// ---- play ----------------------------------------------------------------------------

void LevelManager::Update() {
    // Scaling by frame time keeps the speed independent of the frame rate: at 0.5 units per
    // second, a 0.02 second frame adds 0.01.
    offset += engine::Time::deltaTime() * multiplaxer;
    if (CarEffect) CarEffect->SetMainTextureOffset({0, offset});
}

void LevelManager::ChangePlayer() {
    Data::AdType = kCharacterSwitchReward;
    StaticVeriables::RewardNum = kCharacterSwitchReward;
    Tw_AdsCall* ads = Tw_AdsCall::Find();
    if (!ads) return;
    // The switch happens only in the reward callback. The handle is tested there because this
    // object may be gone by the time the video ends.
    ads->showRewardVideo([self = engine::Ref<LevelManager>(this)] {
        if (self) self->SetPlayer();
    });
}

// Setplayer shows the HUD again on both its failing and its successful path, so this hide is
// always undone.
void LevelManager::SetPlayer() {
    if (UiManagerObject* hud = UiManagerObject::instance) hud->HideGamePlay();
    Setplayer();
}

void LevelManager::Setplayer() {
    UiManagerObject* hud = UiManagerObject::instance;
    // The id comes from the mannequin's trigger; one the array does not hold would swap in
    // nothing and leave the player without a character.
    if (!IsCharacterIndex(CurrentChracterNum) || !Characters[CurrentChracterNum]) {
        Logger::ShowLog("No character " + std::to_string(CurrentChracterNum) +
                             " to switch to");
        if (hud) hud->ShowGamePlay();
        return;
    }

    if (engine::Transform* rig = RigOf(TpsPlayer)) rig->SetParent(TpsPlayer->transform());
    // Showing comes before hiding, so if both are the same mannequin it ends up hidden. Playing 1
    // and switching to 3 shows mannequin 1, hides 3 and remembers 3 for the next switch.
    if (PrevouscloneCharacter) PrevouscloneCharacter->SetActive(true);
    if (CurrentcloneChracter) CurrentcloneChracter->SetActive(false);
    PrevouscloneCharacter = CurrentcloneChracter;
    if (hud && hud->CharacterSwitchBtn) hud->CharacterSwitchBtn->SetActive(false);

    engine::GameObject* old = TpsPlayer;
    if (old) old->SetActive(false);
    for (auto& character : Characters)
        if (character) character->SetActive(false);
    engine::GameObject* chosen = Characters[CurrentChracterNum];
    if (old) CopyPose(old->transform(), chosen->transform());
    TpsPlayer = chosen;
    TpsCamera = DefultCamera = RigOf(chosen);
    HookCompanionToPlayer();
    chosen->SetActive(true);
    if (engine::Transform* rig = RigOf(chosen)) rig->SetParent(nullptr);
    // Also moves TpsControls and ZipLineBtn to the new character before the HUD is shown again.
    HookCompanionExtras();
    if (hud) hud->ShowGamePlay();

    if (auto* id = chosen->GetComponent<PlayerId>()) {
        const std::string name = NameOf(id->CarIdByName);
        if (AnalyticsManager* analytics = AnalyticsManager::Instance)
            analytics->CharacterSelectionEvent(name, "GamePlay");
        Logger::ShowLog(name + " :GamePlay");
    }
}

// During a mission the car returns to the mission's own point, as often as asked. Otherwise it
// takes the chase camera's pose and further calls are ignored for 1.5 seconds: one made after 1
// second does nothing, one after 2 works.
void LevelManager::RestCar() {
    GameManager* manager = GameManager::Instance;
    engine::GameObject* car = manager ? manager->CurrentCar.get() : nullptr;
    if (currentMissionManger && currentMissionManger->IsMissionTime) {
        MissionProperty* mission = currentMissionManger->currentProperty;
        if (car && mission) CopyPose(mission->Carposition, car->transform());
        return;
    }
    if (isup) return;
    if (car) CopyPose(vehicleCamera, car->transform());
    isup = true;
    Invoke(&LevelManager::Offup, kRestCarCooldownSeconds);
}

void LevelManager::Offup() {
    isup = false;
}

void LevelManager::SetPlayerPosition() {
    UiManagerObject* hud = UiManagerObject::instance;
    if (hud && hud->blankimage) hud->blankimage->SetActive(true);
    // Scheduled ahead of the early returns below, so the cover comes off even when no car is
    // moved.
    Invoke(&LevelManager::offimage, 1);
    if (positions.empty()) {
        Logger::ShowLog("No positions available to set!");
        return;
    }
    const int index =
        engine::Engine::current().random().Range(0, static_cast<int>(positions.size()));
    GameManager* manager = GameManager::Instance;
    engine::GameObject* car = manager ? manager->CurrentCar.get() : nullptr;
    if (!car) return;
    CopyPose(positions[index], car->transform());
    // Without this the car would carry its old speed and spin into the new place.
    if (auto* body = car->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
}

void LevelManager::offimage() {
    UiManagerObject* hud = UiManagerObject::instance;
    if (hud && hud->blankimage) hud->blankimage->SetActive(false);
    if (TpsCamera)
        if (auto* rig = TpsCamera->GetComponent<packages::ThirdPersonCamera>())
            rig->autoBehindTarget = false;
}

// Brings the player's own vehicle to the point held by GameManager, at rest and with its cone
// hidden. Unlike ReadyOwnVehicle it does not activate the vehicle; without a manager or a point
// the vehicle stays where it is.
void LevelManager::MyPlayer() {
    engine::GameObject* vehicle = SelectedPlayer;
    if (!vehicle) return;
    Still(vehicle);
    if (auto* properties = vehicle->GetComponent<VehicleProperties>()) {
        if (engine::GameObject* cone = properties->ConeEffect) {
            cone->SetActive(false);
            // Switched off in its own right, so activating the cone later does not bring this
            // child back with it.
            if (cone->transform()->childCount() > 0)
                cone->transform()->GetChild(0)->gameObject()->SetActive(false);
        }
    }
    ShowShadow(vehicle);
    if (GameManager* manager = GameManager::Instance)
        CopyPose(manager->DefaultCarPositionInTps, vehicle->transform());
}

void LevelManager::OnMobile() {
    if (TpsTriger* triger = TrigerOf(TpsPlayer)) triger->OpenPhone();
    if (UiManagerObject* hud = UiManagerObject::instance) {
        hud->HideGamePlay();
        hud->OnAnyPannelAppear();
    }
}

void LevelManager::OffMobile() {
    if (TpsTriger* triger = TrigerOf(TpsPlayer)) triger->ClosePhone();
    if (UiManagerObject* hud = UiManagerObject::instance) {
        hud->ShowGamePlay();
        hud->OnAnyPannelAppear();
    }
}

// The timer starts at 60 from its declaration and stands at 90 after a reset.
void LevelManager::ResetTimer() {
    isPanelOn = false;
    timer = 90;
}

void LevelManager::LoadInter() {
    InterstitialPattern::Load();
}

}  // namespace game
