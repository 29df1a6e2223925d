/*
 * Builds the boot scene and gives the splash its loader; the sound manager and analytics are set
 * up before the canvas.
 */
#include "content/menus/SplashScene.h"

#include "content/ads/AdsContent.h"
#include "content/gameplay/SoundContent.h"
#include "content/menus/MenuData.h"
#include "content/menus/MenuWidgets.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/menus/Splash.h"
#include "packages/sceneloader/SceneLoader.h"

namespace content {

void BuildSplash() {
    BuildAdsObject();
    BuildSoundManager();
    engine::GameObject::Create("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
    engine::GameObject* canvas = menu::Canvas("SplashCanvas");
    menu::Label("Title", canvas, "citydrive");
    engine::GameObject* loading = menu::LoadingScreen(canvas, Menu().loaderMinimumSeconds);
    auto* splash = canvas->AddComponent<game::Splash>();
    // The loading panel starts inactive, so the search needs `true` to include inactive children;
    // a plain search would leave the splash without its loader.
    splash->loader = loading->GetComponentInChildren<packages::SceneLoader>(true);
}

}  // namespace content
