/*
 * Hides an active target for offDuration seconds, once at start and again on request.
 */
#include "game/gameplay/offSelf.h"

namespace game {

void offSelf::Start() { ToggleOffAndOn(); }

void offSelf::ToggleOffAndOn() {
    if (!isToggling) StartCoroutine(Toggle());
}

engine::Routine offSelf::Toggle() {
    engine::GameObject* target = targetObject.get();
    if (!target || !target->activeSelf()) co_return;
    // Set only after the early exit, which would otherwise block later blinks.
    isToggling = true;
    target->SetActive(false);
    auto wait = engine::WaitForSeconds(offDuration);
    co_await wait;
    if (targetObject) targetObject->SetActive(true);
    isToggling = false;
}

}  // namespace game
