#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::Velomark {

// The motorbike speedometer's widgets on the HUD. The bike controller writes them while it
// is ridden; nothing else reads them.
class MetterUiHandler : public engine::Behaviour {
public:
    static inline engine::Ref<MetterUiHandler> Instance;

    engine::Ref<engine::Text> KMHLabel;
    engine::Ref<engine::Text> RPMLabel;
    // "R" while reversing.
    engine::Ref<engine::Text> GearLabel;
    float KMHNeedleRotation = 0;
    float RPMNeedleRotation = 0;
    float KMH = 0;
    float Gear = 0;
    engine::Ref<engine::Image> RpmImage;

    void Awake() override;
};

}  // namespace game::Velomark
