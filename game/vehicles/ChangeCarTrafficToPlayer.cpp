/*
 * Switches a car between its traffic objects and its drivable ones, and plays its horn followed by
 * the engine sound. Both conversions go through SetForm(), so the two sets are switched in
 * opposite directions together.
 */
#include "game/vehicles/ChangeCarTrafficToPlayer.h"

namespace game {

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// Objects left unset are skipped, so a car may lack some of these parts.
void ChangeCarTrafficToPlayer::SetForm(bool traffic) {
    SetActive(TrafficCarCol.get(), traffic);
    SetActive(TrafficAiBody.get(), traffic);
    SetActive(VehicleCarBody.get(), !traffic);
    SetActive(VehicleCarCol.get(), !traffic);
    SetActive(VehicleCarWheel.get(), !traffic);
}

void ChangeCarTrafficToPlayer::ChangeToPlayer() { SetForm(false); }

void ChangeCarTrafficToPlayer::ChangeToTrafficAi() { SetForm(true); }

void ChangeCarTrafficToPlayer::playHorn() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->playOnAwake = false;
    source->loop = false;
    if (Horn) source->PlayOneShot(Horn);
    // Both sounds share one AudioSource; the engine clip and the loop settings follow two seconds
    // after the horn.
    Invoke(&ChangeCarTrafficToPlayer::PlyaengeinSound, kEngineAfterHornSeconds);
}

void ChangeCarTrafficToPlayer::PlyaengeinSound() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->playOnAwake = true;
    source->loop = true;
    if (EngeinSound) source->PlayOneShot(EngeinSound);
}

}  // namespace game
