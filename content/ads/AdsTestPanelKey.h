#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace content {

// The developer's way to the ad test panel: a key no phone has (F9) opens and closes it,
// so players never see it.
class AdsTestPanelKey : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;

    void Update() override;
};

}  // namespace content
