/*
 * Forwards enable and disable to ShowBanner's static swap, so both panels behave alike.
 */
#include "game/ad_mediation/RectBannerHandler.h"

#include "game/ad_mediation/ShowBanner.h"

namespace game {

void RectBannerHandler::OnEnable() {
    ShowBanner::SwapToMedium(true);
}

void RectBannerHandler::OnDisable() {
    ShowBanner::SwapToMedium(false);
}

}  // namespace game
