/*
 * Runs a banner from load to viewer events, with two counters that tell current callbacks from
 * outdated ones. LoadAd asks the simulator for an ad, OnLoaded accepts the answer, and
 * StartViewing schedules the viewer's steps once an ad is both loaded and visible, whichever comes
 * last. State is changed under mutex_, but events are raised and the simulator is called outside
 * it, so handlers may call the view again.
 */
#include "sdk/ads/BannerView.h"

#include "sdk/ads/ViewerEvents.h"

namespace sdk::ads {

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size,
                                               AdPosition position) {
    // The constructor is private, which rules out make_shared; the view must be owned by a
    // shared_ptr for shared_from_this to work.
    return std::shared_ptr<BannerView>(
        new BannerView(std::move(adUnitId), size, position, AdsSimulator::Current()));
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    auto simulator = simulator_.lock();
    if (!simulator) return;
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        // If a first load takes number 1 and a second takes 2, the answer to the first no longer
        // matches and is dropped without an event.
        generation = ++loadGeneration_;
        // Cuts off the steps still scheduled for the previous ad.
        ++viewGeneration_;
        loaded_ = false;
        viewing_ = false;
        impressionDone_ = false;
    }
    // A view with a request in flight stays alive like the native view it stands for.
    auto self = shared_from_this();
    simulator->Load(AdFormat::Banner, adUnitId_,
                    [self, generation](std::optional<LoadAdError> error, ResponseInfo response) {
                        self->OnLoaded(generation, std::move(error), std::move(response));
                    });
}

void BannerView::OnLoaded(std::uint64_t generation, std::optional<LoadAdError> error,
                          ResponseInfo response) {
    bool view = false;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_ || generation != loadGeneration_) return;
        if (!error) {
            loaded_ = true;
            response_ = std::move(response);
            view = visible_;
        }
    }
    if (error) {
        loadFailed.Raise(*error);
        return;
    }
    loaded.Raise();
    // Viewing starts after the loaded handlers have run; StartViewing checks the state again, as
    // they may have hidden or destroyed the view.
    if (view) StartViewing();
}

void BannerView::StartViewing() {
    auto simulator = simulator_.lock();
    if (!simulator) return;
    std::uint64_t viewGeneration;
    {
        std::lock_guard lock(mutex_);
        // Allows one viewing at a time and none after the impression, so hiding and showing a
        // banner does not record the same ad twice. A new load clears both flags.
        if (destroyed_ || !loaded_ || !visible_ || viewing_ || impressionDone_) return;
        viewing_ = true;
        viewGeneration = ++viewGeneration_;
    }
    // The plan's failure needs no check, because banner plans are made without one.
    AdsSimulator::ShowPlan plan = simulator->PlanShow(AdFormat::Banner, false, adUnitId_);
    auto self = shared_from_this();
    for (const auto& timed : plan.steps)
        simulator->host().Schedule(timed.delaySeconds,
                                   [self, viewGeneration, step = timed.step, value = plan.value] {
                                       self->RaiseView(viewGeneration, step, value);
                                   });
}

void BannerView::RaiseView(std::uint64_t viewGeneration, ViewerStep step, const AdValue& value) {
    {
        std::lock_guard lock(mutex_);
        // Checked at delivery, since the view may have been hidden, reloaded or destroyed after
        // the step was scheduled.
        if (destroyed_ || !visible_ || viewGeneration != viewGeneration_) return;
        if (step == ViewerStep::Impression) impressionDone_ = true;
    }
    RaiseViewerEvent(*this, step, value);
}

void BannerView::Show() {
    if (auto simulator = simulator_.lock())
        simulator->Report({"show", AdFormat::Banner, adUnitId_, {}});
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        visible_ = true;
    }
    StartViewing();
}

void BannerView::Hide() {
    {
        std::lock_guard lock(mutex_);
        visible_ = false;
        viewing_ = false;
        // Pending steps lapse and do not resume. With the default delays, hiding at 0.12 s drops
        // the impression due at 0.15, and the next Show starts a fresh sequence from opened.
        ++viewGeneration_;
    }
    if (auto simulator = simulator_.lock())
        simulator->Report({"hide", AdFormat::Banner, adUnitId_, {}});
}

void BannerView::SetPosition(AdPosition position) {
    std::lock_guard lock(mutex_);
    position_ = position;
}

// Raises nothing itself; answers and steps still in flight find the flag set and stop.
void BannerView::Destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    visible_ = false;
}

AdPosition BannerView::position() const {
    std::lock_guard lock(mutex_);
    return position_;
}

bool BannerView::isVisible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

bool BannerView::isLoaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

bool BannerView::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

ResponseInfo BannerView::GetResponseInfo() const {
    std::lock_guard lock(mutex_);
    return response_;
}

}  // namespace sdk::ads
