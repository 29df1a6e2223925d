#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "sdk/ads/ConsentTypes.h"

namespace sdk::ads {

class AdsSimulator;

// A loaded consent form; it can be shown once (load another to show it again).
class ConsentForm {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)>;

    // Calls back on the SDK thread with a form, or an error when offline or when no form
    // is available.
    static void Load(LoadCallback callback);
    // `onDismissed` runs on the SDK thread when the user leaves the form.
    void Show(std::function<void(std::optional<FormError> error)> onDismissed);

private:
    explicit ConsentForm(std::weak_ptr<AdsSimulator> simulator)
        : simulator_(std::move(simulator)) {}

    std::weak_ptr<AdsSimulator> simulator_;
    std::atomic<bool> used_{false};
};

}  // namespace sdk::ads
