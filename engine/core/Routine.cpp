#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

namespace {
WaitAwaiter Make(WaitSpec::Kind kind, double amount) {
    WaitSpec spec;
    spec.kind = kind;
    spec.amount = amount;
    return WaitAwaiter(std::move(spec));
}
}  // namespace

WaitAwaiter NextFrame() { return Make(WaitSpec::Kind::NextFrame, 0); }
WaitAwaiter WaitForSeconds(double seconds) { return Make(WaitSpec::Kind::ScaledTime, seconds); }
WaitAwaiter WaitForSecondsRealtime(double seconds) { return Make(WaitSpec::Kind::RealTime, seconds); }
WaitAwaiter Delay(int milliseconds) { return Make(WaitSpec::Kind::Milliseconds, milliseconds); }

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitSpec spec;
    spec.kind = WaitSpec::Kind::Until;
    spec.predicate = std::move(predicate);
    return WaitAwaiter(std::move(spec));
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    WaitSpec spec;
    spec.kind = WaitSpec::Kind::While;
    spec.predicate = std::move(predicate);
    return WaitAwaiter(std::move(spec));
}

WaitAwaiter Await(Routine& routine) {
    WaitSpec spec;
    spec.kind = WaitSpec::Kind::Child;
    spec.child = &routine;
    return WaitAwaiter(std::move(spec));
}

}  // namespace engine
