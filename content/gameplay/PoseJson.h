#pragma once
#include <nlohmann/json_fwd.hpp>

#include "content/gameplay/GamePlayData.h"
#include "engine/math/Vector3.h"

namespace content {

// The world data files' shared shapes: a point is [x, y, z]; a pose is
// {"position": [x, y, z], "yaw": degrees}, yaw 0 when left out. A value of another shape
// throws the JSON library's error, which the file's reader reports.
engine::Vector3 ReadVector(const nlohmann::json& j);
Pose ReadPose(const nlohmann::json& j);

}  // namespace content
