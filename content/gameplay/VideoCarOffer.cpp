/*
 * Offers one city car for a rewarded video. PlaceVideoCarOffer finds the car's handle, adds the
 * video button beside the get-in button and puts a VideoCarOffer on the handle. Trigger events
 * there only record whether the player is inside; Update combines that with the hub's state and
 * decides each frame which button shows.
 */
#include "content/gameplay/VideoCarOffer.h"

#include "content/gameplay/WorldVehicles.h"
#include "content/menus/RewardStoreContent.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameManager.h"
#include "game/menus/Data.h"
#include "game/menus/IapPanel.h"
#include "game/progress/GameConstant.h"

namespace content {

namespace {

// The tag is the whole test, and a driven car's DriverBody box carries it too, so Update has to
// check the player's status as well.
bool IsWalker(engine::Collider* other) {
    return other && other->gameObject() && other->gameObject()->CompareTag(game::GameConstant::Tag_Player);
}

// Runs every frame, so it calls SetActive only on a real change; an empty reference is skipped.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* object = go; object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void VideoCarOffer::OnTriggerEnter(engine::Collider* other) {
    if (IsWalker(other)) inside_ = true;
}

void VideoCarOffer::OnTriggerExit(engine::Collider* other) {
    if (IsWalker(other)) inside_ = false;
}

void VideoCarOffer::Update() {
    game::GameManager* hub = game::GameManager::Instance;
    // Getting in sends no exit: the player is on foot again somewhere else afterwards.
    if (!hub || hub->TpsStatus != game::PlayerStatus::ThirdPerson) inside_ = false;
    const bool offered = inside_ && hub && hub->CurrentCar == car;
    // The plain button is only ever hidden here, never shown again.
    if (offered) SetShown(getInButton, false);
    SetShown(videoButton, offered);
}

void PlaceVideoCarOffer(engine::GameObject& hud, engine::GameObject& getInButton) {
    engine::GameObject* car = engine::GameObject::Find(std::string("AllCars/") + kVideoCar);
    engine::Transform* handle = car ? car->transform()->Find("Carhandle") : nullptr;
    // Without the car or its handle no button is created, so the cars must be built before this
    // call.
    if (!handle) return;
    engine::Transform* row = getInButton.transform()->parent();
    engine::GameObject* button = engine::GameObject::Create("GetInByVideo", row);
    button->AddComponent<engine::RectTransform>();
    button->AddComponent<engine::Image>();
    const engine::Ref<game::IapPanel> iap = &IapPanelOn(hud);
    button->AddComponent<engine::Button>()->onClick.AddListener([iap] {
        if (game::IapPanel* panel = iap) panel->ShowRewardedAd(game::Data::VideoCar);
    });
    button->SetActive(false);
    auto* offer = handle->gameObject()->AddComponent<VideoCarOffer>();
    offer->car = car;
    offer->getInButton = &getInButton;
    offer->videoButton = button;
}

}  // namespace content
