/*
 * Runs one throw at a time as a coroutine: it waits if an interstitial is due, plays the
 * animation, launches the species' item and, after a short delay, tells the companion to fetch it.
 * throwing_ covers the time up to that hand-over and the companion's isFetchingBall the time after
 * it, so a second throw is refused throughout.
 */
#include "game/companion/PlayerThrow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/ad_mediation/Tallowby_Admob.h"
#include "game/companion/AnimalController.h"
#include "game/gameplay/LevelManager.h"
#include "sdk/analytics/DesignAnalytics.h"

namespace game {

namespace {

// The mediation's interstitial timer; the fetch waits for a due interstitial to go first.
// No mediation in the scene means none is ever due.
bool InterstitialDue() {
    const Tallowby_Mediation::Tallowby_Admob* mediation = Tallowby_Mediation::Tallowby_Admob::instance.get();
    return mediation && mediation->CurrentTime >= mediation->AdFrequency;
}

}  // namespace

void PlayerThrow::Start() { _animator = GetComponent<engine::Animator>(); }

void PlayerThrow::OnDisable() { StopProccessOfThrow(); }

AnimalController* PlayerThrow::Companion() const {
    // An assigned DogController wins; otherwise the companion is looked up through the level on
    // each call. The result can be null, which the callers test.
    if (DogController) return DogController;
    LevelManager* level = LevelManager::Instance;
    engine::GameObject* root = level ? level->AnimalParentObject.get() : nullptr;
    return root ? root->GetComponent<AnimalController>() : nullptr;
}

void PlayerThrow::Throwball() {
    AnimalController* companion = Companion();
    if (throwing_ || (companion && companion->isFetchingBall)) {
        engine::Log::Info("Throw refused: the companion is still after the last one");
        return;
    }
    throwing_ = true;
    routine_ = StartCoroutine(ThrowBallWithDelay());
}

void PlayerThrow::StopProccessOfThrow() {
    // A throw may be waiting in the coroutine or in the timed callFacteh, so both are cancelled;
    // missing either would let a stopped throw still start a fetch.
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
    CancelInvoke(&PlayerThrow::callFacteh);
    throwing_ = false;
}

engine::Routine PlayerThrow::ThrowBallWithDelay() {
    if (InterstitialDue()) co_await engine::WaitForSeconds(kAdWaitSeconds);
    PlayThrowAnimation();
    co_await engine::WaitForSeconds(throwDelay);
    Launch();
    Invoke(&PlayerThrow::callFacteh, kHandOverSeconds);
}

void PlayerThrow::PlayThrowAnimation() {
    if (_animator) _animator->SetTrigger("Throw");
    sdk::analytics::DesignAnalytics::Instance().AddAdEvent(sdk::analytics::AdAction::RewardReceived,
                                                          sdk::analytics::AdType::Interstitial, "Admob",
                                                          "Dog_Going_For_Ball");
}

void PlayerThrow::Launch() {
    AnimalController* companion = Companion();
    if (!companion || !throwPoint) return;
    // The model's own MyID picks the template; until the setup has found a DogId, the owned
    // species index is used.
    const int id = companion->_dogId ? companion->_dogId->MyID : companion->ownedAnimal();
    if (id < 0 || id >= static_cast<int>(fetchItemTemplates.size())) {
        engine::Log::Warning("No fetch item for species " + std::to_string(id));
        return;
    }
    engine::GameObject* item = engine::Instantiate(fetchItemTemplates[static_cast<std::size_t>(id)],
                                                   throwPoint->position(), throwPoint->rotation());
    if (!item) return;
    // FetchBall chases this reference, so it has to be set before callFacteh hands over.
    companion->AllDogs.All_FatchThings = item->transform();
    // VelocityChange ignores mass, so light and heavy items leave at the same speed.
    if (auto* body = item->GetComponent<engine::Rigidbody>())
        body->AddForce(transform()->forward() * throwForce, engine::ForceMode::VelocityChange);
}

void PlayerThrow::callFacteh() {
    throwing_ = false;
    routine_ = {};
    // This call comes even when Launch made no item; FetchBall then finds nothing to chase and
    // ends.
    if (AnimalController* companion = Companion()) companion->ThrowBall();
}

}  // namespace game
