/*
 * Turns held buttons into driving values on demand and runs the nitro burst as a countdown.
 * UseNitro takes a charge from PlayerPrefs and fills nitroLeft_, Update drains it by frame time,
 * and Show and ShowGauge copy the count and the remaining share to the widgets. The saved entry
 * decides how many charges there are, so UseNitro and RefillNitro read it again before relying on
 * nitroCount_.
 */
#include "packages/car/CarControls.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"

namespace packages {

namespace {
float Held(const engine::Ref<HoldButton>& button) {
    const HoldButton* b = button.get();
    return b && b->isPressed() ? 1.f : 0.f;
}
}  // namespace

float CarControls::gasInput() const {
    return Held(gasButton);
}
float CarControls::brakeInput() const {
    return Held(brakeButton);
}
float CarControls::handbrakeInput() const {
    return Held(handbrakeButton);
}
float CarControls::steerInput() const {
    // Opposite buttons held together cancel out: 1 - 1 gives 0.
    return Held(rightButton) - Held(leftButton);
}

void CarControls::Start() {
    controlScheme_ = engine::PlayerPrefs::GetInt(ControlsKey, 0);
    nitroCount_ = engine::PlayerPrefs::GetInt(NosCounterKey, 2);
    // listening_ keeps a repeated Start from adding a second listener.
    if (HoldButton* button = nitroButton.get(); button && !listening_) {
        listening_ = true;
        button->onPressed.AddListener([self = engine::Ref<CarControls>(this)] {
            if (CarControls* controls = self.get(); controls && controls->isActiveAndEnabled())
                controls->UseNitro();
        });
    }
    Show();
}

void CarControls::OnEnable() {
    if (engine::GameObject* button = nosButton.get()) button->SetActive(true);
    if (started()) Show();
}

void CarControls::OnDisable() {
    nitroLeft_ = 0;
}

void CarControls::UseNitro() {
    if (nitroActive()) return;
    nitroCount_ = engine::PlayerPrefs::GetInt(NosCounterKey, 2);
    // With 2 saved, a press leaves 1 and the next press asks for a refill.
    if (nitroCount_ < 2) {
        onNitroRefillRequested.Invoke();
        return;
    }
    --nitroCount_;
    engine::PlayerPrefs::SetInt(NosCounterKey, nitroCount_);
    nitroLeft_ = std::max(nitroDuration, 0.f);
    Show();
}

void CarControls::RefillNitro() {
    nitroCount_ = engine::PlayerPrefs::GetInt(NosCounterKey, 2);
    Show();
}

void CarControls::Update() {
    if (nitroLeft_ <= 0) return;
    nitroLeft_ = std::max(nitroLeft_ - engine::Time::deltaTime(), 0.f);
    ShowGauge();
}

void CarControls::Show() {
    if (engine::Text* text = nosCountText.get()) text->text = std::to_string(nitroCount_);
    ShowGauge();
}

void CarControls::ShowGauge() {
    // With 1.5 of 3 seconds left the gauge shows 0.5; outside a burst it shows full.
    if (engine::Image* gauge = nosFiller.get())
        gauge->SetFillAmount(nitroActive() && nitroDuration > 0 ? nitroLeft_ / nitroDuration : 1.f);
}

}  // namespace packages
