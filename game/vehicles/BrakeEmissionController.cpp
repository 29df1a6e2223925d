/*
 * Polls the car's brake input each frame and switches the material's emission to match. The
 * isBraking flag remembers that the light is on, so Update and OnDisable turn it off only when it
 * was lit.
 */
#include "game/vehicles/BrakeEmissionController.h"

namespace game {

namespace {
constexpr const char* kEmission = "_EMISSION";
}

void BrakeEmissionController::Update() {
    packages::CarController* car = carController.get();
    if (!car || !car->enabled() || !emissionMaterial) return;
    if (car->brakeInput() > 0) {
        isBraking = true;
        SetEmission(true);
    } else if (isBraking) {
        // The flag still holds the earlier state when tested, so the switch-off runs once per
        // release, not every idle frame.
        isBraking = false;
        SetEmission(false);
    }
}

void BrakeEmissionController::OnDisable() {
    if (!isBraking || !emissionMaterial) return;
    isBraking = false;
    SetEmission(false);
}

void BrakeEmissionController::SetEmission(bool on) {
    if (on) {
        emissionMaterial->EnableKeyword(kEmission);
        emissionMaterial->globalIlluminationFlags = engine::MaterialGlobalIlluminationFlags::RealtimeEmissive;
    } else {
        emissionMaterial->DisableKeyword(kEmission);
        emissionMaterial->globalIlluminationFlags = engine::MaterialGlobalIlluminationFlags::EmissiveIsBlack;
    }
}

}  // namespace game
