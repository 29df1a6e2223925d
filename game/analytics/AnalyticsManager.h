#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/shared/AdType.h"
#include "game/shared/AttributionType.h"

namespace game {

// Turns game events into custom events of the custom-event analytics service. Senders reach
// it through `Instance`; with no live instance there is nobody to report to.
//
// Parameters marked optional below are left out when their text is empty (an absent value
// is passed as empty text). Every operation may be called from the ads SDK's thread: it
// touches no scene state.
class AnalyticsManager : public engine::Behaviour {
public:
    using Parameters = std::map<std::string, std::string>;

    // The last one created; reads empty once its object is destroyed.
    static engine::Ref<AnalyticsManager> Instance;

    void Awake() override;
    // Initialises the custom-event service, once per run.
    void Start() override;

    void ProgressionEvent(std::string_view ScreenName);
    void MonetizationEvent(AdType adType, std::string_view Placement);
    void ADsFailOverEvent(AdType adType, std::string_view AdStatus);
    void MonetizationEvent(const Parameters& param);
    void AttributionEvent(AttributionType attributionType);
    void DriveEvent(std::string_view CarName, std::string_view place);
    void MobileEvent(std::string_view CarName);
    // All optional.
    void CarSelectionEvent(std::string_view CarName = {}, std::string_view place = {},
                           std::string_view Arrow = {});
    // All optional: the companion change names only the animal.
    void CharacterSelectionEvent(std::string_view CharacterName = {}, std::string_view place = {});
    // All optional: a start names the place and status, a failure only the reason.
    void MissionEvent(std::string_view MissionName = {}, std::string_view MissionPlace = {},
                      std::string_view MissionStatus = {}, std::string_view FailReason = {});
    // All optional.
    void CustomizationEvent(std::string_view PortionName = {}, std::string_view status = {},
                            std::string_view Part = {});
    void RemoteConfigEvent(const Parameters& param);
};

}  // namespace game
