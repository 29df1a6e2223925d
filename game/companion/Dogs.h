#pragma once
#include <memory>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// The companion's per-species tables, every array indexed by species.
struct Dogs {
    std::vector<std::shared_ptr<engine::Avatar>> All_DogsAwatar;
    std::vector<std::shared_ptr<engine::AnimatorController>> All_AnimatorController;
    // The species models under the companion root.
    std::vector<engine::Ref<engine::GameObject>> All_Dogs;
    std::vector<engine::AudioClipPtr> All_AnimalsVoices;
    // The item each species carries in its mouth on the way back from a fetch.
    std::vector<engine::Ref<engine::Transform>> All_Mouthpoints;
    // The item thrown now, if any.
    engine::Ref<engine::Transform> All_FatchThings;
    // The adoptable world copy of each species.
    std::vector<engine::Ref<engine::GameObject>> All_Animal_Clones;
};

}  // namespace game
