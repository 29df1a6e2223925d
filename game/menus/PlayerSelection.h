#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The garage of the menu scene. Only what other screens reach so far lives here; the garage
// itself is built with the menus.
class PlayerSelection : public engine::Behaviour {
public:
    static engine::Ref<PlayerSelection> instance;

    // The name panel the daily rewards open while no name is saved.
    engine::Ref<engine::GameObject> Profile;

    void Awake() override { instance = this; }
};

}  // namespace game
