/*
 * Turns the contact manifolds of a physics step into enter, stay and exit callbacks on components.
 * CollectPairs reads the manifolds into sorted contacts and folds them into one pair per two
 * colliders in `current`; DiffAndDispatch merges that list with `previous`, queues the events, has
 * Deliver run for both sides of each, then swaps the lists. CollectPairs has to run first, and
 * both lists must be ordered by (seqA, seqB), because the merge walks them in step. A callback can
 * destroy or disable colliders, so pairs carry ids and epochs beside their pointers and are
 * checked again before use.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::physics_detail {

namespace {

// A collider without a body counts as static, and a kinematic body does not count as dynamic.
bool IsDynamic(const ColliderRecord* c) { return c->body && !c->body->kinematic; }

// Copies what delivery needs out of the record, because an exit is reported a step later, when the
// record may be gone. Without a Rigidbody the body fields keep their defaults.
PairSide SideOf(const ColliderRecord* c, std::uint32_t epoch) {
    PairSide s;
    s.collider = c->collider;
    s.colliderId = c->id;
    s.epoch = epoch;
    if (c->body && c->body->rb) {
        s.rigidbody = c->body->rb;
        s.rigidbodyId = c->body->id;
        s.velocity = c->body->savedVelocity;
    }
    return s;
}

// Still the same registration of a collider that is not on its way out.
bool Valid(const PairSide& s, std::uint32_t currentEpoch, bool registered) {
    // This reads through the collider pointer, so callers must first ask ObjectDb whether its id
    // is alive.
    return registered && currentEpoch == s.epoch && !s.collider->destroyPending() &&
           !s.collider->gameObject()->destroyPending();
}

// The epoch is compared as well as the id, so a collider that was registered anew does not
// continue its old pair.
bool SameRegistration(const PairSide& a, const PairSide& b) {
    return a.colliderId == b.colliderId && a.epoch == b.epoch;
}

// Gives the hookMask bit for an event. The final 0 matches no mask, so a type outside the switch
// would reach nobody.
std::uint32_t HookOf(EventType type) {
    switch (type) {
        case EventType::TriggerEnter: return Hook_TriggerEnter;
        case EventType::TriggerStay: return Hook_TriggerStay;
        case EventType::TriggerExit: return Hook_TriggerExit;
        case EventType::CollisionEnter: return Hook_CollisionEnter;
        case EventType::CollisionStay: return Hook_CollisionStay;
        case EventType::CollisionExit: return Hook_CollisionExit;
    }
    return 0;
}

// All six bits together, because the early filter runs before the diff has decided whether a pair
// enters, stays or leaves.
constexpr std::uint32_t kContactHooks = Hook_TriggerEnter | Hook_TriggerStay | Hook_TriggerExit |
                                        Hook_CollisionEnter | Hook_CollisionStay | Hook_CollisionExit;

// Asks only for hook bits; whether the object is active is left to Deliver.
bool Listens(const GameObject* go) {
    for (const auto& c : go->components())
        if (c->hookMask() & kContactHooks) return true;
    return false;
}

// Some component of the collider's object or of its body's object takes contact events.
bool Heard(const ColliderRecord& c) {
    if (!c.collider) return false;
    if (Listens(c.gameObject)) return true;
    const Rigidbody* rb = c.body ? c.body->rb : nullptr;
    // The body's object is a second receiver. When it is the collider's own object it has been
    // scanned already.
    return rb && rb->gameObject() != c.gameObject && Listens(rb->gameObject());
}

// The user index says what the user pointer refers to, so it is tested before the cast. Only a
// body that is not direct has several colliders told apart by child index.
bool IsCompound(const btCollisionObject* object) {
    return object->getUserIndex() == kBodyObject &&
           !static_cast<const BodyRecord*>(object->getUserPointer())->direct;
}

}  // namespace

// The child index matters only for compound bodies: with three children, 2 gives the last one,
// while -1 and 3 give null. A direct body or a lone collider object ignores the index.
ColliderRecord* WorldState::ColliderOf(const btCollisionObject* object, int childIndex) {
    switch (object->getUserIndex()) {
        case kBodyObject: {
            const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
            if (b->direct) return b->children.empty() ? nullptr : b->children.front();
            if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return nullptr;
            return b->children[static_cast<std::size_t>(childIndex)];
        }
        case kColliderObject: return static_cast<ColliderRecord*>(object->getUserPointer());
        default: return nullptr;
    }
}

// Works in three passes: one RawContact per usable manifold point, a sort that brings the points
// of a pair together, then one ContactPair per run. `previous` is left alone for the diff.
void WorldState::CollectPairs() {
    raw.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;  // pairs get their manifold before their first contact
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Most pairs (bodies resting on the ground, traffic against the road) have nobody
        // listening on either side: between single colliders they are dropped here, before
        // their points are copied, sorted and compared with the last step's.
        const bool single = !IsCompound(o0) && !IsCompound(o1);
        if (single) {
            // Neither side looks at the index here, so 0 stands for all points and Heard is
            // settled once for the whole manifold.
            const ColliderRecord* c0 = ColliderOf(o0, 0);
            const ColliderRecord* c1 = ColliderOf(o1, 0);
            if (!c0 || !c1 || (!Heard(*c0) && !Heard(*c1))) continue;
        }
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRecord* c0 = ColliderOf(o0, pt.m_index0);
            ColliderRecord* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || c0->dead || c1->dead) continue;
            // With a compound, each point can name a different child, so the question has to be
            // asked per point.
            if (!single && !Heard(*c0) && !Heard(*c1)) continue;
            // Triggers overlap for real; solid pairs count from the contact margin on, as
            // the solver does.
            if ((c0->trigger || c1->trigger) && pt.getDistance() > 0) continue;
            // The lower seq becomes side a whatever order Bullet uses, which keeps a pair's key
            // the same from step to step. With seq 7 on body 0 and seq 3 on body 1, swap is true
            // and the key is (3, 7).
            const bool swap = c1->seq < c0->seq;
            // Bullet's normal points from body 1 to body 0.
            const Vector3 n0 = ToEngine(pt.m_normalWorldOnB);
            RawContact r;
            r.a = swap ? c1 : c0;
            r.b = swap ? c0 : c1;
            r.seqA = r.a->seq;
            r.seqB = r.b->seq;
            r.manifold = static_cast<std::uint32_t>(i);
            r.point = static_cast<std::uint32_t>(j);
            r.position = (ToEngine(pt.m_positionWorldOnA) + ToEngine(pt.m_positionWorldOnB)) * 0.5f;
            // After the swap the normal points from b to a in both cases.
            r.normal = swap ? -n0 : n0;
            r.separation = pt.getDistance();
            r.impulse = pt.getAppliedImpulse();
            raw.push_back(r);
        }
    }
    // Manifold and point index break the ties, since std::sort does not keep equal elements in
    // order.
    std::sort(raw.begin(), raw.end(), [](const RawContact& x, const RawContact& y) {
        if (x.seqA != y.seqA) return x.seqA < y.seqA;
        if (x.seqB != y.seqB) return x.seqB < y.seqB;
        if (x.manifold != y.manifold) return x.manifold < y.manifold;
        return x.point < y.point;
    });

    current.clear();
    contacts.clear();
    // Each run [i, end) shares one key, even if its points come from several manifolds. Keys
    // (3,7), (3,7), (3,9) give the runs 0 to 2 and 2 to 3, so at most two pairs.
    for (std::size_t i = 0; i < raw.size();) {
        std::size_t end = i + 1;
        while (end < raw.size() && raw[end].seqA == raw[i].seqA && raw[end].seqB == raw[i].seqB) ++end;
        const ColliderRecord* a = raw[i].a;
        const ColliderRecord* b = raw[i].b;
        const bool trigger = a->trigger || b->trigger;
        // A trigger pair needs a body on either side, and a kinematic one will do. A solid pair
        // needs a dynamic body, so two kinematic bodies touching give no collision events.
        const bool eligible = trigger ? (a->body || b->body) : (IsDynamic(a) || IsDynamic(b));
        if (eligible && a->collider && b->collider) {
            ContactPair p;
            p.seqA = a->seq;
            p.seqB = b->seq;
            p.a = SideOf(a, a->collider->epoch_);
            p.b = SideOf(b, b->collider->epoch_);
            p.trigger = trigger;
            if (!trigger) {
                // An index rather than a pointer, because `contacts` can reallocate as later pairs
                // append to it.
                p.contactBegin = static_cast<std::uint32_t>(contacts.size());
                for (std::size_t k = i; k < end; ++k) {
                    const RawContact& r = raw[k];
                    contacts.push_back({r.position, r.normal, a->collider, b->collider, r.separation});
                    // The normals point towards a, so the sum is the impulse as a receives it;
                    // Deliver negates it for b.
                    p.impulse += r.normal * r.impulse;
                }
                p.contactCount = static_cast<std::uint32_t>(end - i);
            }
            current.push_back(p);
        }
        i = end;
    }
}

// Merges two sorted lists: a key found only in `previous` is an exit, only in `current` an enter,
// in both a stay. With (1,2), (1,5) before and (1,5), (2,3) now, the queue is exit (1,2), stay
// (1,5), enter (2,3). The queue is complete before the first callback runs.
void WorldState::DiffAndDispatch() {
    events.clear();
    auto sideValid = [](const PairSide& s) {
        // Must come first: once the id is dead, the collider pointer may dangle.
        if (!ObjectDb::Alive(s.colliderId)) return false;
        return Valid(s, s.collider->epoch_, s.collider->record_ != nullptr);
    };
    auto exitOf = [&](std::uint32_t index) {
        const ContactPair& p = previous[index];
        // No exit is queued if either collider was destroyed or unregistered since the last step.
        if (sideValid(p.a) && sideValid(p.b))
            events.push_back({p.trigger ? EventType::TriggerExit : EventType::CollisionExit, true, index});
    };
    auto enterOf = [&](std::uint32_t index) {
        events.push_back({current[index].trigger ? EventType::TriggerEnter : EventType::CollisionEnter, false, index});
    };
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        // The end checks come before the key comparisons so that neither list is read past its
        // end.
        if (j == current.size() ||
            (i < previous.size() && (previous[i].seqA < current[j].seqA ||
                                     (previous[i].seqA == current[j].seqA && previous[i].seqB < current[j].seqB)))) {
            exitOf(static_cast<std::uint32_t>(i++));
        } else if (i == previous.size() || previous[i].seqA != current[j].seqA || previous[i].seqB != current[j].seqB) {
            enterOf(static_cast<std::uint32_t>(j++));
        } else {
            const ContactPair& p = previous[i];
            const ContactPair& c = current[j];
            if (p.trigger == c.trigger && SameRegistration(p.a, c.a) && SameRegistration(p.b, c.b)) {
                events.push_back({c.trigger ? EventType::TriggerStay : EventType::CollisionStay, false,
                                  static_cast<std::uint32_t>(j)});
            } else {
                // Same key but a different pair. If an epoch changed, exitOf drops the exit and
                // only the enter remains; if just the trigger flag flipped, both are queued.
                exitOf(static_cast<std::uint32_t>(i));
                enterOf(static_cast<std::uint32_t>(j));
            }
            ++i;
            ++j;
        }
    }
    for (const PendingEvent& e : events) {
        const ContactPair& pair = e.fromPrevious ? previous[e.index] : current[e.index];
        Deliver(pair, true, e.type);
        Deliver(pair, false, e.type);
    }
    // This step's pairs become the base of the next diff. Their contact ranges go stale once
    // CollectPairs refills `contacts`, so only their sides and flags may be used later.
    std::swap(previous, current);
}

void WorldState::Deliver(const ContactPair& pair, bool receiverIsA, EventType type) {
    const PairSide& self = receiverIsA ? pair.a : pair.b;
    const PairSide& other = receiverIsA ? pair.b : pair.a;
    auto valid = [](const PairSide& s) {
        return ObjectDb::Alive(s.colliderId) && Valid(s, s.collider->epoch_, s.collider->record_ != nullptr);
    };
    // Checked again at delivery, because a callback of an earlier event may have removed either
    // collider.
    if (!valid(self) || !valid(other)) return;

    // Receivers are the collider's own object and, if different, the object of its Rigidbody. The
    // second slot stays null when they are the same, so no component hears the event twice.
    GameObject* targets[2] = {self.collider->gameObject(), nullptr};
    if (self.rigidbody && ObjectDb::Alive(self.rigidbodyId) && self.rigidbody->gameObject() != targets[0])
        targets[1] = self.rigidbody->gameObject();

    // Most pairs (parked bodies resting on the ground) have nobody listening on either side:
    // skip them before copying their contacts.
    const std::uint32_t hook = HookOf(type);
    auto listens = [hook](const GameObject* go) {
        if (!go) return false;
        for (const auto& c : go->components())
            if (c->hookMask() & hook) return true;
        return false;
    };
    if (!listens(targets[0]) && !listens(targets[1])) return;

    const bool trigger = type == EventType::TriggerEnter || type == EventType::TriggerStay || type == EventType::TriggerExit;
    if (!trigger) {
        scratch.collider = other.collider;
        scratch.rigidbody = other.rigidbody && ObjectDb::Alive(other.rigidbodyId) ? other.rigidbody : nullptr;
        // Velocity of the other side as seen from the receiver: 5 against 2 along one axis gives
        // 3.
        scratch.relativeVelocity = other.velocity - self.velocity;
        scratch.contacts.clear();
        scratch.impulse = Vector3::zero();
        // An exit pair comes from `previous`, and its range no longer matches `contacts`, so exits
        // carry no points and zero impulse.
        if (type != EventType::CollisionExit) {
            scratch.contacts.assign(contacts.begin() + pair.contactBegin,
                                    contacts.begin() + pair.contactBegin + pair.contactCount);
            // Points are stored from a's view, so for b the normals and the two colliders change
            // places.
            if (!receiverIsA) {
                for (ContactPoint& cp : scratch.contacts) {
                    cp.normal = -cp.normal;
                    std::swap(cp.thisCollider, cp.otherCollider);
                }
            }
            scratch.impulse = receiverIsA ? pair.impulse : -pair.impulse;
        }
    }

    for (GameObject* go : targets) {
        if (!go) continue;
        const ObjectId goId = go->id();
        // Components added by a callback wait for the next event, since the count is taken
        // beforehand.
        const std::size_t count = go->components().size();
        for (std::size_t k = 0; k < count; ++k) {
            // A callback may destroy the object or shrink its list, so the id is asked before `go`
            // is touched and the index is checked against the live size.
            if (!ObjectDb::Alive(goId) || k >= go->components().size()) break;
            // Once a callback has ended the pair, the remaining components and the second target
            // are skipped too.
            if (!valid(self) || !valid(other)) return;
            Component* c = go->components()[k].get();
            // Disabled behaviours hear contacts too, so one can switch itself on in response;
            // a component that acts only while enabled checks that itself.
            if (!(c->hookMask() & hook) || !go->activeInHierarchy() || c->destroyPending() || go->destroyPending())
                continue;
            switch (type) {
                case EventType::TriggerEnter: c->OnTriggerEnter(other.collider); break;
                case EventType::TriggerStay: c->OnTriggerStay(other.collider); break;
                case EventType::TriggerExit: c->OnTriggerExit(other.collider); break;
                case EventType::CollisionEnter: c->OnCollisionEnter(scratch); break;
                case EventType::CollisionStay: c->OnCollisionStay(scratch); break;
                case EventType::CollisionExit: c->OnCollisionExit(scratch); break;
            }
        }
    }
}

}  // namespace engine::physics_detail
