/*
 * Holds references to on-screen buttons and publishes itself through a static Instance for other
 * code to reach. Awake sets that reference and then hides the get-in buttons, so they start hidden
 * until something else shows them.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/motorbike/UiButton_Velomark.h"

namespace game {

// The get-in buttons the walking player's trigger shows, and the motorbike's touch buttons.
class GameControl : public engine::Behaviour {
public:
    // Groups the motorbike's touch buttons; Off does not touch them.
    struct BikeInput {
        engine::Ref<Velomark::UiButton_Velomark> AccelerateButton;
        engine::Ref<Velomark::UiButton_Velomark> ReverseButton;
        engine::Ref<Velomark::UiButton_Velomark> HandBrakeButton;
        engine::Ref<Velomark::UiButton_Velomark> SteeringLeftButton;
        engine::Ref<Velomark::UiButton_Velomark> SteeringRightButton;
        engine::Ref<Velomark::UiButton_Velomark> WheelieButton;
        engine::Ref<Velomark::UiButton_Velomark> BackWheelieButton;
    };

    // Replaced by whichever control wakes last.
    static inline engine::Ref<GameControl> Instance;

    engine::Ref<engine::GameObject> getInVehicle;
    engine::Ref<engine::GameObject> getInBike;
    engine::Ref<engine::GameObject> BoatButton;
    engine::Ref<engine::GameObject> GEtInTrain;
    engine::Ref<engine::GameObject> HeliGetIn;
    engine::Ref<engine::GameObject> wheelbutton;
    BikeInput bikeInput;

    void Awake() override {
        Instance = this;
        Off();
    }

    // Hides the six get-in buttons.
    void Off() {
        // Each reference is checked on its own, so a scene that leaves some buttons unset still
        // gets the others hidden.
        for (engine::GameObject* button : {getInVehicle.get(), getInBike.get(), BoatButton.get(),
                                           GEtInTrain.get(), HeliGetIn.get(), wheelbutton.get()})
            if (button) button->SetActive(false);
    }
};

}  // namespace game
