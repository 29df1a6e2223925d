#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "packages/helicopter/HoldButton.h"

namespace packages {

// The on-screen driving controls of a HUD panel: hold buttons for gas, brake, left, right
// and handbrake, and the nitro button with its charges. Every enabled car controller that
// points at this panel drives from it; a controller given no panel takes the first one in
// the scene that servesAnyCar (the car panel), so a vehicle's own panel (the boat's) is
// only ever driven by the vehicles it was assigned to.
//
// Nitro charges are the saved entry "NosCounter" (2 on a fresh install). A press of the
// nitro button while at least 2 charges are left spends one and fires a burst of
// nitroDuration seconds, shown draining on the nitro gauge; with fewer it asks for a refill
// through onNitroRefillRequested (the game offers a rewarded video) and RefillNitro shows
// the count the reward saved.
class CarControls : public engine::Behaviour {
public:
    static constexpr const char* NosCounterKey = "NosCounter";
    static constexpr const char* ControlsKey = "Controls";

    engine::Ref<HoldButton> gasButton;
    engine::Ref<HoldButton> brakeButton;
    engine::Ref<HoldButton> leftButton;
    engine::Ref<HoldButton> rightButton;
    engine::Ref<HoldButton> handbrakeButton;
    engine::Ref<HoldButton> nitroButton;
    // The HUD's nitro widgets: the charge count, the burst gauge and the button's object.
    engine::Ref<engine::Text> nosCountText;
    engine::Ref<engine::Image> nosFiller;
    engine::Ref<engine::GameObject> nosButton;
    float nitroDuration = 3;
    bool servesAnyCar = true;
    engine::UIEvent<> onNitroRefillRequested;

    // 0..1 from the buttons.
    float gasInput() const;
    float brakeInput() const;
    float handbrakeInput() const;
    // -1 (left) .. +1 (right).
    float steerInput() const;

    int nitroCount() const { return nitroCount_; }
    bool nitroActive() const { return nitroLeft_ > 0; }
    // The nitro button's press.
    void UseNitro();
    // Reads the saved charges again (after a refill reward) and shows them.
    void RefillNitro();
    // The driving scheme saved under "Controls", read at start; only the buttons (0) exist.
    int controlScheme() const { return controlScheme_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show();
    void ShowGauge();

    int nitroCount_ = 2;
    int controlScheme_ = 0;
    float nitroLeft_ = 0;
    bool listening_ = false;
};

}  // namespace packages
