#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace content {

// At the handle of the car the city offers for a rewarded video: while the walking player
// stands there, the HUD shows the video button in place of the plain get-in button.
class VideoCarOffer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> car;
    engine::Ref<engine::GameObject> getInButton;
    engine::Ref<engine::GameObject> videoButton;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;

private:
    bool inside_ = false;
};

// The video button under the HUD's get-in buttons, and the offer at the video car's handle.
void PlaceVideoCarOffer(engine::GameObject& hud, engine::GameObject& getInButton);

}  // namespace content
