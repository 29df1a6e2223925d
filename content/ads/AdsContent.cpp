/*
 * Builds the Ads object that carries the run's ad components, fills their unit ids from an
 * embedded JSON file, and sets up the update, ad break, loading and test panels. The object stays
 * inactive while it is being wired and is activated last. Click handlers hold references to their
 * targets and check them when they run. The two bind functions tie fuel and nitro refills to
 * rewarded videos through the IAP panel.
 */
#include "content/ads/AdsContent.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/EmbeddedFiles.h"
#include "content/ads/AdsTestPanelKey.h"
#include "content/menus/RewardStoreContent.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ad_mediation/GDPR.h"
#include "game/ad_mediation/LoadingAds.h"
#include "game/ad_mediation/Tallowby_Admob.h"
#include "game/ad_mediation/Tw_appOpenHandler.h"
#include "game/ad_mediation/showAD.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/menus/Data.h"
#include "game/menus/IapPanel.h"
#include "packages/car/CarControls.h"

namespace content {

namespace {

using engine::GameObject;
using game::Tallowby_Mediation::Tallowby_Admob;

// The parent must not be null, as its transform is read at once. Panels made with active false
// stay hidden until something turns them on.
GameObject* Make(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->AddComponent<engine::RectTransform>();
    go->SetActive(active);
    return go;
}

void Label(GameObject* parent, const std::string& text) {
    Make("Text", parent)->AddComponent<engine::Text>()->text = text;
}

engine::Button* Button(const std::string& name, GameObject* parent, std::function<void()> onClick) {
    GameObject* go = Make(name, parent);
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    Label(go, name);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

template <class T>
engine::Button* Button(const std::string& name, GameObject* parent, T* target,
                       void (T::*handler)()) {
    // The reference is checked at click time, so a click after the target is gone does nothing.
    engine::Ref<T> ref(target);
    return Button(name, parent, [ref, handler] {
        if (T* t = ref.get()) (t->*handler)();
    });
}

// Reads the unit ids; a missing field leaves its unit empty, which the SDK refuses.
void ApplyUnits(Tallowby_Admob& admob, game::Tw_appOpenHandler& appOpen) {
    auto text = EmbeddedFile(kAdUnitsFile);
    // Parsing runs with exceptions off, so broken JSON gives a discarded value. That, a missing
    // file and JSON that is not an object all fail is_object and end in the one error below, with
    // every field left as it was.
    nlohmann::json units = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!units.is_object()) {
        engine::Log::Error(std::string("ads: ") + kAdUnitsFile + " is missing or unreadable");
        return;
    }
    // A key that is absent or not a string keeps the field's current value and logs a warning; the
    // remaining keys are still read.
    auto read = [&](const char* key, std::string& out) {
        auto it = units.find(key);
        if (it != units.end() && it->is_string())
            out = it->get<std::string>();
        else
            engine::Log::Warning(std::string("ads: ") + kAdUnitsFile + " has no text \"" + key +
                                 "\"");
    };
    read("admobAppID", admob.admobAppID);
    read("banner1", admob.banner1);
    read("banner2", admob.banner2);
    read("interstitial", admob.interstitialID);
    read("rewardedVideo", admob.rewardedVideo);
    read("bigBanner", admob.bigBannerID);
    read("rewardedInterstitial", admob.rewardInterstitial);
    read("appOpen", appOpen._adUnitId);
    read("adsSwitchKey", admob.ADSSwitch);
    read("updateUrl", admob.UpdateUrl);
    // Development builds run on the SDK's sample units.
    if (auto it = units.find("testingMode"); it != units.end() && it->is_boolean())
        admob.testingMode = it->get<bool>();
}

}  // namespace

// Returns the existing ad object when there is one, so several scenes can call this without
// building a second set. Data is created before that check, so it exists on either path.
GameObject* BuildAdsObject() {
    // What the rewarded videos pay is the run's, whichever scene asks.
    if (!game::Data::Instance) GameObject::Create("Data")->AddComponent<game::Data>();
    // The run already has its ad component (an earlier scene's, or a test's stand-in).
    if (game::Tw_AdsCall* existing = game::Tw_AdsCall::Find()) return existing->gameObject();
    GameObject* root = GameObject::Create("Ads");
    // Woken once its editor data is in place (the log switch and testing mode are read then).
    root->SetActive(false);
    auto* admob = root->AddComponent<Tallowby_Admob>();
    // The mediation's own lines go to the log (the trace keeps them).
    admob->disbaleLogMode = false;
    auto* appOpen = root->AddComponent<game::Tw_appOpenHandler>();
    appOpen->handler = admob;
    root->AddComponent<game::GDPR>();
    ApplyUnits(*admob, *appOpen);

    GameObject* canvas = Make("AdsCanvas", root);
    canvas->AddComponent<engine::Canvas>();

    GameObject* update = Make("UpdatePanel", canvas, false);
    Label(update, "A new version is available");
    Button("Update", update, admob, &Tallowby_Admob::UpdateNow);
    Button("Later", update, admob, &Tallowby_Admob::UpdateLater);
    admob->UpdatePanel = update;

    GameObject* adBreak = Make("AdBreakpanel", canvas, false);
    Label(adBreak, "Ad break");
    admob->AdBreakpanel = adBreak;

    GameObject* loading = Make("LoadingAds", canvas, false);
    Label(loading, "Loading");
    loading->AddComponent<game::Tallowby_Mediation::LoadingAds>()->handler = admob;
    const engine::Ref<GameObject> overlay = loading;

    GameObject* test = Make("showAD", canvas, false);
    auto* panel = test->AddComponent<game::showAD>();
    Button("ShowBanner", test, panel, &game::showAD::showBanner);
    Button("LoadInter", test, panel, &game::showAD::loadInter);
    Button("ShowInt", test, panel, &game::showAD::showInt);
    Button("ShowReward", test, panel, &game::showAD::showReward);
    Button("BigBanner", test, panel, &game::showAD::bigBanner);
    GameObject* reward = Make("Reward", test, false);
    Label(reward, "Reward!");
    panel->reward = reward;
    // The loading overlay's round trip: the panel gives way to the overlay, which shows an
    // interstitial and hands back to the panel.
    const engine::Ref<GameObject> testPanel = test;
    const engine::Ref<Tallowby_Admob> ads = admob;
    Button("LoadingAds", test, [ads, overlay, testPanel] {
        // Both are checked before anything changes, so if either is gone the panel stays up and no
        // ad is asked for.
        Tallowby_Admob* a = ads.get();
        GameObject* o = overlay.get();
        if (!a || !o) return;
        // The callback looks the test panel up again, since it may be gone by the time ShowInt
        // calls back.
        a->ShowInt([testPanel] {
            if (GameObject* p = testPanel.get()) p->SetActive(true);
        });
        if (GameObject* p = testPanel.get()) p->SetActive(false);
        o->SetActive(true);
    });
    // Placed on the root rather than on the test panel, which starts inactive.
    root->AddComponent<AdsTestPanelKey>()->panel = test;
    root->SetActive(true);
    return root;
}

// The panel is fetched when binding and checked again on each click. What the video pays, a full
// tank, is fixed here rather than read from the button.
void BindFuelVideo(engine::Button* button, game::UiManagerObject& ui) {
    const engine::Ref<game::IapPanel> iap = &IapPanelOn(*ui.gameObject());
    button->onClick.AddListener([iap] {
        if (game::IapPanel* panel = iap) panel->ShowRewardedAd(game::Data::FullTank);
    });
}

// Takes the same path as the fuel button, but starts from the car controls' refill event instead
// of a click and asks for Nitro. Each call adds another listener, so bind a set of controls once.
void BindNitroVideo(packages::CarControls& controls, game::UiManagerObject& ui) {
    const engine::Ref<game::IapPanel> iap = &IapPanelOn(*ui.gameObject());
    controls.onNitroRefillRequested.AddListener([iap] {
        if (game::IapPanel* panel = iap) panel->ShowRewardedAd(game::Data::Nitro);
    });
}

}  // namespace content
