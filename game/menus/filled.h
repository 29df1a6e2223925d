#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

// A statistic bar that fills from empty up to its target percentage.
class filled : public engine::Behaviour {
public:
    static constexpr float kPercentPerSecond = 60;

    float stratpoint = 0;
    float endpoint = 50;
    engine::Ref<engine::Image> image;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void SetEndpoint(float endpoint);
};

}  // namespace game
