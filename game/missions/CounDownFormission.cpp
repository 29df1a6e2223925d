/*
 * Refills the countdown whenever the panel is enabled, lowers it by frame time, and at zero closes
 * the panel, tells the UI and requests an interstitial.
 */
#include "game/missions/CounDownFormission.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/gameplay/UiManagerObject.h"

namespace game {

void CounDownFormission::OnEnable() { currentime = startingtime; }

void CounDownFormission::Update() {
    currentime -= engine::Time::deltaTime();
    // Rounds to the nearest second: 6.6 shows as 7 and 6.4 as 6, so the label already reads 0
    // during the last half second.
    if (engine::Text* text = countdountext)
        text->text = "Advertisement Is loading (" +
                     std::to_string(static_cast<long>(std::lround(currentime))) + ")";
    if (currentime > 0) return;
    currentime = 0;
    gameObject()->SetActive(false);
    if (UiManagerObject* ui = UiManagerObject::instance) ui->OnAnyPannelAppear();
    ShowInter("90SecAdPanel");
}

void CounDownFormission::ShowInter(std::string_view Placement) {
    InterstitialPattern::Show(*this, Placement);
}

void CounDownFormission::LoadInter() { InterstitialPattern::Load(); }

}  // namespace game
