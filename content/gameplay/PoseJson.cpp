/*
 * Turns JSON into points and poses; at() throws on a missing element, while value() lets only yaw
 * be absent.
 */
#include "content/gameplay/PoseJson.h"

#include <nlohmann/json.hpp>

namespace content {

engine::Vector3 ReadVector(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

Pose ReadPose(const nlohmann::json& j) {
    Pose pose;
    pose.position = ReadVector(j.at("position"));
    pose.yaw = j.value("yaw", 0.f);
    return pose;
}

}  // namespace content
