/*
 * Keeps a tree of transforms in which the local values are stored and the world values are a
 * cache. A setter converts a world value into the parent's space where needed, stores it and calls
 * MarkDirty, which flags the subtree; the next world read goes through UpdateWorld and recomputes
 * up the parent chain as far as it is dirty. The cached world fields may therefore be read only
 * after UpdateWorld, and a change of local values or parent needs MarkDirty after it.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// A zero scale axis gives 0 instead of infinity or NaN: (6, 4, 5) over (2, 0, 1) is (3, 0, 5).
Vector3 DivideSafe(const Vector3& v, const Vector3& s) {
    return {s.x != 0 ? v.x / s.x : 0.f, s.y != 0 ? v.y / s.y : 0.f, s.z != 0 ? v.z / s.z : 0.f};
}
}  // namespace

// The stamp rises even when the subtree is already dirty, since version() and changes() must show
// each change; only the walk can be skipped then.
void Transform::MarkDirty() {
    stamp_ = ++changes_;
    if (!worldDirty_) MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    worldDirty_ = true;
    for (Transform* c : children_)
        if (!c->worldDirty_) c->MarkSubtreeDirty();
}

// The parent is brought up to date first, recursing as far up as needed. With an unrotated parent
// at (10, 0, 0) scaled by 2, a child at local (1, 0, 0) lands at (12, 0, 0).
void Transform::Recompute() const {
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

// On an axis where the parent's world scale is 0 the local coordinate becomes 0, so the requested
// position is not reached there.
void Transform::SetPosition(const Vector3& p) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
    } else {
        localPosition_ = p;
    }
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // One walk of the subtree for both: the parent's pose, which both are taken against,
    // does not depend on this transform.
    if (parent_) {
        parent_->UpdateWorld();
        const Quaternion toParent = Quaternion::Inverse(parent_->worldRotation_);
        localRotation_ = (toParent * q).normalized();
        localPosition_ = DivideSafe(toParent * (p - parent_->worldPosition_), parent_->worldScale_);
    } else {
        localRotation_ = q.normalized();
        localPosition_ = p;
    }
    MarkDirty();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// Counts a transform as its own child, which is what lets SetParent refuse to attach one to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes the first child matching each name and does not go back: with two children named Arm of
// which only the second has a Hand, Arm/Hand gives null. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return Engine::current().RootIndexOf(gameObject());
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the index counts among the others: of 4 siblings 3 remain, and
    // 3 or more means last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// Changes only the links. Marking the transform dirty and counting the parent change are left to
// the caller, as SetParent does.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world pose has to be read while the old parent is still linked.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    DetachFromParent();
    ++parentChanges_;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent_) {
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * r).normalized();
            localPosition_ = parent_->InverseTransformPoint(p);
            localScale_ = DivideSafe(s, parent_->lossyScale());
        } else {
            localRotation_ = r;
            localPosition_ = p;
            localScale_ = s;
        }
    }
    MarkDirty();
    Engine::current().OnParentChanged(gameObject());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    UpdateWorld();
    return DivideSafe(Quaternion::Inverse(worldRotation_) * (p - worldPosition_), worldScale_);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    UpdateWorld();
    return worldRotation_ * Vector3::Scale(worldScale_, v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    UpdateWorld();
    return DivideSafe(Quaternion::Inverse(worldRotation_) * v, worldScale_);
}

void Transform::Translate(const Vector3& delta, Space space) {
    // TransformDirection leaves scale out, so a Self move of 1 covers 1 world unit even under a
    // scaled parent.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

// Self multiplies on the right, turning about the transform's own axes; World multiplies the world
// rotation on the left.
void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

// Turns the offset from the point as well as the transform: at (1, 0, 0), 180 degrees about the y
// axis through the origin leads to (-1, 0, 0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    Vector3 p = point + q * (position() - point);
    SetRotation(q * rotation());
    SetPosition(p);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
