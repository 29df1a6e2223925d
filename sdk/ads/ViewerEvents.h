#pragma once
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdsConfig.h"

namespace sdk::ads {

// Raises the event of one viewer step on an ad that has the common events (opened,
// impression, paid, clicked, closed). The reward step is the caller's: only some formats
// pay one.
template <class Ad>
void RaiseViewerEvent(Ad& ad, ViewerStep step, const AdValue& value) {
    switch (step) {
        case ViewerStep::Opened:
            ad.opened.Raise();
            return;
        case ViewerStep::Impression:
            ad.impressionRecorded.Raise();
            return;
        case ViewerStep::Paid:
            ad.paid.Raise(value);
            return;
        case ViewerStep::Clicked:
            ad.clicked.Raise();
            return;
        case ViewerStep::Closed:
            ad.closed.Raise();
            return;
        case ViewerStep::Reward:
            return;
    }
}

}  // namespace sdk::ads
