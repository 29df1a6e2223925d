#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdsSimulator.h"
#include "sdk/core/Event.h"

namespace sdk::ads {

// A loaded full-screen ad. It can be shown once: after a show (whether it worked or
// not) or a destroy it cannot be shown again, and a further show does nothing and raises
// nothing (or fails with "ad reused", when configured). It knows nothing of its age:
// expiry is the caller's business. Events are raised on the SDK thread; destroying the ad
// drops the events it has not raised yet. While it is up it covers, and so pauses, the
// game (unless configured otherwise).
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    bool CanShow() const { return !shown_.load() && !destroyed_.load(); }
    void Destroy() { destroyed_.store(true); }
    bool destroyed() const { return destroyed_.load(); }
    const ResponseInfo& GetResponseInfo() const { return response_; }
    // Shown and the viewer has not left it yet.
    bool showing() const;
    // The viewer leaves now: after watching to the end (reward, then close) or closing early.
    void EndShow(bool watched);

    Event<AdValue> paid;
    Event<> impressionRecorded;
    Event<> clicked;
    Event<> opened;
    Event<> closed;
    Event<AdError> failedToShow;

protected:
    FullScreenAd(AdFormat format, std::string adUnitId, ResponseInfo response,
                 std::weak_ptr<AdsSimulator> simulator)
        : format_(format),
          adUnitId_(std::move(adUnitId)),
          response_(std::move(response)),
          simulator_(std::move(simulator)) {}

    // The viewer takes over; `onReward` (rewarded kinds only) runs when the reward is earned.
    void ShowAd(bool rewarded, std::function<void(Reward)> onReward);

    // Requests an ad of `format` and calls back once, on the SDK thread, with the ad of
    // type T or the error.
    template <class T>
    static void LoadAs(
        AdFormat format, std::string adUnitId,
        std::function<void(std::shared_ptr<T>, std::optional<LoadAdError>)> callback) {
        auto simulator = AdsSimulator::Current();
        std::weak_ptr<AdsSimulator> weak = simulator;
        simulator->Load(format, adUnitId,
                        [weak, adUnitId, callback = std::move(callback)](
                            std::optional<LoadAdError> error, ResponseInfo response) {
                            if (!callback) return;
                            if (error) {
                                callback(nullptr, std::move(error));
                                return;
                            }
                            callback(std::shared_ptr<T>(new T(adUnitId, std::move(response), weak)),
                                     std::nullopt);
                        });
    }

private:
    struct ShowRun;
    void Step(ShowRun& run, std::size_t index);
    void Play(ShowRun& run, const AdsSimulator::TimedStep& timed);
    void Finish(ShowRun& run);

    AdFormat format_;
    std::string adUnitId_;
    ResponseInfo response_;
    std::weak_ptr<AdsSimulator> simulator_;
    std::atomic<bool> shown_{false};
    std::atomic<bool> destroyed_{false};
    mutable std::mutex runMutex_;
    std::shared_ptr<ShowRun> run_;
};

}  // namespace sdk::ads
