#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale relative to the parent, with ordered children. World values
// are derived on read and cached until this transform or a parent changes. Scale composes
// component-wise (no shear), which is all the game uses.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const {
        UpdateWorld();
        return worldPosition_;
    }
    Quaternion rotation() const {
        UpdateWorld();
        return worldRotation_;
    }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }
    void SetUp(const Vector3& u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, like the original engine.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A child by name, or by a '/'-separated path of names below this transform.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up()) {
        if (target) LookAt(target->position(), worldUp);
    }

    // Grows on every change of this transform or of a parent; physics compares it. Read up
    // the parent chain rather than pushed down the subtree, so that moving a rider's bike
    // does not touch every bone.
    std::uint64_t version() const {
        std::uint64_t v = stamp_;
        for (const Transform* t = parent_; t; t = t->parent_) v = t->stamp_ > v ? t->stamp_ : v;
        return v;
    }
    // Bumped on every change of any transform of this thread: unchanged, nothing moved, so
    // whoever watches many transforms can skip looking at each.
    static std::uint64_t changes() { return changes_; }
    // Bumped whenever any transform of this thread changes parent: unchanged, every
    // transform has the ancestors it had.
    static std::uint64_t parentChanges() { return parentChanges_; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void MarkSubtreeDirty();
    void UpdateWorld() const {
        if (worldDirty_) Recompute();
    }
    void Recompute() const;
    void DetachFromParent();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The change count of this transform's own last change (see version()).
    std::uint64_t stamp_ = ++changes_;
    static inline thread_local std::uint64_t changes_ = 0;
    static inline thread_local std::uint64_t parentChanges_ = 0;

    // A dirty transform's whole subtree is dirty too: a change stops marking at the first
    // transform already marked, and a clean one always has clean parents.
    mutable bool worldDirty_ = true;
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1, 1, 1};
};

}  // namespace engine
