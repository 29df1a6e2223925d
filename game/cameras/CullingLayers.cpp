/*
 * Fills a 32-entry table of per-layer cull distances at start, from the normal or the low set, and
 * hands it to the camera. Setting updatevalue later has the normal distances written again on the
 * next Update.
 */
#include "game/cameras/CullingLayers.h"

#include "engine/app/SystemInfo.h"
#include "engine/core/GameObject.h"
#include "game/progress/PrefsManager.h"

namespace game {

int CullingLayers::SavedQuality() {
    const int quality = PrefsManager::GetGameQuality();
    if (quality < 0) return 2;
    if (quality >= 3) return 0;
    return quality;
}

bool CullingLayers::UseNormalSet() {
    // Quality 0 takes the low set whatever the memory, and so does a device with exactly 2560 MB.
    return engine::SystemInfo::systemMemorySize() > kLowMemoryMb && SavedQuality() != 0;
}

void CullingLayers::Start() {
    camera = gameObject()->GetComponent<engine::Camera>();
    if (UseNormalSet()) {
        Write(layers_, LargeDistance, MedDistance, SmallDistance);
    } else {
        Write(layers_, LowLargeDistance, LowMedDistance, LowSmallDistance);
        if (engine::Camera* cam = camera) cam->farClipPlane = LowSmallCameraFar;
    }
    Apply();
}

void CullingLayers::Update() {
    if (!updatevalue) return;
    // Only the entries named by reapply_ change; whatever else Start wrote stays in the table.
    Write(reapply_, LargeDistance, MedDistance, SmallDistance);
    Apply();
    updatevalue = false;
}

void CullingLayers::Write(Layers layers, float large, float medium, float small) {
    distances[static_cast<std::size_t>(layers.large)] = large;
    distances[static_cast<std::size_t>(layers.medium)] = medium;
    distances[static_cast<std::size_t>(layers.small)] = small;
}

void CullingLayers::Apply() {
    if (engine::Camera* cam = camera) cam->layerCullDistances = distances;
}

}  // namespace game
