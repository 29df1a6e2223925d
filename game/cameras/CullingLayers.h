#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace game {

// What both culling components share: the distance sets, the choice between them by device
// memory and saved quality, and handing the per-layer array to the camera. Each component
// names its own layers.
class CullingLayers : public engine::Behaviour {
public:
    static constexpr int kLowMemoryMb = 2560;

    float LargeDistance = 0, MedDistance = 0, SmallDistance = 0;
    float LowLargeDistance = 0, LowMedDistance = 0, LowSmallDistance = 0;
    float LowSmallCameraFar = 0;
    bool updatevalue = false;

    // The saved quality as the menu reads it: below 0 is 2, 3 and above is 0.
    static int SavedQuality();
    // The normal set, else the low one.
    static bool UseNormalSet();

    void Start() override;
    void Update() override;

    const std::array<float, 32>& layerDistances() const { return distances; }

protected:
    struct Layers {
        int large, medium, small;
    };
    CullingLayers(Layers layers, Layers reapply) : layers_(layers), reapply_(reapply) {}

private:
    void Write(Layers layers, float large, float medium, float small);
    void Apply();

    engine::Ref<engine::Camera> camera;
    std::array<float, 32> distances{};
    Layers layers_;
    Layers reapply_;
};

}  // namespace game
