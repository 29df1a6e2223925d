/*
 * Loads a consent form through the current simulator and lets it be shown once. The form holds the
 * simulator weakly, so Show does nothing, not even call back, once the simulator is gone.
 */
#include "sdk/ads/ConsentForm.h"

#include "sdk/ads/AdsSimulator.h"

namespace sdk::ads {

void ConsentForm::Load(LoadCallback callback) {
    auto simulator = AdsSimulator::Current();
    std::weak_ptr<AdsSimulator> weak = simulator;
    simulator->LoadConsentForm(
        [weak, callback = std::move(callback)](std::optional<FormError> error) {
            if (!callback) return;
            if (error)
                callback(nullptr, std::move(error));
            else
                callback(std::shared_ptr<ConsentForm>(new ConsentForm(weak)), std::nullopt);
        });
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> onDismissed) {
    auto simulator = simulator_.lock();
    if (!simulator) return;
    // The atomic exchange lets just one of two simultaneous calls through. A form dismissed
    // without a choice is used up too.
    if (used_.exchange(true)) {
        // Scheduled with no delay so that this error also arrives through the host.
        simulator->host().Schedule(0, [onDismissed = std::move(onDismissed)] {
            if (onDismissed)
                onDismissed(FormError{FormErrorCode::FormAlreadyUsed,
                                      "The consent form has already been shown."});
        });
        return;
    }
    simulator->ShowConsentForm(std::move(onDismissed));
}

}  // namespace sdk::ads
