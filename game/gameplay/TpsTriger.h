#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "packages/tps/ThirdPersonCamera.h"
#include "packages/tps/ThirdPersonController.h"

namespace game {

// What the walking character can use nearby, its phone and its death. The trigger contacts
// and the death sequence come with the on-foot triggers; the bootstrap reads the character's
// rig and controls from here already.
class TpsTriger : public engine::Behaviour {
public:
    engine::Ref<packages::ThirdPersonController> Controller;
    // The character's camera rig.
    engine::Ref<packages::ThirdPersonCamera> TpsCamera;
    // Phone model in the hand, and the phone's screen.
    engine::Ref<engine::GameObject> phone;
    engine::Ref<engine::GameObject> Uiphone;
    engine::Ref<engine::GameObject> Healthporshaion;
    // The on-foot touch controls.
    engine::Ref<engine::GameObject> TPSControls;
    engine::Ref<engine::GameObject> ZiplineBtn;
    // The companion's fetch button.
    engine::Ref<engine::Button> DogBtn;

    void OpenPhone();
    void ClosePhone();
};

}  // namespace game
