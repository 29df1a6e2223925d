#pragma once
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/MainThreadExecutor.h"

namespace game {

// How the ad components take an SDK callback over: nothing is touched where the SDK calls
// back; the work runs on the main thread with the component, unless it is gone by then.
namespace SdkHandoff {

template <class T, class F>
void OnMain(engine::Ref<T> self, F work) {
    sdk::ads::MainThreadExecutor::Run([self, work = std::move(work)]() mutable {
        if (T* component = self.get()) work(*component);
    });
}

// What the SDK answered, fit for the log: who answered, never the ad unit.
std::string ResponseText(const sdk::ads::ResponseInfo& info);

}  // namespace SdkHandoff
}  // namespace game
