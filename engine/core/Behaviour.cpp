/*
 * Forwards a component's delays to the current engine's scheduler, with the component as owner so
 * that its work can be stopped or queried as a group.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // A component without an object is refused too; name() is then empty, so the warning still
    // works, and the caller gets a default handle.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    Engine& e = Engine::current();
    return e.scheduler().Start(std::move(routine), this, true, e.clocks());
}

RoutineHandle Behaviour::StartTask(Routine task) {
    Engine& e = Engine::current();
    // False marks an awaited task, which StopAllCoroutines leaves running, so the owner need not
    // be active here.
    return e.scheduler().Start(std::move(task), this, false, e.clocks());
}

void Behaviour::StopCoroutine(RoutineHandle handle) { Engine::current().scheduler().Stop(handle); }

void Behaviour::StopAllCoroutines() { Engine::current().scheduler().StopAllOf(this, true); }

void Behaviour::InvokeImpl(const MethodKey& key, Scheduler::InvokeThunk thunk, double seconds, double repeat) {
    Engine& e = Engine::current();
    e.scheduler().Invoke(this, key, thunk, seconds, repeat, e.clocks());
}

void Behaviour::CancelInvokeImpl(const MethodKey* key) { Engine::current().scheduler().CancelInvoke(this, key); }

bool Behaviour::IsInvokingImpl(const MethodKey* key) const {
    return Engine::current().scheduler().IsInvoking(this, key);
}

}  // namespace engine
