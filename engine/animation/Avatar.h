#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/animation/HumanBodyBones.h"

namespace engine {

// A rig description: for each humanoid bone, the path of its transform below the
// animator's object ("Hips/Spine/Chest/Neck/Head"). Shared between animators of one model.
struct Avatar {
    std::string name;
    bool isHuman = true;
    std::array<std::string, kHumanBoneCount> bonePaths{};

    static std::shared_ptr<Avatar> Create(std::string name) {
        auto avatar = std::make_shared<Avatar>();
        avatar->name = std::move(name);
        return avatar;
    }
    void SetBonePath(HumanBodyBones bone, std::string path) {
        int i = static_cast<int>(bone);
        if (i >= 0 && i < kHumanBoneCount) bonePaths[static_cast<std::size_t>(i)] = std::move(path);
    }
};

}  // namespace engine
