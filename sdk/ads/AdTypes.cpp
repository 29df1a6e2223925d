/*
 * Turns the ad value types into text and back: format names, fixed error messages and the one-line
 * texts for responses and errors. AdFormatName holds the spelling of every format, and both
 * AdFormatNamed and ResponseInfo::ToString go through it, so changing a name there changes parsing
 * and output together.
 */
#include "sdk/ads/AdTypes.h"

#include <nlohmann/json.hpp>

namespace sdk::ads {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewardedInterstitial";
        case AdFormat::AppOpen:
            return "appOpen";
        case AdFormat::Banner:
            return "banner";
    }
    return "interstitial";
}

// Compares against each format's name, so the match is exact: "appOpen" gives AppOpen, "appopen"
// gives none. A new format has to join this list too, or its name is never found.
std::optional<AdFormat> AdFormatNamed(std::string_view name) {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial,
                       AdFormat::AppOpen, AdFormat::Banner})
        if (name == AdFormatName(f)) return f;
    return std::nullopt;
}

std::string ResponseInfo::ToString() const {
    // Decided by the response id alone: an ad unit id without a response id still gives an empty
    // text.
    if (empty()) return {};
    // The ordered variant keeps the keys as inserted; plain json would sort them by name.
    nlohmann::ordered_json j;
    j["ResponseId"] = responseId_;
    j["AdUnitId"] = adUnitId_;
    j["Format"] = AdFormatName(format_);
    j["MediationAdapterClassName"] = adapterClassName_;
    // dump throws when one of the strings is not valid UTF-8.
    return j.dump();
}

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code_) + ", Message: " + message_ + ", Domain: " + domain_;
}

// The literals repeat the numbers of ShowErrorCode, so code() can be compared with the enum; keep
// the two in step.
AdError AdError::Show(ShowErrorCode code) {
    switch (code) {
        case ShowErrorCode::Internal:
            return {0, "Internal error."};
        case ShowErrorCode::AdReused:
            return {1, "The ad has already been shown."};
        case ShowErrorCode::NotReady:
            return {2, "The ad is not ready to be shown."};
        case ShowErrorCode::AppNotForeground:
            return {3, "The app is not in the foreground."};
    }
    return {0, "Internal error."};
}

namespace {
const char* LoadMessage(LoadErrorCode code) {
    switch (code) {
        case LoadErrorCode::Internal:
            return "Internal error.";
        case LoadErrorCode::InvalidRequest:
            return "Invalid request: the ad unit id is empty.";
        case LoadErrorCode::NetworkError:
            return "Network error: the network is unreachable.";
        case LoadErrorCode::NoFill:
            return "No fill.";
    }
    return "Internal error.";
}
}  // namespace

// The code is stored as a plain int in the base, which errorCode() casts back.
LoadAdError::LoadAdError(LoadErrorCode code, ResponseInfo info)
    : AdError(static_cast<int>(code), LoadMessage(code)), responseInfo_(std::move(info)) {}

std::optional<AdapterStatus> InitializationStatus::AdapterStatusFor(
    const std::string& className) const {
    // A lookup with find, since operator[] would insert an adapter nobody configured and cannot be
    // used on a const map.
    auto it = adapters_.find(className);
    if (it == adapters_.end()) return std::nullopt;
    return it->second;
}

}  // namespace sdk::ads
