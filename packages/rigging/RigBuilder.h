#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "packages/rigging/RigConstraint.h"

namespace packages {

// Applies the rig constraints below its object every frame, after the animation pass, in
// hierarchy order (so a hip constraint moves the legs before their IK runs).
class RigBuilder : public engine::Behaviour {
public:
    float weight = 1;

    // Gathers the constraints again (after adding or removing some).
    void Build();
    void Evaluate();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<RigConstraint>> constraints_;
    bool built_ = false;
};

// Runs the enabled rig builders after the animation system, per engine.
class RigSystem : public engine::EngineService, public engine::EngineSystem {
public:
    explicit RigSystem(engine::Engine& engine);
    ~RigSystem() override;
    void OnLateUpdate() override;

private:
    friend class RigBuilder;
    engine::Engine& engine_;
    std::vector<engine::Ref<RigBuilder>> builders_;
};

}  // namespace packages
