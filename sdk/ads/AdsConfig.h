#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

// What the simulated viewer does after a show (or, for a banner, once its loaded ad is
// visible). Events come in `order`: the first `openDelaySeconds` after the show, each
// next one `gapSeconds` after the previous, except the first of reward and closed, which
// comes `watchSeconds` after the previous (the time the viewer watches).
enum class ViewerStep { Opened, Impression, Paid, Clicked, Reward, Closed };
const char* ViewerStepName(ViewerStep step);

struct ViewerConfig {
    std::vector<ViewerStep> order{ViewerStep::Opened, ViewerStep::Impression, ViewerStep::Paid,
                                  ViewerStep::Reward, ViewerStep::Closed};
    double openDelaySeconds = 0.1;
    double gapSeconds = 0.05;
    double watchSeconds = 2.0;
    // Faults of a real viewer or network.
    bool missingReward = false;
    bool doubleReward = false;
    bool doubleClose = false;
    // The viewer leaves the ad, but its closed event never arrives.
    bool missingClose = false;
    bool doubleOpen = false;
    bool doubleImpression = false;
    bool failToShow = false;
    // The error of a failed show (by failToShow or by showFailureRate).
    ShowErrorCode failToShowCode = ShowErrorCode::Internal;
};

struct FormatConfig {
    double fillRate = 1.0;
    double loadLatencySeconds = 0.3;
    double showFailureRate = 0.0;
    // The error of a request that finds no ad.
    LoadErrorCode noFillError = LoadErrorCode::NoFill;
    std::int64_t paidMicros = 1000;
    double rewardAmount = 1;
    std::string rewardType = "Reward";
    // A full-screen ad covers the game from its opening to its closing, so the game is
    // paused meanwhile (as the device pauses it for the ad's own screen).
    bool pausesApp = true;
    // A show of an ad already shown raises failedToShow with "ad reused" instead of nothing.
    bool reusedShowFails = false;
    // The outcomes of the next requests, in order ("fill", or a load error such as
    // "noFill"); once used up, fillRate decides again. Empty: fillRate from the start.
    std::vector<std::optional<LoadErrorCode>> script;
    ViewerConfig viewer;
};

struct AdapterConfig {
    std::string className;
    bool ready = true;
    std::int64_t latencyMillis = 0;
    std::string description;
};

struct ConsentConfig {
    // Where the simulated user is, unless the request's debug geography says otherwise.
    bool inEea = false;
    bool formAvailable = true;
    double latencySeconds = 0.2;
    // Time the user spends on the form.
    double decisionSeconds = 1.0;
    // False: the user dismisses the form without choosing, and consent stays required.
    bool userDecides = true;
};

struct AdsConfig {
    std::uint64_t seed = 1;
    bool network = true;
    std::string currency = "USD";
    double initLatencySeconds = 0.1;
    std::vector<AdapterConfig> adapters{{"sdk.ads.MobileAds", true, 0, "Ready"}};
    FormatConfig interstitial, rewarded, rewardedInterstitial, appOpen, banner;
    ConsentConfig consent;

    FormatConfig& format(AdFormat f);
    const FormatConfig& format(AdFormat f) const;

    // Every format fills after 0.3 s; see the field defaults.
    static AdsConfig Default();
    // Reads `json` over `base` (the defaults unless given). Each problem names its field by
    // its dotted path and keeps that field's value.
    static AdsConfig FromJson(const nlohmann::json& json, std::vector<std::string>& problems);
    static AdsConfig FromJson(const nlohmann::json& json, std::vector<std::string>& problems,
                              const AdsConfig& base);
    // As FromJson, from JSON text; text that is not JSON is one problem and gives the
    // defaults. `origin` names the text in problems.
    static AdsConfig FromText(std::string_view text, const std::string& origin,
                              std::vector<std::string>& problems);
    // As FromText; a missing or unreadable file is one problem and gives the defaults.
    static AdsConfig FromFile(const std::string& path, std::vector<std::string>& problems);
};

}  // namespace sdk::ads
