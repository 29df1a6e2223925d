/*
 * Moves a companion beside the player each frame, swaps its species after a rewarded video and
 * runs a fetch as a coroutine. Enabling starts a delayed setup that finds the player, and until
 * then Update does nothing. Following and fetching both move through StepTowards, and
 * isFetchingBall hands control from Update to FetchBall and back. ownedAnimal_ indexes the species
 * tables, while CurrentAnimal may hold an offer, which SetAnimal copies for the reward callback. A
 * fetch ends through EndFetch, or through OnDisable when the companion is switched off.
 */
#include "game/companion/AnimalController.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/DestroyAfter.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/TpsTriger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/menus/Data.h"
#include "game/progress/GameConstant.h"
#include "game/progress/StaticVeriables.h"
#include "game/shared/EnumNames.h"

namespace game {

namespace {

// The ground ray starts this far above the higher of the companion and its target, and
// looks this far down.
constexpr float kGroundProbeUp = 2;
constexpr float kGroundProbeDown = 1000;
// Height of the wall check above the companion's feet.
constexpr float kWallProbeHeight = 0.4f;

engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0;
    return v;
}

// Moving bodies (the player, a thrown item, a car) are not ground or walls.
bool Solid(const engine::RaycastHit& hit) {
    // A collider with no rigid body counts as solid, and so does one on a kinematic body; only
    // bodies driven by physics are passed over.
    engine::Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    return !body || body->isKinematic();
}

// groundY is written only when a solid hit is found, so the caller must test the result before
// using it.
bool GroundUnder(const engine::Vector3& at, float fromHeight, float& groundY) {
    const engine::Vector3 origin{at.x, fromHeight + kGroundProbeUp, at.z};
    std::array<engine::RaycastHit, 8> hits{};
    const int n = engine::Physics::RaycastNonAlloc(origin, engine::Vector3::down(), hits, kGroundProbeDown,
                                                   engine::Physics::DefaultRaycastLayers,
                                                   engine::QueryTriggerInteraction::Ignore);
    // Nearest first is not promised by the non-allocating query: take the highest solid hit.
    bool found = false;
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        if (!Solid(hit)) continue;
        // With solid hits at heights 0 and 3, in either order, groundY ends at 3.
        if (!found || hit.point.y > groundY) groundY = hit.point.y;
        found = true;
    }
    return found;
}

bool WallAhead(const engine::Vector3& from, const engine::Vector3& to) {
    engine::Vector3 along = Flat(to - from);
    const float length = along.magnitude();
    // A step with no level movement has no direction to cast along and counts as clear.
    if (length <= 0) return false;
    const engine::Vector3 origin = from + engine::Vector3::up() * kWallProbeHeight;
    std::array<engine::RaycastHit, 8> hits{};
    const int n = engine::Physics::RaycastNonAlloc(origin, along, hits, length, engine::Physics::DefaultRaycastLayers,
                                                   engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i)
        if (Solid(hits[static_cast<std::size_t>(i)])) return true;
    return false;
}

