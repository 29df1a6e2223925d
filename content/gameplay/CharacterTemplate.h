#pragma once
#include "content/gameplay/GamePlayData.h"
#include "content/gameplay/HudTemplate.h"
#include "engine/core/GameObject.h"

namespace content {

// A walking character under `root`: rigid body, capsule and third-person controller, health,
// TpsTriger, PlayerThrow and PlayerId, with its own camera rig as the child "CameraRig"
// (its camera is "CameraRig/Camera"). The rig hangs under the character until the bootstrap
// lets it go. The controls are the HUD's shared on-foot controls.
void BuildCharacter(engine::GameObject& root, int characterId, const CharacterSpec& spec,
                    const GamePlayData& data, const HudLinks& hud);

}  // namespace content
