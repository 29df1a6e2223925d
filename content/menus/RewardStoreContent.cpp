/*
 * Builds the rewarded-video side of the menu: the IapPanel, buttons that ask it for a video, the
 * turning showcase, the reward store and the free-coins panel. A button carries a purpose or slot
 * number and passes it on when clicked; the panel or the store script does the rest. Handlers hold
 * Refs, so they do nothing once their target is destroyed.
 */
#include "content/menus/RewardStoreContent.h"

#include <array>

#include "content/menus/MenuData.h"
#include "content/menus/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/cameras/CameraRotation.h"
#include "game/menus/Data.h"
#include "game/menus/IapPanel.h"
#include "game/menus/StoreScript.h"

namespace content {

using engine::GameObject;

game::IapPanel* PlaceIapPanel() {
    return GameObject::Create("IapPanel")->AddComponent<game::IapPanel>();
}

// Reuses a panel already on the host, so repeated calls give the same one and do not stack
// components.
game::IapPanel& IapPanelOn(GameObject& host) {
    if (auto* panel = host.GetComponent<game::IapPanel>()) return *panel;
    return *host.AddComponent<game::IapPanel>();
}

// The panel arrives by reference but is kept as a Ref, because the button may outlive it.
engine::Button* RewardVideoButton(const std::string& name, GameObject* parent, const std::string& label,
                                  game::IapPanel& panel, int purpose, bool active) {
    return menu::Button(name, parent, label, [target = engine::Ref<game::IapPanel>(&panel), purpose] {
        if (game::IapPanel* p = target) p->ShowRewardedAd(purpose);
    }, active);
}

void BuildMenuShowcase() {
    GameObject* stage = menu::Node("MenuStage", nullptr);
    GameObject* showcase = menu::Node("Showcase", stage);
    GameObject* pivot = menu::Node("CameraPivot", stage);
    GameObject* camera = menu::Node("Camera", pivot);
    // The camera hangs 1.5 up and 6 along negative z from the pivot, so turning the pivot about
    // its vertical axis carries it round a circle of radius 6.
    camera->transform()->SetLocalPosition({0, 1.5f, -6});
    camera->AddComponent<engine::Camera>();
    auto* spin = stage->AddComponent<game::CameraRotation>();
    spin->target = showcase->transform();
    spin->camObj = pivot->transform();
    spin->speed = 15;
}

// The flag is inverted: being on the menu means not having left it. With no showcase in the scene
// the call does nothing.
void ShowcaseInput(bool onMenu) {
    if (auto* spin = engine::FindObjectOfType<game::CameraRotation>()) spin->ExitMainMenu(!onMenu);
}

void BuildRewardStore(GameObject* canvas, game::IapPanel& panel) {
    using game::ScenesName;
    GameObject* store = menu::Screen("Store", canvas, ScenesName::Store);
    auto* script = store->AddComponent<game::StoreScript>();
    GameObject* slots = menu::Node("Slots", store);
    // Slots count from 1 while the script's four lists count from 0: the slot with no 1 fills
    // index 0 of each. The four pushes must stay together, or counts, rewards and labels would
    // stop matching.
    int no = 0;
    for (const MenuData::StoreSlot& slot : Menu().storeSlots) {
        ++no;
        GameObject* row = menu::Node("Slot" + std::to_string(no), slots);
        script->numberOfvideo.push_back(slot.videos);
        script->reward.push_back(slot.reward);
        script->watchvideoCount.push_back(menu::Label("Count", row));
        script->rewardText.push_back(menu::Label("Reward", row));
        // Captures the number by value, so each button keeps its own slot after the loop moves on.
        menu::Button("WatchVideo", row, "Watch", [s = engine::Ref<game::StoreScript>(script), no] {
            if (game::StoreScript* st = s) st->ShowRewardedAd(no);
        });
    }
    const engine::Ref<GameObject> storeRef = store;
    menu::Button("Back", store, "Back", [storeRef] {
        if (GameObject* s = storeRef) s->SetActive(false);
    });
    const engine::Ref<game::IapPanel> iap = &panel;
    // The store is a screen of its own: the medium banner gives way.
    menu::Button("StoreButton", canvas, "Store", [storeRef, iap] {
        if (game::IapPanel* p = iap) p->HideMedBanner();
        if (GameObject* s = storeRef) s->SetActive(true);
    });

    GameObject* free = menu::Screen("FreeCoins", canvas, ScenesName::FreeCoinsPanel);
    struct Offer {
        const char* name;
        const char* label;
        int purpose;
    };
    constexpr std::array<Offer, 3> offers{{{"Coins500", "500 coins", game::Data::Coins500},
                                           {"Coins1500", "1500 coins", game::Data::Coins1500},
                                           {"Coins2000", "2000 coins", game::Data::Coins2000}}};
    for (const Offer& offer : offers) RewardVideoButton(offer.name, free, offer.label, panel, offer.purpose);
    const engine::Ref<GameObject> freeRef = free;
    menu::Button("Back", free, "Back", [freeRef] {
        if (GameObject* f = freeRef) f->SetActive(false);
    });
    menu::Button("FreeCoinsButton", canvas, "Free coins", [freeRef] {
        if (GameObject* f = freeRef) f->SetActive(true);
    });
}

}  // namespace content
