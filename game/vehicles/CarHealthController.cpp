/*
 * Keeps a slider equal to the current car's health by two routes: the component's change event and
 * a poll in Update(). OnEnable() starts the delayed search, which fills the slider and registers
 * the listener, and OnDisable() outdates a search still asleep and removes the listener.
 */
#include "game/vehicles/CarHealthController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Logger.h"

namespace game {

void CarHealthController::OnEnable() { StartTask(FindHealth(++ticket_)); }

void CarHealthController::OnDisable() {
    ++ticket_;
    Unsubscribe();
}

void CarHealthController::Unsubscribe() {
    // Goes by subscribed_ and not the public healthController, so the listener is removed from the
    // component it was added to.
    if (packages::Health* health = subscribed_.get()) health->onHealthChanged.RemoveListener(listener_);
    subscribed_ = nullptr;
    listener_ = 0;
}

engine::Routine CarHealthController::FindHealth(std::uint64_t ticket) {
    auto wait = engine::Delay(80);
    co_await wait;
    // Hidden, or hidden and shown again, during the wait: this search is outdated.
    if (ticket != ticket_) co_return;
    GameManager* manager = GameManager::Instance;
    if (!manager || manager->TpsStatus != PlayerStatus::CarDriving) co_return;
    engine::GameObject* car = manager->CurrentCar;
    healthController = car ? car->GetComponentInChildren<packages::Health>(true) : nullptr;
    packages::Health* health = healthController.get();
    if (!health) {
        Logger::ShowLog("HealthController is not assigned to " + gameObject()->name(), true);
        co_return;
    }
    engine::Transform* parent = health->transform()->parent();
    Logger::ShowLog(" Healthcontroller " + (parent ? parent->gameObject()->name() : std::string()));
    if (engine::Slider* bar = healthBar.get()) {
        bar->SetMaxValue(health->maxHealth);
        bar->SetValue(health->currentHealth);
    }
    // Drops an earlier registration first, so one change never reaches the slider through two
    // listeners.
    Unsubscribe();
    engine::Ref<CarHealthController> self = this;
    listener_ = health->onHealthChanged.AddListener([self](float value) {
        if (CarHealthController* me = self.get()) me->UpdateHealthBar(value);
    });
    subscribed_ = health;
}

void CarHealthController::Update() {
    if (packages::Health* health = healthController.get())
        if (engine::Slider* bar = healthBar.get()) bar->SetValue(health->currentHealth);
}

void CarHealthController::UpdateHealthBar(float currentHealth) {
    if (engine::Slider* bar = healthBar.get()) bar->SetValue(currentHealth);
}

}  // namespace game
