#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/gameplay/GameManager.h"

namespace content {

// The city's own vehicles of every kind, parked and ready to take, with their handle
// volumes (tagged as the walking player's trigger expects), exit points and parked markers:
// a car under "AllCars", two helicopters (one armed), a boat on a water zone, a train on its
// track and a ferris wheel with cabins; the helicopter, bike and train camera rigs; coins on
// the road and a few knock-over props. Fills the hub's rigs and the train on `manager`.
void BuildWorldVehicles(game::GameManager& manager, engine::GameObject& allCars,
                        const engine::MaterialPtr& coneMaterial);

// The get-in buttons (under the HUD's "Buttons/GetIn") with GameControl, and each vehicle
// panel's exit button, bound to the hub; the boats and helicopters already in the scene
// are pointed at their panels' hold buttons.
void BuildVehicleButtons(engine::GameObject& hud, game::GameManager& manager);

// The parked car the HUD offers for a rewarded video.
inline constexpr const char* kVideoCar = "VideoCar";

// World positions of the city's vehicles.
namespace worldpos {
inline constexpr float kCityCarX = 20, kCityCarZ = -30;
inline constexpr float kVideoCarX = -28, kVideoCarZ = 32;
inline constexpr float kHeliX = -20, kHeliZ = -30;
inline constexpr float kArmedHeliX = -20, kArmedHeliZ = -46;
inline constexpr float kBoatX = 0, kBoatZ = 80;
inline constexpr float kWheelX = -40, kWheelZ = 0;
inline constexpr float kTrainX = 80, kTrainZ = 0;
inline constexpr float kBikesX = 35, kBikesZ = -30, kBikesSpacing = 6;
}  // namespace worldpos

}  // namespace content
