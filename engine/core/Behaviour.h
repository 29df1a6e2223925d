#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace engine {

// A component with the engine's three kinds of delay (see Scheduler for their rules).
class Behaviour : public Component {
public:
    // A timed sequence; it runs at once up to its first wait. Refused (with a warning) on
    // an inactive object, as the original engine refuses it.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    // Stops the timed sequences; awaited-delay tasks go on.
    void StopAllCoroutines();

    // An awaited millisecond delay chain: keeps running while the owner is inactive or
    // disabled, and is cancelled (never resumed again) when the owner is destroyed.
    RoutineHandle StartTask(Routine task);

    // Named delayed calls.
    template <class T>
    void Invoke(void (T::*method)(), double seconds) {
        InvokeImpl(MethodKey::Of(method), &Thunk<T>, seconds, -1);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), double seconds, double repeatRate) {
        InvokeImpl(MethodKey::Of(method), &Thunk<T>, seconds, repeatRate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        MethodKey k = MethodKey::Of(method);
        CancelInvokeImpl(&k);
    }
    void CancelInvoke() { CancelInvokeImpl(nullptr); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        MethodKey k = MethodKey::Of(method);
        return IsInvokingImpl(&k);
    }
    bool IsInvoking() const { return IsInvokingImpl(nullptr); }

private:
    template <class T>
    static void Thunk(Component* self, const MethodKey& key) {
        auto method = key.As<void (T::*)()>();
        (static_cast<T*>(self)->*method)();
    }
    void InvokeImpl(const MethodKey& key, Scheduler::InvokeThunk thunk, double seconds, double repeat);
    void CancelInvokeImpl(const MethodKey* key);
    bool IsInvokingImpl(const MethodKey* key) const;
};

}  // namespace engine
