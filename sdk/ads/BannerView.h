#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdsSimulator.h"
#include "sdk/core/Event.h"

namespace sdk::ads {

// A banner at a screen position. A new view is visible; LoadAd fetches an ad for it (a
// newer load supersedes an older one still in flight). Once a loaded ad is visible the
// viewer records the impression and the payment, and clicks when configured. Hidden
// banners record nothing. Events are raised on the SDK thread; Destroy drops the rest.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size,
                                              AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const;
    bool isVisible() const;
    bool isLoaded() const;
    bool destroyed() const;
    ResponseInfo GetResponseInfo() const;

    Event<> loaded;
    Event<LoadAdError> loadFailed;
    Event<AdValue> paid;
    Event<> impressionRecorded;
    Event<> clicked;
    Event<> opened;
    Event<> closed;

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position,
               std::weak_ptr<AdsSimulator> simulator)
        : adUnitId_(std::move(adUnitId)),
          size_(size),
          simulator_(std::move(simulator)),
          position_(position) {}

    void OnLoaded(std::uint64_t generation, std::optional<LoadAdError> error,
                  ResponseInfo response);
    void StartViewing();
    void RaiseView(std::uint64_t viewGeneration, ViewerStep step, const AdValue& value);

    const std::string adUnitId_;
    const AdSize size_;
    std::weak_ptr<AdsSimulator> simulator_;

    mutable std::mutex mutex_;
    AdPosition position_;
    bool visible_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool viewing_ = false;
    bool impressionDone_ = false;
    std::uint64_t loadGeneration_ = 0;
    std::uint64_t viewGeneration_ = 0;
    ResponseInfo response_;
};

}  // namespace sdk::ads
