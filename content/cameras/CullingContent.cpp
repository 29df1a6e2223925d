/*
 * Reads two sets of culling distances, normal and low, from embedded JSON and copies them to a
 * culling component on the scene's cameras. The values are all read before the first camera is
 * touched, so bad data changes no camera instead of tuning some of them. Cameras are looked up
 * once, at the call, so one built later gets nothing until the next call.
 */
#include "content/cameras/CullingContent.h"

#include <nlohmann/json.hpp>

#include "content/EmbeddedFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/cameras/CameraCulling.h"

namespace content {

void PlaceCulling() {
    struct {
        float LargeDistance, MedDistance, SmallDistance;
        float LowLargeDistance, LowMedDistance, LowSmallDistance, LowSmallCameraFar;
    } tuning{};
    try {
        // A missing file is thrown so that it shares the failure path of bad JSON.
        const auto text = EmbeddedFile("cameras/data/Culling.json");
        if (!text) throw std::runtime_error("cameras/data/Culling.json is not built in");
        const auto j = nlohmann::json::parse(*text);
        const auto& normal = j.at("normal");
        const auto& low = j.at("low");
        // at() throws on a missing key: all seven numbers are required and none has a default.
        tuning.LargeDistance = normal.at("large").get<float>();
        tuning.MedDistance = normal.at("medium").get<float>();
        tuning.SmallDistance = normal.at("small").get<float>();
        tuning.LowLargeDistance = low.at("large").get<float>();
        tuning.LowMedDistance = low.at("medium").get<float>();
        tuning.LowSmallDistance = low.at("small").get<float>();
        tuning.LowSmallCameraFar = low.at("cameraFar").get<float>();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("culling data: ") + e.what() + "; cameras keep their distances");
        return;
    }
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>(true)) {
        engine::GameObject* go = camera->gameObject();
        // A camera that already has the component keeps its values, so a repeated call adds no
        // second one.
        if (go->GetComponent<game::CameraCulling>()) continue;
        auto* culling = go->AddComponent<game::CameraCulling>();
        culling->LargeDistance = tuning.LargeDistance;
        culling->MedDistance = tuning.MedDistance;
        culling->SmallDistance = tuning.SmallDistance;
        culling->LowLargeDistance = tuning.LowLargeDistance;
        culling->LowMedDistance = tuning.LowMedDistance;
        culling->LowSmallDistance = tuning.LowSmallDistance;
        culling->LowSmallCameraFar = tuning.LowSmallCameraFar;
    }
}

}  // namespace content
