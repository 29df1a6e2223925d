/*
 * Swaps the global fog settings for the under-water ones and back again. The reported water state
 * and the enabled state both go through Apply, which acts only when their combination changes.
 */
#include "packages/water/WaterCameraEffect.h"

#include "engine/render/RenderSettings.h"

namespace packages {

namespace RS = engine::RenderSettings;

void WaterCameraEffect::SetUnderwater(bool underwater) {
    underwater_ = underwater;
    Apply(isActiveAndEnabled());
}

void WaterCameraEffect::OnEnable() {
    Apply(true);
}

void WaterCameraEffect::OnDisable() {
    Apply(false);
}

void WaterCameraEffect::Apply(bool active) {
    const bool wanted = underwater_ && active;
    // Saving again while already on would store the tinted fog as the settings to give back.
    if (wanted == on_) return;
    on_ = wanted;
    if (on_) {
        savedFog_ = RS::fog();
        savedColor_ = RS::fogColor();
        savedDensity_ = RS::fogDensity();
        RS::SetFog(true);
        RS::SetFogColor(fogColor);
        RS::SetFogDensity(fogDensity);
    } else {
        RS::SetFog(savedFog_);
        RS::SetFogColor(savedColor_);
        RS::SetFogDensity(savedDensity_);
    }
    if (overlay) overlay->SetActive(on_);
}

}  // namespace packages
