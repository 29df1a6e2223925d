/*
 * Simulates particles as a list of death times, with no position or other state per particle.
 * Play, Stop, Pause and Clear apply to one system or its whole subtree, while Advance moves the
 * clock, expires the dead and then emits. clock_ runs on through stops and restarts and dates the
 * deaths; time_ is the position within the current run and restarts with it. Entries of alive_
 * before head_ are already dead and await removal.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderState.h"

namespace engine {

namespace {
// Frame deltas are floats; fifty steps of 0.02 s fall a hair short of a second.
constexpr double kSlack = 1e-6;
}  // namespace

namespace {

// Depth first, an object's systems before its children's, inactive ones included; walked in
// place because effects are started and stopped during play, where a list would allocate.
template <class F>
void VisitSystems(GameObject* go, F& f) {
    for (const auto& component : go->components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(component.get())) f(*ps);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) VisitSystems(t->GetChild(i)->gameObject(), f);
}

}  // namespace

// Without children only this component is affected, not other systems on the same object; with
// children those siblings are included.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    VisitSystems(gameObject(), f);
}

void ParticleSystem::PlaySelf() {
    // Resuming from a pause returns early, so the run continues with its time and emission debt
    // intact.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    // Only the run is reset. Particles left from an earlier one keep their death times and go on
    // ageing.
    time_ = 0;
    emitDebt_ = 0;
    Engine::current().Service<RenderState>().Register(this);
}

// Without the clear, living particles remain and run out, because Advance expires them before it
// checks playing_.
void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    paused_ = false;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        alive_.clear();
        head_ = 0;
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (ps.playing_) ps.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        ps.alive_.clear();
        ps.head_ = 0;
    });
}

// Works without playing: the burst ages by clock_, which Advance moves even for a stopped system.
void ParticleSystem::Emit(int count) {
    Spawn(count);
    Engine::current().Service<RenderState>().Register(this);
}

void ParticleSystem::Spawn(int count) {
    // A request beyond the room left is cut short, not queued.
    int room = main.maxParticles - particleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    // Room for maxParticles once; dead ones ahead of head_ are dropped when the list would
    // outgrow it, so a system that keeps emitting never allocates again.
    const std::size_t needed = alive_.size() + static_cast<std::size_t>(count);
    // Compacts when the list would outgrow its storage or at least half of it is dead, for
    // instance head_ 50 of 100 entries, so the cost of shifting stays small per particle.
    if (head_ > 0 && (needed > alive_.capacity() || head_ * 2 >= alive_.size())) {
        alive_.erase(alive_.begin(), alive_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    if (alive_.size() + static_cast<std::size_t>(count) > alive_.capacity())
        alive_.reserve(std::max<std::size_t>(static_cast<std::size_t>(main.maxParticles),
                                             alive_.size() + static_cast<std::size_t>(count)));
    // A lifetime of zero or less dies at the current clock, so the next Expire removes it.
    const double death = clock_ + std::max(main.startLifetime, 0.f);
    for (int i = 0; i < count; ++i) alive_.push_back(death);
}

// Steps head_ over dead entries from the front, stopping at the first one still alive, and shifts
// nothing. Once all are dead the list is cleared, which keeps its capacity.
void ParticleSystem::Expire() {
    while (head_ < alive_.size() && alive_[head_] <= clock_ + kSlack) ++head_;
    if (head_ == alive_.size()) {
        alive_.clear();
        head_ = 0;
    }
}

void ParticleSystem::Advance(double dt) {
    if (paused_) return;
    dt *= main.simulationSpeed;
    if (dt <= 0) return;
    clock_ += dt;
    // Expiring before emitting frees room under maxParticles for this step's new particles.
    Expire();
    if (!playing_) return;
    double emitTime = dt;
    time_ += dt;
    if (time_ + kSlack >= main.duration) {
        if (main.loop && main.duration > 0) {
            time_ = std::fmod(time_, static_cast<double>(main.duration));
        } else {
            // Emits only for the part of the step inside the duration: at 4.9 s of 5, a step of
            // 0.2 s overshoots by 0.1 and emits for 0.1.
            emitTime = std::max(0.0, dt - std::max(0.0, time_ - main.duration));
            time_ = main.duration;
            emitting_ = false;
        }
    }
    if (emission.enabled && emitTime > 0) {
        // Carries fractions of a particle between steps. At 10 per second, a step of 0.25 s owes
        // 2.5, spawns 2 and keeps 0.5; the next owes 3 and spawns 3. The slack may round up
        // slightly, hence the clamp at zero.
        emitDebt_ += emitTime * emission.rateOverTime;
        int whole = static_cast<int>(std::floor(emitDebt_ + kSlack));
        emitDebt_ = std::max(0.0, emitDebt_ - whole);
        Spawn(whole);
    }
    // A run that does not loop counts as playing until its last particle is gone, not just until
    // emission ends.
    if (!emitting_ && !main.loop && particleCount() == 0) playing_ = false;
}

void ParticleSystem::OnEnable() {
    Engine::current().Service<RenderState>().Register(this);
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
    // The lookup may yield null, in which case there is nothing to unregister from.
    if (auto* state = Engine::current().FindService<RenderState>()) state->Unregister(this);
}

}  // namespace engine
