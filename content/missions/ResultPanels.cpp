/*
 * Fills the HUD's complete and fail result panels with the objects and components that show a
 * mission's outcome. BuildResultPanels finds each panel by its HUD path and passes it to the Add
 * helpers, which create child objects through Child and Label and store them in the component that
 * will write to them. Both panels get a coin counter and stats, while the level-complete screen
 * goes on the complete panel alone. Click handlers hold Refs and test them at click time.
 */
#include "content/missions/ResultPanels.h"

#include <string>

#include "content/gameplay/HudTemplate.h"
#include "content/menus/RewardStoreContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/Data.h"
#include "game/menus/IapPanel.h"
#include "game/missions/LevelCompleteScript.h"
#include "game/missions/MoneyCounterAdd.h"
#include "game/missions/StatsUpdater.h"
#include "game/progress/PrefsManager.h"

namespace content {

namespace {

using engine::GameObject;

GameObject* Child(const std::string& name, GameObject& parent, bool active = true) {
    GameObject* go = GameObject::Create(name, parent.transform());
    go->SetActive(active);
    return go;
}

engine::Text* Label(const std::string& name, GameObject& parent) {
    return Child(name, parent)->AddComponent<engine::Text>();
}

// Both panels share this setup; isFail is passed on to the counter and also decides whether the
// double-reward button is built.
void AddCoinCounter(GameObject& panel, GameObject& hud, bool isFail) {
    auto* counter = panel.AddComponent<game::MoneyCounterAdd>();
    counter->isFail = isFail;
    counter->rewradMoneyText = {Label("RewardText", panel), Label("BalanceText", panel)};
    auto* source = Child("CoinsSource", panel)->AddComponent<engine::AudioSource>();
    // Stops the source from sounding by itself on waking, so the coin sound is left for the
    // counter to start.
    source->playOnAwake = false;
    counter->coinsSource = source;
    counter->coinsCountSound = engine::AudioClip::Create("CoinCount", 0.05f);
    // Starts inactive, unlike the separate StarObj that AddLevelComplete puts on the same panel.
    counter->startsObj = Child("Stars", panel, false);
    // The panel's own buttons stay usable; this group appears when the count is done.
    counter->AllButton = Child("AllButton", panel, false);
    // A failure's amount is a penalty: nothing to double there.
    if (isFail) return;
    // Active itself but parented to the inactive AllButton, so it shows only once that group is
    // switched on.
    GameObject* doubleReward = Child("DoubleRewardBtn", *counter->AllButton);
    const engine::Ref<game::IapPanel> iap = &IapPanelOn(hud);
    doubleReward->AddComponent<engine::Button>()->onClick.AddListener([iap] {
        if (game::IapPanel* panel = iap) panel->ShowRewardedAd(game::Data::DoubleLevelReward);
    });
    counter->DoubleRewardBtn = doubleReward;
}

void AddStats(GameObject& panel) {
    GameObject* stats = Child("Stats", panel);
    auto* updater = stats->AddComponent<game::StatsUpdater>();
    updater->maxHpText = Label("MaxHp", *stats);
    updater->atkText = Label("Atk", *stats);
    updater->defText = Label("Def", *stats);
    updater->elementMasterText = Label("ElementMaster", *stats);
    updater->maxStaminaText = Label("MaxStamina", *stats);
}

void AddLevelComplete(GameObject& panel, GameObject& hud) {
    auto* screen = panel.AddComponent<game::LevelCompleteScript>();
    screen->allcoin = Label("AllCoin", panel);
    screen->freecoin = Label("FreeCoin", panel);
    screen->rewardtext = Label("RewardLabel", panel);
    screen->timetocompleteLevel = Label("TimeToComplete", panel);
    // Without a loading object on the HUD, LOADING keeps its initial value.
    if (engine::Transform* loading = hud.transform()->Find(hudpath::Loading)) screen->LOADING = loading->gameObject();
    // The next button is looked up, not created, so it must already be a child of the panel when
    // this runs.
    if (engine::Transform* next = panel.transform()->Find("NextButton")) screen->nextbutton = next->gameObject();
    screen->starobj = Child("StarObj", panel);
    // The panel's own sound, which the screen silences when it opens.
    screen->audio = panel.AddComponent<engine::AudioSource>();
    // It belongs to the challenge levels; the open world's completion unlocks nothing.
    screen->SetEnabled(game::PrefsManager::GetGameMode() != "free");
    GameObject* replay = Child("ReplayButton", panel);
    engine::Ref<game::LevelCompleteScript> target = screen;
    replay->AddComponent<engine::Button>()->onClick.AddListener([target] {
        if (game::LevelCompleteScript* s = target.get()) s->ReplayButtonEvent();
    });
}

}  // namespace

// A panel the HUD lacks is skipped without affecting the other. Nothing checks for earlier
// results, so a second call on the same HUD would add every component and child again; call it
// once per HUD.
void BuildResultPanels(GameObject& hud) {
    if (engine::Transform* complete = hud.transform()->Find(hudpath::Complete)) {
        GameObject& panel = *complete->gameObject();
        AddLevelComplete(panel, hud);
        AddCoinCounter(panel, hud, false);
        AddStats(panel);
    }
    if (engine::Transform* fail = hud.transform()->Find(hudpath::Fail)) {
        GameObject& panel = *fail->gameObject();
        AddCoinCounter(panel, hud, true);
        AddStats(panel);
    }
}

}  // namespace content
