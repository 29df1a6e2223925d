#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace packages {

// The under-water look of a camera: thick tinted fog and an optional overlay object. It is
// on exactly while the component is enabled and its controller reports the camera under
// water; turning it off gives back the fog settings it found.
class WaterCameraEffect : public engine::Behaviour {
public:
    engine::Color fogColor{0.1f, 0.35f, 0.45f, 1};
    float fogDensity = 0.08f;
    engine::Ref<engine::GameObject> overlay;

    void SetUnderwater(bool underwater);
    bool isUnderwater() const { return underwater_; }
    bool isOn() const { return on_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(bool active);

    bool underwater_ = false;
    bool on_ = false;
    bool savedFog_ = false;
    engine::Color savedColor_;
    float savedDensity_ = 0;
};

}  // namespace packages
