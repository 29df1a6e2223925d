/*
 * Plain value types passed around when ads are initialised, loaded and shown. A failure travels as
 * an AdError, which pairs a number with a message; LoadAdError adds the ResponseInfo of the
 * request that failed. The types own their strings and containers, so copies are independent of
 * each other.
 */
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::ads {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
// "interstitial", "rewarded", "rewardedInterstitial", "appOpen", "banner" (the config's names).
const char* AdFormatName(AdFormat format);
// The format of a configuration name; none for an unknown name.
std::optional<AdFormat> AdFormatNamed(std::string_view name);

// The numbers are fixed because they become AdError::code() and appear in the logged text.
enum class LoadErrorCode { Internal = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };
// Overlaps with LoadErrorCode: 2 is NotReady here but NetworkError there. Since both kinds of
// error share one domain, the code means something only together with the operation that failed.
enum class ShowErrorCode { Internal = 0, AdReused = 1, NotReady = 2, AppNotForeground = 3 };

// Who answered a request; the text form is what the game logs as "response".
class ResponseInfo {
public:
    // Makes the empty response, the one for which empty() is true.
    ResponseInfo() = default;
    ResponseInfo(std::string responseId, std::string adapterClassName, std::string adUnitId,
                 AdFormat format)
        : responseId_(std::move(responseId)),
          adapterClassName_(std::move(adapterClassName)),
          adUnitId_(std::move(adUnitId)),
          format_(format) {}

    bool empty() const { return responseId_.empty(); }
    const std::string& responseId() const { return responseId_; }
    const std::string& mediationAdapterClassName() const { return adapterClassName_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // A one-line JSON text; empty when nobody answered.
    std::string ToString() const;

private:
    std::string responseId_;
    std::string adapterClassName_;
    std::string adUnitId_;
    // Has a value even in an empty response, so check empty() before relying on it.
    AdFormat format_ = AdFormat::Interstitial;
};

// Immutable after construction except by assignment. ToString is not virtual, so a LoadAdError
// prints the same three parts and leaves its response info out.
class AdError {
public:
    AdError(int code, std::string message) : code_(code), message_(std::move(message)) {}
    int code() const { return code_; }
    const std::string& message() const { return message_; }
    const std::string& domain() const { return domain_; }
    // "Code: 3, Message: No fill., Domain: sdk.ads"
    std::string ToString() const;

    static AdError Show(ShowErrorCode code);

private:
    int code_;
    std::string message_;
    // No constructor takes a domain, so load and show errors alike carry this one.
    std::string domain_ = "sdk.ads";
};

class LoadAdError : public AdError {
public:
    LoadAdError(LoadErrorCode code, ResponseInfo info);
    // For a message more specific than the fixed one that the other constructor looks up by code.
    LoadAdError(LoadErrorCode code, std::string message, ResponseInfo info)
        : AdError(static_cast<int>(code), std::move(message)), responseInfo_(std::move(info)) {}
    // The cast is valid because both constructors take a LoadErrorCode and nothing changes the
    // code later.
    LoadErrorCode errorCode() const { return static_cast<LoadErrorCode>(code()); }
    const ResponseInfo& responseInfo() const { return responseInfo_; }

private:
    ResponseInfo responseInfo_;
};

struct AdValue {
    // An integer, so adding up many small payments loses nothing to rounding.
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

struct Reward {
    double amount = 0;
    std::string type;
};

// The game sends empty requests; the fields exist so a request can carry something.
struct AdRequest {
    std::vector<std::string> keywords;
};

enum class AdapterState { NotReady, Ready };

// An adapter counts as not ready until someone says otherwise.
struct AdapterStatus {
    AdapterState initializationState = AdapterState::NotReady;
    std::string description;
    int latencyMillis = 0;
};

class InitializationStatus {
public:
    explicit InitializationStatus(std::map<std::string, AdapterStatus> adapters)
        : adapters_(std::move(adapters)) {}
    // Keyed by adapter class name.
    const std::map<std::string, AdapterStatus>& adapterStatusMap() const { return adapters_; }
    // Returns a copy, or none for an unknown class name, which keeps "unknown" apart from "known
    // but NotReady".
    std::optional<AdapterStatus> AdapterStatusFor(const std::string& className) const;

private:
    std::map<std::string, AdapterStatus> adapters_;
};

struct AdSize {
    int width = 0;
    int height = 0;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    // Compares width and height; in C++20 this also provides !=.
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace sdk::ads
