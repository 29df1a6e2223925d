#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace game {

// A street prop that the player, a vehicle or traffic knocks over: it falls for a while and
// is put back where it stood once nobody is looking.
class AddRigidbody : public engine::Behaviour {
public:
    static constexpr float kMass = 50;
    static constexpr double kFallSeconds = 5;
    static constexpr double kCheckSeconds = 3;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

    bool knocked() const { return trig; }

private:
    void Knock(engine::Collider* other);
    engine::Routine ResetCheck();

    engine::Vector3 pos;
    engine::Quaternion rot = engine::Quaternion::identity();
    engine::Ref<engine::Renderer> rend;
    bool trig = false;
};

}  // namespace game
