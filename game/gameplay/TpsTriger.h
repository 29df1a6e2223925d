#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "packages/tps/ThirdPersonCamera.h"
#include "packages/tps/ThirdPersonController.h"

namespace game {

class MobileManger;

// What the walking character can use nearby, its phone and its death. Standing in a
// vehicle's handle volume selects that vehicle for the hub and shows its get-in button.
class TpsTriger : public engine::Behaviour {
public:
    static constexpr int kButtonsResetMs = 500;
    static constexpr double kRestartSeconds = 3;

    engine::Ref<packages::ThirdPersonController> Controller;
    // The character's camera rig.
    engine::Ref<packages::ThirdPersonCamera> TpsCamera;
    // Phone model in the hand, and the phone's screen.
    engine::Ref<engine::GameObject> phone;
    // Its first child plays "openphone" and "ClosePhone".
    engine::Ref<engine::GameObject> Uiphone;
    engine::Ref<MobileManger> Manger;
    engine::Ref<engine::GameObject> Healthporshaion;
    // The on-foot touch controls.
    engine::Ref<engine::GameObject> TPSControls;
    engine::Ref<engine::GameObject> ZiplineBtn;
    // The companion's fetch button.
    engine::Ref<engine::Button> DogBtn;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void OpenPhone();
    void ClosePhone();
    void DeadNowCalled();

private:
    void Touching(engine::Collider* other);
    void CallRestart();
    engine::Routine ResetButtons();
};

}  // namespace game