// The companion does not swim: it waits on the shore and catches up later.
bool InWater(const engine::Vector3& at) {
    std::array<engine::Collider*, 8> found{};
    // Triggers are included here, unlike in the two ray checks, so a water volume that is a
    // trigger is found too. The sphere spans heights 0.1 to 0.3 above the point.
    const int n = engine::Physics::OverlapSphereNonAlloc(at + engine::Vector3::up() * 0.2f, 0.1f, found,
                                                         engine::Physics::AllLayers,
                                                         engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i)
        if (found[static_cast<std::size_t>(i)] &&
            found[static_cast<std::size_t>(i)]->gameObject()->CompareTag(GameConstant::Tag_Water))
            return true;
    return false;
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void AnimalController::Awake() {
    Instance = this;
    // The species set in the scene is the one the player starts with.
    ownedAnimal_ = CurrentAnimal;
}

bool AnimalController::IsSpecies(int id) const {
    return id >= 0 && id < static_cast<int>(AllDogs.All_Dogs.size());
}

void AnimalController::OnEnable() {
    // No trigger exit reaches a copy's offer when the player drove away from it, so the
    // offer ends here; setup shows the owned species, never the one on offer.
    CurrentAnimal = ownedAnimal_;
    StartCoroutine(SetAnimalOnStart(false));
    if (IsSpecies(ownedAnimal_) && ownedAnimal_ < static_cast<int>(AllDogs.All_Animal_Clones.size())) {
        // The owned species' world copy is hidden while that species follows, and remembered so
        // that a later switch can bring it back.
        PrevousPlayer = AllDogs.All_Animal_Clones[static_cast<std::size_t>(ownedAnimal_)];
        SetActive(PrevousPlayer.get(), false);
    }
    ShowMouthItem(false);
    if (DogButton) DogButton->gameObject()->SetActive(true);
}

void AnimalController::OnDisable() {
    // If a fetch was cut short before EndFetch, a flag left set would make Update return early
    // after the next enable.
    isFetchingBall = false;
    DropFetchThing();
    if (DogButton) DogButton->gameObject()->SetActive(false);
    ShowMouthItem(false);
}

engine::Routine AnimalController::SetAnimalOnStart(bool report) {
    audioSource = GetComponent<engine::AudioSource>();
    auto wait = engine::Delay(kSetupDelayMs);
    co_await wait;
    ShowSpecies(report);
}

// Links the player first and checks the species afterwards, so an index without a model still
// leaves the companion able to follow. The models are all switched off before the chosen one is
// switched on, so the former species does not stay visible.
void AnimalController::ShowSpecies(bool report) {
    LevelManager* level = LevelManager::Instance;
    if (engine::GameObject* walker = level ? level->TpsPlayer.get() : nullptr) {
        player = walker->transform();
        if (auto* triger = walker->GetComponent<TpsTriger>()) DogButton = triger->DogBtn;
        playerController = walker->GetComponent<packages::ThirdPersonController>();
    }
    if (!IsSpecies(ownedAnimal_)) {
        engine::Log::Warning("Companion species " + std::to_string(ownedAnimal_) + " is not among the " +
                             std::to_string(AllDogs.All_Dogs.size()) + " models");
        return;
    }
    const auto index = static_cast<std::size_t>(ownedAnimal_);
    for (auto& model : AllDogs.All_Dogs) SetActive(model.get(), false);
    engine::GameObject* model = AllDogs.All_Dogs[index];
    SetActive(model, true);
    if (Main_Animator) {
        // Only All_Dogs has been checked against the index, so the other tables are checked one by
        // one; a table that is too short leaves the previous controller or avatar in place.
        if (index < AllDogs.All_AnimatorController.size())
            Main_Animator->SetRuntimeAnimatorController(AllDogs.All_AnimatorController[index]);
        if (index < AllDogs.All_DogsAwatar.size()) Main_Animator->SetAvatar(AllDogs.All_DogsAwatar[index]);
    }
    CuurentAnimalObject = model;
    if (player) playerthrow = player->GetComponent<PlayerThrow>();
    _dogId = model ? model->GetComponent<DogId>() : nullptr;
    // Only a rewarded switch passes true, so setups run by OnEnable send no selection event.
    if (report && _dogId) {
        const std::string name = NameOf(_dogId->AnimalName);
        if (AnalyticsManager* analytics = AnalyticsManager::Instance) analytics->CharacterSelectionEvent(name, {});
        Logger::ShowLog(name, true);
    }
    if (_dogId && _dogId->IsBird) {
        // A negative offset along the player's right puts the follow point on the left, 0.5 units
        // away for a bird and 0.8 for the others. This replaces any offset set before the setup.
        rightSideOffset = -0.5f;
        BirdPosition();
    } else {
        rightSideOffset = -0.8f;
    }
}

// ---- following ---------------------------------------------------------------------------

engine::Vector3 AnimalController::FollowPoint() const {
    return player->position() + player->right() * rightSideOffset;
}

void AnimalController::SetSpeed(float value) {
    if (Main_Animator) Main_Animator->SetFloat("Speed", value);
}

void AnimalController::Update() {
    if (isFetchingBall) return;
    // Until the setup has found the player (50 ms after enabling) there is no one to follow.
    if (!player || !playerController) return;
    engine::Rigidbody* body = playerController->rigidbody();
    // Vertical velocity is left out, so falling does not count as running.
    playerSpeed = body ? Flat(body->velocity()).magnitude() : 0;
    if (playerSpeed > playerRunSpeed) {
        Follow(runSpeed);
        SetSpeed(2);
    } else {
        Follow(followSpeed);
        // With the default limits of 1 and 3, a player speed of 0.5 sends 0 and a speed of 2 sends
        // 1, while a speed of 4 takes the branch above and sends 2.
        SetSpeed(playerSpeed > playerWalkSpeed ? 1 : 0);
    }
    const float dt = engine::Time::deltaTime();
    // The turn closes a share of the remaining angle: at 60 frames a second and followSpeed 3 that
    // is about 5 percent per frame, so it slows as it nears the player's facing.
    transform()->SetRotation(engine::Quaternion::Slerp(transform()->rotation(), player->rotation(), dt * followSpeed));
}

void AnimalController::Follow(float pace) {
    rightSidePosition = FollowPoint();
    StepTowards(rightSidePosition, pace * engine::Time::deltaTime());
}

void AnimalController::StepTowards(const engine::Vector3& target, float maxStep) {
    engine::Transform* self = transform();
    const engine::Vector3 from = self->position();
    engine::Vector3 next;
    // The gap is measured level, so a height difference alone does not cause a jump. A target 30
    // units away is reached at once with no wall check, or not at all if it lies in water; one 10
    // units away is approached by at most maxStep.
    if (Flat(target - from).magnitude() > kCatchUpDistance) {
        next = InWater(target) ? from : target;
    } else {
        next = engine::Vector3::MoveTowards(from, target, maxStep);
        // A blocked step is dropped whole, with no sliding along the wall. The companion stands
        // still until the target moves to where the path is clear or gets beyond the catch-up
        // distance.
        if (WallAhead(from, next) || InWater(next)) next = from;
    }
    float groundY = 0;
    // Starting from the higher of the two heights lets the ray find ground that rises towards the
    // target. With nothing solid below, the height from the step is kept.
    if (GroundUnder(next, std::max(from.y, target.y), groundY)) next.y = groundY;
    self->SetPosition(next);
}

void AnimalController::CheckForJump() {
    if (Main_Animator) Main_Animator->SetTrigger("Jump");
}

void AnimalController::BirdPosition() {
    // Places the model object itself, not this transform, and leaves species not marked IsBird
    // where they are.
    if (!_dogId || !_dogId->IsBird) return;
    if (!playerthrow || !playerthrow->Birdpoint || !CuurentAnimalObject) return;
    CuurentAnimalObject->transform()->SetPosition(playerthrow->Birdpoint->position());
}

// ---- switching species -------------------------------------------------------------------

void AnimalController::SetAnimal() {
    Data::AdType = kSwitchAnimalReward;
    StaticVeriables::RewardNum = kSwitchAnimalReward;
    Tw_AdsCall* ads = Tw_AdsCall::Find();
    if (!ads) return;
    // The offer is the one standing here now: walking off before the reward comes must
    // not change what the video pays for.
    requestedAnimal_ = CurrentAnimal;
    requestedClone_ = ClonePlayer;
    // The callback tests its Ref first, so a reward that arrives after the companion is gone does
    // nothing.
    ads->showRewardVideo([self = engine::Ref<AnimalController>(this)] {
        if (self) self->setplayer();
    });
}

void AnimalController::setplayer() {
    const int species = requestedAnimal_;
    // The request is used up at once: a second call without a new SetAnimal finds -1 and stops at
    // the species check.
    requestedAnimal_ = -1;
    if (!IsSpecies(species)) {
        engine::Log::Warning("No companion species " + std::to_string(species) + " to switch to");
        return;
    }
    if (UiManagerObject* hud = UiManagerObject::instance) {
        hud->HideGamePlay();
        hud->ShowGamePlay();
        SetActive(hud->AnimalSwitchBtn.get(), false);
    }
    // The clone table keeps each species' own copy; the copy of the former companion goes
    // back into the world.
    SetActive(PrevousPlayer.get(), true);
    // Hiding comes after showing, so if the requested copy is also the previous one, it ends up
    // hidden.
    SetActive(requestedClone_.get(), false);
    PrevousPlayer = requestedClone_;
    ownedAnimal_ = species;
    CurrentAnimal = species;
    // An inactive object cannot run the setup coroutine. The new ownedAnimal_ is already stored,
    // so the next OnEnable shows the species instead, without the report.
    if (gameObject()->activeInHierarchy()) StartCoroutine(SetAnimalOnStart(true));
}

// ---- the fetch game ----------------------------------------------------------------------

void AnimalController::ShowMouthItem(bool on) {
    if (!IsSpecies(ownedAnimal_)) return;
    const auto index = static_cast<std::size_t>(ownedAnimal_);
    if (index < AllDogs.All_Mouthpoints.size())
        if (engine::Transform* item = AllDogs.All_Mouthpoints[index]) item->gameObject()->SetActive(on);
}

void AnimalController::ThrowBallNow() {
    if (playerthrow) playerthrow->Throwball();
}

void AnimalController::ThrowBall() {
    if (!gameObject()->activeInHierarchy()) return;
    trowBall();
    if (DogButton) DogButton->gameObject()->SetActive(false);
}

void AnimalController::trowBall() {
    // A second call during a fetch is ignored, so two coroutines never move the companion at once.
    if (isFetchingBall) return;
    if (IsSpecies(ownedAnimal_) && audioSource) {
        const auto index = static_cast<std::size_t>(ownedAnimal_);
        if (index < AllDogs.All_AnimalsVoices.size() && AllDogs.All_AnimalsVoices[index])
            audioSource->PlayOneShot(AllDogs.All_AnimalsVoices[index]);
    }
    if (engine::Transform* item = AllDogs.All_FatchThings) ballPosition = item->position();
    StartCoroutine(FetchBall());
}

engine::Routine AnimalController::FetchBall() {
    isFetchingBall = true;
    SetSpeed(2);
    // The ten second limit covers the run out only; the way back ends on reaching the follow point
    // or losing the player.
    const double start = engine::Time::time();
    engine::Transform* self = transform();
    // Run out to the item while it lies or rolls.
    for (;;) {
        // Read again each frame, because the item can vanish while it rolls. If there was none to
        // begin with, the fetch ends on the first pass.
        engine::Transform* item = AllDogs.All_FatchThings;
        if (!item || engine::Time::time() - start > kFetchGiveUpSeconds) {
            EndFetch();
            co_return;
        }
        const engine::Vector3 to = item->position();
        // Reach is measured level: an item 0.4 units away counts as reached even if it lies higher
        // or lower than the companion.
        if (Flat(to - self->position()).magnitude() <= kReachDistance) break;
        StepTowards(to, runSpeed * engine::Time::deltaTime());
        const engine::Vector3 look = Flat(to - self->position());
        // A zero vector has no direction to face, so the rotation is kept when the companion
        // stands exactly at the item.
        if (look.sqrMagnitude() > 0) self->SetRotation(engine::Quaternion::LookRotation(look));
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(kPickUpSeconds);
    // Bring it back to the place beside the player.
    while (player) {
        const engine::Vector3 to = FollowPoint();
        if (Flat(to - self->position()).magnitude() <= kReachDistance) break;
        StepTowards(to, runSpeed * engine::Time::deltaTime());
        const engine::Vector3 look = Flat(player->position() - self->position());
        if (look.sqrMagnitude() > 0) self->SetRotation(engine::Quaternion::LookRotation(look));
        // The thrown item is only hidden here, while the mouth item takes its place; EndFetch
        // removes it. Both calls repeat each frame, with the same result.
        if (engine::Transform* item = AllDogs.All_FatchThings) item->gameObject()->SetActive(false);
        ShowMouthItem(true);
        co_await engine::NextFrame();
    }
    EndFetch();
}

void AnimalController::DropFetchThing() {
    if (engine::Transform* item = AllDogs.All_FatchThings) {
        // An item with its own timed removal is asked to remove itself; one without is destroyed
        // directly.
        if (auto* destroy = item->GetComponent<DestroyAfter>())
            destroy->Destroyme();
        else
            engine::Destroy(item->gameObject());
    }
    // Clearing the reference makes a second call do nothing, as when OnDisable follows a finished
    // fetch.
    AllDogs.All_FatchThings = nullptr;
}

void AnimalController::EndFetch() {
    SetSpeed(0);
    // Throwball refuses while this flag or its own throwing_ is set, so the next throw needs both
    // this line and the StopProccessOfThrow call below.
    isFetchingBall = false;
    DropFetchThing();
    if (DogButton) DogButton->gameObject()->SetActive(true);
    ShowMouthItem(false);
    if (playerthrow) playerthrow->StopProccessOfThrow();
    BirdPosition();
}

}  // namespace game
