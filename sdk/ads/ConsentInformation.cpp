/*
 * Passes consent calls to the current engine's simulator, which holds the state; this class keeps
 * none of its own.
 */
#include "sdk/ads/ConsentInformation.h"

#include "sdk/ads/AdsSimulator.h"

namespace sdk::ads {

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> onUpdated) {
    AdsSimulator::Current()->UpdateConsent(parameters, std::move(onUpdated));
}

ConsentStatus ConsentInformation::consentStatus() {
    return AdsSimulator::Current()->consentStatus();
}

bool ConsentInformation::IsConsentFormAvailable() {
    return AdsSimulator::Current()->consentFormAvailable();
}

// Unknown blocks ads just as Required does, so on a first run an update has to succeed before ads
// may be requested.
bool ConsentInformation::CanRequestAds() {
    ConsentStatus s = consentStatus();
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

void ConsentInformation::Reset() {
    AdsSimulator::Current()->ResetConsent();
}

}  // namespace sdk::ads
