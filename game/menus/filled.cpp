/*
 * Update moves stratpoint in percent and the image's fill as a fraction by the same step, so both
 * must be zeroed together.
 */
#include "game/menus/filled.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/gameplay/Logger.h"

namespace game {

void filled::Awake() {
    engine::Transform* t = transform();
    if (t->childCount() > 0) image = t->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void filled::Update() {
    // Checked before the step, so the last one may overshoot: at 0.02 seconds a frame, steps of
    // 1.2 stop near 50.4 for a target of 50.
    if (stratpoint >= endpoint) return;
    const float step = kPercentPerSecond * engine::Time::deltaTime();
    stratpoint += step;
    if (engine::Image* bar = image) bar->SetFillAmount(bar->fillAmount() + step / 100);
}

void filled::OnDisable() {
    if (engine::Image* bar = image) bar->SetFillAmount(0);
    stratpoint = 0;
}

void filled::SetEndpoint(float e) {
    Logger::ShowLog("SetHere");
    stratpoint = 0;
    endpoint = e;
    if (engine::Image* bar = image) bar->SetFillAmount(0);
}

}  // namespace game
