/*
 * Starts one coroutine per non-null fan; each turns its fan by the frame's share of the speed
 * until the fan's reference reads false.
 */
#include "game/vehicles/WindController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void WindController::Start() {
    for (const auto& fan : AllFans)
        if (fan) StartCoroutine(Spin(fan));
}

engine::Routine WindController::Spin(engine::Ref<engine::GameObject> fan) {
    while (fan) {
        fan->transform()->Rotate({0, 0, rotateZSpeed * engine::Time::deltaTime()});
        auto next = engine::NextFrame();
        co_await next;
    }
}

}  // namespace game
