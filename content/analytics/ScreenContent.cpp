/*
 * Attaches a screen-events component to a screen object and sets the name it reports under. The
 * HUD function walks a fixed table of child paths and hands each child it finds to the
 * single-screen function. A path that does not resolve costs a warning and that one screen's
 * reporting, while the rest carry on.
 */
#include "content/analytics/ScreenContent.h"

#include "content/gameplay/HudTemplate.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/analytics/ScreenEvents.h"
#include "game/shared/EnumNames.h"

namespace content {

void ReportScreen(engine::GameObject& screen, game::ScenesName name) {
    screen.AddComponent<game::ScreenEvents>()->ScreenName = name;
}

void ReportGamePlayScreens(engine::GameObject& hud) {
    using S = game::ScenesName;
    struct Screen {
        const char* path;
        S name;
    };
    // Paths start at the HUD root. A panel that is renamed or moved must be changed here too, or
    // it stops reporting.
    const Screen screens[] = {
        {hudpath::CarControle, S::CarPanel_Gameplay},
        {hudpath::Loading, S::FakeLoading_Gameplay},
        {hudpath::Complete, S::Complete},
        {hudpath::Fail, S::Fail},
        {hudpath::Pause, S::Pause},
        {"Panels/RateUsPanel", S::RateUs},
        {hudpath::OutOfFuel, S::FuelPanel},
        {"Screens/error", S::NoCash_FuelPanel},
        {hudpath::CallManager, S::CallingMobile},
        {hudpath::OpenWorldOffer, S::TriggerMissionObjective},
        {hudpath::AdPanel90Sec, S::AdsPanel90Seconds},
        {hudpath::Phone, S::Mobile},
        {hudpath::DamagePanel, S::DamagePanel},
        {hudpath::ObjectivePannel, S::Objective},
        {hudpath::DeadPanel, S::DeadPanel},
    };
    ReportScreen(hud, S::GamePlay);
    for (const Screen& s : screens) {
        if (engine::Transform* t = hud.transform()->Find(s.path))
            ReportScreen(*t->gameObject(), s.name);
        else
            engine::Log::Warning(std::string("HUD has no ") + s.path + " to report as " + game::NameOf(s.name));
    }
}

}  // namespace content
