/*
 * Formats a response's id and adapter class for the log; an empty response gives empty text.
 */
#include "game/ad_mediation/SdkHandoff.h"

namespace game::SdkHandoff {

std::string ResponseText(const sdk::ads::ResponseInfo& info) {
    if (info.empty()) return {};
    return "{\"responseId\":\"" + info.responseId() + "\",\"adapter\":\"" +
           info.mediationAdapterClassName() + "\"}";
}

}  // namespace game::SdkHandoff
