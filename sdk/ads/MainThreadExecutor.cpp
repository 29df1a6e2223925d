/*
 * Posts actions to the current engine, dropping empty std::function objects first.
 */
#include "sdk/ads/MainThreadExecutor.h"

#include "engine/core/Engine.h"

namespace sdk::ads {

void MainThreadExecutor::Run(std::function<void()> action) {
    if (action) engine::Engine::current().Post(std::move(action));
}

}  // namespace sdk::ads
