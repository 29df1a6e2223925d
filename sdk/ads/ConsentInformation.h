#pragma once
#include <functional>
#include <optional>

#include "sdk/ads/ConsentTypes.h"

namespace sdk::ads {

// The user's advertising consent. The status survives runs in the settings store.
class ConsentInformation {
public:
    // Asks where the user is and whether consent is needed; calls back on the SDK thread
    // with an error (always when offline) or none.
    static void Update(const ConsentRequestParameters& parameters,
                       std::function<void(std::optional<FormError> error)> onUpdated);
    static ConsentStatus consentStatus();
    // Known only after a successful update.
    static bool IsConsentFormAvailable();
    // Ads may be requested once consent is obtained or not required.
    static bool CanRequestAds();
    // Forgets the status (also in the settings store).
    static void Reset();
};

}  // namespace sdk::ads
