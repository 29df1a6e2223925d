/*
 * Assembles the menu scene in one pass: the PlayerSelection and MainMenu objects first, then the
 * canvases and panels that are stored in their fields. The build order matters, because later
 * steps read what earlier ones stored, such as the mode panel used by Play. Buttons do not keep
 * pointers to the two controllers; they look up the current instance when clicked and skip the
 * call if there is none. Other targets are held through Refs with the same check.
 */
#include "content/menus/MenuScene.h"

#include "content/ads/AdsContent.h"
#include "content/gameplay/SoundContent.h"
#include "content/menus/GarageContent.h"
#include "content/menus/LevelListContent.h"
#include "content/menus/MenuData.h"
#include "content/menus/MenuWidgets.h"
#include "content/menus/RewardStoreContent.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/ScreenEvents.h"
#include "game/menus/CoinBar.h"
#include "game/menus/Data.h"
#include "game/menus/IapPanel.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayerSelection.h"
#include "game/missions/LoadingScreen.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/StaticVeriables.h"
#include "packages/dailyrewards/DailyRewards.h"

namespace content {

namespace {

using engine::GameObject;
using game::MainMenu;
using game::ScenesName;

// Wraps a MainMenu method and its arguments as a click handler. Args is deduced from both the
// method and the values, so their types must agree exactly: an int parameter takes 1, not 1.0.
template <class... Args>
std::function<void()> OnMenu(void (MainMenu::*op)(Args...), Args... args) {
    return [op, args...] {
        if (MainMenu* m = MainMenu::instance) (m->*op)(args...);
    };
}

// The same wrapper for methods of PlayerSelection, with its instance also looked up at click time.
template <class... Args>
std::function<void()> Garage(void (game::PlayerSelection::*op)(Args...), Args... args) {
    return [op, args...] {
        if (game::PlayerSelection* g = game::PlayerSelection::instance) (g->*op)(args...);
    };
}

void BuildSettings(GameObject* canvas, MainMenu& menu) {
    GameObject* settings = menu::Screen("SettingPanel", canvas, ScenesName::Setting);
    menu.settingPannel = settings;
    engine::Slider* volume = menu::Slider("Volume", settings);
    menu.volume_value = volume;
    // The slider's new value is ignored here; SettingVolume takes no argument, and the slider is
    // stored in volume_value just above.
    volume->onValueChanged.AddListener([](float) {
        if (MainMenu* m = MainMenu::instance) m->SettingVolume();
    });
    menu::Button("Mute", settings, "Mute", OnMenu(&MainMenu::MuteEvent));
    menu::Button("UnMute", settings, "Sound on", OnMenu(&MainMenu::UnMuteEvent));
    GameObject* quality = menu::Node("Quality", settings);
    // The arrows pass a step, not a level: -1 goes one choice back and 1 one forward. The control
    // arrows below work the same way.
    menu::Button("Left", quality, "<", OnMenu(&MainMenu::QualityClick, -1));
    menu::Button("Right", quality, ">", OnMenu(&MainMenu::QualityClick, 1));
    menu.lMark = menu::Overlay("High", quality, false);
    menu.MMark = menu::Overlay("Medium", quality, false);
    menu.HMark = menu::Overlay("Low", quality, false);
    GameObject* controls = menu::Node("Controls", settings);
    menu::Button("Left", controls, "<", OnMenu(&MainMenu::ControlClick, -1));
    menu::Button("Right", controls, ">", OnMenu(&MainMenu::ControlClick, 1));
    menu.controlsText = menu::Label("Choice", controls);
    menu::Button("Back", settings, "Back", OnMenu(&MainMenu::BackfromSettingPannel));
}

// Builds the hidden mode panel and stores it in the menu, where BuildMenu picks it up for the Play
// button. The challenge buttons pass 0, 1 and 2 for city, snow and desert, the same numbering the
// level list uses.
void BuildModeSelection(GameObject* canvas, MainMenu& menu) {
    GameObject* modes = menu::Screen("ModeSelection", canvas, ScenesName::ModeSelection);
    menu.ModeSelection = modes;
    menu::Button("Free", modes, "Free mode", OnMenu(&MainMenu::FreeMode, 0));
    menu::Button("City", modes, "City levels", OnMenu(&MainMenu::ChallangeMode, 0));
    menu::Button("Snow", modes, "Snow levels", OnMenu(&MainMenu::ChallangeMode, 1));
    menu::Button("Desert", modes, "Desert levels", OnMenu(&MainMenu::ChallangeMode, 2));
    const engine::Ref<GameObject> panel = modes;
    // Undoes what Play did to the showcase: its input comes back even when no MainMenu instance
    // exists, because that call stands outside the check.
    menu::Button("Back", modes, "Back", [panel] {
        if (MainMenu* m = MainMenu::instance) m->CloseAds(panel.get());
        ShowcaseInput(true);
    });
}

// The DailyRewards component sits on the active canvas and only its panel starts hidden, so the
// calendar is awake while the panel is closed.
packages::DailyRewards* BuildDailyRewards(game::PlayerSelection& garage, game::IapPanel& iap) {
    GameObject* canvas = menu::Canvas("DailyRewardCanvas");
    auto* rewards = canvas->AddComponent<packages::DailyRewards>();
    GameObject* panel = menu::Screen("DailyReward", canvas, ScenesName::DailyReward);
    rewards->panel = panel;
    rewards->dayText = menu::Label("Day", panel);
    const engine::Ref<packages::DailyRewards> calendar = rewards;
    rewards->claimButton = menu::Button("Claim", panel, "Claim", [calendar] {
        if (packages::DailyRewards* c = calendar) c->Claim();
    });
    rewards->doubleClaimButton = RewardVideoButton("Claim2X", panel, "Claim 2X", iap, game::Data::DoubleDailyReward);
    menu::Button("Close", panel, "Close", [calendar] {
        if (packages::DailyRewards* c = calendar) c->Close();
    });
    rewards->openFlagKey = std::string(game::PrefsManager::COME_SPLASH);
    // Taken from the garage once, at build time, so Profile has to be filled before this runs;
    // BuildMenu calls BuildGarage first.
    rewards->namePanel = garage.Profile;
    rewards->nameFlagKey = std::string(game::PrefsManager::PROFILE);
    return rewards;
}

}  // namespace

// Call it once per scene load. The controllers are created before any widget, since the builders
// below write panels, sliders and labels into them.
void BuildMenu() {
    BuildAdsObject();
    // A run that starts here still has its sound; after the splash this one removes itself.
    BuildSoundManager();
    GameObject::Create("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
    const MenuData& data = content::Menu();

    GameObject* garageObject = GameObject::Create("PlayerSelection");
    auto* garage = garageObject->AddComponent<game::PlayerSelection>();
    GameObject* menuObject = GameObject::Create("MainMenu");
    // This local does not hide the namespace in calls like `menu::Canvas`: before `::` the
    // compiler looks only for namespaces and types.
    auto* menu = menuObject->AddComponent<MainMenu>();
    menu->moreGamesUrl = data.moreGamesUrl;
    menu->storeDetailsUrl = data.storeDetailsUrl;

    GameObject* canvas = menu::Canvas("MenuCanvas");
    canvas->AddComponent<game::ScreenEvents>()->ScreenName = ScenesName::MainMenu;
    garage->menuCanvas = canvas;
    menu::Node("Coins", canvas)->AddComponent<engine::Text>();
    canvas->transform()->Find("Coins")->gameObject()->AddComponent<game::CoinBar>();

    // Made ahead of the garage, the reward store and the daily rewards, whose video buttons need a
    // panel to ask.
    game::IapPanel* iap = PlaceIapPanel();
    BuildMenuShowcase();
    BuildGarage(*garage, *iap);
    BuildModeSelection(canvas, *menu);
    BuildSettings(canvas, *menu);
    GameObject* exit = menu::Screen("ExitDialog", canvas, ScenesName::Exit);
    menu->ExitDialog = exit;
    menu::Label("Question", exit, "Leave the game?");
    menu::Button("Yes", exit, "Yes", OnMenu(&MainMenu::Yes));
    menu::Button("No", exit, "No", OnMenu(&MainMenu::No));

    // Hidden until something activates it, so the component gets its slider before the screen
    // first opens.
    GameObject* fake = menu::Screen("FakeLoading", canvas, ScenesName::FakeLoading_Menu);
    fake->AddComponent<game::LoadingScreen>()->loadingSlider = menu::Slider("Bar", fake);
    garage->FakeLoading = fake;

    // Filled by BuildModeSelection above; taken any earlier, this Ref would be empty and Play
    // would open no panel.
    const engine::Ref<GameObject> modes = menu->ModeSelection;
    menu::Button("Play", canvas, "Play", [modes] {
        // Drags must stop turning the showcase before the mode panel covers it.
        ShowcaseInput(false);
        if (GameObject* panel = modes) panel->SetActive(true);
        if (MainMenu* m = MainMenu::instance) m->ShowModeSelection();
        if (game::PlayerSelection* g = game::PlayerSelection::instance) g->FakeLoadingOn();
    });
    menu::Button("Settings", canvas, "Settings", OnMenu(&MainMenu::ShowSettingsPanel));
    menu::Button("Exit", canvas, "Exit", OnMenu(&MainMenu::QuitBtnEvent));
    menu::Button("MoreGames", canvas, "More games", OnMenu(&MainMenu::MoreGamesEvent));
    menu::Button("RateUs", canvas, "Rate us", OnMenu(&MainMenu::RateUsButtonEvent));
    menu::Button("Tutorial", canvas, "How to play", Garage(&game::PlayerSelection::ForTutorialPlay));
    BuildRewardStore(canvas, *iap);
    packages::DailyRewards* rewards = BuildDailyRewards(*garage, *iap);
    const engine::Ref<packages::DailyRewards> calendar = rewards;
    menu::Button("DailyRewards", canvas, "Daily rewards", [calendar] {
        if (packages::DailyRewards* c = calendar) c->Open();
    });

    // The loading screen gets a canvas of its own, apart from the menu and level canvases, so
    // hiding either of those does not hide it.
    GameObject* loadingCanvas = menu::Canvas("LoadingCanvas");
    GameObject* loading = menu::LoadingScreen(loadingCanvas, data.loaderMinimumSeconds);
    garage->LOADING = loading;
    // The returned canvas can be dropped, because BuildLevelList has already stored it in the
    // garage.
    BuildLevelList(*garage, loading);
}

}  // namespace content
