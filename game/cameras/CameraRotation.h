#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace game {

// A turntable: spins its target slowly, or by horizontal drags of the pointer, and lets a
// camera follow the target's rotation.
class CameraRotation : public engine::Behaviour {
public:
    // Pointer pixels per degree of turn; the sign is the drag direction.
    static constexpr float kPixelsPerDegree = 5;

    engine::Ref<engine::Transform> camObj;
    engine::Ref<engine::Transform> target;
    float speed = 0;

private:
    engine::Vector3 prevPos;

public:
    bool isMainMenu = false;

    void Update() override;
    void ExitMainMenu(bool value);

protected:
    // A rightward drag turns the target this way round (+1) or the other (-1).
    float dragDirection = 1;
};

}  // namespace game
