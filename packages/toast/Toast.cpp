/*
 * Appends each message with its unscaled time to the current engine's Toast service, then writes
 * it to the log.
 */
#include "packages/toast/Toast.h"

#include "engine/log/Log.h"

namespace packages {

void Toast::Show(std::string_view text) {
    Toast& toast = engine::Engine::current().Service<Toast>();
    toast.messages_.push_back(
        {std::string(text), engine::TicksToSeconds(toast.engine_.time().unscaled)});
    engine::Log::Info("Toast: " + std::string(text));
}

}  // namespace packages
