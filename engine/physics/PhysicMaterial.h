#pragma once
#include <string>
#include <utility>

namespace engine {

// How the values of two touching colliders make the contact's value. When the two ask for
// different modes, the one later in this list wins.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface properties of colliders, shared by every collider that is given the same object.
// Edits reach contacts from the next step on. Friction below 0 counts as 0; bounciness is
// held to [0, 1].
class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string materialName) : name(std::move(materialName)) {}

    std::string name;
    // Against sliding contacts.
    float dynamicFriction = 0.6f;
    // Against contacts at rest, until they start to slide.
    float staticFriction = 0.6f;
    // 0 keeps nothing of the approach speed, 1 all of it. Contacts that meet slower than
    // 2 m/s do not bounce.
    float bounciness = 0;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static PhysicMaterialCombine Stronger(PhysicMaterialCombine a, PhysicMaterialCombine b) { return a < b ? b : a; }
    static float Combine(float a, float b, PhysicMaterialCombine mode);
};

}  // namespace engine
