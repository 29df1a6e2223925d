#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// Shows the model of the saved character: one entry of `Characters` per character id.
class Check_CurrentMan : public engine::Behaviour {
public:
    int CurrentChracterNum = 0;
    engine::Ref<engine::GameObject> CurrentcloneChracter;
    std::vector<engine::Ref<engine::GameObject>> Characters;

    void OnEnable() override;
};

}  // namespace game
