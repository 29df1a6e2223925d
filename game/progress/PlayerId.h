#pragma once
#include "engine/core/Behaviour.h"
#include "game/shared/CarIdByName.h"

namespace game {

// Identity of a selectable character or vehicle, and how the player came to drive it (the
// place the drive report names).
class PlayerId : public engine::Behaviour {
public:
    // Its name is what analytics and the logs show for this object.
    game::CarIdByName CarIdByName = game::CarIdByName::Porsche911;
    bool FirstView = false;
    bool City = false;
    bool SelectedPlayer = false;
    // Delivered by phone: the first drive reports "Mobile", later ones "City".
    bool RewardedCar = false;
    bool TrafficCar = false;
};

}  // namespace game
