#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderRecord;
struct WorldState;
}  // namespace physics_detail

// Base of the shapes. A collider takes part in the physics world while it is enabled on an
// active object. It belongs to the nearest Rigidbody on its object or a parent; without one
// it is static. Tag and layer are its object's. Parameter changes apply at the next step
// or query.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The material as assigned, possibly shared with other colliders; null means the
    // default values.
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    // This collider's own material: the first call copies the shared one (or the
    // defaults) so that edits through it touch no other collider.
    const std::shared_ptr<PhysicMaterial>& material();
    // Makes `material` this collider's own; null goes back to the defaults.
    void SetMaterial(std::shared_ptr<PhysicMaterial> material);

    // World-space box around the shape; empty (zero size at the origin) while disabled.
    Bounds bounds() const;
    Rigidbody* attachedRigidbody() const;
    // The point of the shape nearest to `position`; `position` itself when inside.
    virtual Vector3 ClosestPoint(const Vector3& position) const = 0;
    // Inside or on the surface.
    virtual bool ContainsPoint(const Vector3& position) const = 0;
    // Where the shape sits in its object's space, unscaled (a mesh sits at the origin).
    virtual Vector3 localCenter() const { return Vector3::zero(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape's world box, whether or not the collider is enabled.
    virtual Bounds ShapeBounds() const = 0;
    // Subclasses call this from every setter that changes the shape.
    void MarkShapeDirty();

private:
    friend struct physics_detail::WorldState;
    void Unregister();

    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderRecord* record_ = nullptr;
    // Counts registrations, so that a contact remembered from before a disable is never
    // mistaken for the same contact after it.
    std::uint32_t epoch_ = 0;
    bool isTrigger_ = false;
    bool ownsMaterial_ = false;
    std::shared_ptr<PhysicMaterial> material_;
};

}  // namespace engine
