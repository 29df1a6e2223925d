#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}
namespace game {
class UiManagerObject;
}
namespace packages {
class CarControls;
}

namespace content {

inline constexpr const char* kAdUnitsFile = "ads/data/AdUnits.json";

// The run's ad object "Ads": the mediation, the app-open handler and the consent request,
// with its own canvas holding the update panel (Update, Later), the ad-break notice, the
// interstitial loading overlay and the test panel. Unit ids, the app id and the ads switch
// key come from ads/data/AdUnits.json. Built as a root object at the top of every scene a
// run can start in; the first one made survives scene loads, and while it lives later
// scenes build none (one built anyway removes itself).
engine::GameObject* BuildAdsObject();

// The out-of-fuel panel's video button: a rewarded video for a full tank.
void BindFuelVideo(engine::Button* button, game::UiManagerObject& ui);
// The nitro button with no charges left: a rewarded video refills them.
void BindNitroVideo(packages::CarControls& controls, game::UiManagerObject& ui);

}  // namespace content
