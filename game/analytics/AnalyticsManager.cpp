/*
 * Packs game events into string maps and passes them to the custom-event service under fixed event
 * names. The event methods end in Send, the one place that talks to the service for sending.
 * Required arguments are put in the map even when their text is empty, while optional ones go
 * through AddOptional. Awake publishes the object through Instance and Start makes sure the
 * service is initialised.
 */
#include "game/analytics/AnalyticsManager.h"

#include "sdk/analytics/CustomEvents.h"

namespace game {

engine::Ref<AnalyticsManager> AnalyticsManager::Instance;

namespace {

using Parameters = AnalyticsManager::Parameters;

// Looks the service up on each call and keeps nothing between events, so the event methods share
// no state of their own.
void Send(std::string_view name, const Parameters& parameters) {
    sdk::analytics::CustomEvents::Instance().SendEvent(name, parameters);
}

// Empty text adds no key at all, so a report can tell "not given" from a value. The text is copied
// because the map owns its strings and the view may not outlive the call.
void AddOptional(Parameters& parameters, const char* key, std::string_view value) {
    if (!value.empty()) parameters.emplace(key, std::string(value));
}

}  // namespace

void AnalyticsManager::Awake() {
    // Overwrites an earlier manager without a check, so the newest one receives the events.
    Instance = this;
}

void AnalyticsManager::Start() {
    // A second manager (a scene holding its own) must not re-initialise the service.
    auto& custom = sdk::analytics::CustomEvents::Instance();
    if (!custom.initialized()) custom.Initialize();
}

void AnalyticsManager::ProgressionEvent(std::string_view ScreenName) {
    Send("Progression", {{"Screen", std::string(ScreenName)}});
}

void AnalyticsManager::MonetizationEvent(AdType adType, std::string_view Placement) {
    Send("Monetization", {{"AdFormat", NameOf(adType)}, {"Placement", std::string(Placement)}});
}

void AnalyticsManager::ADsFailOverEvent(AdType adType, std::string_view AdStatus) {
    Send("ADsFailOverEvent", {{"AdFormat", NameOf(adType)}, {"Status", std::string(AdStatus)}});
}

// Uses the same event name as the placement overload but sends the caller's map unchanged, so the
// caller chooses the keys.
void AnalyticsManager::MonetizationEvent(const Parameters& param) {
    Send("Monetization", param);
}

void AnalyticsManager::AttributionEvent(AttributionType attributionType) {
    Send("Attribution", {{"Network", NameOf(attributionType)}});
}

void AnalyticsManager::DriveEvent(std::string_view CarName, std::string_view place) {
    Send("Drive", {{"CarName", std::string(CarName)}, {"Place", std::string(place)}});
}

void AnalyticsManager::MobileEvent(std::string_view CarName) {
    Send("Mobile", {{"GetbyMobile", std::string(CarName)}});
}

void AnalyticsManager::CarSelectionEvent(std::string_view CarName, std::string_view place,
                                         std::string_view Arrow) {
    Parameters parameters;
    AddOptional(parameters, "CarName", CarName);
    AddOptional(parameters, "UnlockBy", place);
    AddOptional(parameters, "Arrow", Arrow);
    Send("CarSelection", parameters);
}

void AnalyticsManager::CharacterSelectionEvent(std::string_view CharacterName,
                                               std::string_view place) {
    Parameters parameters;
    AddOptional(parameters, "CharacterName", CharacterName);
    AddOptional(parameters, "UnlockBy", place);
    Send("CharacterSelection", parameters);
}

void AnalyticsManager::MissionEvent(std::string_view MissionName, std::string_view MissionPlace,
                                    std::string_view MissionStatus, std::string_view FailReason) {
    // With only FailReason set to "Time", the map holds that single entry and the other three keys
    // are absent.
    Parameters parameters;
    AddOptional(parameters, "Mission", MissionName);
    AddOptional(parameters, "MissionStartFrom", MissionPlace);
    AddOptional(parameters, "MissionStatus", MissionStatus);
    AddOptional(parameters, "FailReason", FailReason);
    Send("Mission", parameters);
}

void AnalyticsManager::CustomizationEvent(std::string_view PortionName, std::string_view status,
                                          std::string_view Part) {
    Parameters parameters;
    AddOptional(parameters, "Portion", PortionName);
    AddOptional(parameters, "Status", status);
    AddOptional(parameters, "Purchased", Part);
    Send("Customization", parameters);
}

void AnalyticsManager::RemoteConfigEvent(const Parameters& param) {
    Send("RemoteConfig", param);
}

}  // namespace game
