#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace packages {

// The shake module of a virtual camera: smooth gradient noise on the view's pitch, yaw and
// roll. Both gains scale the module's own profile; at zero gain the view is still.
class PerlinNoise : public engine::Component {
public:
    // Degrees of the profile's swing at gain 1.
    engine::Vector3 amplitudes{1, 1, 0.5f};
    // Cycles per second at gain 1.
    float frequency = 1;
    float m_AmplitudeGain = 0;
    float m_FrequencyGain = 0;

    // Pitch, yaw and roll offsets in degrees at time t (seconds). The phase advances with
    // the frequency gain, so a changing gain never jumps the view.
    engine::Vector3 Offset(float dt);

    // One-dimensional gradient noise in about [-1, 1], smooth, repeating every 256 units.
    static float Noise(float x);

private:
    float phase_ = 0;
};

}  // namespace packages
