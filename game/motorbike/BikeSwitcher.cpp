/*
 * Swaps the active bike when a button is clicked and keeps its camera in step. Start turns the
 * listed bikes off, enables the one at currentBikeIndex and hooks up the buttons. After that both
 * directions go through Step, which disables the old bike, moves the index and enables the new
 * one. An empty slot in the list still counts as a position, so landing on one leaves no bike
 * active.
 */
#include "game/motorbike/BikeSwitcher.h"

#include "game/motorbike/CameraController.h"
#include "game/motorbike/RagdollActivator.h"
#include "game/motorbike/VelomarkBikeController.h"

namespace game::Velomark {

namespace {
engine::GameObject* CameraObject(VelomarkBikeController* bike) {
    CameraController* camera = bike ? bike->bikeReferences.cameraController.get() : nullptr;
    return camera ? camera->gameObject() : nullptr;
}
}  // namespace

void BikeSwitcher::Start() {
    for (const auto& ref : bikes) {
        VelomarkBikeController* bike = ref.get();
        if (!bike) continue;
        bike->gameObject()->SetActive(false);
        if (engine::GameObject* camera = CameraObject(bike)) camera->SetActive(false);
    }
    if (!bikes.empty()) EnableBike(currentBikeIndex);

    // Each listener holds a Ref and tests it on every click instead of capturing a bare this.
    engine::Ref<BikeSwitcher> self(this);
    if (nextBikeButton)
        nextBikeButton->onClick.AddListener([self] {
            if (self) self->SwitchToNextBike();
        });
    if (previousBikeButton)
        previousBikeButton->onClick.AddListener([self] {
            if (self) self->SwitchToPreviousBike();
        });
}

VelomarkBikeController* BikeSwitcher::GetCurrentBike() const {
    if (currentBikeIndex < 0 || currentBikeIndex >= static_cast<int>(bikes.size())) return nullptr;
    return bikes[static_cast<std::size_t>(currentBikeIndex)].get();
}

void BikeSwitcher::EnableBike(int index) {
    if (index < 0 || index >= static_cast<int>(bikes.size())) return;
    VelomarkBikeController* bike = bikes[static_cast<std::size_t>(index)].get();
    if (!bike) return;
    bike->gameObject()->SetActive(true);
    if (RagdollActivator* ragdoll = bike->bikeReferences.ragdollActivator.get())
        ragdoll->ReEnableBike();
    if (engine::GameObject* camera = CameraObject(bike)) {
        camera->SetActive(true);
        camera->SetName(CameraController::NameFor(bike->gameObject()->name()));
    }
}

void BikeSwitcher::DisableBike(int index) {
    if (index < 0 || index >= static_cast<int>(bikes.size())) return;
    VelomarkBikeController* bike = bikes[static_cast<std::size_t>(index)].get();
    if (!bike) return;
    bike->gameObject()->SetActive(false);
    if (engine::GameObject* camera = CameraObject(bike)) camera->SetActive(false);
}

void BikeSwitcher::Step(int delta) {
    if (bikes.empty()) return;
    // Disabling comes first: with a single bike, or a camera shared by two, the reverse order
    // would switch off what was just enabled.
    DisableBike(currentBikeIndex);
    const int count = static_cast<int>(bikes.size());
    // The remainder of a negative number is negative in C++, so count is added back: from index 0
    // of 3, a step of -1 gives -1, then 2.
    currentBikeIndex = ((currentBikeIndex + delta) % count + count) % count;
    EnableBike(currentBikeIndex);
}

void BikeSwitcher::SwitchToNextBike() {
    Step(1);
}

void BikeSwitcher::SwitchToPreviousBike() {
    Step(-1);
}

}  // namespace game::Velomark
