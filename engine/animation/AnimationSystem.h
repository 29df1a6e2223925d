#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

// Updates every enabled animator after LateUpdate, each followed by its IK pass, in the
// order they were enabled.
class AnimationSystem : public EngineService, public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;

    void OnLateUpdate() override;
    std::size_t animatorCount() const { return animators_.size(); }

private:
    friend class Animator;
    struct Entry {
        Animator* animator;
        ObjectId id;
    };
    void Register(Animator* animator);
    void Unregister(Animator* animator);

    Engine& engine_;
    std::vector<Entry> animators_;
    std::vector<Entry> scratch_;
};

}  // namespace engine
