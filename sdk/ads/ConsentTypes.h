/*
 * Plain data passed between the consent classes and the simulator: the status, the request's
 * settings and the errors.
 */
#pragma once
#include <string>
#include <vector>

namespace sdk::ads {

// Kept in the settings store between runs, as the numbers below.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// Disabled leaves the configured location in force; the other two override it for that update.
enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

enum class FormErrorCode { Internal = 0, Network = 1, FormUnavailable = 2, FormAlreadyUsed = 3 };

// Success is expressed as an empty optional, so a FormError that is present means failure, even
// with code 0.
struct FormError {
    FormErrorCode errorCode = FormErrorCode::Internal;
    std::string message;
    // "Code: 1, Message: ..."
    std::string ToString() const {
        return "Code: " + std::to_string(static_cast<int>(errorCode)) + ", Message: " + message;
    }
};

}  // namespace sdk::ads
