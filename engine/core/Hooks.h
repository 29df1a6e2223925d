#pragma once
#include <cstdint>

namespace engine {

// Which optional hooks a component class overrides. The engine only visits a component
// for a hook it uses; AddComponent<T> computes the mask from T at compile time.
enum Hook : std::uint32_t {
    Hook_Update = 1u << 0,
    Hook_FixedUpdate = 1u << 1,
    Hook_LateUpdate = 1u << 2,
    Hook_TriggerEnter = 1u << 3,
    Hook_TriggerStay = 1u << 4,
    Hook_TriggerExit = 1u << 5,
    Hook_CollisionEnter = 1u << 6,
    Hook_CollisionStay = 1u << 7,
    Hook_CollisionExit = 1u << 8,
    Hook_ApplicationPause = 1u << 9,
    Hook_ApplicationQuit = 1u << 10,
    Hook_AnimatorIK = 1u << 11,
};

}  // namespace engine
